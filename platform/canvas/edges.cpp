/*
 * Draws bevelled edges and flat check box or radio marks on a canvas by filling one-pixel
 * rectangles and drawing shapes with the canvas's pen and brush. DrawEdge moves the rectangle in
 * by one pixel on each drawn side after each edge, outer edge first, so the inner edge and the
 * BF_MIDDLE fill land inside what is already drawn. Both public functions hold a
 * TCanvasStateScope, so the pen, brush and pen position they change are put back when they return.
 */
#include "edges.h"

#include <algorithm>

#include "canvas.h"

namespace {

void Fill(TCanvas& canvas, int left, int top, int right, int bottom, TColor color) {
    // An empty or inverted area draws nothing, so a side already shrunk to zero is skipped.
    if (right <= left || bottom <= top)
        return;
    canvas.Brush = {color, bsSolid};
    canvas.FillRect({left, top, right, bottom});
}

// One edge: light on top and left, dark on bottom and right; then the rectangle moves in on
// the sides drawn.
void DrawEdgePair(TCanvas& canvas, TRect& r, unsigned sides, TColor topLeft, TColor bottomRight) {
    // When the dark line on that side is drawn, the light lines stop one pixel short so the dark
    // ones own the shared corners; for r = (0, 0, 10, 10) with BF_RECT the top line covers x 0..8
    // and the right line covers x 9 on every row.
    const int topRight = (sides & BF_RIGHT) ? r.Right - 1 : r.Right;
    const int leftBottom = (sides & BF_BOTTOM) ? r.Bottom - 1 : r.Bottom;
    if (sides & BF_TOP)
        Fill(canvas, r.Left, r.Top, topRight, r.Top + 1, topLeft);
    if (sides & BF_LEFT)
        Fill(canvas, r.Left, r.Top, r.Left + 1, leftBottom, topLeft);
    if (sides & BF_BOTTOM)
        Fill(canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom, bottomRight);
    if (sides & BF_RIGHT)
        Fill(canvas, r.Right - 1, r.Top, r.Right, r.Bottom, bottomRight);
    // Shrinking comes after all four lines because each line uses the rectangle as it was on
    // entry.
    if (sides & BF_LEFT)
        ++r.Left;
    if (sides & BF_TOP)
        ++r.Top;
    if (sides & BF_RIGHT)
        --r.Right;
    if (sides & BF_BOTTOM)
        --r.Bottom;
}

}  // namespace

void DrawEdge(TCanvas& canvas, const TRect& rect, unsigned edges, unsigned sides) {
    TCanvasStateScope guard(canvas);
    TRect r = rect;
    // At most one outer and one inner edge are drawn; if both the raised and the sunken bit of a
    // layer are set, raised wins.
    if (edges & BDR_RAISEDOUTER)
        DrawEdgePair(canvas, r, sides, cl3DLight, cl3DDkShadow);
    else if (edges & BDR_SUNKENOUTER)
        DrawEdgePair(canvas, r, sides, clBtnShadow, clBtnHighlight);
    if (edges & BDR_RAISEDINNER)
        DrawEdgePair(canvas, r, sides, clBtnHighlight, clBtnShadow);
    else if (edges & BDR_SUNKENINNER)
        DrawEdgePair(canvas, r, sides, cl3DDkShadow, cl3DLight);
    // Fills what the drawn edges left inside.
    if (sides & BF_MIDDLE)
        Fill(canvas, r.Left, r.Top, r.Right, r.Bottom, clBtnFace);
}

void DrawFrameControl(TCanvas& canvas, const TRect& rect, unsigned kind, unsigned state) {
    // Other kinds return without drawing anything.
    if (kind != DFC_BUTTON)
        return;
    TCanvasStateScope guard(canvas);
    // The mark is a square on the shorter side, centred: a 20 x 13 rect gives size 13 and x = Left
    // + 3.
    const int size = std::min(rect.Width(), rect.Height());
    if (size <= 0)
        return;
    const int x = rect.Left + (rect.Width() - size) / 2;
    const int y = rect.Top + (rect.Height() - size) / 2;
    const bool inactive = state & DFCS_INACTIVE;
    const TColor face = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? clBtnFace : clWindow;
    const TColor mark = inactive ? clBtnShadow : clWindowText;
    // Offsets of the marks are given for the usual 13-pixel box and scaled to other sizes.
    auto at = [size](int offset) { return offset * size / 13; };
    if (state & DFCS_BUTTONRADIO) {
        canvas.Pen = {clBtnShadow, 1, psSolid, pmCopy};
        canvas.Brush = {face, bsSolid};
        canvas.Ellipse(x, y, x + size, y + size);
        if (state & DFCS_CHECKED) {
            canvas.Pen.Color = mark;
            canvas.Brush.Color = mark;
            // With size 13, at(4) is 4, so the dot spans x+4 to x+9; a 26-pixel box doubles each
            // offset.
            canvas.Ellipse(x + at(4), y + at(4), x + size - at(4), y + size - at(4));
        }
        return;
    }
    // The frame is a shadow square with the face filled one pixel inside it.
    Fill(canvas, x, y, x + size, y + size, clBtnShadow);
    Fill(canvas, x + 1, y + 1, x + size - 1, y + size - 1, face);
    if (state & DFCS_CHECKED) {
        canvas.Pen = {mark, 1, psSolid, pmCopy};
        // Two passes one row apart give the check mark a thickness of two pixels. The last point
        // reaches one step further right and up because LineTo leaves out its end point.
        for (int thickness = 0; thickness < 2; ++thickness) {
            canvas.MoveTo(x + at(3), y + at(6) + thickness);
            canvas.LineTo(x + at(5), y + at(8) + thickness);
            canvas.LineTo(x + at(10) + 1, y + at(3) + thickness - 1);
        }
    }
}
