/*
 * Tests two drawing functions for speed buttons by drawing into a fresh TBitmap and reading pixels
 * back through Canvas().Pixels. DrawGradientFace fills a 23 x 22 rectangle between two colours in
 * six directions. It also draws a border that widens while the mouse is inside and, when the
 * button is down, a sunken frame over that border. DrawRoundRim shades a circular ring lit from
 * the upper left when raised and from the lower right when sunken, and for small sizes it leaves
 * the bitmap unchanged.
 */
#include <gtest/gtest.h>

#include "bitmap.h"
#include "pixel_helpers.h"
#include "speed_button_face.h"

namespace {

// Equal channels give a grey, so Grey(128) is 0x808080 and Grey(255) is white, the two ends of the
// gradients below.
constexpr TColor Grey(int level) { return RGB(level, level, level); }

// An expected grey level at one pixel of the face.
struct GradientPixel {
    int x, y, level;
};

// One gradient direction with the pixels that pin its steps.
struct GradientCase {
    const char* name;
    TGradientDirection direction;
    std::vector<GradientPixel> pixels;
};

class GradientFace : public ::testing::TestWithParam<GradientCase> {};

// A 23 x 22 face from $808080 to white without border; the gradient spans 24 x 23 pixels.
TEST_P(GradientFace, StepsFromStartToEndInItsDirection) {
    const GradientCase& c = GetParam();
    // The bitmap starts white, so a pixel the gradient misses would read as level 255.
    TBitmap face(23, 22);
    DrawGradientFace(face.Canvas(), {0, 0, 23, 22}, false, 0x808080, clWhite, c.direction, true, clWindowFrame,
                     false);
    for (const GradientPixel& p : c.pixels)
        EXPECT_EQ(face.Canvas().Pixels(p.x, p.y), Grey(p.level)) << "(" << p.x << ", " << p.y << ")";
}

// Halves round to even: 127 / 2 steps up by 64 and down by 64. The diagonal's left column and
// corner once kept the bitmap's white, as its lines left out their end points there.
INSTANTIATE_TEST_SUITE_P(
    Directions, GradientFace,
    ::testing::Values(GradientCase{"leftRight", gdLeftRight, {{0, 5, 128}, {12, 5, 192}, {22, 0, 244}, {22, 21, 244}}},
                      GradientCase{"rightLeft", gdRightLeft, {{0, 5, 255}, {12, 5, 191}, {22, 21, 139}}},
                      GradientCase{"upDown", gdUpDown, {{5, 0, 128}, {5, 11, 189}, {0, 21, 244}, {22, 21, 244}}},
                      GradientCase{"downUp", gdDownUp, {{5, 0, 255}, {5, 11, 194}, {5, 21, 139}}},
                      GradientCase{"downRight", gdDownRight, {{0, 0, 128}, {5, 0, 141}, {0, 5, 141}, {10, 10, 181}}},
                      GradientCase{"upLeft", gdUpLeft, {{0, 0, 255}, {5, 0, 242}, {0, 5, 242}, {10, 10, 202}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Drawn from 0x808080 toward white from the upper left, the bottom-right pixel must keep its red
// channel below 170, much nearer 128 than 255.
TEST(GradientFace, DiagonalEndsNearTheOtherColourAtTheBottomRight) {
    TBitmap face(23, 22);
    DrawGradientFace(face.Canvas(), {0, 0, 23, 22}, false, 0x808080, clWhite, gdUpLeft, true, clBlack, false);
    EXPECT_LT(GetRValue(face.Canvas().Pixels(22, 21)), 170);
}

// The border width expected, in pixels per side, with the mouse outside or inside.
struct BorderCase {
    const char* name;
    bool mouseInside;
    int width;
};

class GradientBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(GradientBorder, WidensWhileTheMouseIsInside) {
    const BorderCase& c = GetParam();
    TBitmap face(23, 22);
    DrawGradientFace(face.Canvas(), {0, 0, 23, 22}, false, 0x808080, clWhite, gdLeftRight, false, clRed,
                     c.mouseInside);
    TCanvas& canvas = face.Canvas();
    // The first width pixels from each edge, along the middle row and column, must be the border
    // colour; for width 2 these are x = 0, 1, 21 and 22 on row 10.
    for (int i = 0; i < c.width; ++i) {
        EXPECT_EQ(canvas.Pixels(i, 10), clRed) << "left " << i;
        EXPECT_EQ(canvas.Pixels(22 - i, 10), clRed) << "right " << i;
        EXPECT_EQ(canvas.Pixels(10, i), clRed) << "top " << i;
        EXPECT_EQ(canvas.Pixels(10, 21 - i), clRed) << "bottom " << i;
    }
    // The next pixel inward on each side must differ, so the border is exactly width pixels wide.
    EXPECT_NE(canvas.Pixels(c.width, 10), clRed);
    EXPECT_NE(canvas.Pixels(22 - c.width, 10), clRed);
    EXPECT_NE(canvas.Pixels(10, c.width), clRed);
    EXPECT_NE(canvas.Pixels(10, 21 - c.width), clRed);
}

INSTANTIATE_TEST_SUITE_P(Mouse, GradientBorder,
                         ::testing::Values(BorderCase{"outside", false, 1}, BorderCase{"inside", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// With down set, the top row takes the dark 3D shadow, the row below it the button shadow and the
// bottom row the highlight, in place of the red border.
TEST(GradientFace, DownAddsASunkenFrameOverTheBorder) {
    TBitmap face(23, 22);
    DrawGradientFace(face.Canvas(), {0, 0, 23, 22}, true, 0x808080, clWhite, gdLeftRight, false, clRed, false);
    EXPECT_EQ(face.Canvas().Pixels(5, 0), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(face.Canvas().Pixels(5, 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(face.Canvas().Pixels(5, 21), ColorToRGB(clBtnHighlight));
}

// The mean grey of the rim's pixels (those that are no longer white) in one quadrant.
double MeanRimGrey(const TBitmap& bitmap, bool upperLeft) {
    // For 31 pixels half is 15, so the upper left covers x, y < 15 and the lower right x, y > 15.
    const int half = bitmap.Width() / 2;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool inQuadrant = upperLeft ? (x < half && y < half) : (x > half && y > half);
            const TColor c = bitmap.Canvas().Pixels(x, y);
            if (inQuadrant && c != clWhite) {
                sum += GetRValue(c);
                ++count;
            }
        }
    return count ? sum / count : 0;
}

TEST(RoundRim, IsLitFromTheUpperLeftWhenRaisedAndReversedWhenSunken) {
    TBitmap raised(31, 31);
    DrawRoundRim(raised.Canvas(), 31, 31, true);
    // The raised rim's upper-left pixels must be more than 60 levels brighter on average than its
    // lower-right ones; the sunken rim reverses this.
    EXPECT_GT(MeanRimGrey(raised, true), MeanRimGrey(raised, false) + 60);
    TBitmap sunken(31, 31);
    DrawRoundRim(sunken.Canvas(), 31, 31, false);
    EXPECT_LT(MeanRimGrey(sunken, true) + 60, MeanRimGrey(sunken, false));
    // The rim is a closed ring inside the button: corners and centre stay untouched.
    EXPECT_EQ(raised.Canvas().Pixels(0, 0), clWhite);
    EXPECT_EQ(raised.Canvas().Pixels(30, 30), clWhite);
    EXPECT_EQ(raised.Canvas().Pixels(15, 15), clWhite);
    EXPECT_NE(raised.Canvas().Pixels(15, 1), clWhite);
    EXPECT_NE(raised.Canvas().Pixels(1, 15), clWhite);
    EXPECT_NE(raised.Canvas().Pixels(29, 15), clWhite);
}

// Every size from 0 x 0 to 5 x 5 is drawn, to show that none fails; when either side is 3 or less,
// all 36 pixels must stay white.
TEST(RoundRim, TinyButtonsGetNoRimAndNoFault) {
    for (int width = 0; width <= 5; ++width)
        for (int height = 0; height <= 5; ++height) {
            TBitmap bitmap(6, 6);
            DrawRoundRim(bitmap.Canvas(), width, height, true);
            if (width <= 3 || height <= 3)
                EXPECT_EQ(PixelsOf(bitmap, clWhite).size(), 36u) << width << " x " << height;
        }
}

}  // namespace
