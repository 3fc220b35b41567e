#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "object.h"

class TControl;

// A worker thread whose work is the overridden Execute. It is created suspended and starts with
// Resume. Synchronize hands a call to the main thread and waits for it; the main thread runs such
// calls from its event loop, and at once while it waits for the worker in WaitFor, so that the two
// never wait for each other.
//
// Create and free the object on the main thread. Destruction terminates the worker, drops a call it
// has pending and waits for it. The derived
// part of the object is gone by then: a worker whose Execute reads its own fields is terminated and
// waited for before it is freed.
class TThread : public TObject {
public:
    // Once guard (the window or control that the synchronised calls touch) is destroyed, a call
    // that has not run yet is dropped.
    explicit TThread(const TControl* guard = nullptr);
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Starts the worker; later calls change nothing.
    void Resume();
    // Asks Execute to end, and cuts a Sleep short.
    void Terminate();
    bool Terminated() const;
    // Returns once Execute has ended (at once when the worker never started). On the main thread it
    // runs the worker's synchronised calls meanwhile.
    void WaitFor();
    bool Finished() const;

    // Runs on the main thread once Execute has ended and the event loop gets to it; it may free
    // the thread object. Not run when the object is freed first.
    TNotifyEvent OnTerminate;

protected:
    // The work, run on the worker thread. An exception that escapes it goes to the application's
    // exception handler on the main thread.
    virtual void Execute() = 0;

    // Runs call on the main thread and returns when it has run; called on the main thread it runs at
    // once. The call is dropped, and Synchronize returns, when the thread object is freed or the
    // guard is destroyed before the call's turn. An exception of the call goes to the application's
    // exception handler on the main thread and ends the call.
    void Synchronize(std::function<void()> call);
    // Waits milliseconds, or less when Terminate comes meanwhile.
    void Sleep(int milliseconds);

private:
    struct State;
    void Run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread worker_;
};
