#pragma once

#include "beep.h"

// Counts the beeps while it lives.
struct BeepCounter {
    BeepCounter() {
        InstallBeepHook([this] { ++beeps; });
    }
    ~BeepCounter() { InstallBeepHook(nullptr); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;
    int beeps = 0;
};
