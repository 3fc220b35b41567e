/*
 * Runs a form as a QMainWindow holding the form's painted widget, either top-level or wrapped in a
 * frame of the main form's MDI area. The shared flag alive_ turns false in the destructor, which
 * lets deferred deletes and the modal loop notice a form freed under them; modalLoop_ ties
 * SetModalResult to the loop ShowModal runs. Close and ShowModal both ask CloseQuery and then
 * OnClose, which may change the action. Qt events of the window, the frame and the widget come to
 * WidgetEvent, which turns them into closes, shows, activations and Enter or Escape presses.
 */
#include "forms.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QTimer>

#include <vector>

#include "application.h"
#include "bitmap.h"
#include "buttons.h"
#include "control_canvas.h"
#include "control_events.h"
#include "exceptions.h"
#include "menus.h"
#include "screen.h"

namespace {

// The frame's own menu closes it by Ctrl+W as well as Ctrl+F4, and two owners of a key make
// the key do nothing: the keys of the program's menus win, the frame keeps only Ctrl+F4.
void KeepMenuKeysOfTheMainForm(QMdiSubWindow& frame) {
    const QKeySequence closeKey(Qt::CTRL | Qt::Key_F4);
    if (QMenu* menu = frame.systemMenu())
        for (QAction* action : menu->actions())
            if (!action->shortcuts().isEmpty())
                action->setShortcut(action->shortcuts().contains(closeKey) ? closeKey : QKeySequence());
}

// The first visible, enabled button below the control that Enter (or Escape) stands for.
TButton* FindKeyButton(const TWinControl* parent, bool cancel) {
    // The search is depth first in child order, so a button inside an earlier container wins over
    // a later direct child; hidden or disabled containers are skipped with all they hold.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible() || !c->Enabled())
            continue;
        if (auto* button = dynamic_cast<TButton*>(c);
            button && (cancel ? button->Cancel() : button->Default()))
            return button;
        if (auto* win = dynamic_cast<TWinControl*>(c))
            if (TButton* found = FindKeyButton(win, cancel))
                return found;
    }
    return nullptr;
}

} // namespace

TForm::TForm(TComponent* owner)
    : TWinControl(owner, new PaintedWidget), canvas_(PaintThroughCanvas(
                                                 *this, [] { return true; }, [this] { Paint(); })),
      window_(new QMainWindow) {
    SetVisible(false);
    window_->setCentralWidget(Widget());
    window_->resize(400, 300);
    ListenTo(window_);
    // The form's own widget never takes the focus itself.
    Widget()->setFocusPolicy(Qt::NoFocus);
    Screen->AddForm(this, window_);
}

TForm::~TForm() {
    BeginDestruction();
    *alive_ = false;
    if (modalLoop_)
        modalLoop_->quit();
    if (OnDestroy)
        OnDestroy(this);
    Screen->RemoveForm(this);
    if (Application->MainForm() == this)
        Application->SetMainForm(nullptr);
    DestroyComponents();
    delete Window();
    // The MDI area does not report that its last child went.
    Screen->CheckActiveForm();
}

TCanvas& TForm::Canvas() {
    return *canvas_;
}

void TForm::Invalidate() {
    if (canvas_)
        canvas_->Invalidate();
    TWinControl::Invalidate();
}

QWidget* TForm::Window() const {
    // The outer window: the MDI frame for a child, otherwise the main window.
    if (subWindow_)
        return subWindow_;
    return window_;
}

QWidget* TForm::FrameWidget() const {
    return Window();
}

std::string TForm::Text() const {
    return window_ ? window_->windowTitle().toStdString() : std::string();
}

