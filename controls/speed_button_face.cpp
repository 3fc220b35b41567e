/*
 * Draws the two custom parts of a speed button's face. The first is a gradient made of one-pixel
 * lines, each coloured by interpolating every RGB channel between two colours. The second is a
 * round rim found with the midpoint ellipse algorithm over one quadrant. Each rim point is
 * mirrored into all four quadrants and painted as a 3 x 3 block of greys, shaded by the direction
 * from the centre to each pixel.
 */
#include "speed_button_face.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bitmap.h"
#include "canvas.h"
#include "drawing_routines.h"

namespace {

// Channel i of n steps from `from` to `to`, rounded halves to even.
int Step(int from, int to, int i, int n) { return from + int(std::nearbyint(double(to - from) * i / n)); }

// This guard avoids a division by zero when n is 0. Halves round to even under the default
// rounding mode, so Step(0, 255, 1, 2) gives 128.
TColor StepColor(TColor from, TColor to, int i, int n) {
    if (n == 0)
        return from;
    return RGB(Step(GetRValue(from), GetRValue(to), i, n), Step(GetGValue(from), GetGValue(to), i, n),
               Step(GetBValue(from), GetBValue(to), i, n));
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void PaintGradient(TCanvas& canvas, int w, int h, TColor from, TColor to, TGradientDirection direction) {
    canvas.Pen = {clBlack, 1, psSolid, pmCopy};
    switch (direction) {
    case gdLeftRight:
    case gdRightLeft:
        // Line i gets the colour i/w of the way from `from` to `to`, so the line at i = w gets
        // exactly `to`.
        for (int i = 0; i <= w; ++i) {
            canvas.Pen.Color = StepColor(from, to, i, w);
            Line(canvas, i, 0, i, h);
        }
        break;
    case gdUpDown:
    case gdDownUp:
        for (int i = 0; i <= h; ++i) {
            canvas.Pen.Color = StepColor(from, to, i, h);
            Line(canvas, 0, i, w, i);
        }
        break;
    case gdDownRight:
    case gdUpLeft: {
        // Lines across the diagonal: one end walks along the top edge and then down the right,
        // the other down the left edge and then along the bottom. Their end points lie on the
        // left edge, which no other line reaches, so they are painted too.
        const int n = 2 * std::max(w, h);
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        for (int i = 0; i <= n; ++i) {
            canvas.Pen.Color = StepColor(from, to, i, n);
            Line(canvas, x1, y1, x2, y2);
            canvas.SetPixels(x2, y2, canvas.Pen.Color);
            if (x1 <= w)
                ++x1;
            else if (w <= h)
                ++y1;
            if (y2 <= h)
                ++y2;
            else if (w > h)
                ++x2;
        }
        break;
    }
    }
}

}  // namespace

void DrawGradientFace(TCanvas& canvas, const TRect& rect, bool down, TColor startColor, TColor endColor,
                      TGradientDirection direction, bool hideBorder, TColor borderColor, bool mouseInside) {
    // The reversed directions swap the colours. For example, gdRightLeft paints gdLeftRight's
    // gradient with start and end exchanged.
    const bool forward = direction == gdLeftRight || direction == gdUpDown || direction == gdDownRight;
    // ColorToRGB turns system colours into real RGB before the channels are split.
    const TColor from = ColorToRGB(forward ? startColor : endColor);
    const TColor to = ColorToRGB(forward ? endColor : startColor);
    // Right and Bottom are included, so a rect from (0, 0) to (20, 10) gives a 21 x 11 face.
    const int w = rect.Right - rect.Left + 1;
    const int h = rect.Bottom - rect.Top + 1;
    if (w <= 0 || h <= 0)
        return;
    TBitmap face(w, h);
    TCanvas& faceCanvas = face.Canvas();
    PaintGradient(faceCanvas, w, h, from, to, direction);
    if (!hideBorder) {
        // While the mouse is inside, the pen is 2 pixels wide and the top-left corner moves in by
        // one.
        const int inset = mouseInside ? 1 : 0;
        faceCanvas.Pen = {borderColor, mouseInside ? 2 : 1, psSolid, pmCopy};
        faceCanvas.Brush.Style = bsClear;
        faceCanvas.Rectangle(rect.Left + inset, rect.Top + inset, rect.Right, rect.Bottom);
        if (down)
            DrawFrame3D(faceCanvas, rect, true);
    }
    // The face is copied to (0, 0) on the target, whatever rect.Left and rect.Top are.
    canvas.CopyRect({0, 0, w, h}, faceCanvas, {0, 0, w, h});
}

void DrawRoundRim(TCanvas& canvas, int width, int height, bool raised) {
    // For a width of 20, cx is 9.5 and rx is 8.5, so the ellipse passes through the centres of
    // pixels 1 and 18.
    const double cx = (width - 1) / 2.0;
    const double cy = (height - 1) / 2.0;
    const double rx = (width - 3) / 2.0;
    const double ry = (height - 3) / 2.0;
    if (rx <= 0 || ry <= 0)
        return;
    const double light = raised ? -1.0 : 1.0;
    // facing lies in -sqrt2..sqrt2, which keeps the grey at about 106..254. When raised, the
    // upper-left side faces -sqrt2 and gets the light end.
    const double scale = 128 / std::numbers::sqrt3 / std::numbers::sqrt2;
    auto paintAround = [&](double x, double y) {
        const double qx = std::nearbyint(x);
        const double qy = std::nearbyint(y);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        // Each pixel is shaded by its own offset from the centre, not by the ideal
                        // point, so the 3-pixel-thick band shades smoothly.
                        const int px = int(std::nearbyint(cx + sx * qx)) + dx;
                        const int py = int(std::nearbyint(cy + sy * qy)) + dy;
                        const double ox = px - cx;
                        const double oy = py - cy;
                        const double r = std::hypot(ox, oy);
                        // The centre pixel of a tiny rim faces no direction: mid grey.
                        const double facing = r > 0 ? (ox + oy) / r : 0;
                        const int grey = std::clamp(128 + int(std::nearbyint(scale * (1 + light * facing))), 0, 255);
                        canvas.SetPixels(px, py, RGB(grey, grey, grey));
                    }
    };
    // Midpoint ellipse over one quadrant, from (0, ry) to y = 0.
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    double x = 0;
    double y = ry;
    double d = ry2 - rx2 * ry + rx2 / 4;
    // Region 1 ends where the curve's slope reaches -1. After that, y changes faster than x.
    while (ry2 * (x + 1) < rx2 * (y - 0.5)) {
        paintAround(x, y);
        if (d < 0) {
            d += ry2 * (2 * x + 3);
        } else {
            d += ry2 * (2 * x + 3) + rx2 * (2 - 2 * y);
            y -= 1;
        }
        x += 1;
    }
    // The decision value is recomputed for region 2, which steps y and moves x only when needed.
    d = ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1) * (y - 1) - rx2 * ry2;
    // The y = 0 point is painted too, so the quadrant meets its mirror images.
    while (y >= 0) {
        paintAround(x, y);
        if (d > 0) {
            d += rx2 * (3 - 2 * y);
        } else {
            d += ry2 * (2 * x + 2) + rx2 * (3 - 2 * y);
            x += 1;
        }
        y -= 1;
    }
}
