#pragma once

#include <array>
#include <string>

#include "chart_table_form.h"
#include "hub_links.h"

// The legend of the chart symbols: the glyph and the name of the planets, signs, aspects, axes
// and the retrograde sign, in the current language.
class TWinSymbols : public TChartTableForm, public TChartWindowLink {
public:
    static constexpr int HelpNumber = 455;
    static constexpr int Items = 38;
    static constexpr std::size_t MaxNameCharacters = 40;

    explicit TWinSymbols(TForm_KIV_Main& main);

    // The pixel height of glyphs and names in a client area: the row height, or half the width
    // when that is smaller.
    static int FontHeight(int width, int height);

    // Item 1..38.
    const std::string& Glyph(int item) const { return glyphs_.at(std::size_t(item - 1)); }
    const std::string& Name(int item) const { return names_.at(std::size_t(item - 1)); }

    // Takes the names of the language anew (the main window calls it after a language change).
    void RefreshChart() override;

protected:
    void Paint() override;

private:
    std::array<std::string, Items> glyphs_;
    std::array<std::string, Items> names_;
};

// Lets the main window's opener create the legend.
void InstallSymbolsWindow();
