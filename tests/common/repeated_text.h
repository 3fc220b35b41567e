#pragma once

#include <string>

// piece, times times over: long names made of a few characters.
inline std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}
