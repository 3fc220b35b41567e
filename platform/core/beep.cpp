/*
 * Keeps the installed beep in a function-local static; Beep without one does nothing.
 */
#include "beep.h"

namespace {

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

void Beep() {
    if (Hook())
        Hook()();
}

void InstallBeepHook(std::function<void()> beep) {
    Hook() = std::move(beep);
}
