/*
 * Implements the one static TApplication, reached through Application, and GuardedApplication, the
 * QApplication that feeds it. Its notify sends exceptions escaping event delivery to
 * HandleException and turns a plain F1 into HelpKey; its event reports deactivation. Idle work
 * runs from a lazily made zero-interval QTimer. Event hooks are event filters on qApp, kept by
 * number in addedHooks_, so they need the Qt application to exist.
 */
#include "application.h"

#include <QGuiApplication>
#include <QtGui/qevent.h>
#include <QTimer>
#include <QWidget>

#include "beep.h"
#include "controls.h"
#include "help_context.h"
#include "message_box.h"
#include "screen.h"

namespace {

TApplication application;

class EventHook : public QObject {
public:
    explicit EventHook(std::function<bool(QObject*, QEvent*)> hook) : hook_(std::move(hook)) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override { return hook_(receiver, event); }

private:
    std::function<bool(QObject*, QEvent*)> hook_;
};

} // namespace

TApplication* const Application = &application;

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Qt may already be gone at program end; its objects are then gone too.
    if (QCoreApplication::instance()) {
        delete idleTimer_.data();
        for (auto& [number, hook] : addedHooks_)
            delete hook.data();
    }
}

// The bare throw rethrows the exception being handled, so this must run inside a catch block;
// anything not derived from std::exception is reported as "Unknown exception".
void TApplication::HandleException(TObject* sender) {
    try {
        throw;
    } catch (const std::exception& e) {
        if (OnException)
            OnException(sender, e);
        else
            ShowException(e);
    } catch (...) {
        const std::runtime_error unknown("Unknown exception");
        if (OnException)
            OnException(sender, unknown);
        else
            ShowException(unknown);
    }
}

void TApplication::ShowException(const std::exception& e) {
    MessageBox({mtError, mbOK, title_, e.what()});
}

void TApplication::QueueIdleWork(std::function<void()> work) {
    idleWork_.push_back(std::move(work));
    if (!idleTimer_) {
        // A zero interval fires once the waiting events are processed; the timer has no parent and
        // the destructor deletes it.
        idleTimer_ = new QTimer;
        idleTimer_->setInterval(0);
        QObject::connect(idleTimer_, &QTimer::timeout, [this] { RunIdleWork(); });
    }
    // While an item runs the timer stays stopped, so a nested event loop cannot start the next
    // item; RunIdleWork restarts it afterwards.
    if (!runningIdleWork_)
        idleTimer_->start();
}

void TApplication::RunIdleWork() {
    if (idleWork_.empty()) {
        idleTimer_->stop();
        return;
    }
    // The item leaves the queue before it runs, so work it queues goes behind the rest.
    std::function<void()> work = std::move(idleWork_.front());
    idleWork_.pop_front();
    runningIdleWork_ = true;
    idleTimer_->stop();
    try {
        work();
    } catch (...) {
        HandleException(nullptr);
    }
    runningIdleWork_ = false;
    if (!idleWork_.empty())
        idleTimer_->start();
}

void TApplication::SetEventHook(std::function<bool(QObject*, QEvent*)> hook) {
    // Numbers start at 1, so removing number 0 does nothing when no hook was set.
    RemoveEventHook(eventHookNumber_);
    eventHookNumber_ = hook ? AddEventHook(std::move(hook)) : 0;
}

int HelpContextOf(const TControl& control) {
    // Walks up the parents but stops after a form, so a form's own number is the last one tried; 0
    // when none has one.
    for (const TControl* c = &control; c; c = c->AsForm() ? nullptr : c->Parent())
        if (c->HelpContext() != 0)
            return c->HelpContext();
    return 0;
}

bool TApplication::HelpKey(QObject* receiver) {
    // Input reaches the window first and then its focused widget: only the widget counts.
    if (!OnHelp || !receiver || !receiver->isWidgetType())
        return false;
    const TControl* control = TControl::ControlOf(static_cast<QWidget*>(receiver));
    const int number = control ? HelpContextOf(*control) : 0;
    if (number == 0)
        return false;
    OnHelp(number);
    return true;
}

int TApplication::AddEventHook(std::function<bool(QObject*, QEvent*)> hook) {
    auto* filter = new EventHook(std::move(hook));
    qApp->installEventFilter(filter);
    // Numbers only grow, so a removed number is never reused.
    addedHooks_[++lastHookNumber_] = filter;
    return lastHookNumber_;
}

void TApplication::RemoveEventHook(int number) {
    if (auto it = addedHooks_.find(number); it != addedHooks_.end()) {
        delete it->second.data();
        addedHooks_.erase(it);
    }
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::Terminate() {
    // The flag is set before the loop is told to exit, so code after the loop sees Terminated.
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::InstallEngineHooks() {
    Screen->InstallCursorHook();
    InstallBeepHook([] { QApplication::beep(); });
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Application->InstallEngineHooks();
    // Records the starting state so the first change is compared with a real one.
    state_ = applicationState();
}

bool GuardedApplication::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationStateChange) {
        const Qt::ApplicationState state = static_cast<QApplicationStateChangeEvent*>(event)->applicationState();
        // Only a change from active to not active counts; inactive to hidden raises nothing.
        const bool deactivated = state_ == Qt::ApplicationActive && state != Qt::ApplicationActive;
        state_ = state;
        if (deactivated && Application->OnDeactivate) {
            try {
                Application->OnDeactivate(nullptr);
            } catch (...) {
                Application->HandleException(nullptr);
            }
        }
    }
    return QApplication::event(event);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && Application->HelpKey(receiver))
            return true;
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The sender is the control of a receiving widget, else nullptr; false reports the event
        // as not handled.
        TObject* sender = receiver && receiver->isWidgetType()
                              ? TControl::ControlOf(static_cast<QWidget*>(receiver))
                              : nullptr;
        Application->HandleException(sender);
        return false;
    }
}
