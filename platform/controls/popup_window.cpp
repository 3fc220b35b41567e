/*
 * Makes the control a frameless, always-on-top tool-tip window that never takes the focus. The
 * subclass paints its content, then a one-pixel black frame is drawn over the edge.
 */
#include "popup_window.h"

#include "canvas.h"

TPopupWindow::TPopupWindow(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(false);
    MakeWindow();
    // The window stays hidden until SetVisible(true).
    SetVisible(false);
}

void TPopupWindow::MakeWindow() {
    QWidget* w = Widget();
    if (!w)
        return;
    w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                      Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
}

void TPopupWindow::SetParent(TWinControl* parent) {
    (void)parent;
}

void TPopupWindow::SetVisible(bool visible) {
    TCustomControl::SetVisible(visible);
    if (QWidget* w = Widget(); w && visible) {
        // Raising after showing puts it above windows that are already on top.
        w->show();
        w->raise();
    }
}

TRect TPopupWindow::ClientRect() const {
    const TRect all = TCustomControl::ClientRect();
    // Insets by one pixel on each side. The max keeps the rect from inverting when the window is
    // narrower than two pixels: width 1 gives Left 1 and Right 1.
    return {all.Left + 1, all.Top + 1, std::max(all.Left + 1, all.Right - 1), std::max(all.Top + 1, all.Bottom - 1)};
}

void TPopupWindow::Paint() {
    // The content comes first so the frame is painted over it.
    PaintContent();
    TCanvas& canvas = Canvas();
    canvas.Brush.Color = clBlack;
    canvas.Brush.Style = bsSolid;
    canvas.FrameRect({0, 0, Width(), Height()});
}
