/*
 * Tests the drawing helpers: the sixteen-step shade ramp built around a base colour, per-channel
 * colour shifting, WCAG contrast ratios, transparent bitmap drawing with and without a source
 * rectangle, and the two-tone 3D frame. The bitmap tests share PaintSample, a 4 x 3 red picture
 * with three key-coloured pixels. They draw it onto the 10 x 10 blue canvas that Background
 * prepares and read the result back through PixelsOf and InkBounds. Expected values are worked out
 * by hand from those pixel layouts.
 */
#include <gtest/gtest.h>

#include "bitmap.h"
#include "drawing_routines.h"
#include "pixel_helpers.h"

namespace {

struct ShadeCase {
    const char* name;
    TColor base;
    int shade;
    TColor expected;
};

class ShadeRamp : public ::testing::TestWithParam<ShadeCase> {};

// Shade 7 is the base itself, and shade k adds 17 times (k - 7) to each channel, clamped to
// 0..255. So black at 15 gives 8 x 17 = 136, that is 0x88, and white at 0 gives 255 - 119 = 136.
TEST_P(ShadeRamp, ShiftsEveryChannelBySeventeenPerStepAroundShadeSeven) {
    const ShadeCase& c = GetParam();
    EXPECT_EQ(BuildShadeRamp(c.base)[std::size_t(c.shade)], c.expected);
}

// channelsClampApart: (10, 128, 250) plus 136 gives 146, 264 and 386, with the last two clamped to
// 255. At shade 0, minus 119 gives -109, 9 and 131, with the first clamped to 0.
INSTANTIATE_TEST_SUITE_P(
    Bases, ShadeRamp,
    ::testing::Values(ShadeCase{"blackClampsLow", 0x000000, 0, 0x000000},
                      ShadeCase{"blackStaysBlackAtSeven", 0x000000, 7, 0x000000},
                      ShadeCase{"blackEighth", 0x000000, 8, 0x111111},
                      ShadeCase{"blackLightest", 0x000000, 15, 0x888888},
                      ShadeCase{"whiteDarkest", 0xFFFFFF, 0, 0x888888},
                      ShadeCase{"whiteClampsHigh", 0xFFFFFF, 8, 0xFFFFFF},
                      ShadeCase{"whiteLightest", 0xFFFFFF, 15, 0xFFFFFF},
                      ShadeCase{"channelsClampApart", RGB(10, 128, 250), 15, RGB(146, 255, 255)},
                      ShadeCase{"channelsClampApartLow", RGB(10, 128, 250), 0, RGB(0, 9, 131)},
                      // A system colour is shifted as its raw bytes, not as the colour it stands for.
                      ShadeCase{"systemColourNotResolved", clBtnFace, 7, RGB(15, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShadeRamp, DefaultBaseGivesTheSixteenGreys) {
    // 0x77 is 119 = 7 x 17, so shade k is 17k = 0x11 x k in every channel. That runs from black at
    // 0 to white at 15 with no clamping.
    const TShadeRamp ramp = BuildShadeRamp(0x777777);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(ramp[std::size_t(k)], 0x111111 * k) << "shade " << k;
}

TEST(ShiftColor, ClampsEachChannel) {
    // 250 + 10 clamps to 255 and 5 - 10 to 0, while the third channel moves freely. A shift of 300
    // either way saturates all three channels.
    EXPECT_EQ(ShiftColor(RGB(250, 5, 100), 10), RGB(255, 15, 110));
    EXPECT_EQ(ShiftColor(RGB(250, 5, 100), -10), RGB(240, 0, 90));
    EXPECT_EQ(ShiftColor(RGB(1, 2, 3), 0), RGB(1, 2, 3));
    EXPECT_EQ(ShiftColor(clWhite, 300), clWhite);
    EXPECT_EQ(ShiftColor(clWhite, -300), clBlack);
}

// A 4 x 3 picture: a red border around two pixels of a key colour and the key in one corner.
constexpr TColor Key = RGB(0, 128, 128);

// Pixels (0, 0), (1, 1) and (2, 1) take the key, and the other nine stay red.
void PaintSample(TBitmap& bitmap) {
    bitmap.SetSize(4, 3);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush = {clRed, bsSolid};
    canvas.FillRect({0, 0, 4, 3});
    canvas.SetPixels(1, 1, Key);
    canvas.SetPixels(2, 1, Key);
    canvas.SetPixels(0, 0, Key);
}

// Returns the same bitmap so a test can size it, fill it and take its canvas in one expression.
TBitmap& Background(TBitmap& target) {
    target.SetSize(10, 10);
    target.Canvas().Brush = {clBlue, bsSolid};
    target.Canvas().FillRect({0, 0, 10, 10});
    return target;
}

// Reference ratios from the WCAG 2 definition of contrast (relative luminance, sRGB).
TEST(ContrastRatio, MatchesThePublishedRatios) {
    struct Case {
        TColor a, b;
        double ratio;
    };
    const Case cases[] = {
        {clBlack, clWhite, 21.0},
        {RGB(0x77, 0x77, 0x77), clWhite, 4.48},
        {RGB(255, 0, 0), clWhite, 4.00},
        {RGB(0, 0, 255), clBlack, 2.44},
        {RGB(0x80, 0x80, 0x80), RGB(0x80, 0x80, 0x80), 1.0},
    };
    // Each pair must also give the same ratio with its arguments swapped, as the WCAG ratio always
    // puts the lighter colour on top.
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " on " << c.b;
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
}

TEST(DrawBitmapTransparent, LeavesOutTheTransparentColour) {
    TBitmap sample;
    PaintSample(sample);
    TBitmap target;
    // The sample sits at (2, 3) at natural size. Its key pixels land on (2, 3), (3, 4) and (4, 4)
    // and must show the blue beneath, which leaves 9 red pixels. The changed pixels span x 2..5
    // and y 3..5 inclusive.
    DrawBitmapTransparent(Background(target).Canvas(), 2, 3, 0, 0, Key, sample);
    EXPECT_EQ(PixelsOf(target, clRed).size(), 12u - 3u);
    EXPECT_EQ(target.Canvas().Pixels(2, 3), clBlue);
    EXPECT_EQ(target.Canvas().Pixels(3, 4), clBlue);
    EXPECT_EQ(target.Canvas().Pixels(4, 4), clBlue);
    EXPECT_EQ(target.Canvas().Pixels(5, 4), clRed);
    EXPECT_EQ(InkBounds(target, clBlue), (InkBox{2, 3, 5, 5}));
}

TEST(DrawBitmapTransparent, NoneCopiesEveryPixelIncludingTheCornerColour) {
    TBitmap sample;
    PaintSample(sample);
    TBitmap target;
    // clNone turns transparency off, so the three key pixels are copied too.
    DrawBitmapTransparent(Background(target).Canvas(), 2, 3, 0, 0, clNone, sample);
    EXPECT_EQ(PixelsOf(target, Key), (PixelSet{{2, 3}, {3, 4}, {4, 4}}));
    EXPECT_EQ(PixelsOf(target, clRed).size(), 9u);
}

TEST(DrawBitmapTransparent, ZeroSizesDrawTheWholeBitmapAtItsNaturalSize) {
    TBitmap sample;
    PaintSample(sample);
    TBitmap target;
    // Both rectangles have zero size. The expected box, 1..4 by 1..3, is the full 4 x 3 sample
    // rather than the part starting at (2, 1).
    DrawBitmapRectTransparent(Background(target).Canvas(), 1, 1, 0, 0, sample, 2, 1, 0, 0, clNone);
    EXPECT_EQ(InkBounds(target, clBlue), (InkBox{1, 1, 4, 3}));
    EXPECT_EQ(target.Canvas().Pixels(1, 1), Key);  // the source starts at the top-left corner
}

TEST(DrawBitmapTransparent, StretchesThePartChosen) {
    TBitmap sample;
    PaintSample(sample);
    TBitmap target;
    // The 2 x 2 part at (1, 1) holds two key pixels over two red ones; doubled it fills 4 x 4.
    DrawBitmapRectTransparent(Background(target).Canvas(), 0, 0, 4, 4, sample, 1, 1, 2, 2, Key);
    // Rows 2 and 3 are the source's red row doubled across all four columns. The top two rows,
    // from the key row, keep the background.
    EXPECT_EQ(PixelsOf(target, clRed), (PixelSet{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(target.Canvas().Pixels(1, 1), clBlue);
}

TEST(DrawBitmapTransparent, MonochromeBitmapsKeyOnWhite) {
    TBitmap mono(3, 1);
    // Only the middle pixel is painted black. The others keep the bitmap's initial colour, which
    // the test expects to come out transparent.
    mono.Canvas().SetPixels(1, 0, clBlack);
    mono.SetMonochrome(true);
    TBitmap target;
    // clBlack is passed as the transparent colour, yet the black pixel is drawn and the white ones
    // are left out, because a monochrome bitmap is keyed on white.
    DrawBitmapTransparent(Background(target).Canvas(), 0, 0, 0, 0, clBlack, mono);
    EXPECT_EQ(target.Canvas().Pixels(0, 0), clBlue);
    EXPECT_EQ(target.Canvas().Pixels(1, 0), clBlack);
    EXPECT_EQ(target.Canvas().Pixels(2, 0), clBlue);
}

TEST(DrawBitmapTransparent, PlainCopyFollowsTheCanvasCopyMode) {
    TBitmap sample;
    PaintSample(sample);
    TBitmap target;
    TCanvas& canvas = Background(target).Canvas();
    // cmSrcPaint ORs source onto destination. With clNone, the red pixel at (3, 2) lands on blue
    // as red | blue.
    canvas.CopyMode = cmSrcPaint;
    DrawBitmapTransparent(canvas, 0, 0, 0, 0, clNone, sample);
    EXPECT_EQ(canvas.Pixels(3, 2), clRed | clBlue);
}

// One expected pixel: its position in the 12 x 12 bitmap and a colour that may be a system colour.
struct FramePixel {
    int x, y;
    TColor colour;
};

struct FrameCase {
    const char* name;
    bool down;
    std::vector<FramePixel> pixels;
};

class Frame3D : public ::testing::TestWithParam<FrameCase> {};

// The frame of (0, 0)-(10, 10) drawn on aqua, pixel by pixel along its edges.
TEST_P(Frame3D, DrawsItsEdgesInOrder) {
    const FrameCase& c = GetParam();
    // Two pixels larger than the frame, so InkBounds can show that nothing is drawn at column or
    // row 10.
    TBitmap bitmap(12, 12);
    bitmap.Canvas().Brush = {clAqua, bsSolid};
    bitmap.Canvas().FillRect({0, 0, 12, 12});
    DrawFrame3D(bitmap.Canvas(), {0, 0, 10, 10}, c.down);
    for (const FramePixel& p : c.pixels)
        EXPECT_EQ(bitmap.Canvas().Pixels(p.x, p.y), ColorToRGB(p.colour)) << "(" << p.x << ", " << p.y << ")";
    // The rectangle's right and bottom are exclusive, so the frame covers 0..9.
    EXPECT_EQ(InkBounds(bitmap, clAqua), (InkBox{0, 0, 9, 9}));
    EXPECT_EQ(bitmap.Canvas().Brush.Style, bsClear);
}

// In both states the bottom and right edges take the corners (9, 0) and (0, 9), so they are drawn
// after the top and left. Down puts the dark line outside and a shadow line inside at the
// top-left. Up puts the highlight outside at the top-left and the shadow line inside at the
// bottom-right.
INSTANTIATE_TEST_SUITE_P(
    States, Frame3D,
    ::testing::Values(
        FrameCase{"down",
                  true,
                  {{0, 0, cl3DDkShadow}, {5, 0, cl3DDkShadow}, {0, 5, cl3DDkShadow},
                   {9, 0, clBtnHighlight}, {0, 9, clBtnHighlight}, {9, 9, clBtnHighlight}, {5, 9, clBtnHighlight},
                   {1, 1, clBtnShadow}, {8, 1, clBtnShadow}, {1, 8, clBtnShadow},
                   {2, 2, clAqua}, {8, 8, clAqua}, {8, 2, clAqua}}},
        FrameCase{"up",
                  false,
                  {{9, 0, cl3DDkShadow}, {0, 9, cl3DDkShadow}, {9, 9, cl3DDkShadow},
                   {0, 0, clBtnHighlight}, {8, 0, clBtnHighlight}, {0, 8, clBtnHighlight},
                   {8, 1, clBtnShadow}, {1, 8, clBtnShadow}, {8, 8, clBtnShadow},
                   {1, 1, clAqua}, {7, 7, clAqua}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
