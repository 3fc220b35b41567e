/*
 * Draws and measures text through TCanvas on white bitmaps, then checks the result by the bounding
 * box of the ink, by single pixels, or by the rectangle that DT_CALCRECT computes. The tests cover
 * the TextOut placement and brush, escapement, how font height and size map to pixels, face
 * fallback, and the DrawText flags. The DrawText flags covered are line breaks, ampersand
 * prefixes, word and character breaking, tabs, alignment and clipping. The final test shows that a
 * bare canvas can measure but cannot draw. Pixel tolerances absorb differences between glyph
 * shapes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "bitmap.h"
#include "pixel_helpers.h"

namespace {

// A white bitmap whose canvas writes black 20-pixel text without background.
struct TextBitmap : TBitmap {
    // The 120×80 default is large enough for the single-line tests, and callers pass a larger size
    // where the text needs room.
    explicit TextBitmap(int width = 120, int height = 80) : TBitmap(width, height) {
        Canvas().Font.Color = clBlack;
        // A negative height sets the character height rather than the cell, as the Fonts test
        // below shows.
        Canvas().Font.SetHeight(-20);
        // A clear brush leaves the background white, so InkBounds sees only the glyph pixels.
        Canvas().Brush.Style = bsClear;
    }
};

// The ink must begin in the upper half of the cell that starts at (10,10) and end inside that
// cell. It may start up to 3 pixels to the right, to allow for the glyph's side bearing.
TEST(TextOut, PlacesTheTextCellByItsTopLeftCorner) {
    TextBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.TextOut(10, 10, "H");
    const InkBox ink = InkBounds(bitmap);
    const int height = canvas.TextHeight("H");
    EXPECT_GE(ink.top, 10);
    EXPECT_LT(ink.top, 10 + height / 2) << ink;
    EXPECT_LT(ink.bottom, 10 + height) << ink;
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 13) << ink;
    // After TextOut the pen stands at the end of the text on the same top line, so a following
    // TextOut would continue the text there.
    EXPECT_EQ(canvas.PenPos, Point(10 + canvas.TextWidth("H"), 10));
}

// A solid brush fills the whole TextExtent rectangle, including the corner pixel at (10+cx−1,
// 10+cy−1). The first pixel past both edges stays white, which shows the fill is exactly the
// extent.
TEST(TextOut, SolidBrushFillsTheTextCell) {
    TextBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush = {clYellow, bsSolid};
    canvas.TextOut(10, 10, "Hi");
    const TSize extent = canvas.TextExtent("Hi");
    EXPECT_EQ(canvas.Pixels(10, 10), clYellow);
    EXPECT_EQ(canvas.Pixels(10 + extent.cx - 1, 10 + extent.cy - 1), clYellow);
    EXPECT_EQ(canvas.Pixels(10 + extent.cx, 10 + extent.cy), clWhite);
}

// Escapement 900 makes the four H's run upward from (20,100). The ink must therefore lie above
// y=100, within extent.cx of it, and right of x=20, within extent.cy. It must also be taller than
// it is wide.
TEST(TextOut, EscapementTurnsTheTextCounterClockwiseAboutItsOrigin) {
    TextBitmap bitmap(80, 120);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Escapement = 900;
    canvas.TextOut(20, 100, "HHHH");
    const InkBox ink = InkBounds(bitmap);
    const TSize extent = canvas.TextExtent("HHHH");
    EXPECT_GE(ink.left, 20) << ink;
    EXPECT_LE(ink.right, 20 + extent.cy) << ink;
    EXPECT_LE(ink.bottom, 100) << ink;
    EXPECT_GE(ink.top, 100 - extent.cx - 1) << ink;
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
}

// A height of 20 gives a text height of about 20, while −20 gives a cell taller than 21 because it
// adds the internal leading. A size of 15 points is 15 × 96 / 72 = 20 pixels, stored as −20, so it
// must measure exactly like a height of −20.
TEST(Fonts, PositiveHeightIsTheCellAndNegativeTheCharacter) {
    TCanvas canvas;
    canvas.Font.SetHeight(20);
    EXPECT_NEAR(canvas.TextHeight("X"), 20, 1);
    canvas.Font.SetHeight(-20);
    EXPECT_GT(canvas.TextHeight("X"), 21);
    canvas.Font.SetSize(15);  // 20 pixels at 96 per inch
    EXPECT_EQ(canvas.Font.Height(), -20);
    EXPECT_EQ(canvas.TextHeight("X"), [] {
        TCanvas pixels;
        pixels.Font.SetHeight(-20);
        return pixels.TextHeight("X");
    }());
}

TEST(Fonts, BoldTextIsWider) {
    TCanvas canvas;
    canvas.Font.SetHeight(-20);
    const int regular = canvas.TextWidth("Wheel");
    canvas.Font.Style = fsBold;
    EXPECT_GT(canvas.TextWidth("Wheel"), regular);
}

// The upper-case name checks that face lookup ignores case. The Times request must measure like
// the installed serif face, and it must differ from the default face, which would be the result if
// the name were simply ignored.
TEST(Fonts, AMissingTimesFaceShowsInTheInstalledSerifFace) {
    TCanvas times;
    times.Font.SetHeight(-20);
    times.Font.Name = "TIMES NEW ROMAN";
    TCanvas serif;
    serif.Font.SetHeight(-20);
    serif.Font.Name = "DejaVu Serif";
    TCanvas sans;
    sans.Font.SetHeight(-20);
    const char* text = "Interpretation of the wheel";
    EXPECT_EQ(times.TextWidth(text), serif.TextWidth(text));
    EXPECT_NE(times.TextWidth(text), sans.TextWidth(text));
}

struct BreakCase {
    const char* text;
    unsigned flags;
    int lines;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

// DT_CALCRECT measures without drawing. It grows the rectangle from a zero height down to lines ×
// line height, and it returns that same height.
TEST_P(LineBreaks, CountTheLinesOfTheCalculatedRectangle) {
    const BreakCase& c = GetParam();
    TCanvas canvas;
    canvas.Font.SetHeight(-14);
    TRect rect{0, 0, 500, 0};
    const int height = canvas.DrawText(c.text, rect, c.flags | DT_CALCRECT);
    EXPECT_EQ(rect.Bottom, c.lines * canvas.TextHeight("A"));
    EXPECT_EQ(height, rect.Bottom);
}

// "\r", "\r\n" and "\n" each make one break, but "\n\r" counts as two, giving 3 lines. Three lone
// "\r" make 4 lines, and DT_SINGLELINE ignores the breaks entirely.
INSTANTIATE_TEST_SUITE_P(Texts, LineBreaks,
                         ::testing::Values(BreakCase{"Alpha", 0, 1}, BreakCase{"Alpha\rBeta", 0, 2},
                                           BreakCase{"Alpha\r\nBeta", 0, 2}, BreakCase{"Alpha\nBeta", 0, 2},
                                           BreakCase{"Alpha\n\rBeta", 0, 3}, BreakCase{"A\r\r\rB", DT_WORDBREAK, 4},
                                           BreakCase{"Alpha\rBeta", DT_SINGLELINE, 1}));

// If "\r" were ignored, the ink would stay on one line and reach the full width of "ABCD". Instead
// it must go below the first line and stay narrower.
TEST(DrawText, LoneCarriageReturnDrawsTheRestOnTheNextLine) {
    TextBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    TRect rect{0, 0, 120, 80};
    canvas.DrawText("AB\rCD", rect, DT_NOPREFIX);
    const InkBox ink = InkBounds(bitmap);
    EXPECT_GT(ink.bottom, canvas.TextHeight("A")) << ink;
    EXPECT_LT(ink.right, canvas.TextWidth("ABCD")) << ink;
}

// Returns every pixel of a fresh 120×80 bitmap after DrawText into (5,5)-(115,75), so that two
// drawings can be compared exactly.
std::vector<TColor> Drawn(std::string_view text, unsigned flags) {
    TextBitmap bitmap;
    TRect rect{5, 5, 115, 75};
    bitmap.Canvas().DrawText(text, rect, flags);
    return Snapshot(bitmap);
}

// With prefix processing on, "&&" becomes one literal ampersand. The pixels and the measured
// rectangle must both match "R&D" drawn with DT_NOPREFIX.
TEST(DrawText, DoubleAmpersandDrawsOneAmpersand) {
    EXPECT_EQ(Drawn("R&&D", 0), Drawn("R&D", DT_NOPREFIX));
    TCanvas canvas;
    TRect prefixed{0, 0, 200, 0};
    TRect plain{0, 0, 200, 0};
    canvas.DrawText("R&&D", prefixed, DT_CALCRECT);
    canvas.DrawText("R&D", plain, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(prefixed, plain);
}

// A single "&" underlines the next character and is not itself drawn. The underline pushes the ink
// bottom below that of plain "File".
TEST(DrawText, AmpersandUnderlinesTheNextCharacterUnlessNoPrefix) {
    TextBitmap marked;
    TRect rect{5, 5, 115, 75};
    marked.Canvas().DrawText("&File", rect, 0);
    TextBitmap plain;
    rect = {5, 5, 115, 75};
    plain.Canvas().DrawText("File", rect, 0);
    const int plainBottom = InkBounds(plain).bottom;
    EXPECT_GT(InkBounds(marked).bottom, plainBottom);
    // The underline lies under the "F" only.
    const int fEnd = 5 + marked.Canvas().TextWidth("F");
    // Right of the "F" and below the plain text, every pixel must stay white, so the underline
    // covers only the "F".
    for (int y = plainBottom + 1; y < marked.Height(); ++y)
        for (int x = fEnd; x < marked.Width(); ++x)
            EXPECT_EQ(marked.Canvas().Pixels(x, y), clWhite) << x << "," << y;

    TCanvas canvas;
    TRect withPrefix{0, 0, 200, 0};
    TRect noPrefix{0, 0, 200, 0};
    canvas.DrawText("&File", withPrefix, DT_CALCRECT);
    canvas.DrawText("&File", noPrefix, DT_CALCRECT | DT_NOPREFIX);
    // Measuring skips the "&" when prefixes are on, but counts it under DT_NOPREFIX.
    EXPECT_EQ(withPrefix.Right, canvas.TextWidth("File"));
    EXPECT_EQ(noPrefix.Right, canvas.TextWidth("&File"));
}

// The width allows "one two three" plus 2 pixels, so "four" wraps to a second line. The calculated
// rectangle keeps its left and top edges, narrows to the widest line, and grows to two line
// heights.
TEST(DrawText, WordBreakCalcRectWrapsAtTheWidthAndNarrowsToTheWidestLine) {
    TCanvas canvas;
    canvas.Font.SetHeight(-14);
    const int lineHeight = canvas.TextHeight("A");
    const int width = canvas.TextWidth("one two three") + 2;
    TRect rect{10, 20, 10 + width, 20};
    canvas.DrawText("one two three four", rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(rect, (TRect{10, 20, 10 + canvas.TextWidth("one two three"), 20 + 2 * lineHeight}));

    // A word wider than the rectangle keeps a line of its own and widens the rectangle.
    rect = {0, 0, 5, 0};
    // At 5 pixels wide, no word fits, so each of the 4 words takes its own line and the rectangle
    // widens to the widest word, "three".
    canvas.DrawText("one two three four", rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(rect, (TRect{0, 0, canvas.TextWidth("three"), 4 * lineHeight}));
}

// With DT_EDITCONTROL, an address wider than the rectangle is split between characters instead of
// overflowing. The address contains multi-byte UTF-8 characters, so each split must fall between
// whole characters.
TEST(DrawText, EditControlBreaksAWordWiderThanTheRectangleBetweenCharacters) {
    TextBitmap bitmap(300, 200);
    TCanvas& canvas = bitmap.Canvas();
    const int lineHeight = canvas.TextHeight("A");
    const int width = canvas.TextWidth("www.example");
    const std::string address = "see www.example.org/ærø/𝄞/path";
    TRect rect{0, 0, width, 0};
    canvas.DrawText(address, rect, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    EXPECT_LE(rect.Width(), width);
    EXPECT_GE(rect.Height(), 3 * lineHeight) << "\"see\" and the address over two lines or more";

    TRect drawn{0, 0, width, 200};
    // DT_NOCLIP lets any overflow show, so white pixels beyond width+2 prove the lines were really
    // broken and not just clipped. The 2 pixels allow for glyph overhang.
    canvas.DrawText(address, drawn, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_NOCLIP);
    for (int y = 0; y < 200; ++y)
        for (int x = width + 2; x < 300; ++x)
            ASSERT_EQ(canvas.Pixels(x, y), clWhite) << "ink beyond the right edge at " << x << ", " << y;
    // Counts the ink pixels in the third line band to show that the text continues below the first
    // two lines.
    int thirdLine = 0;
    for (int y = 2 * lineHeight; y < 3 * lineHeight; ++y)
        for (int x = 0; x < width; ++x)
            thirdLine += canvas.Pixels(x, y) != clWhite;
    EXPECT_GT(thirdLine, 0) << "the rest of the address is drawn below";
}

// "a" and "aa" both end before the first tab stop, so "b" lands at the same place after both. That
// place is further right than "aab" would reach without a tab.
TEST(DrawText, ExpandedTabsAdvanceToTheNextStop) {
    TCanvas canvas;
    TRect oneChar{0, 0, 400, 0};
    TRect twoChars{0, 0, 400, 0};
    canvas.DrawText("a\tb", oneChar, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    canvas.DrawText("aa\tb", twoChars, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    EXPECT_EQ(oneChar.Right, twoChars.Right);
    EXPECT_GT(oneChar.Right, canvas.TextWidth("aab"));
}

struct AlignCase {
    const char* name;
    unsigned flags;
    // The flag is whether the ink's vertical centre must match the rectangle's centre, 50.
    int expectedCentreX;  // -1: ink ends at the right edge
    bool verticalCentre;
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

// The rectangle runs from 20 to 180 across, centre 100, and from 10 to 90 down, centre 50. Right
// alignment puts the ink's right edge near 179, the last column inside. Without DT_VCENTER the
// text stays near the top, so the ink starts above 25.
TEST_P(Alignment, PlacesTheLineInTheRectangle) {
    const AlignCase& c = GetParam();
    TextBitmap bitmap(200, 100);
    TRect rect{20, 10, 180, 90};
    bitmap.Canvas().DrawText("IIII", rect, c.flags | DT_SINGLELINE);
    const InkBox ink = InkBounds(bitmap);
    if (c.expectedCentreX < 0)
        EXPECT_NEAR(ink.right, 179, 3) << ink;
    else
        EXPECT_NEAR((ink.left + ink.right) / 2, c.expectedCentreX, 3) << ink;
    if (c.verticalCentre)
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 4) << ink;
    else
        EXPECT_LT(ink.top, 25) << ink;
}

// The name lambda turns each case's name into the test's suffix, such as
// "Flags/Alignment.PlacesTheLineInTheRectangle/right".
INSTANTIATE_TEST_SUITE_P(Flags, Alignment,
                         ::testing::Values(AlignCase{"right", DT_RIGHT, -1, false},
                                           AlignCase{"centre", DT_CENTER, 100, false},
                                           AlignCase{"centreBoth", DT_CENTER | DT_VCENTER, 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten W's are far wider than the 20-pixel rectangle. Clipped, the ink must end by column 29. Under
// DT_NOCLIP it must run past column 40.
TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    const std::string text = "WWWWWWWWWW";
    TextBitmap clipped;
    TRect rect{10, 10, 30, 40};
    clipped.Canvas().DrawText(text, rect, DT_SINGLELINE);
    EXPECT_LE(InkBounds(clipped).right, 29);

    TextBitmap unclipped;
    rect = {10, 10, 30, 40};
    unclipped.Canvas().DrawText(text, rect, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(InkBounds(unclipped).right, 40);
}

// A canvas with no bitmap can still measure with DT_CALCRECT, but DrawText without that flag, and
// TextOut, throw Exception.
TEST(DrawText, NeedsASurfaceToDrawButNotToMeasure) {
    TCanvas canvas;
    TRect rect{0, 0, 100, 0};
    EXPECT_NO_THROW(canvas.DrawText("text", rect, DT_CALCRECT));
    EXPECT_THROW(canvas.DrawText("text", rect, 0), Exception);
    EXPECT_THROW(canvas.TextOut(0, 0, "text"), Exception);
}

}  // namespace
