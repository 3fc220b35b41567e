/*
 * Checks the symbol font layer. Each chart glyph code must draw a distinct, non-empty picture in
 * SymbolFontName, and other text must draw exactly as in an ordinary font. Symbol strings must
 * measure like the Unicode text they map to. Glyph codes must travel as Latin-1 code points
 * encoded in UTF-8, and the table must list no code twice. Render draws into a fresh bitmap, so
 * its pictures compare pixel for pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "bitmap.h"
#include "pixel_helpers.h"
#include "symbol_font.h"

namespace {

// The glyph codes the chart code draws: planets and nodes, signs Aries to Pisces, and the aspects.
constexpr unsigned char PlanetCodes[] = {184, 155, 190, 177, 161, 165, 151, 134, 135, 136, 168, 130};
constexpr unsigned char SignCodes[] = {247, 154, 208, 152, 172, 170, 171, 133, 125, 131, 139, 138};
constexpr unsigned char AspectCodes[] = {180, 222, 188, 181, 185, 186, 164, 173, 175};
constexpr unsigned char CuspAndRetrogradeCodes[] = {'|', ']', 254, '[', 182};

// Draws text at (4,4) with a clear brush on a white 64 x 48 bitmap, so only glyph pixels differ
// from white. It returns the full snapshot.
std::vector<TColor> Render(std::string_view text, std::string_view fontName) {
    TBitmap bitmap(64, 48);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Name = fontName;
    canvas.Font.SetHeight(-32);
    canvas.Font.Color = clBlack;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(4, 4, text);
    return Snapshot(bitmap);
}

bool HasInk(const std::vector<TColor>& picture) {
    return std::ranges::any_of(picture, [](TColor c) { return c != clWhite; });
}

TEST(SymbolFont, EveryChartCodeDrawsItsOwnGlyph) {
    // Maps each picture to the first code that drew it. A failed emplace reveals two codes with
    // the same glyph and names the earlier one.
    std::map<std::vector<TColor>, int> seen;
    using Codes = std::span<const unsigned char>;
    for (Codes codes : {Codes(PlanetCodes), Codes(SignCodes), Codes(AspectCodes), Codes(CuspAndRetrogradeCodes)}) {
        for (unsigned char code : codes) {
            const auto picture = Render(GlyphChar(code), SymbolFontName);
            EXPECT_TRUE(HasInk(picture)) << "code " << int(code);
            const auto [it, added] = seen.emplace(picture, code);
            EXPECT_TRUE(added) << "code " << int(code) << " looks like code " << it->second;
        }
    }
}

TEST(SymbolFont, CodesOutsideTheTableDrawAsThemselves) {
    for (std::string_view text : {"12.05", "7", "Asc", "%"})
        EXPECT_EQ(Render(text, SymbolFontName), Render(text, "DejaVu Sans")) << text;
    // In an ordinary font the glyph code draws as the plain Latin-1 character with the same code
    // point.
    EXPECT_EQ(Render(GlyphChar(184), "DejaVu Sans"), Render("\u00B8", "DejaVu Sans"));
    // In the symbol font the same code must draw something else.
    EXPECT_NE(Render(GlyphChar(184), SymbolFontName), Render(GlyphChar(184), "DejaVu Sans"));
}

TEST(SymbolFont, MeasuresTheSymbolsItDraws) {
    // Canvases without a bitmap are used here only to measure text.
    TCanvas symbols;
    // The lower-case name still selects the symbol font, because the name match ignores case.
    symbols.Font.Name = "kiv sans serif";
    symbols.Font.SetHeight(-24);
    TCanvas plain;
    plain.Font.SetHeight(-24);
    EXPECT_EQ(symbols.TextWidth(GlyphChar(184) + GlyphChar(247) + "12"), plain.TextWidth("\u2609\u264812"));
    // DT_CALCRECT writes the needed width into rect.Right, starting from a 300-wide, zero-height
    // rectangle.
    TRect rect{0, 0, 300, 0};
    symbols.DrawText(GlyphChar(155) + " " + GlyphChar(180), rect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(rect.Right, plain.TextWidth("\u263D \u260C"));
}

TEST(SymbolFont, GlyphCodesTravelAsLatin1CodePointsInUtf8) {
    // Codes of 128 and above become two-byte UTF-8 sequences, while ASCII codes stay one byte.
    EXPECT_EQ(GlyphChar(184), "\xC2\xB8");
    EXPECT_EQ(GlyphChar(254), "\xC3\xBE");
    EXPECT_EQ(GlyphChar('['), "[");
    EXPECT_EQ(SymbolText(184), "\u2609");
    EXPECT_EQ(SymbolText('1'), "1");
    // A code not in the table passes through as its own Latin-1 character.
    EXPECT_EQ(SymbolText(200), "\u00C8");
    EXPECT_TRUE(IsSymbolFont("KIV SANS SERIF"));
    EXPECT_FALSE(IsSymbolFont("KIV Sans"));
}

TEST(SymbolFont, TableHoldsEachCodeOnce) {
    std::set<unsigned char> codes;
    // insert returns false for a code already seen, which names the duplicate.
    for (const SymbolGlyph& glyph : SymbolFontTable())
        EXPECT_TRUE(codes.insert(glyph.code).second) << int(glyph.code);
}

}  // namespace
