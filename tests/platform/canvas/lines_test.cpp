/*
 * Checks line drawing by reading back the pixels. The parameterised test works out the expected
 * pixels of axis-parallel and 45-degree lines in eight directions. It requires the start to be
 * painted, the end to be left out and PenPos to land on the end. Other tests check a shallow
 * line's pixel count and box, and that an XOR polyline paints each vertex once. They also check
 * that XOR figures drawn twice restore the picture, that a clear pen only moves the pen, and that
 * a dash-dot pen leaves gaps.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "bitmap.h"
#include "pixel_helpers.h"

namespace {

struct LineCase {
    const char* name;
    TPoint from, to;
};

class LineEnds : public ::testing::TestWithParam<LineCase> {};

// A line covers its start and every step towards the end, but never the end itself.
TEST_P(LineEnds, StartIncludedEndExcluded) {
    const LineCase& c = GetParam();
    TBitmap bitmap(30, 30);
    bitmap.Canvas().Pen.Color = clBlack;
    bitmap.Canvas().MoveTo(c.from.X, c.from.Y);
    bitmap.Canvas().LineTo(c.to.X, c.to.Y);

    PixelSet expected;
    // steps is the larger of the two spans, which is 10 in every case here. The expected set holds
    // the start and the steps - 1 points after it, but never the end.
    const int steps = std::max(std::abs(c.to.X - c.from.X), std::abs(c.to.Y - c.from.Y));
    for (int i = 0; i < steps; ++i)
        expected.insert({c.from.X + i * (c.to.X - c.from.X) / steps, c.from.Y + i * (c.to.Y - c.from.Y) / steps});
    // Exact set equality also rules out any stray pixel beyond the expected ones.
    EXPECT_EQ(PixelsOf(bitmap, clBlack), expected);
    // The pen ends on the target even though that pixel stays unpainted.
    EXPECT_EQ(bitmap.Canvas().PenPos, c.to);
}

INSTANTIATE_TEST_SUITE_P(Directions, LineEnds,
                         ::testing::Values(LineCase{"right", {5, 10}, {15, 10}}, LineCase{"left", {15, 10}, {5, 10}},
                                           LineCase{"down", {10, 5}, {10, 15}}, LineCase{"up", {10, 15}, {10, 5}},
                                           LineCase{"downRight", {5, 5}, {15, 15}},
                                           LineCase{"upLeft", {15, 15}, {5, 5}},
                                           LineCase{"downLeft", {15, 5}, {5, 15}},
                                           LineCase{"upRight", {5, 15}, {15, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// From (2,3) to (22,9) the x span of 20 is the larger one, so one pixel is drawn per column from 2
// to 21: 20 pixels in all.
TEST(Lines, ShallowLineKeepsEndOutAndStaysWithinItsBox) {
    TBitmap bitmap(30, 30);
    bitmap.Canvas().MoveTo(2, 3);
    bitmap.Canvas().LineTo(22, 9);
    const PixelSet ink = PixelsOf(bitmap, clBlack);
    EXPECT_EQ(ink.size(), 20u);
    EXPECT_TRUE(ink.contains({2, 3}));
    EXPECT_FALSE(ink.contains({22, 9}));
    // The right bound is 21, one column short of the end, while the rows reach 9.
    EXPECT_EQ(InkBounds(bitmap), (InkBox{2, 3, 21, 9}));
}

// Each vertex of a polyline is drawn once: with an XOR pen a closed outline would otherwise
// lose its corners.
TEST(Lines, XorPolylineCoversEveryVertexOnce) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = bitmap.Canvas();
    // White XOR white gives black, so every pixel painted an odd number of times shows up black.
    canvas.Pen = {clWhite, 1, psSolid, pmXor};
    canvas.Polyline({{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}});
    const PixelSet black = PixelsOf(bitmap, clBlack);
    // Each side of the square spans 10 pixels, so the four sides give 40.
    EXPECT_EQ(black.size(), 40u);
    for (auto corner : {std::pair{2, 2}, {12, 2}, {12, 12}, {2, 12}})
        EXPECT_TRUE(black.contains(corner)) << corner.first << "," << corner.second;
}

TEST(Lines, XorPenDrawnTwiceRestoresThePixels) {
    TBitmap bitmap(40, 40);
    TCanvas& canvas = bitmap.Canvas();
    // Only the left half is filled, so the XOR figures cross both a coloured background and the
    // white one.
    canvas.Brush.Color = RGB(10, 120, 200);
    canvas.FillRect({0, 0, 20, 40});
    const auto before = Snapshot(bitmap);
    auto drawFigures = [&] {
        canvas.MoveTo(1, 1);
        canvas.LineTo(38, 30);
        // A clear brush leaves the rectangle unfilled, so only pen strokes take part in the round
        // trip.
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(5, 5, 35, 35);
    };
    // Width 3 checks that wide XOR strokes also cancel out exactly.
    for (int width : {1, 3}) {
        canvas.Pen = {clWhite, width, psSolid, pmXor};
        drawFigures();
        // The first pass must change something, otherwise the restore check below would pass
        // trivially.
        EXPECT_NE(Snapshot(bitmap), before) << "width " << width;
        drawFigures();
        EXPECT_EQ(Snapshot(bitmap), before) << "width " << width;
    }
}

TEST(Lines, ClearPenDrawsNothingButMovesThePen) {
    TBitmap bitmap(10, 10);
    bitmap.Canvas().Pen.Style = psClear;
    // LineTo starts from the canvas's current pen position.
    bitmap.Canvas().LineTo(9, 9);
    EXPECT_TRUE(InkBounds(bitmap).Empty());
    EXPECT_EQ(bitmap.Canvas().PenPos, Point(9, 9));
}

TEST(Lines, DashDotPenLeavesGapsAlongTheLine) {
    TBitmap bitmap(40, 5);
    bitmap.Canvas().Pen.Style = psDashDot;
    bitmap.Canvas().MoveTo(0, 2);
    bitmap.Canvas().LineTo(40, 2);
    const std::size_t inked = PixelsOf(bitmap, clBlack).size();
    // A solid 40-pixel line would paint all 40 pixels. The range 16 to 34 only requires gaps,
    // without fixing the dash pattern.
    EXPECT_GT(inked, 15u);
    EXPECT_LT(inked, 35u);
}

}  // namespace
