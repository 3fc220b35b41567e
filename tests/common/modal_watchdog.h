#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Steps a test has scripted for a modal window that have not run yet.
inline int& PendingModalSteps() {
    static int pending = 0;
    return pending;
}

// Counts one scripted step as pending while it lives.
class TPendingModalStep {
public:
    TPendingModalStep() { ++PendingModalSteps(); }
    ~TPendingModalStep() { --PendingModalSteps(); }
    TPendingModalStep(const TPendingModalStep&) = delete;
    TPendingModalStep& operator=(const TPendingModalStep&) = delete;
};

// While it lives, a modal window that shows with no scripted step pending fails the test and is
// closed at once, so that the test goes on to its end instead of waiting for a user.
class TModalWatchdog : public QObject {
public:
    TModalWatchdog() { qApp->installEventFilter(this); }
    ~TModalWatchdog() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal() || PendingModalSteps() > 0)
            return false;
        ADD_FAILURE() << "a modal window that the test did not expect: \""
                      << window->windowTitle().toStdString() << "\"";
        QTimer::singleShot(0, this, [shown = QPointer<QWidget>(window)] {
            if (shown)
                shown->close();
        });
        return false;
    }
};
