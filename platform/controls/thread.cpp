#include "thread.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include "application.h"
#include "controls.h"

namespace {

enum class CallStage { Waiting, Running, Done };

struct SynchronisedCall {
    explicit SynchronisedCall(std::function<void()> c) : call(std::move(c)) {}
    std::function<void()> call;
    CallStage stage = CallStage::Waiting;
};

bool OnMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs work from the main thread's event loop.
void PostToMainThread(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void ReportException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (...) {
        Application->HandleException(nullptr);
    }
}

} // namespace

// Shared by the thread object, its worker and the work posted to the main thread, so that posted
// work outlives neither its data nor, through owner, the object.
struct TThread::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool terminated = false;
    bool finished = false;
    // Main thread only; nullptr once the object is being freed.
    TThread* owner = nullptr;
    QPointer<QWidget> guardWidget;
    const TControl* guard = nullptr;
    std::shared_ptr<SynchronisedCall> pending;

    // Main thread only.
    bool GuardStands() const { return !guard || (guardWidget && guard->EventsAllowed()); }

    // Main thread only: runs the worker's waiting call, unless its object or guard is gone.
    static void RunPending(const std::shared_ptr<State>& state) {
        std::shared_ptr<SynchronisedCall> request;
        {
            std::lock_guard lock(state->mutex);
            request = state->pending;
            if (!request || request->stage != CallStage::Waiting)
                return;
            request->stage = CallStage::Running;
        }
        if (state->owner && state->GuardStands()) {
            try {
                request->call();
            } catch (...) {
                Application->HandleException(nullptr);
            }
        }
        {
            std::lock_guard lock(state->mutex);
            request->stage = CallStage::Done;
        }
        state->changed.notify_all();
    }
};

TThread::TThread(const TControl* guard) : state_(std::make_shared<State>()) {
    state_->owner = this;
    state_->guard = guard;
    if (guard)
        state_->guardWidget = guard->Widget();
}

TThread::~TThread() {
    {
        std::lock_guard lock(state_->mutex);
        state_->owner = nullptr;
        state_->terminated = true;
        if (state_->pending)
            state_->pending->stage = CallStage::Done;
    }
    state_->changed.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void TThread::Resume() {
    std::lock_guard lock(state_->mutex);
    if (state_->started)
        return;
    state_->started = true;
    worker_ = std::thread([this, state = state_] { Run(state); });
}

void TThread::Run(const std::shared_ptr<State>& state) {
    try {
        Execute();
    } catch (...) {
        PostToMainThread([exception = std::current_exception()] { ReportException(exception); });
    }
    {
        std::lock_guard lock(state->mutex);
        state->finished = true;
    }
    state->changed.notify_all();
    PostToMainThread([state] {
        TThread* owner = state->owner;
        if (!owner || !owner->OnTerminate)
            return;
        // The handler may free the object and with it the handler.
        const TNotifyEvent handler = owner->OnTerminate;
        try {
            handler(owner);
        } catch (...) {
            Application->HandleException(nullptr);
        }
    });
}

void TThread::Terminate() {
    {
        std::lock_guard lock(state_->mutex);
        state_->terminated = true;
    }
    state_->changed.notify_all();
}

bool TThread::Terminated() const {
    std::lock_guard lock(state_->mutex);
    return state_->terminated;
}

bool TThread::Finished() const {
    std::lock_guard lock(state_->mutex);
    return state_->finished;
}

void TThread::WaitFor() {
    const std::shared_ptr<State> state = state_;
    std::unique_lock lock(state->mutex);
    if (!OnMainThread()) {
        state->changed.wait(lock, [&] { return !state->started || state->finished; });
        return;
    }
    const auto callWaiting = [&] { return state->pending && state->pending->stage == CallStage::Waiting; };
    while (state->started && !state->finished) {
        if (callWaiting()) {
            // Its turn would come next in the event loop, which is blocked until the worker ends.
            lock.unlock();
            State::RunPending(state);
            lock.lock();
            continue;
        }
        if (state->pending && state->pending->stage == CallStage::Running) {
            // Waiting from inside the worker's own call: the worker goes on while the rest of the
            // call runs here.
            state->pending->stage = CallStage::Done;
            state->changed.notify_all();
        }
        state->changed.wait(lock, [&] { return state->finished || callWaiting(); });
    }
}

void TThread::Synchronize(std::function<void()> call) {
    if (OnMainThread()) {
        call();
        return;
    }
    const std::shared_ptr<State> state = state_;
    auto request = std::make_shared<SynchronisedCall>(std::move(call));
    std::unique_lock lock(state->mutex);
    if (!state->owner)
        return;
    state->pending = request;
    PostToMainThread([state] { State::RunPending(state); });
    state->changed.notify_all(); // a WaitFor on the main thread runs it
    state->changed.wait(lock, [&] { return request->stage == CallStage::Done; });
    if (state->pending == request)
        state->pending.reset();
}

void TThread::Sleep(int milliseconds) {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return state_->terminated; });
}
