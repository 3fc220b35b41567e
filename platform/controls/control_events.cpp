/*
 * ControlEvents is one process-wide event filter. Attach stores a TControl pointer on a widget, so
 * eventFilter can route that widget's Qt events to the control. Mouse, key, focus, resize,
 * enter/leave and context-menu events become the control's own calls. It also runs drag and drop
 * in drag_: a drag starts pending, becomes active past a small move, tracks the enabled control
 * under the cursor and ends on release. Forget clears drag_'s reference to a control.
 */
#include "control_events.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "menus.h"
#include "screen.h"

namespace {

// This is the name of the widget property that holds the control pointer.
constexpr const char* ControlProperty = "selvarinControl";
// A pending drag becomes active once the cursor has moved this many pixels, measured as a
// Manhattan distance; 3 right and 2 down is enough.
constexpr int DragThreshold = 5;

// Any button other than right or middle maps to mbLeft; IsMouseButton filters out other buttons
// before this is used.
TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

bool IsMouseButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

TPoint PointIn(const TControl* control, const QPoint& global) {
    // The point is taken in the control's own widget, even when the event came from a child widget
    // it also watches.
    const QPoint p = control->Widget()->mapFromGlobal(global);
    return {p.x(), p.y()};
}

} // namespace

ControlEvents& ControlEvents::Instance() {
    static ControlEvents* instance = new ControlEvents; // lives as long as the process
    return *instance;
}

void ControlEvents::Attach(QWidget* widget, TControl* control) {
    widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(control)));
    widget->installEventFilter(this);
}

void ControlEvents::Detach(QWidget* widget) {
    // After this, AttachedControl finds no control for the widget.
    widget->removeEventFilter(this);
    widget->setProperty(ControlProperty, QVariant());
}

TControl* ControlEvents::AttachedControl(const QObject* widget) {
    // A widget without the property gives an empty QVariant and so a null control.
    return static_cast<TControl*>(widget->property(ControlProperty).value<void*>());
}

TShiftState ControlEvents::ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        shift.Include(ssLeft);
    if (buttons & Qt::RightButton)
        shift.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        shift.Include(ssMiddle);
    return shift;
}