void TForm::SetText(std::string_view text) {
    if (window_)
        window_->setWindowTitle(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

TRect TForm::ClientRect() const {
    QWidget* w = Widget();
    return w ? TRect{0, 0, w->width(), w->height()} : TRect{};
}

void TForm::SetVisible(bool visible) {
    TWinControl::SetVisible(visible);
    if (QWidget* w = Window())
        w->setVisible(visible);
}

void TForm::Show() {
    // PlaceOnScreen centres only hidden forms, so it must run before the form is made visible.
    PlaceOnScreen();
    SetVisible(true);
    QWidget* w = Window();
    if (!w)
        return;
    w->raise();
    if (subWindow_ && subWindow_->mdiArea())
        subWindow_->mdiArea()->setActiveSubWindow(subWindow_);
    else
        w->activateWindow();
}

void TForm::Close() {
    // closing_ stops a close started from CloseQuery or OnClose from running the steps again.
    if (closing_)
        return;
    // A modal form only sets mrCancel; ShowModal's loop then asks CloseQuery and OnClose.
    if (Modal()) {
        SetModalResult(mrCancel);
        return;
    }
    closing_ = true;
    TCloseAction action = caNone;
    if (CloseQuery()) {
        // A refusing CloseQuery leaves caNone. Otherwise an MDI child minimizes and other forms
        // hide by default, and OnClose may pick another action.
        action = style_ == fsMDIChild ? caMinimize : caHide;
        if (OnClose)
            OnClose(this, action);
    }
    closing_ = false;
    if (action == caNone)
        return;
    // The main form ends the application for any action but caNone.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        break;
    case caNone:
        break;
    }
}

void TForm::Release() {
    std::weak_ptr<bool> alive = alive_;
    // The delete waits for the event loop, so the caller finishes first. An expired flag means the
    // form is gone; a false one means it is being destroyed; either way this is not touched.
    QTimer::singleShot(0, [alive, this] {
        if (!alive.expired() && *alive.lock())
            delete this;
    });
}

TModalResult TForm::ShowModal() {
    if (Visible() || !Enabled() || Modal())
        throw EInvalidOperation("Cannot make a visible window modal");
    // The copy keeps the flag alive after the form is freed, so the checks below never read freed
    // members.
    const std::shared_ptr<bool> alive = alive_;
    QEventLoop loop;
    modalLoop_ = &loop;
    modalResult_ = mrNone;
    Window()->setWindowModality(Qt::ApplicationModal);
    Show();
    TCloseAction action = caHide;
    for (;;) {
        // A result set already (for instance from OnShow) skips the wait.
        if (modalResult_ == mrNone)
            loop.exec();
        if (!*alive)
            return mrCancel; // freed while it was shown
        // When the application is ending, an unset result becomes mrCancel without asking
        // CloseQuery.
        if (Application->Terminated()) {
            if (modalResult_ == mrNone)
                modalResult_ = mrCancel;
            break;
        }
        // A wait that ended without a result starts again.
        if (modalResult_ == mrNone)
            continue;
        action = caNone;
        if (CloseQuery()) {
            action = caHide;
            if (OnClose)
                OnClose(this, action);
        }
        if (!*alive)
            return mrCancel;
        if (action != caNone)
            break;
        // A refused close clears the result and the form stays up.
        modalResult_ = mrNone;
    }
    modalLoop_ = nullptr;
    Hide();
    Window()->setWindowModality(Qt::NonModal);
    const TModalResult result = modalResult_;
    // caFree from OnClose frees the form after it is hidden; the result is still returned.
    if (action == caFree)
        Release();
    return result;
}

void TForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    // mrNone never ends the wait.
    if (modalLoop_ && result != mrNone)
        modalLoop_->quit();
}

TWindowState TForm::WindowState() const {
    const Qt::WindowStates states = Window() ? Window()->windowState() : Qt::WindowNoState;
    // Minimized is checked first, so a window both minimized and maximized answers wsMinimized.
    if (states & Qt::WindowMinimized)
        return wsMinimized;
    if (states & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    QWidget* w = Window();
    if (!w)
        return;
    const Qt::WindowState qt = state == wsMinimized   ? Qt::WindowMinimized
                               : state == wsMaximized ? Qt::WindowMaximized
                                                      : Qt::WindowNoState;
    // A hidden window only records the state and takes it when shown.
    if (!w->isVisible()) {
        w->setWindowState(qt);
        return;
    }
    switch (state) {
    case wsMinimized:
        w->showMinimized();
        break;
    case wsMaximized:
        w->showMaximized();
        break;
    case wsNormal:
        w->showNormal();
        break;
    }
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == style_)
        return;
    if (style == fsMDIChild) {
        TForm* main = Application->MainForm();
        // A child needs a main form of fsMDIForm style that has made its MDI area.
        if (!main || main->style_ != fsMDIForm || !main->mdiArea_)
            throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
        const QRect bounds = window_->geometry();
        subWindow_ = main->mdiArea_->addSubWindow(window_);
        KeepMenuKeysOfTheMainForm(*subWindow_);
        // The window was hidden while it stood alone; inside the frame only the frame hides it.
        window_->show();
        // Closing the frame does not delete it; its close event goes to WidgetEvent, which calls
        // Close.
        subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
        subWindow_->setGeometry(bounds);
        ListenTo(subWindow_);
        SetVisible(true);
    } else if (style == fsMDIForm) {
        mdiArea_ = new QMdiArea(Widget());
        QObject::connect(mdiArea_, &QMdiArea::subWindowActivated,
                         [this](QMdiSubWindow* w) { MdiChildActivated(w); });
        Realign();
        mdiArea_->show();
    }
    style_ = style;
    ApplyWindowFlags();
}

