/*
 * Provides one process-wide TScreen, reached through the Screen pointer. It keeps the screen-wide
 * cursor as a single Qt override cursor, maps cursor numbers to Qt cursors (registered custom ones
 * first), and reports the primary screen's size, work area and depth. Forms register themselves
 * with their top-level window; ActiveForm matches Qt's active window against that list, and
 * CheckActiveForm compares the answer with the last one to raise OnActiveFormChange.
 */
#include "screen.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

#include "forms.h"

namespace {
TScreen screen;
}

TScreen* const Screen = &screen;

// The value is stored even without a QApplication, so a later call can apply it.
void TScreen::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (!qApp)
        return;
    // Qt stacks override cursors; popping all of them leaves at most the one set below, so
    // repeated calls never pile up.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (cursor != crDefault)
        QApplication::setOverrideCursor(QtCursor(cursor));
}

void TScreen::InstallCursorHook() {
    // The hook gets callbacks into this object, which must stay alive for as long as the hook is
    // used.
    InstallScreenCursorHook([this] { return Cursor(); }, [this](TCursor c) { SetCursor(c); });
}

QCursor TScreen::QtCursor(TCursor cursor) const {
    // Registered custom cursors take precedence over the built-in mapping, even for a built-in
    // number.
    if (auto it = custom_.find(cursor); it != custom_.end())
        return it->second;
    switch (cursor) {
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crDrag:
        return Qt::DragMoveCursor;
    case crNoDrop:
        return Qt::ForbiddenCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    default:
        // Any number that is neither registered nor listed, crDefault included, maps to the arrow.
        return Qt::ArrowCursor;
    }
}

int TScreen::Width() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

TRect TScreen::WorkAreaRect() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return {};
    const QRect r = s->availableGeometry();
    // Width and height become exclusive right and bottom edges; for example, left 0 and width 1920
    // give Right 1920.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int TScreen::ColorDepth() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->depth() : 0;
}

// A form whose window matches but which has no registered active MDI child is itself the answer.
TForm* TScreen::ActiveForm() const {
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        return nullptr;
    for (const RegisteredForm& f : forms_)
        if (f.window == active) {
            // A child that is being destroyed has left the list already.
            TForm* child = f.form->ActiveMDIChild();
            return child && Registered(child) ? child : f.form;
        }
    return nullptr;
}

bool TScreen::Registered(const TForm* form) const {
    return std::any_of(forms_.begin(), forms_.end(), [form](const RegisteredForm& f) { return f.form == form; });
}

void TScreen::CheckActiveForm() {
    TForm* active = ActiveForm();
    if (active == lastActive_)
        return;
    lastActive_ = active;
    // The event is raised with a null sender.
    if (OnActiveFormChange)
        OnActiveFormChange(nullptr);
}

TPoint TScreen::CursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}
