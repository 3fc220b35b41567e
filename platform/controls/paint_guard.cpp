/*
 * Runs work and catches every exception. The report is delayed to the event loop by a zero-delay
 * timer, and reported_ holds back further reports until a run succeeds.
 */
#include "paint_guard.h"

#include <exception>

#include <QCoreApplication>
#include <QTimer>

#include "application.h"

bool PaintGuard::Run(const std::function<void()>& work) noexcept {
    try {
        work();
        reported_ = false;
        return true;
    } catch (...) {
        if (!reported_) {
            reported_ = true;
            // The exception is captured and rethrown inside the timer, so the handler runs within
            // a catch block.
            QTimer::singleShot(0, QCoreApplication::instance(), [failure = std::current_exception()] {
                try {
                    std::rethrow_exception(failure);
                } catch (...) {
                    Application->HandleException(nullptr);
                }
            });
        }
        return false;
    }
}