void TForm::MdiChildActivated(QMdiSubWindow* window) {
    // Repeating the active child does nothing; while events are not allowed, activeChild_ is not
    // updated either.
    if (window == activeChild_ || !EventsAllowed())
        return;
    // The old child is deactivated before the new one is activated.
    if (auto* old = dynamic_cast<TForm*>(TControl::ControlOf(activeChild_)))
        old->Deactivate();
    activeChild_ = window;
    if (auto* now = dynamic_cast<TForm*>(TControl::ControlOf(window)))
        now->Activate();
    Screen->CheckActiveForm();
}

TRect TForm::MDIClientRect() {
    if (!mdiArea_)
        return {};
    // A hidden window lays out its menu bar and client area only when shown.
    if (QWidget* window = Widget()->window(); !window->isVisible() && window->layout()) {
        window->layout()->invalidate();
        window->layout()->activate();
    }
    Realign();
    return {0, 0, mdiArea_->width(), mdiArea_->height()};
}

int TForm::MDIChildCount() const {
    return mdiArea_ ? int(mdiArea_->subWindowList().size()) : 0;
}

TForm* TForm::MDIChildren(int index) const {
    if (!mdiArea_ || index < 0 || index >= MDIChildCount())
        return nullptr;
    return dynamic_cast<TForm*>(TControl::ControlOf(mdiArea_->subWindowList().at(index)));
}

TForm* TForm::ActiveMDIChild() const {
    return mdiArea_ ? dynamic_cast<TForm*>(TControl::ControlOf(mdiArea_->activeSubWindow())) : nullptr;
}

void TForm::Tile() {
    if (!mdiArea_)
        return;
    std::vector<QMdiSubWindow*> tiled;
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible() && !w->isMinimized())
            tiled.push_back(w);
    if (tiled.empty())
        return;
    const QRect area = mdiArea_->viewport()->rect();
    const int count = int(tiled.size());
    // tbVertical puts the windows side by side in columns. With width 1000 and three windows the
    // bands are 0-333, 333-666 and 666-1000.
    const bool columns = tileMode_ == tbVertical;
    const int length = columns ? area.width() : area.height();
    for (int i = 0; i < count; ++i) {
        // Each band ends where the next begins, so the last one takes the rounding remainder.
        const int from = length * i / count;
        const int to = length * (i + 1) / count;
        QMdiSubWindow* w = tiled[std::size_t(i)];
        if (w->isMaximized())
            w->showNormal();
        w->setGeometry(columns ? QRect(from, 0, to - from, area.height()) : QRect(0, from, area.width(), to - from));
    }
}

void TForm::Cascade() {
    if (!mdiArea_)
        return;
    // Back to front, so that the window on top stays there; the active one comes last.
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    std::vector<QMdiSubWindow*> stacked;
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::StackingOrder))
        if (w != active && w->isVisible() && !w->isMinimized())
            stacked.push_back(w);
    if (active && active->isVisible() && !active->isMinimized())
        stacked.push_back(active);
    if (stacked.empty())
        return;
    for (QMdiSubWindow* w : stacked)
        if (w->isMaximized())
            w->showNormal();
    const QRect viewport = mdiArea_->viewport()->rect();
    const TRect area{0, 0, viewport.width(), viewport.height()};
    // A window keeps its size, but one left smaller than half the area has no room to work in.
    const int minWidth = area.Width() / 2, minHeight = area.Height() / 2;
    // Each step shows the title bar of the window behind.
    const int step = std::max(1, stacked.front()->widget() ? stacked.front()->widget()->y() : 0);
    // The count of offsets that fit before a window must shrink below half the area; the next
    // window starts over at 0. An area of 800 by 600 with step 30 gives min(13, 10) + 1 = 11.
    const int steps = 1 + std::max(0, std::min((area.Width() - minWidth) / step, (area.Height() - minHeight) / step));
    for (std::size_t i = 0; i < stacked.size(); ++i) {
        QMdiSubWindow* w = stacked[i];
        const int at = step * int(i % std::size_t(steps));
        // Each window is fitted into the area that starts at its offset.
        const TRect fitted = FitRect({at, at, at + w->width(), at + w->height()}, {at, at, area.Right, area.Bottom},
                                     minWidth, minHeight);
        w->setGeometry(fitted.Left, fitted.Top, fitted.Width(), fitted.Height());
        w->raise();
    }
}

