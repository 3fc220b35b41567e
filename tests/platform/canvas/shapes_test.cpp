/*
 * Fixes the pixel geometry of the canvas shape calls and brushes. Rectangles, ellipses and round
 * rectangles exclude their right and bottom coordinate, lose one more pixel there with a clear
 * pen, and grow evenly outward with wide pens. The symmetry cases mirror every pixel about the
 * centre lines that follow from those rules. Further tests fix the direction of Pie and Arc
 * radials, polygon outlining, the six hatch patterns on an 8-pixel cell, the dither brush and
 * clear brushes.
 */
#include <gtest/gtest.h>

#include "bitmap.h"
#include "pixel_helpers.h"

namespace {

TEST(Shapes, RectangleLeavesOutRightAndBottomEdges) {
    TBitmap bitmap(30, 30);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clRed;
    // The box 5..15 by 6..20 gives ink on columns 5..14 and rows 6..19.
    canvas.Rectangle(5, 6, 15, 20);
    EXPECT_EQ(InkBounds(bitmap), (InkBox{5, 6, 14, 19}));
    EXPECT_EQ(canvas.Pixels(5, 6), clBlack);
    EXPECT_EQ(canvas.Pixels(14, 19), clBlack);
    EXPECT_EQ(canvas.Pixels(10, 12), clRed);
    // The outline is 10 pixels wide and 14 high: the two 10-pixel rows plus 12 side pixels each on
    // the left and right make 44 black pixels.
    EXPECT_EQ(PixelsOf(bitmap, clBlack).size(), 2u * 10 + 2u * 12);
}

TEST(Shapes, RectangleWithClearPenFillsOnePixelLess) {
    TBitmap bitmap(30, 30);
    bitmap.Canvas().Pen.Style = psClear;
    bitmap.Canvas().Brush.Color = clBlue;
    bitmap.Canvas().Rectangle(5, 6, 15, 20);
    // A clear pen pulls the fill back one more pixel, to 13 and 18.
    EXPECT_EQ(InkBounds(bitmap), (InkBox{5, 6, 13, 18}));
}

TEST(Shapes, FillRectAndFrameRectStayInsideTheRectangle) {
    TBitmap bitmap(30, 30);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clGreen;
    // FillRect excludes the right and bottom just like the outlined shapes.
    canvas.FillRect({3, 4, 10, 12});
    EXPECT_EQ(InkBounds(bitmap), (InkBox{3, 4, 9, 11}));

    TBitmap framed(30, 30);
    framed.Canvas().Brush.Color = clNavy;
    framed.Canvas().FrameRect({3, 4, 10, 12});
    EXPECT_EQ(InkBounds(framed), (InkBox{3, 4, 9, 11}));
    EXPECT_EQ(framed.Canvas().Pixels(6, 8), clWhite);
    // FrameRect draws one pixel in the brush colour around a 7 x 8 box: 2 * 7 + 2 * 6 = 26 pixels.
    EXPECT_EQ(PixelsOf(framed, clNavy).size(), 2u * 7 + 2u * 6);
}

struct EllipseCase {
    int left, top, right, bottom;
};

class EllipseBounds : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseBounds, InkFillsTheBoxWithoutRightAndBottomEdges) {
    const EllipseCase c = GetParam();
    TBitmap bitmap(60, 60);
    bitmap.Canvas().Brush.Color = clYellow;
    bitmap.Canvas().Ellipse(c.left, c.top, c.right, c.bottom);
    // The cases mix odd and even widths and heights, and in every one the ink ends one pixel
    // before the right and bottom coordinates.
    EXPECT_EQ(InkBounds(bitmap), (InkBox{c.left, c.top, c.right - 1, c.bottom - 1}));
    EXPECT_EQ(bitmap.Canvas().Pixels((c.left + c.right) / 2, (c.top + c.bottom) / 2), clYellow);
}

INSTANTIATE_TEST_SUITE_P(Boxes, EllipseBounds,
                         ::testing::Values(EllipseCase{10, 10, 30, 30}, EllipseCase{5, 8, 50, 25},
                                           EllipseCase{20, 3, 31, 58}, EllipseCase{2, 2, 15, 16}));

