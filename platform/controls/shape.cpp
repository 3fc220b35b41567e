/*
 * Draws one figure filling the control: Paint shrinks the client rectangle so a wide pen stays
 * inside, centres a square of the shorter side for the square kinds, and then draws a rectangle, a
 * rounded rectangle or an ellipse with the stored pen and brush. Each setter stores its value and
 * invalidates the control, so the next paint shows it.
 */
#include "shape.h"

#include <algorithm>

#include "canvas.h"

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 65);
}

void TShape::SetShape(TShapeType shape) {
    shape_ = shape;
    Invalidate();
}

void TShape::SetPen(const TPen& pen) {
    pen_ = pen;
    Invalidate();
}

void TShape::SetBrush(const TBrush& brush) {
    brush_ = brush;
    Invalidate();
}

void TShape::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Pen = pen_;
    canvas.Brush = brush_;
    // A wide pen is centred on the outline: keep all of it inside the control.
    const int penWidth = pen_.Style == psClear ? 0 : std::max(1, pen_.Width);
    const int inset = penWidth / 2;
    // For example, with pen width 3 the inset is 1 and the right edge is Width - 1; a 65-wide
    // control gives Left 1 and Right 64.
    TRect r{inset, inset, Width() - (penWidth - 1 - inset), Height() - (penWidth - 1 - inset)};
    const int side = std::min(r.Width(), r.Height());
    const bool square = shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle;
    if (square) {
        // For example, a 100 x 60 control with a 1-pixel pen has side 60, and the square moves to
        // Left 20, Right 80.
        r.Left += (r.Width() - side) / 2;
        r.Top += (r.Height() - side) / 2;
        r.Right = r.Left + side;
        r.Bottom = r.Top + side;
    }
    switch (shape_) {
    case stRectangle:
    case stSquare:
        canvas.Rectangle(r);
        break;
    case stRoundRect:
    case stRoundSquare:
        // The corner ellipse is a quarter of the shorter side on each axis, which is 15 for side
        // 60.
        canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, side / 4, side / 4);
        break;
    case stEllipse:
    case stCircle:
        canvas.Ellipse(r);
        break;
    }
}
