/*
 * Wraps a QTimer and restarts it through Update after every change of Enabled or Interval. Because
 * Update always stops the timer first, the next OnTimer comes one full interval after the latest
 * change.
 */
#include "timer.h"

#include <QTimer>

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    // The lambda captures this, and the QTimer it is connected to is owned by this object through
    // timer_.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (OnTimer)
            OnTimer(this);
    });
    Update();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Update();
}

void TTimer::Update() {
    // The stop comes first so that setting the same interval again also restarts the countdown; an
    // interval of 0 or less leaves the timer stopped.
    timer_->stop();
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
}
