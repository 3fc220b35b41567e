#pragma once

#include <array>
#include <string>

#include "chart_table_form.h"
#include "hub_links.h"

// The house cusps of the current chart: per cusp its label, the degrees within its sign and the
// sign's glyph.
class TWinCPos : public TChartTableForm, public TChartWindowLink {
public:
    static constexpr int HelpNumber = 320;

    explicit TWinCPos(TForm_KIV_Main& main);

    // The texts of cusp 1..12 as the window last took them from the chart.
    struct TCuspRow {
        std::string Label, Degrees, SignGlyph;
    };
    const TCuspRow& Row(int cusp) const { return rows_.at(std::size_t(cusp - 1)); }

    // Takes the texts anew from the chart (keeps them without one) and repaints.
    void Refresh();
    void RefreshChart() override { Refresh(); }

protected:
    void Paint() override;

private:
    std::array<TCuspRow, 12> rows_;
};

// Lets the main window's opener create the cusp positions.
void InstallHouseCuspWindow();