TKeyCode ControlEvents::KeyCodeOf(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return TKeyCode(qtKey); // Qt uses the upper-case ASCII codes for these
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return TKeyCode(vk::F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Backtab is Shift+Tab, and the shift state carries the Shift.
        return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Shift:
        return vk::Shift;
    case Qt::Key_Control:
        return vk::Control;
    case Qt::Key_Alt:
        return vk::Menu;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_PageUp:
        return vk::Prior;
    case Qt::Key_PageDown:
        return vk::Next;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Insert:
        return vk::Insert;
    case Qt::Key_Delete:
        return vk::Delete;
    default:
        return 0;
    }
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    TControl* control = AttachedControl(watched);
    // Objects without a control, controls with events not allowed and non-widgets pass through to
    // Qt. WidgetEvent gets the first look and may consume the event.
    if (!control || !control->EventsAllowed() || !watched->isWidgetType())
        return false;
    if (control->WidgetEvent(watched, event))
        return true;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return MouseEvent(widget, control, static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return KeyEvent(widget, control, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        QWidget* target =
            control->Widget()->focusProxy() ? control->Widget()->focusProxy() : control->Widget();
        auto* win = dynamic_cast<TWinControl*>(control);
        if (win && widget == target) {
            if (event->type() == QEvent::FocusIn)
                win->DoEnter();
            else
                win->DoExit();
        }
        return false;
    }
    case QEvent::Resize:
        // Only the control's own widget resizes the control, not a child widget it also watches.
        if (widget == control->Widget())
            control->Resize();
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        if (widget == control->Widget()) {
            if (event->type() == QEvent::Enter)
                control->MouseEnter();
            else
                control->MouseLeave();
        }
        return false;
    case QEvent::ContextMenu:
        // Only an AutoPopup menu consumes the event; otherwise Qt handles the context menu.
        if (control->PopupMenu() && control->PopupMenu()->AutoPopup()) {
            control->PopupMenu()->PopupComponent = control;
            const QPoint p = static_cast<QContextMenuEvent*>(event)->globalPos();
            control->PopupMenu()->Popup(p.x(), p.y());
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool ControlEvents::MouseEvent(QWidget* watched, TControl* control, QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const TPoint p = PointIn(control, global);
    TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    // The point is relative to the control's widget, so a release outside it gives no click.
    const bool inside = control->Widget()->rect().contains(p.X, p.Y);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!IsMouseButton(event->button()))
            return false;
        // A left press is remembered so that the matching release can count as a click.
        control->leftPressed_ = event->button() == Qt::LeftButton;
        if (control->leftPressed_ && control->DragMode() == dmAutomatic)
            BeginDrag(control, false);
        control->MouseDown(ButtonOf(event->button()), shift, p.X, p.Y);
        return false;
    case QEvent::MouseButtonDblClick:
        if (!IsMouseButton(event->button()))
            return false;
        // After a double click, its release gives no Click; DblClick runs, then MouseDown with
        // ssDouble.
        control->leftPressed_ = false;
        shift.Include(ssDouble);
        control->DblClick();
        control->MouseDown(ButtonOf(event->button()), shift, p.X, p.Y);
        return false;
    case QEvent::MouseMove:
        // Only the source's moves drive a drag, since the source holds the mouse grab once the
        // drag is active.
        if (drag_.source == control)
            DragMove(global);
        control->MouseMove(shift, p.X, p.Y);
        return false;
    case QEvent::MouseButtonRelease: {
        if (!IsMouseButton(event->button()))
            return false;
        if (drag_.source == control) {
            const bool wasActive = drag_.active;
            DragFinish(global);
            // An active drag's release ends the drag with no click. A pending one, moved less than
            // the threshold, is dropped, and the release goes on as a normal click.
            if (wasActive) {
                control->leftPressed_ = false;
                return false;
            }
        }
        // A click needs a left press, a left release and the pointer still inside. Pressing,
        // moving off the control and releasing gives none.
        const bool click = control->leftPressed_ && event->button() == Qt::LeftButton && inside;
        control->leftPressed_ = false;
        if (click && control->ClicksFromMouse())
            control->Click();
        // A click handler may have freed the control (a form closing itself).
        if (AttachedControl(watched) == control)
            control->MouseUp(ButtonOf(event->button()), shift, p.X, p.Y);
        return false;
    }
    default:
        return false;
    }
}

bool ControlEvents::KeyEvent(QWidget* watched, TControl* control, QKeyEvent* event) {
    // Keys reach the control of the focused widget once, not each parent it propagates to.
    if (injecting_ || watched != QApplication::focusWidget())
        return false;
    // Only windowed controls get key events.
    auto* win = dynamic_cast<TWinControl*>(control);
    if (!win)
        return false;
    // The form that holds the control sees its keys first when it previews keys.
    TWinControl* form = win->Parent();
    // The walk climbs parents to the first form that holds the control.
    while (form && !form->AsForm())
        form = form->Parent();
    // A form's own keys are not previewed by the form a second time.
    TWinControl* preview = !win->AsForm() && form && form->PreviewsKeys() ? form : nullptr;
    const TShiftState shift = ShiftOf(event->modifiers(), Qt::NoButton);

    TKeyCode key = KeyCodeOf(event->key());
    const bool release = event->type() == QEvent::KeyRelease;
    if (key != 0) {
        // The previewing form goes first. A handler that sets key to 0 stops the control from
        // seeing it, and the event is consumed.
        for (TWinControl* receiver : {preview, win}) {
            if (!receiver || key == 0)
                continue;
            if (release)
                receiver->KeyUp(key, shift);
            else
                receiver->KeyDown(key, shift);
        }
        if (key == 0)
            return true;
    }
    // Releases and keys without text go to the widget unchanged.
    if (release || event->text().isEmpty())
        return false;

    const QList<uint> chars = event->text().toUcs4();
    // Only a single character is offered to KeyPress; text with more code points goes straight to
    // the widget.
    if (chars.size() != 1)
        return false;
    TKeyChar ch = TKeyChar(chars.front());
    const TKeyChar typed = ch;
    for (TWinControl* receiver : {preview, win})
        if (receiver && ch != 0)
            receiver->KeyPress(ch);
    if (ch == 0)
        return true;
    if (ch != typed) {
        // The handler replaced the key: the widget gets the new character in its place.
        const char32_t replaced[] = {ch, 0};
        // The copy keeps the key and modifiers and carries only the new character. injecting_ lets
        // it pass this filter without firing KeyPress again.
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString::fromUcs4(replaced));
        injecting_ = true;
        QCoreApplication::sendEvent(watched, &changed);
        injecting_ = false;
        return true;
    }
    return false;
}

