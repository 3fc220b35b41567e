#pragma once

#include <functional>

// Cursor shapes; custom cursors of the application take positive numbers.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crHelp = -20;

// The screen-wide cursor. Engine code reads and sets it without knowing the windowing system:
// the application installs the functions that really switch it; until then it is a plain value.
TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);
// Installs the application's cursor switch; empty functions go back to the plain value.
void InstallScreenCursorHook(std::function<TCursor()> get, std::function<void(TCursor)> set);

// Shows the hourglass for the life of the scope and puts the previous cursor back,
// also when an exception passes through.
class THourglass {
public:
    THourglass() : previous_(ScreenCursor()) { SetScreenCursor(crHourGlass); }
    ~THourglass() { SetScreenCursor(previous_); }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
    TCursor Previous() const { return previous_; }

private:
    TCursor previous_;
};
