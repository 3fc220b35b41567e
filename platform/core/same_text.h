#pragma once

#include <algorithm>
#include <string_view>

// Equal texts regardless of ASCII letter case (names and keys are ASCII).
inline bool SameText(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
