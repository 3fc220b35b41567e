/*
 * Checks DrawEdge and DrawFrameControl by drawing onto small bitmaps and reading the pixels back.
 * A parameterised test pairs each edge kind with the colours expected on its outer and inner ring.
 * It probes the middle of every side and three corners of each ring, and requires all ink to stay
 * inside the rectangle. Other tests cover drawing only some sides, filling with BF_MIDDLE,
 * restoring the canvas state, and check box and radio frames in their states. Frame renders one
 * flat button state into its own bitmap so that two states can be compared as whole pictures.
 */
#include <gtest/gtest.h>

#include "bitmap.h"
#include "edges.h"
#include "pixel_helpers.h"

namespace {

// One edge kind and the colours it should give. The outer pair lies on the rectangle's border. The
// inner pair lies one pixel inside it, or on the border itself when the kind has no outer ring. A
// top-left colour of clNone makes expectSides skip that ring.
struct EdgeCase {
    const char* name;
    unsigned edge;
    TColor outerTopLeft, outerBottomRight;  // clNone: no outer edge
    TColor innerTopLeft, innerBottomRight;  // clNone: no inner edge
};

class Edges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, DrawTheirColourPairsOnEverySide) {
    const EdgeCase& c = GetParam();
    TBitmap bitmap(20, 20);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clAqua;  // unlike every edge colour
    // An aqua background differs from every edge colour, so an undrawn pixel is never mistaken for
    // edge ink and InkBounds(bitmap, clAqua) measures the edge alone.
    canvas.FillRect({0, 0, 20, 20});
    // The rectangle excludes its right and bottom coordinates, so the outer ring lies on columns 2
    // and 17 and rows 3 and 16. The probe coordinates below follow from that.
    DrawEdge(canvas, {2, 3, 18, 17}, c.edge, BF_RECT);
    // Probes one ring at the given inset: the middle of each side at x or y 10, and the top-left,
    // top-right and bottom-left corners. The bottom-right corner is not probed.
    auto expectSides = [&](int inset, TColor light, TColor dark) {
        if (light == clNone)
            return;
        // At inset 1, for example, the top probe is (10,4), the left probe is (3,10), the bottom
        // probe is (10,15) and the right probe is (16,10).
        EXPECT_EQ(canvas.Pixels(10, 3 + inset), ColorToRGB(light)) << "top, inset " << inset;
        EXPECT_EQ(canvas.Pixels(2 + inset, 10), ColorToRGB(light)) << "left, inset " << inset;
        EXPECT_EQ(canvas.Pixels(10, 16 - inset), ColorToRGB(dark)) << "bottom, inset " << inset;
        EXPECT_EQ(canvas.Pixels(17 - inset, 10), ColorToRGB(dark)) << "right, inset " << inset;
        // The dark lines own the corners they share with the light ones.
        EXPECT_EQ(canvas.Pixels(17 - inset, 3 + inset), ColorToRGB(dark)) << "top right, inset " << inset;
        EXPECT_EQ(canvas.Pixels(2 + inset, 16 - inset), ColorToRGB(dark)) << "bottom left, inset " << inset;
        // The top-left corner is shared by two light lines, so it stays light.
        EXPECT_EQ(canvas.Pixels(2 + inset, 3 + inset), ColorToRGB(light)) << "top left, inset " << inset;
    };
    // Without an outer ring the inner colours sit on the border itself. For example, raisedInner
    // expects clBtnHighlight at (10,3), with inset 0.
    const int innerInset = c.outerTopLeft == clNone ? 0 : 1;
    expectSides(0, c.outerTopLeft, c.outerBottomRight);
    expectSides(innerInset, c.innerTopLeft, c.innerBottomRight);
    // Nothing reaches column 18 or row 17: the rectangle's exclusive right and bottom lines stay
    // untouched.
    EXPECT_EQ(InkBounds(bitmap, clAqua), (InkBox{2, 3, 17, 16}));
    // Without BF_MIDDLE the interior keeps its aqua fill.
    EXPECT_EQ(canvas.Pixels(10, 10), clAqua);
}