void ControlEvents::BeginDrag(TControl* source, bool immediate) {
    // Any earlier drag is ended first. An immediate drag is active and holds the mouse at once;
    // otherwise it waits for the threshold.
    EndDragMode();
    drag_ = Drag{};
    drag_.source = source;
    drag_.start = QCursor::pos();
    drag_.active = immediate;
    if (immediate)
        source->Widget()->grabMouse();
}

bool ControlEvents::IsDragging(const TControl* control) const {
    // A pending drag does not count as dragging.
    return drag_.active && drag_.source == control;
}

void ControlEvents::Forget(const TControl* control) {
    // Either the whole drag ends or only its target is dropped, so drag_ no longer points at that
    // control.
    if (drag_.source == control)
        EndDragMode();
    else if (drag_.target == control)
        drag_.target = nullptr;
}

void ControlEvents::DragMove(const QPoint& global) {
    if (!drag_.active) {
        if ((global - drag_.start).manhattanLength() < DragThreshold)
            return;
        drag_.active = true;
        // The grab keeps moves coming to the source while the cursor is over other widgets.
        drag_.source->Widget()->grabMouse();
    }
    TControl* under = TControl::ControlOf(QApplication::widgetAt(global));
    // A disabled control is never a drop target.
    if (under && !under->Enabled())
        under = nullptr;
    // On a change of target, the old one gets dsDragLeave with a throwaway flag, and the new one
    // gets dsDragEnter and decides accepted afresh. The same target gets dsDragMove and may change
    // accepted.
    if (under != drag_.target) {
        if (drag_.target) {
            const TPoint p = PointIn(drag_.target, global);
            bool ignored = false;
            drag_.target->DragOver(drag_.source, p.X, p.Y, dsDragLeave, ignored);
        }
        drag_.target = under;
        drag_.accepted = false;
        if (under) {
            const TPoint p = PointIn(under, global);
            under->DragOver(drag_.source, p.X, p.Y, dsDragEnter, drag_.accepted);
        }
    } else if (under) {
        const TPoint p = PointIn(under, global);
        under->DragOver(drag_.source, p.X, p.Y, dsDragMove, drag_.accepted);
    }
    drag_.source->Widget()->setCursor(
        Screen->QtCursor(drag_.accepted ? drag_.source->DragCursor() : crNoDrop));
}

void ControlEvents::DragFinish(const QPoint& global) {
    // A pending drag just resets, and neither DragDrop nor DoEndDrag runs.
    if (!drag_.active) {
        drag_ = Drag{};
        return;
    }
    // A last move makes the target and acceptance match the release point.
    DragMove(global);
    TControl* source = drag_.source;
    TControl* target = drag_.accepted ? drag_.target : nullptr;
    // The drag ends before the callbacks run, so the mouse is released and handlers see no drag in
    // progress.
    EndDragMode();
    const TPoint p = target ? PointIn(target, global) : TPoint{};
    if (target)
        target->DragDrop(source, p.X, p.Y);
    // The source is told even when nothing accepted, with a null target and the point (0, 0).
    source->DoEndDrag(target, p.X, p.Y);
}

void ControlEvents::EndDragMode() {
    // Only an active drag holds the grab and the drag cursor. The source's own cursor is put back.
    if (drag_.active && drag_.source->Widget()) {
        drag_.source->Widget()->releaseMouse();
        drag_.source->SetCursor(drag_.source->Cursor());
    }
    drag_ = Drag{};
}
