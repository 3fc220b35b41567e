/*
 * Shows the first 12 planets of the current chart in a five-column table: glyph, degrees within
 * the sign, sign glyph, retrograde mark and house. Refresh turns each planet into texts in rows_,
 * and Paint draws them through PaintPositionTable. When the chart is missing or inactive, only the
 * grid is shown.
 */
#include "planet_positions_window.h"

#include "canvas.h"
#include "horoscope.h"
#include "language.h"
#include "utf8_text.h"

namespace {

const TChartTableDesign Design{"WinPpos", 231, 299, 21, TWinppos::HelpNumber, &TWindowPlacements::Planets,
                               &TForm_KIV_Main::FPlanetPosWin};

// Column k ends at ColumnStops[k] thirty-sevenths of the width.
constexpr int ColumnStops[] = {7, 16, 23, 30, 37};
constexpr std::size_t MaxHouseCharacters = 2;

} // namespace

TWinppos::TWinppos(TForm_KIV_Main& main) : TChartTableForm(main, Design) {
    // Fills the rows at once so the first paint has texts.
    Refresh();
}

void TWinppos::Refresh() {
    if (const THoroscope* h = Horoscope())
        for (int i = 1; i <= 12; ++i) {
            const TSignPosition position = SignPositionOf(h->GetPlanetPos(i));
            // Glyphs and houses take the planet as i - 1, while positions and retrograde take i.
            rows_[std::size_t(i - 1)] = {GlyphText(TLanguageTexts::GetPlanetGlyph(i - 1)), position.Degrees,
                                         GlyphText(TLanguageTexts::GetSignGlyph(position.Sign)),
                                         CutToCharacters(std::to_string(h->GetPlanetHouse(TPlanet(i - 1))),
                                                         MaxHouseCharacters),
                                         h->GetRetrograde(i)};
        }
    Invalidate();
}

void TWinppos::Paint() {
    const THoroscope* h = Horoscope();
    // Font heights come from a fifth of the width; only column 1, the degrees, uses the small
    // height.
    PaintPositionTable(Canvas(), SymbolFont(0), ClientRect(), ColumnStops, 5, h && h->Active(),
                       [this](int r, int c) -> std::string {
                           const TPlanetRow& row = rows_[std::size_t(r)];
                           switch (c) {
                           case 0: return row.Glyph;
                           case 1: return row.Degrees;
                           case 2: return row.SignGlyph;
                           // Direct planets leave the column empty.
                           case 3: return row.Retrograde ? GlyphText(RetrogradeGlyph) : std::string();
                           default: return row.House;
                           }
                       });
}

void InstallPlanetPosWindow() {
    InstallChartWindow<TWinppos>(cwPlanetPos);
}