void TForm::ArrangeIcons() {
    if (!mdiArea_)
        return;
    const QRect area = mdiArea_->viewport()->rect();
    int left = 0;
    // Minimized children line up along the bottom, left to right in creation order.
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (w->isMinimized()) {
            w->move(left, area.height() - w->height());
            left += w->width();
        }
}

std::unique_ptr<TBitmap> TForm::GetFormImage() const {
    auto bitmap = std::make_unique<TBitmap>();
    // Without a window the bitmap stays empty.
    if (QWidget* w = Window())
        bitmap->Assign(w->grab().toImage());
    return bitmap;
}

void TForm::AlignClientArea(const TRect& rest) {
    if (mdiArea_)
        mdiArea_->setGeometry(rest.Left, rest.Top, std::max(0, rest.Width()), std::max(0, rest.Height()));
}

void TForm::SetMenu(TMainMenu* menu) {
    if (window_)
        window_->setMenuBar(menu ? menu->MenuBar() : nullptr);
}

TWinControl* TForm::ActiveControl() const {
    return window_ ? dynamic_cast<TWinControl*>(TControl::ControlOf(window_->focusWidget())) : nullptr;
}

void TForm::DoCreate() {
    if (OnCreate)
        OnCreate(this);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoShow() {
    if (OnShow)
        OnShow(this);
}

void TForm::Activate() {
    if (OnActivate)
        OnActivate(this);
}

void TForm::Deactivate() {
    if (OnDeactivate)
        OnDeactivate(this);
}

void TForm::Paint() {
    if (OnPaint)
        OnPaint(this);
}

bool TForm::ClickButtonForKey(int qtKey) {
    const bool cancel = qtKey == Qt::Key_Escape;
    // Only Return, Enter and Escape are handled; other keys go on.
    if (!cancel && qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter)
        return false;
    // Return on a button of the form presses that button, not the default one.
    QWidget* focus = Widget()->window()->focusWidget();
    // Escape never clicks the focused button; it looks for the cancel button.
    if (auto* focused = dynamic_cast<TButton*>(TControl::ControlOf(focus));
        !cancel && focused && Widget()->isAncestorOf(focus) && focused->Visible() && focused->Enabled()) {
        focused->Click();
        return true;
    }
    TButton* button = FindKeyButton(this, cancel);
    if (!button)
        return false;
    // As under the mouse, the button takes the focus first: the focused box's exit handler runs
    // while the form is still open, and a handler that keeps the focus in its box stops the click.
    if (button->CanFocus() && button->Widget()->focusPolicy() != Qt::NoFocus) {
        button->SetFocus();
        // A focus refused by the box's exit handler still takes the key, without a click.
        if (!button->Focused())
            return true;
    }
    button->Click();
    return true;
}

bool TForm::WidgetEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        if (watched != Window())
            return false;
        // The event is ignored so Qt does not close the window itself; Close decides.
        event->ignore();
        Close();
        return true;
    case QEvent::Show:
        if (watched == Window())
            DoShow();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        // Runs the fitting again once the window manager has framed a window whose frame was
        // guessed.
        if (fitWhenFramed_ && watched == window_ && Framed())
            KeepFrameOnWorkArea();
        return false;
    case QEvent::WindowActivate:
        // An MDI child is activated through MdiChildActivated instead.
        if (watched == window_ && !subWindow_)
            Activate();
        Screen->CheckActiveForm();
        return false;
    case QEvent::WindowDeactivate:
        if (watched == window_ && !subWindow_)
            Deactivate();
        Screen->CheckActiveForm();
        return false;
    case QEvent::KeyPress:
        // Keys that reach the form's own widget were not taken by the focused control.
        return watched == Widget() && ClickButtonForKey(static_cast<QKeyEvent*>(event)->key());
    default:
        return false;
    }
}