// EDGE_RAISED and EDGE_SUNKEN expect the colours of their outer case and their inner case
// together. The lambda turns each case name into the test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Edges,
    ::testing::Values(EdgeCase{"raisedOuter", BDR_RAISEDOUTER, cl3DLight, cl3DDkShadow, clNone, clNone},
                      EdgeCase{"raisedInner", BDR_RAISEDINNER, clNone, clNone, clBtnHighlight, clBtnShadow},
                      EdgeCase{"sunkenOuter", BDR_SUNKENOUTER, clBtnShadow, clBtnHighlight, clNone, clNone},
                      EdgeCase{"sunkenInner", BDR_SUNKENINNER, clNone, clNone, cl3DDkShadow, cl3DLight},
                      EdgeCase{"raised", EDGE_RAISED, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow},
                      EdgeCase{"sunken", EDGE_SUNKEN, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Edges, OnlyTheChosenSidesAreDrawn) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = bitmap.Canvas();
    // With the rectangle {2,2,18,18}, the bottom line is row 17 and the right line is column 17.
    // The untouched top and left stay at the fresh bitmap's white.
    DrawEdge(canvas, {2, 2, 18, 18}, BDR_SUNKENOUTER, BF_BOTTOM | BF_RIGHT);
    EXPECT_EQ(canvas.Pixels(10, 2), clWhite);
    EXPECT_EQ(canvas.Pixels(2, 10), clWhite);
    EXPECT_EQ(canvas.Pixels(10, 17), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(canvas.Pixels(17, 10), ColorToRGB(clBtnHighlight));

    TBitmap topLeft(20, 20);
    DrawEdge(topLeft.Canvas(), {2, 2, 18, 18}, BDR_SUNKENOUTER, BF_TOP | BF_LEFT);
    // Without a right side the top line runs to the right edge.
    EXPECT_EQ(topLeft.Canvas().Pixels(17, 2), ColorToRGB(clBtnShadow));
    // The bounds end at 17 rather than 18, so the exclusive right and bottom still hold when only
    // the top and left are drawn.
    EXPECT_EQ(InkBounds(topLeft), (InkBox{2, 2, 17, 17}));
}

TEST(Edges, MiddleFillsInsideBothEdgesAndTheCanvasIsLeftAsItWas) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = bitmap.Canvas();
    // A hatched red brush, a blue pen and a pen position are set beforehand, so the last three
    // checks can tell whether DrawEdge put them back.
    canvas.Brush = {clRed, bsCross};
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(4, 5);
    DrawEdge(canvas, {2, 2, 18, 18}, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    // EDGE_RAISED occupies rows and columns 2 and 3 on this side, so (4,4) lies inside both rings
    // and shows the clBtnFace middle fill. (15,15) does the same near the opposite corner.
    EXPECT_EQ(canvas.Pixels(4, 4), ColorToRGB(clBtnFace));
    EXPECT_EQ(canvas.Pixels(15, 15), ColorToRGB(clBtnFace));
    // (3,10) lies on the inner ring's left side, which takes the raised-inner highlight.
    EXPECT_EQ(canvas.Pixels(3, 10), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(canvas.Brush, (TBrush{clRed, bsCross}));
    EXPECT_EQ(canvas.Pen.Color, clBlue);
    EXPECT_EQ(canvas.PenPos, Point(4, 5));
}

// Renders a flat button frame in the given state onto a fresh 13 x 13 bitmap and returns every
// pixel. Equal vectors mean identical pictures.
std::vector<TColor> Frame(unsigned state) {
    TBitmap bitmap(13, 13);
    DrawFrameControl(bitmap.Canvas(), {0, 0, 13, 13}, DFC_BUTTON, state | DFCS_FLAT);
    return Snapshot(bitmap);
}

TEST(FrameControls, CheckBoxShowsItsStates) {
    TBitmap bitmap(13, 13);
    TCanvas& canvas = bitmap.Canvas();
    DrawFrameControl(canvas, {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT);
    // The flat check box frame is clBtnShadow on both the left and right columns of the middle
    // row.
    EXPECT_EQ(canvas.Pixels(0, 6), ColorToRGB(clBtnShadow));
    EXPECT_EQ(canvas.Pixels(12, 6), ColorToRGB(clBtnShadow));
    // Unchecked, the box contains no pixel in the text colour.
    EXPECT_EQ(PixelsOf(bitmap, ColorToRGB(clWindowText)).size(), 0u);

    // This draws over the same canvas. A checked box adds a mark of more than 10 text-coloured
    // pixels.
    DrawFrameControl(canvas, {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | DFCS_CHECKED);
    EXPECT_GT(PixelsOf(bitmap, ColorToRGB(clWindowText)).size(), 10u);

    // This state is not flat. An inactive checked box shows no text-coloured pixel, and its inside
    // at (1,1) is clBtnFace.
    DrawFrameControl(canvas, {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    EXPECT_EQ(PixelsOf(bitmap, ColorToRGB(clWindowText)).size(), 0u);
    EXPECT_EQ(canvas.Pixels(1, 1), ColorToRGB(clBtnFace));

    // Pushing changes the picture. Drawing the same state twice gives identical pictures.
    EXPECT_NE(Frame(DFCS_BUTTONCHECK), Frame(DFCS_BUTTONCHECK | DFCS_PUSHED));
    EXPECT_EQ(Frame(DFCS_BUTTONCHECK | DFCS_CHECKED), Frame(DFCS_BUTTONCHECK | DFCS_CHECKED));
}

TEST(FrameControls, RadioFrameIsRoundWithADotWhenChecked) {
    TBitmap bitmap(13, 13);
    TCanvas& canvas = bitmap.Canvas();
    DrawFrameControl(canvas, {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT);
    // The corner pixel stays white because the radio frame is round rather than square.
    EXPECT_EQ(canvas.Pixels(0, 0), clWhite);
    EXPECT_EQ(canvas.Pixels(0, 6), ColorToRGB(clBtnShadow));
    // The centre shows the window colour until the button is checked. Checking then draws the dot
    // there.
    EXPECT_EQ(canvas.Pixels(6, 6), ColorToRGB(clWindow));
    DrawFrameControl(canvas, {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT | DFCS_CHECKED);
    EXPECT_EQ(canvas.Pixels(6, 6), ColorToRGB(clWindowText));
    EXPECT_NE(Frame(DFCS_BUTTONRADIO), Frame(DFCS_BUTTONCHECK));
}

}  // namespace
