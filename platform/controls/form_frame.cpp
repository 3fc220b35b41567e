#include <QMainWindow>
#include <QMdiSubWindow>

#include "forms.h"
#include "screen.h"

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    if (!window_ || subWindow_)
        return;
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsSingle:
        flags |= Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
        break;
    case bsSizeable:
        break;
    }
    if (style_ == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (window_->windowFlags() == flags)
        return;
    // Qt hides a window whose flags change.
    const bool shown = window_->isVisible();
    window_->setWindowFlags(flags);
    if (shown)
        window_->show();
}

void TForm::PlaceOnScreen() {
    if (position_ != poScreenCenter || subWindow_ || Visible())
        return;
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

TRect TForm::FrameMargins() const {
    // The window manager frames its windows alike: one framed window answers for the others until
    // they are framed themselves.
    static TRect lastFramed;
    if (subWindow_ || !window_ || borderStyle_ == bsNone)
        return {};
    const QRect frame = window_->frameGeometry(), client = window_->geometry();
    if (frame == client)
        return lastFramed;
    lastFramed = {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom()};
    return lastFramed;
}
