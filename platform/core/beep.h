#pragma once

#include <functional>

// The standard beep. Engine code sounds it without knowing the windowing system: the application
// installs the sound; until then it is silent.
void Beep();
// Installs the application's beep; an empty function silences it again.
void InstallBeepHook(std::function<void()> beep);
