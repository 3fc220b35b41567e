/*
 * Checks TCanvasPaintScope, which binds a canvas to a QPainter only while the scope lives. Inside
 * it, drawing lands on the painter's surface. Afterwards a plain canvas throws on drawing and
 * reads clNone, while a bitmap's canvas returns to its own image, which the bound drawing never
 * touched.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "bitmap.h"
#include "pixel_helpers.h"

namespace {

// A widget's paint event hands its painter to the control's canvas for the duration of the event.
TEST(CanvasBinding, DrawsThroughThePainterOnlyWhileBound) {
    QImage surface(20, 20, QImage::Format_RGB32);
    surface.fill(Qt::white);
    TCanvas canvas;
    canvas.Pen.Color = clRed;
    {
        QPainter painter(&surface);
        TCanvasPaintScope scope(canvas, painter);
        canvas.MoveTo(0, 5);
        canvas.LineTo(10, 5);
        EXPECT_EQ(canvas.Pixels(9, 5), clRed);
        // LineTo stops short of its end point, so (10, 5) stays white.
        EXPECT_EQ(canvas.Pixels(10, 5), clWhite);
    }
    EXPECT_EQ(QColor(surface.pixel(3, 5)), QColor(Qt::red));
    // Unbound, a plain canvas has no surface: drawing throws and its pixels read as clNone.
    EXPECT_THROW(canvas.LineTo(0, 0), Exception);
    EXPECT_EQ(canvas.Pixels(3, 5), clNone);
}

TEST(CanvasBinding, BitmapCanvasSetsItsOwnSurfaceAsideWhileBound) {
    TBitmap bitmap(10, 10);
    QImage other(10, 10, QImage::Format_RGB32);
    other.fill(Qt::white);
    {
        QPainter painter(&other);
        TCanvasPaintScope scope(bitmap.Canvas(), painter);
        bitmap.Canvas().SetPixels(2, 2, clBlue);
    }
    EXPECT_EQ(bitmap.Canvas().Pixels(2, 2), clWhite);
    EXPECT_EQ(QColor(other.pixel(2, 2)), QColor(Qt::blue));
    bitmap.Canvas().SetPixels(2, 2, clBlue);
    EXPECT_EQ(bitmap.Canvas().Pixels(2, 2), clBlue);
}

TEST(CanvasBinding, PointSizesUseScreenResolutionOnRasterSurfaces) {
    QImage surface(10, 10, QImage::Format_RGB32);
    surface.setDotsPerMeterX(11811);  // 300 per inch
    surface.setDotsPerMeterY(11811);
    QPainter painter(&surface);
    TCanvas canvas;
    TCanvasPaintScope scope(canvas, painter);
    EXPECT_EQ(canvas.PixelsPerInch(), 96);
}

}  // namespace
