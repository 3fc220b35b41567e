/*
 * Declares the timer component. A new TTimer is enabled with a 1000 ms interval, so it starts
 * counting in its constructor unless the caller disables it.
 */
#pragma once

#include <memory>

#include "controls.h"

class QTimer;

// Raises OnTimer every Interval milliseconds while Enabled.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    // 0 stops the timer.
    void SetInterval(int milliseconds);

    TNotifyEvent OnTimer;

private:
    void Update();

    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    // Any interval of 0 or less keeps the timer stopped, not only 0.
    int interval_ = 1000;
};
