/*
 * Checks the shape control by grabbing the form's pixels under it. One test switches a single
 * shape through all six kinds, with a 3-pixel red pen and a yellow brush, and probes fixed points.
 * The other drags a hatched shape through its own mouse handlers, then counts the hatch against
 * the form that shows through it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "shape.h"
#include "shown_form.h"

namespace {

TColor PixelOf(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

TEST(Shape, EachKindFillsItsFigureWithTheBrushInsideThePen) {
    struct Case {
        TShapeType type;
        TColor corner;   // at (1, 1)
        TColor leftEdge; // at (1, 25), the middle of the left side
        TColor square;   // at (26, 25), the left edge of a centred 50 x 50 square
    };
    // In the 100 × 50 shape, the square kinds use a centred 50 × 50 square at x 25..74. Their pen
    // therefore lies on (26, 25), and x 1 stays white. The rounded and elliptic kinds leave the
    // corner (1, 1) white but reach the middle of the left side.
    const Case cases[] = {
        {stRectangle, clRed, clRed, clYellow},
        {stSquare, clWhite, clWhite, clRed},
        {stRoundRect, clWhite, clRed, clYellow},
        {stRoundSquare, clWhite, clWhite, clRed},
        {stEllipse, clWhite, clRed, clYellow},
        {stCircle, clWhite, clWhite, clRed},
    };
    auto form = ShownForm(200, 100);
    form->SetColor(clWhite);
    auto* shape = new TShape(form.get());
    shape->SetParent(form.get());
    shape->SetBounds(0, 0, 100, 50);
    shape->SetPen({clRed, 3});
    shape->SetBrush({clYellow, bsSolid});
    for (const Case& c : cases) {
        shape->SetShape(c.type);
        // Grabbing the form rather than the shape shows the form's white wherever the figure
        // leaves the bounds uncovered.
        const QImage shown = form->Widget()->grab(QRect(0, 0, 100, 50)).toImage();
        EXPECT_EQ(PixelOf(shown, 1, 1), c.corner) << c.type;
        EXPECT_EQ(PixelOf(shown, 1, 25), c.leftEdge) << c.type;
        EXPECT_EQ(PixelOf(shown, 26, 25), c.square) << c.type;
        EXPECT_EQ(PixelOf(shown, 50, 25), clYellow) << c.type;
        // The wide kinds reach the right side, so their pen lies at x 98, while the square kinds
        // end at x 74.
        EXPECT_EQ(PixelOf(shown, 98, 25), c.type == stRectangle || c.type == stRoundRect || c.type == stEllipse
                                              ? clRed
                                              : clWhite)
            << c.type;
    }
}

TEST(Shape, AHatchedShapeCanBeDraggedByItsMouseEvents) {
    auto form = ShownForm(200, 200);
    form->SetColor(clWhite);
    auto* shape = new TShape(form.get());
    shape->SetParent(form.get());
    shape->SetBounds(10, 10, 60, 60);
    shape->SetBrush({clBlue, bsDiagCross});
    shape->SetPen({clGray, 1});
    TPoint grip;
    // The press point is kept in the shape's own coordinates, so each move shifts the bounds by
    // how far the pointer has moved from it.
    shape->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button == mbLeft)
            grip = {x, y};
    };
    shape->OnMouseMove = [&](TObject*, TShiftState shift, int x, int y) {
        if (shift.Contains(ssLeft))
            shape->SetBounds(shape->Left() + x - grip.X, shape->Top() + y - grip.Y, 60, 60);
    };
    QWidget* widget = shape->Widget();
    // Pressing at (20, 20) and moving to (50, 40) shifts the shape by (30, 20), from (10, 10) to
    // (40, 30).
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(widget, QPoint(50, 40));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(shape->Left(), 40);
    EXPECT_EQ(shape->Top(), 30);

    const QImage shown = form->Widget()->grab(QRect(40, 30, 60, 60)).toImage();
    // Rows and columns 0 and 59 are skipped, which keeps the gray pen out of the count. Of the 58
    // × 58 = 3364 inner pixels, the cross hatch colours some blue and leaves most showing the
    // form's white.
    int blue = 0, white = 0;
    for (int y = 1; y < 59; ++y)
        for (int x = 1; x < 59; ++x) {
            blue += PixelOf(shown, x, y) == clBlue;
            white += PixelOf(shown, x, y) == clWhite;
        }
    EXPECT_GT(blue, 300);  // the hatch lines
    EXPECT_GT(white, 2000); // the form between them
}

} // namespace
