/*
 * Shows the 12 house cusps of the current chart in a three-column table: the label, the degrees
 * within the sign and the sign's glyph. Refresh turns each cusp into texts in rows_, and Paint
 * only draws those texts through PaintPositionTable, showing just the grid when the chart is
 * missing or inactive.
 */
#include "cusp_positions_window.h"

#include "canvas.h"
#include "horoscope.h"
#include "language.h"
#include "utf8_text.h"

namespace {

const TChartTableDesign Design{"WinCPos", 178, 300, 19, TWinCPos::HelpNumber, &TWindowPlacements::HouseCusps,
                               &TForm_KIV_Main::FHouseCuspWin};

// Column k ends at ColumnStops[k] twenty-thirds of the width.
constexpr int ColumnStops[] = {7, 16, 23};
constexpr std::size_t MaxLabelCharacters = 2;

} // namespace

TWinCPos::TWinCPos(TForm_KIV_Main& main) : TChartTableForm(main, Design) {
    // Fills the rows at once so the first paint has texts.
    Refresh();
}

void TWinCPos::Refresh() {
    if (const THoroscope* h = Horoscope())
        for (int i = 1; i <= 12; ++i) {
            const TSignPosition position = SignPositionOf(h->GetCuspPos(i));
            // The label is cut to two characters to fit the narrow first column.
            rows_[std::size_t(i - 1)] = {CutToCharacters(TLanguageTexts::GetCuspLabel(i), MaxLabelCharacters),
                                         position.Degrees, GlyphText(TLanguageTexts::GetSignGlyph(position.Sign))};
        }
    Invalidate();
}

void TWinCPos::Paint() {
    const THoroscope* h = Horoscope();
    // Height 0 is a placeholder, since PaintPositionTable sets the heights; the widths are taken
    // in thirds for the font size.
    PaintPositionTable(Canvas(), SymbolFont(0), ClientRect(), ColumnStops, 3, h && h->Active(),
                       [this](int r, int c) {
                           const TCuspRow& row = rows_[std::size_t(r)];
                           return c == 0 ? row.Label : c == 1 ? row.Degrees : row.SignGlyph;
                       });
}

void InstallHouseCuspWindow() {
    InstallChartWindow<TWinCPos>(cwHouseCusp);
}