TEST(Shapes, RoundRectCornersAreRoundedWithinTheBox) {
    TBitmap bitmap(40, 40);
    TCanvas& canvas = bitmap.Canvas();
    canvas.RoundRect(5, 5, 35, 30, 12, 12);
    // The corner radius of 12 leaves the four box corners white, while the middle of each side
    // stays black.
    EXPECT_EQ(InkBounds(bitmap), (InkBox{5, 5, 34, 29}));
    for (auto corner : {std::pair{5, 5}, {34, 5}, {5, 29}, {34, 29}})
        EXPECT_EQ(canvas.Pixels(corner.first, corner.second), clWhite) << corner.first << "," << corner.second;
    for (auto edge : {std::pair{20, 5}, {20, 29}, {5, 17}, {34, 17}})
        EXPECT_EQ(canvas.Pixels(edge.first, edge.second), clBlack) << edge.first << "," << edge.second;
}

struct SymmetryCase {
    bool roundRect;
    int left, top, right, bottom;
    int penWidth;
    TPenStyle penStyle;
};

// Gives gtest a readable name for each symmetry case in failure messages.
std::ostream& operator<<(std::ostream& os, const SymmetryCase& c) {
    return os << (c.roundRect ? "RoundRect" : "Ellipse") << "(" << c.left << "," << c.top << "," << c.right
              << "," << c.bottom << ") pen " << c.penWidth << (c.penStyle == psClear ? " clear" : "");
}

class ShapeSymmetry : public ::testing::TestWithParam<SymmetryCase> {};

