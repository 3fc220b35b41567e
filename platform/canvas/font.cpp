/*
 * Stores a font size in the unit it was set in and converts it only on reading the other unit, at
 * 96 pixels per inch; 8 points reads as Height -11.
 */
#include "font.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int ScreenPixelsPerInch = 96;
}

int TFont::Size() const {
    return inPoints_ ? size_ : int(std::lround(std::abs(size_) * 72.0 / ScreenPixelsPerInch));
}

void TFont::SetSize(int points) {
    size_ = points;
    inPoints_ = true;
}

int TFont::Height() const {
    return inPoints_ ? -int(std::lround(size_ * double(ScreenPixelsPerInch) / 72.0)) : size_;
}

void TFont::SetHeight(int pixels) {
    size_ = pixels;
    inPoints_ = false;
}
