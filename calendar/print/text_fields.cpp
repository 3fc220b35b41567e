/*
 * Splits tab-separated lines: `TabCount` counts the tabs, and `TextField` returns field n (from
 * 0), or "?" when there is no such field.
 */
#include "kiv_printer.h"

#include <algorithm>

int TabCount(std::string_view text) { return int(std::count(text.begin(), text.end(), '\t')); }

// For "a\tb", field 1 is "b" and field 2 is "?".
std::string TextField(std::string_view text, int n) {
    if (n < 0)
        return "?";
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = text.find('\t', start);
        if (start == text.npos)
            return "?";
        ++start;
    }
    const std::size_t end = text.find('\t', start);
    return std::string(text.substr(start, end == text.npos ? text.npos : end - start));
}
