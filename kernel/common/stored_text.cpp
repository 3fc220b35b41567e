/*
 * Reads numbers and fields from stored texts without copying. TakeField and TakeChars cut a piece
 * from the front of a view and advance it, and ReadInteger converts the piece.
 */
#include "stored_text.h"

#include <cctype>
#include <limits>

int ReadInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The sum is clamped at INT_MAX + 1, so it never overflows long long. A negative value can
    // reach INT_MIN, while a positive one caps at INT_MAX, so "99999999999" gives 2147483647.
    constexpr long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(value < limit ? value : limit - 1);
}

std::string_view TakeField(std::string_view& text, char separator) {
    const std::size_t end = text.find(separator);
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return field;
}

std::string_view TakeChars(std::string_view& text, std::size_t count) {
    const std::string_view field = text.substr(0, count);
    text.remove_prefix(field.size());
    return field;
}
