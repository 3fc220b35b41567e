#include "screen.h"

#include <QApplication>
#include <QScreen>

namespace {
TScreen screen;
}

TScreen* const Screen = &screen;

void TScreen::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (!qApp)
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (cursor != crDefault)
        QApplication::setOverrideCursor(QtCursor(cursor));
}

void TScreen::InstallCursorHook() {
    InstallScreenCursorHook([this] { return Cursor(); }, [this](TCursor c) { SetCursor(c); });
}

QCursor TScreen::QtCursor(TCursor cursor) const {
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

int TScreen::ColorDepth() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->depth() : 0;
}

TForm* TScreen::ActiveForm() const {
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        return nullptr;
    for (const RegisteredForm& f : forms_)
        if (f.window == active)
            return f.form;
    return nullptr;
}

TPoint TScreen::CursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}
