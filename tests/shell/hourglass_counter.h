#pragma once

#include <functional>
#include <utility>

#include "cursor.h"
#include "screen.h"

// Counts how often the hourglass is shown while it lives: once per list fill. The step runs while
// the first one shows, as events handled in the middle of the work would run it.
struct HourglassCounter {
    explicit HourglassCounter(std::function<void()> whileFirstShown = {}) : whileFirstShown(std::move(whileFirstShown)) {
        InstallScreenCursorHook([] { return Screen->Cursor(); }, [this](TCursor cursor) {
            Screen->SetCursor(cursor);
            if (cursor == crHourGlass && ++shown == 1 && this->whileFirstShown)
                this->whileFirstShown();
        });
    }
    ~HourglassCounter() { Screen->InstallCursorHook(); }
    HourglassCounter(const HourglassCounter&) = delete;
    HourglassCounter& operator=(const HourglassCounter&) = delete;
    std::function<void()> whileFirstShown;
    int shown = 0;
};
