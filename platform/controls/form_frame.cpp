/*
 * Handles a form's outer window: it turns the border style and stay-on-top into Qt window flags,
 * centres a hidden form on screen, measures the frame the window manager adds, and keeps the
 * framed window inside the work area. The frame is known only some time after showing, so
 * KeepFrameOnWorkArea uses the last frame measured and sets fitWhenFramed_; the form's move and
 * resize events then run it again once the window is framed. MDI children are moved along so they
 * stay inside the shrunk client area.
 */
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms.h"
#include "screen.h"

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    // An MDI child's frame belongs to the MDI area, so only top-level windows get flags.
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
    // Unchanged flags are skipped, because setting them hides the window.
    if (window_->windowFlags() == flags)
        return;
    // Qt hides a window whose flags change.
    const bool shown = window_->isVisible();
    window_->setWindowFlags(flags);
    if (shown)
        window_->show();
}

void TForm::PlaceOnScreen() {
    // Only a hidden top-level form is centred, so a shown one keeps its place. A form 400 wide on
    // a screen 1920 wide goes to left 760.
    if (position_ != poScreenCenter || subWindow_ || Visible())
        return;
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

bool TForm::Framed() const {
    // The frame geometry equals the client geometry until the window manager frames the window.
    return window_ && window_->frameGeometry() != window_->geometry();
}

TRect TForm::FrameMargins() const {
    // The window manager frames its windows alike: one framed window answers for the others until
    // they are framed themselves.
    static TRect lastFramed;
    // The margins are thicknesses per side, not a rectangle. Before any window is framed,
    // lastFramed is all zero.
    if (subWindow_ || !window_ || borderStyle_ == bsNone)
        return {};
    if (!Framed())
        return lastFramed;
    const QRect frame = window_->frameGeometry(), client = window_->geometry();
    lastFramed = {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom()};
    return lastFramed;
}

void TForm::KeepFrameOnWorkArea() {
    // Cleared first, so only a call whose frame is still a guess asks to run again.
    fitWhenFramed_ = false;
    if (subWindow_ || !window_ || borderStyle_ == bsNone || WindowState() != wsNormal)
        return;
    // Until then the frame is a guess; the window manager frames a window some time after it is shown.
    fitWhenFramed_ = !Framed();
    const TRect frame = FrameMargins();
    const int frameWidth = frame.Left + frame.Right, frameHeight = frame.Top + frame.Bottom;
    const TRect outer{Left(), Top(), Left() + Width() + frameWidth, Top() + Height() + frameHeight};
    const TRect fitted = FitRect(outer, Screen->WorkAreaRect());
    if (fitted == outer)
        return;
    // The child windows were placed in the larger client area: they keep within the smaller one.
    TRect area = MDIClientRect();
    // The client area loses what the outer window lost: an outer height cut from 1000 to 900 takes
    // 100 off its bottom.
    area.Right -= outer.Width() - fitted.Width();
    area.Bottom -= outer.Height() - fitted.Height();
    // SetBounds takes the client size, so the frame is taken off again.
    SetBounds(fitted.Left, fitted.Top, fitted.Width() - frameWidth, fitted.Height() - frameHeight);
    if (mdiArea_)
        for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
            const QRect at = child->geometry();
            const TRect kept = FitRect({at.left(), at.top(), at.left() + at.width(), at.top() + at.height()}, area);
            // Minimized and maximized children keep their geometry.
            if (!(child->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
                child->setGeometry(kept.Left, kept.Top, kept.Width(), kept.Height());
        }
}
