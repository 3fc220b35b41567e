#pragma once

#include <array>
#include <string>

#include "chart_table_form.h"
#include "hub_links.h"

// The planet positions of the current chart: per planet its glyph, the degrees within its sign,
// the sign's glyph, the retrograde sign and the house number.
class TWinppos : public TChartTableForm, public TChartWindowLink {
public:
    static constexpr int HelpNumber = 330;

    explicit TWinppos(TForm_KIV_Main& main);

    // The texts of planet 1..12 as the window last took them from the chart.
    struct TPlanetRow {
        std::string Glyph, Degrees, SignGlyph, House;
        bool Retrograde = false;
    };
    const TPlanetRow& Row(int planet) const { return rows_.at(std::size_t(planet - 1)); }

    // Takes the texts anew from the chart (keeps them without one) and repaints.
    void Refresh();
    void RefreshChart() override { Refresh(); }

protected:
    void Paint() override;

private:
    std::array<TPlanetRow, 12> rows_;
};

// Lets the main window's opener create the planet positions.
void InstallPlanetPosWindow();