// Qt's aliased curves drew bigger right and bottom corners and an ellipse lopsided.
TEST_P(ShapeSymmetry, OutlineAndFillMirrorLeftRightAndTopBottom) {
    const SymmetryCase c = GetParam();
    TBitmap bitmap(50, 50);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = {clBlack, c.penWidth, c.penStyle, pmCopy};
    canvas.Brush.Color = clRed;
    if (c.roundRect)
        canvas.RoundRect(c.left, c.top, c.right, c.bottom, 8, 6);
    else
        canvas.Ellipse(c.left, c.top, c.right, c.bottom);
    // Without a pen the shape is one pixel smaller at the right and bottom.
    const int shrink = c.penStyle == psClear ? 1 : 0;
    // Pixel x mirrors onto mirrorX - x. For the solid-pen box 4..14, the last column is 13 and
    // mirrorX is 17, so column 4 pairs with column 13.
    const int mirrorX = c.left + c.right - 1 - shrink;
    const int mirrorY = c.top + c.bottom - 1 - shrink;
    const InkBox ink = InkBounds(bitmap);
    // A wide pen is centred on the outline.
    const int grow = c.penStyle == psClear ? 0 : (c.penWidth - 1) / 2;
    // For example, the box 10..30 with a 3-pixel pen gives grow 1 and mirrorX 39, so the ink spans
    // 9 to 30.
    EXPECT_EQ(ink, (InkBox{c.left - grow, c.top - grow, mirrorX - c.left + grow, mirrorY - c.top + grow}));
    EXPECT_EQ(canvas.Pixels((c.left + c.right) / 2, (c.top + c.bottom) / 2), clRed);
    // ASSERT stops at the first mismatch instead of flooding the log with mirrored failures.
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x) {
            ASSERT_EQ(canvas.Pixels(x, y), canvas.Pixels(mirrorX - x, y)) << x << "," << y;
            ASSERT_EQ(canvas.Pixels(x, y), canvas.Pixels(x, mirrorY - y)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    OddAndEvenBoxes, ShapeSymmetry,
    ::testing::Values(SymmetryCase{false, 4, 4, 14, 14, 1, psSolid}, SymmetryCase{false, 4, 4, 15, 12, 1, psSolid},
                      SymmetryCase{false, 10, 10, 30, 30, 3, psSolid}, SymmetryCase{false, 5, 8, 32, 23, 3, psSolid},
                      SymmetryCase{false, 4, 4, 14, 14, 1, psClear}, SymmetryCase{false, 3, 6, 26, 17, 1, psClear},
                      SymmetryCase{true, 4, 4, 10, 10, 1, psSolid}, SymmetryCase{true, 5, 5, 35, 30, 1, psSolid},
                      SymmetryCase{true, 6, 6, 31, 30, 3, psSolid}, SymmetryCase{true, 6, 6, 30, 21, 3, psSolid},
                      SymmetryCase{true, 5, 5, 25, 20, 1, psClear}, SymmetryCase{true, 5, 5, 26, 19, 1, psClear}));

TEST(Shapes, CircleIsSymmetricAcrossItsDiagonal) {
    for (TPenStyle style : {psSolid, psClear}) {
        TBitmap bitmap(40, 40);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Pen.Style = style;
        canvas.Brush.Color = clRed;
        // A circle must match its own transpose, so every pixel (x,y) equals (y,x), with or
        // without a pen.
        canvas.Ellipse(10, 10, 30, 30);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(canvas.Pixels(x, y), canvas.Pixels(y, x)) << x << "," << y;
    }
}

// A 6-pixel box with 2-pixel corners is the dot of a checked radio button: round, not square.
TEST(Shapes, SmallRoundRectLeavesOutAllFourCornerPixels) {
    TBitmap bitmap(14, 14);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.RoundRect(4, 4, 10, 10, 2, 2);
    EXPECT_EQ(InkBounds(bitmap), (InkBox{4, 4, 9, 9}));
    for (auto [x, y] : {std::pair{4, 4}, {9, 4}, {4, 9}, {9, 9}})
        EXPECT_EQ(canvas.Pixels(x, y), clWhite) << x << "," << y;
    // The 6 x 6 box minus its four corner pixels leaves 32 black pixels.
    EXPECT_EQ(PixelsOf(bitmap, clBlack).size(), 6u * 6u - 4u);
}

// The slice runs counter-clockwise on the screen from the first radial to the second.
TEST(Shapes, PieFillsFromStartRadialCounterClockwiseToEndRadial) {
    // A 41-pixel box puts the centre exactly on pixel 20, so the radials from (40,20) and (20,0)
    // point straight right and straight up.
    TBitmap bitmap(41, 41);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = clRed;
    canvas.Pie(0, 0, 41, 41, 40, 20, 20, 0);  // from 3 o'clock to 12 o'clock
    // Each probe sits 8 pixels from the centre in one quadrant, so only the slice's quadrant turns
    // red.
    EXPECT_EQ(canvas.Pixels(28, 12), clRed);  // upper right
    EXPECT_EQ(canvas.Pixels(12, 12), clWhite);
    EXPECT_EQ(canvas.Pixels(12, 28), clWhite);
    EXPECT_EQ(canvas.Pixels(28, 28), clWhite);

    TBitmap other(41, 41);
    other.Canvas().Pen.Style = psClear;
    other.Canvas().Brush.Color = clRed;
    other.Canvas().Pie(0, 0, 41, 41, 20, 0, 40, 20);  // from 12 o'clock round to 3 o'clock
    EXPECT_EQ(other.Canvas().Pixels(28, 12), clWhite);
    EXPECT_EQ(other.Canvas().Pixels(12, 12), clRed);
    EXPECT_EQ(other.Canvas().Pixels(12, 28), clRed);
    EXPECT_EQ(other.Canvas().Pixels(28, 28), clRed);
}

TEST(Shapes, ArcWithEqualRadialsIsTheWholeEllipse) {
    TBitmap arc(40, 40);
    // Start and end radials both point at (35,20), and the arc then draws the whole ellipse. This
    // is compared by bounds with an unfilled ellipse.
    arc.Canvas().Arc(5, 5, 35, 35, 35, 20, 35, 20);
    TBitmap ellipse(40, 40);
    ellipse.Canvas().Brush.Style = bsClear;
    ellipse.Canvas().Ellipse(5, 5, 35, 35);
    EXPECT_EQ(InkBounds(arc), InkBounds(ellipse));
}

TEST(Shapes, ArcOfAQuarterStaysInItsQuadrant) {
    TBitmap bitmap(40, 40);
    bitmap.Canvas().Arc(0, 0, 40, 40, 0, 20, 20, 40);  // 9 o'clock counter-clockwise to 6 o'clock
    const InkBox box = InkBounds(bitmap);
    // The arc from 9 o'clock to 6 o'clock must stay in the lower-left quarter, allowing one pixel
    // past the centre lines at 20.
    EXPECT_LE(box.right, 21);
    EXPECT_GE(box.top, 19);
}

TEST(Shapes, PolygonFillsInsideAndOutlinesEveryEdge) {
    TBitmap bitmap(30, 30);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clLime;
    canvas.Polygon({{5, 5}, {25, 5}, {15, 25}});
    EXPECT_EQ(canvas.Pixels(15, 10), clLime);
    // The outline covers each vertex, and (5,20) lies outside the triangle's left edge and stays
    // white.
    EXPECT_EQ(canvas.Pixels(5, 5), clBlack);
    EXPECT_EQ(canvas.Pixels(25, 5), clBlack);
    EXPECT_EQ(canvas.Pixels(15, 25), clBlack);
    EXPECT_EQ(canvas.Pixels(5, 20), clWhite);
}

struct HatchCase {
    TBrushStyle style;
    std::vector<std::pair<int, int>> ink;   // within an 8 x 8 cell
    std::vector<std::pair<int, int>> clear;
};

class Hatches : public ::testing::TestWithParam<HatchCase> {};

// Over a yellow fill, the hatch brush paints only its lines. The gaps keep the yellow instead of
// being filled with a background colour.
TEST_P(Hatches, DrawLinesInTheBrushColourAndLeaveTheRest) {
    const HatchCase& c = GetParam();
    TBitmap bitmap(24, 24);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clYellow;
    canvas.FillRect({0, 0, 24, 24});
    canvas.Brush = {clBlue, c.style};
    canvas.FillRect({0, 0, 24, 24});
    // The same points are checked in the cells at 0 and 8, so the pattern must repeat every 8
    // pixels.
    for (int cell : {0, 8}) {
        for (auto [x, y] : c.ink)
            EXPECT_EQ(canvas.Pixels(x + cell, y + cell), clBlue) << x + cell << "," << y + cell;
        for (auto [x, y] : c.clear)
            EXPECT_EQ(canvas.Pixels(x + cell, y + cell), clYellow) << x + cell << "," << y + cell;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, Hatches,
    ::testing::Values(HatchCase{bsHorizontal, {{0, 0}, {5, 0}}, {{0, 3}, {5, 4}}},
                      HatchCase{bsVertical, {{0, 0}, {0, 5}}, {{3, 0}, {4, 5}}},
                      HatchCase{bsFDiagonal, {{0, 0}, {3, 3}, {7, 7}}, {{7, 0}, {0, 7}, {3, 4}}},
                      HatchCase{bsBDiagonal, {{7, 0}, {0, 7}, {3, 4}}, {{0, 0}, {3, 3}}},
                      HatchCase{bsCross, {{0, 0}, {5, 0}, {0, 5}}, {{3, 3}, {5, 5}}},
                      HatchCase{bsDiagCross, {{0, 0}, {7, 0}, {3, 3}, {3, 4}}, {{0, 3}, {5, 0}}}));

TEST(Shapes, DitherBrushAlternatesFaceAndHighlight) {
    TBitmap bitmap(4, 4);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Style = bsDither;
    canvas.FillRect({0, 0, 4, 4});
    // System colours are compared as ColorToRGB values.
    const TColor face = ColorToRGB(clBtnFace);
    const TColor light = ColorToRGB(clBtnHighlight);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.Pixels(x, y), (x + y) % 2 == 0 ? face : light) << x << "," << y;
}

TEST(Shapes, ClearBrushLeavesTheInsideAlone) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clRed;
    canvas.FillRect({0, 0, 20, 20});
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(2, 2, 18, 18);
    canvas.Ellipse(2, 2, 18, 18);
    // With a clear brush, neither the rectangle nor the ellipse touches the red interior.
    EXPECT_EQ(canvas.Pixels(10, 10), clRed);
}

TEST(Shapes, WidePenOutlinesAreCentredOnTheEdge) {
    TBitmap bitmap(30, 30);
    bitmap.Canvas().Pen.Width = 3;
    bitmap.Canvas().Brush.Style = bsClear;
    bitmap.Canvas().Rectangle(10, 10, 20, 20);
    // A 3-pixel pen reaches one pixel past the box on each side. That is 9 on the left and top,
    // and 20 rather than 19 on the right and bottom.
    EXPECT_EQ(InkBounds(bitmap), (InkBox{9, 9, 20, 20}));
}

}  // namespace
