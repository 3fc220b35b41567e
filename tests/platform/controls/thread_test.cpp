/*
 * Drives TThread through Worker, whose Execute runs a lambda each test gives, to check
 * Synchronize, WaitFor, Terminate with Sleep, OnTerminate, exceptions in calls, and freeing a
 * window or thread while a call is pending. A worker does nothing until Resume. The main thread
 * waits either with QTest::qWaitFor, which keeps processing events so a synchronised call can run,
 * or with WaitFor. A Watchdog around each wait ends the program after 20 seconds, so a deadlock
 * fails the run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <QTest>

#include "application.h"
#include "forms.h"
#include "scripted_boxes.h"
#include "thread.h"

namespace {

using namespace std::chrono_literals;

// A worker whose work the test gives. The work is copied onto the worker's stack, so the object may
// be freed while it runs.
class Worker : public TThread {
public:
    // The guard goes to TThread; the pending-call test passes a form whose destruction must keep a
    // queued call from running.
    explicit Worker(std::function<void(Worker&)> work, const TControl* guard = nullptr)
        : TThread(guard), work_(std::move(work)) {}
    using TThread::Sleep;
    using TThread::Synchronize;

protected:
    void Execute() override {
        const auto work = work_;
        work(*this);
    }

private:
    std::function<void(Worker&)> work_;
};

// Ends the test program when the code in its scope does not return in time: a deadlock fails the
// run instead of hanging it.
class Watchdog {
public:
    // thread_ is declared after mutex_, done_changed_ and done_, so they are built before the
    // watchdog thread starts using them.
    explicit Watchdog(const char* what)
        : thread_([this, what] {
              std::unique_lock lock(mutex_);
              // With a predicate, wait_for rechecks done_ on every wakeup and returns false only
              // when 20 seconds pass with done_ still false.
              if (!done_changed_.wait_for(lock, 20s, [&] { return done_; })) {
                  std::fprintf(stderr, "Timed out: %s\n", what);
                  // std::_Exit ends the process at once, without destructors or atexit handlers,
                  // so a main thread stuck on a lock cannot hold it up.
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            // Setting done_ under the lock means the watchdog cannot miss it between testing the
            // predicate and starting to wait.
            done_ = true;
        }
        done_changed_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    std::thread thread_;
};

void WaitUntil(const std::atomic<bool>& flag) {
    // A busy wait; yield lets the worker's thread run.
    while (!flag)
        std::this_thread::yield();
}

TEST(Thread, SynchronizeRunsTheCallOnTheMainThreadWhileTheWorkerWaits) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id callThread;
    std::atomic<bool> returned{false};
    bool ranBeforeReturn = false;
    Worker worker([&](Worker& self) {
        self.Synchronize([&] {
            callThread = std::this_thread::get_id();
            // returned is still false here only if the worker stays blocked in Synchronize until
            // the call ends.
            ranBeforeReturn = !returned;
        });
        returned = true;
    });
    EXPECT_FALSE(worker.Finished()); // created suspended
    worker.Resume();
    Watchdog watchdog("the synchronised call");
    // qWaitFor processes events while it waits, which is what lets the queued call run on the main
    // thread; it gives up after 10000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return worker.Finished(); }, 10000));
    EXPECT_EQ(callThread, mainThread);
    EXPECT_TRUE(ranBeforeReturn);
    bool atOnce = false;
    // Called from the main thread, Synchronize runs the call directly, so atOnce is set before it
    // returns.
    worker.Synchronize([&] { atOnce = true; }); // on the main thread
    EXPECT_TRUE(atOnce);
}

TEST(Thread, WaitForRunsTheCallTheWorkerWaitsInAndReturns) {
    std::atomic<bool> entered{false};
    bool ran = false;
    Worker worker([&](Worker& self) {
        entered = true;
        self.Synchronize([&] { ran = true; });
    });
    worker.Resume();
    WaitUntil(entered);
    std::this_thread::sleep_for(20ms); // let the worker sit in Synchronize
    Watchdog watchdog("WaitFor while the worker waits in Synchronize");
    // Nothing else processes events here, so WaitFor itself must run the call the worker waits in,
    // or the worker would never return.
    worker.WaitFor();
    EXPECT_TRUE(worker.Finished());
    EXPECT_TRUE(ran);
}

TEST(Thread, TerminateCutsTheSleepShortAndTheWorkerEndsAfterOneStep) {
    std::atomic<bool> sleeping{false};
    std::atomic<int> steps{0};
    Worker worker([&](Worker& self) {
        do {
            sleeping = true;
            self.Sleep(100);
            ++steps;
        } while (!self.Terminated());
    });
    worker.Resume();
    WaitUntil(sleeping);
    const int stepsBefore = steps;
    worker.Terminate();
    Watchdog watchdog("the worker's end");
    worker.WaitFor();
    EXPECT_LE(steps - stepsBefore, 1); // at most the step whose sleep was cut short

    std::atomic<bool> sleptAll{false};
    Worker sleeper([&](Worker& self) {
        // 3'600'000 ms is an hour; Terminate may come before the sleep begins, so a terminate
        // already set must end the sleep too.
        self.Sleep(3'600'000);
        sleptAll = !self.Terminated();
    });
    sleeper.Resume();
    sleeper.Terminate();
    sleeper.WaitFor(); // an hour's sleep ends at once
    EXPECT_FALSE(sleptAll);
}

TEST(Thread, APendingCallNeverTouchesItsDestroyedWindowOrThread) {
    Watchdog watchdog("destruction with a call pending");
    // First the guard window is freed while the call is queued, then the thread object itself.
    for (const bool freeWindow : {true, false}) {
        auto window = std::make_unique<TForm>(nullptr);
        std::atomic<bool> entered{false};
        std::atomic<bool> returned{false};
        bool touched = false;
        auto worker = std::make_unique<Worker>(
            [&](Worker& self) {
                entered = true;
                self.Synchronize([&] { touched = true; });
                returned = true;
            },
            window.get());
        worker->Resume();
        WaitUntil(entered);
        std::this_thread::sleep_for(10ms);
        if (freeWindow) {
            // After the window goes, WaitFor returns and returned shows the worker got back from
            // Synchronize without the call running.
            window.reset();
            worker->WaitFor();
            EXPECT_TRUE(returned);
        } else {
            worker.reset();
        }
        // Events are processed here, so a call still queued would run now if it were going to.
        Application->ProcessMessages();
        EXPECT_FALSE(touched) << (freeWindow ? "window freed" : "thread freed");
    }
}

TEST(Thread, ACallThatFreesItsOwnThreadDoesNotHang) {
    Watchdog watchdog("freeing the thread inside its call");
    Worker* worker = nullptr;
    bool freed = false;
    worker = new Worker([&](Worker& self) {
        self.Synchronize([&] {
            // The worker is deleted on the main thread inside its own call, while its thread waits
            // in Synchronize for that call to end.
            delete worker;
            freed = true;
        });
    });
    worker->Resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return freed; }, 10000));
}

TEST(Thread, OnTerminateRunsOnTheMainThreadAndMayFreeTheThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id where;
    auto* worker = new Worker([](Worker&) {});
    worker->OnTerminate = [&](TObject* sender) {
        where = std::this_thread::get_id();
        // The sender is the worker, deleted from inside its own end notice.
        delete static_cast<Worker*>(sender);
    };
    worker->Resume();
    Watchdog watchdog("the end notice");
    // A default thread::id is no thread, so the wait ends once the handler has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return where != std::thread::id(); }, 10000));
    EXPECT_EQ(where, mainThread);
}

TEST(Thread, AnExceptionOfASynchronisedCallShowsOneMessageAndTheWorkerGoesOn) {
    // ScriptedBoxes records each message box shown.
    ScriptedBoxes boxes;
    std::atomic<bool> wentOn{false};
    Worker worker([&](Worker& self) {
        self.Synchronize([] { throw std::runtime_error("The grid is gone"); });
        wentOn = true;
        self.Synchronize([] {});
        throw std::runtime_error("The worker failed");
    });
    worker.Resume();
    Watchdog watchdog("the failing calls");
    // Two boxes are awaited: one from the failing synchronised call and one from Execute's own
    // exception.
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.shown.size() >= 2; }, 10000));
    // One more round of events, so a third box, if any were coming, would be counted.
    Application->ProcessMessages();
    EXPECT_TRUE(wentOn);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "The grid is gone");
    EXPECT_EQ(boxes.shown[1].text, "The worker failed");
}

} // namespace
