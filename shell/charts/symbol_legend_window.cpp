/*
 * Builds the symbol legend from the language texts. The constructor fixes each item's glyph once
 * and then calls RefreshChart, which takes the names anew, each cut to MaxNameCharacters, and
 * repaints. Paint draws one grid line, then for each row the glyph centred in the left column and
 * the name after it.
 */
#include "symbol_legend_window.h"

#include <algorithm>

#include "canvas.h"
#include "language.h"
#include "utf8_text.h"

namespace {

const TChartTableDesign Design{"WinSymbols", 191, 306, 19, TWinSymbols::HelpNumber, &TWindowPlacements::Symbols,
                               &TForm_KIV_Main::FSymbolsWin};

constexpr int NameIndent = 10;

} // namespace

TWinSymbols::TWinSymbols(TForm_KIV_Main& main) : TChartTableForm(main, Design) {
    for (int i = 0; i < Items; ++i)
        glyphs_[std::size_t(i)] = GlyphText(TLanguageTexts::GetSymbolGlyph(i));
    RefreshChart();
}

void TWinSymbols::RefreshChart() {
    const TLanguage& language = Language();
    for (int i = 0; i < Items; ++i)
        names_[std::size_t(i)] = CutToCharacters(language.GetSymbolName(i), MaxNameCharacters);
    Invalidate();
}

int TWinSymbols::FontHeight(int width, int height) {
    return std::min(width / 2, height / Items);
}

void TWinSymbols::Paint() {
    TCanvas& canvas = Canvas();
    const TRect area = ClientRect();
    const int w = area.Width();
    const int h = area.Height();
    // The glyph column is four row heights wide: with a client height of 380 each of the 38 rows
    // gets 10 pixels, and the line lies at 40.
    const int line = 4 * (h / Items);
    DrawGridLines(canvas, area, std::array{line}, {});

    // For a 300 by 380 client area this gives min(150, 10) = 10 pixels, so the text fits the row.
    const int height = FontHeight(w, h);
    TFont nameFont = Font();
    const TLanguage& language = Language();
    // Without an interface font the names keep the program's text font, not the symbol font.
    nameFont.Name = language.GetFontName().empty() ? TFont().Name : language.GetFontName();
    nameFont.Charset = std::uint8_t(language.Charset());
    nameFont.SetHeight(height);
    for (int i = 0; i < Items; ++i) {
        const int top = CellEdge(i, h, Items);
        const int bottom = CellEdge(i + 1, h, Items);
        // The symbol font is set again on each pass because the name font replaced it after the
        // previous glyph.
        canvas.Font = SymbolFont(height);
        DrawCentred(canvas, {0, top, line, bottom}, glyphs_[std::size_t(i)]);
        canvas.Font = nameFont;
        const std::string& name = names_[std::size_t(i)];
        // With a clear brush the name leaves the background under it unpainted.
        canvas.Brush.Style = bsClear;
        canvas.TextOut(line + NameIndent, top + (bottom - top - canvas.TextHeight(name)) / 2, name);
    }
}

void InstallSymbolsWindow() {
    InstallChartWindow<TWinSymbols>(cwSymbols);
}
