#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <QApplication>
#include <QPointer>

#include "object.h"

class QEvent;
class QTimer;
class TForm;

// The application's services: its title and main form, the handler of exceptions that escape an
// event, deferred work for idle time, an application-wide event hook, and the end of the run.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title) { title_ = title; }
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form) { mainForm_ = form; }

    // Raised when the program loses the focus to another program.
    TNotifyEvent OnDeactivate;

    // Raised by F1 with the help number of the focused control (HelpContextOf), when it has one.
    // No help file exists: the handler shows the help itself.
    std::function<void(int HelpContext)> OnHelp;
    // Raised when a menu item is chosen, before the item's OnClick.
    TNotifyEvent OnMenuCommand;

    // Replaces the standard message box for exceptions that escape an event.
    std::function<void(TObject* Sender, const std::exception& E)> OnException;
    // Called in a catch block: gives the exception being handled to OnException, or shows it.
    void HandleException(TObject* sender);
    // The standard error box with the exception's message; the program goes on.
    void ShowException(const std::exception& e);

    // Runs the work from the event loop once the events waiting before it are done: queued work
    // runs in order, one item per pass, never inside another item (a modal loop that an item
    // opens does not start the next one).
    void QueueIdleWork(std::function<void()> work);
    int PendingIdleWork() const { return int(idleWork_.size()); }

    // Sees every Qt event before its receiver; answering true eats the event. An empty hook removes it.
    void SetEventHook(std::function<bool(QObject* receiver, QEvent* event)> hook);
    // A further hook beside the one of SetEventHook, until RemoveEventHook with the number answered;
    // the hook added last sees an event first.
    int AddEventHook(std::function<bool(QObject* receiver, QEvent* event)> hook);
    void RemoveEventHook(int number);

    // Handles the events that are waiting, then returns.
    void ProcessMessages();
    // Ends every event loop; modal forms return mrCancel.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // F1 pressed in receiver: raises OnHelp and answers true when it did.
    bool HelpKey(QObject* receiver);

    // Lets engine code switch the screen cursor and sound the beep through this application.
    void InstallEngineHooks();

private:
    void RunIdleWork();

    std::string title_;
    TForm* mainForm_ = nullptr;
    std::deque<std::function<void()>> idleWork_;
    QPointer<QTimer> idleTimer_;
    bool runningIdleWork_ = false;
    // The number of SetEventHook's hook among the added ones; 0 for none.
    int eventHookNumber_ = 0;
    std::map<int, QPointer<QObject>> addedHooks_;
    int lastHookNumber_ = 0;
    bool terminated_ = false;
};

extern TApplication* const Application;

// The program's QApplication: an exception that escapes an event goes to Application->HandleException.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Raises Application->OnDeactivate when the program stops being the active one.
    bool event(QEvent* event) override;

private:
    Qt::ApplicationState state_ = Qt::ApplicationInactive;
};
