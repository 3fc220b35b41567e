#pragma once

#include <functional>

// Runs the program's handlers inside a Qt paint or size call, which no exception may leave: Qt's
// painting would be left half done. A failure goes to the application's exception handler from
// the event loop afterwards, and only once until the handlers run through again, so that a fault
// that every repaint meets shows one message rather than one per repaint.
class PaintGuard {
public:
    // Answers whether work ran through.
    bool Run(const std::function<void()>& work) noexcept;

private:
    bool reported_ = false;
};
