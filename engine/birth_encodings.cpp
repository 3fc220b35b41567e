/*
 * Converts birth data between structured parts and the fixed-width digit texts and packed integers
 * that store it. Dates are eight digits YYYYMMDD and times HHMMSS. Zones are four digits plus E or
 * W, and summer offsets are a plus sign and four digits. Coordinates pack as degrees·100 + minutes
 * with a sign. The readers parse fixed positions and check only that the characters are digits;
 * range checks are left to IsBirthDate and IsSexagesimal.
 */
#include "birth_encodings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "date_time.h"

namespace {

// The number of the digits text[first, first + count); nullopt when one is no digit. Missing
// characters count as none.
std::optional<int> DigitsAt(std::string_view text, std::size_t first, std::size_t count) {
    int value = 0;
    // Stopping at the end of the text means a short text gives fewer digits: reading four digits
    // of '123' gives 123.
    for (std::size_t i = first; i < first + count && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// value with exactly width digits, leading zeros kept (a wider value keeps its low digits).
std::string FixedDigits(long long value, int width) {
    std::string text(std::size_t(width), '0');
    value = std::llabs(value);
    // Only the low width digits are written and the sign is dropped: 1234567 at width 4 gives
    // '4567'.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        text[std::size_t(i)] = char('0' + value % 10);
    return text;
}

} // namespace

std::string BirthDateText(const TBirthDateParts& date) {
    return FixedDigits(DateNumber(date), 8);
}

std::string BirthTimeText(const TBirthTimeParts& time) {
    return FixedDigits(TimeNumber(time), 6);
}

std::optional<TBirthDateParts> ReadBirthDate(std::string_view text) {
    const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 4, 2), day = DigitsAt(text, 6, 2);
    if (!year || !month || !day)
        return std::nullopt;
    return TBirthDateParts{*year, *month, *day};
}

std::optional<TBirthTimeParts> ReadBirthTime(std::string_view text) {
    const auto hour = DigitsAt(text, 0, 2), minute = DigitsAt(text, 2, 2), second = DigitsAt(text, 4, 2);
    if (!hour || !minute || !second)
        return std::nullopt;
    return TBirthTimeParts{*hour, *minute, *second};
}

bool IsBirthDate(const TBirthDateParts& date) {
    return date.Year >= FirstBirthYear && date.Year <= LastBirthYear && IsValidDate(date.Year, date.Month, date.Day);
}

int DateNumber(const TBirthDateParts& date) {
    return date.Year * 10000 + date.Month * 100 + date.Day;
}

int TimeNumber(const TBirthTimeParts& time) {
    return time.Hour * 10000 + time.Minute * 100 + time.Second;
}

bool IsSexagesimal(int value, int largest) {
    // In C++ the remainder keeps the dividend's sign, so negative values are checked against −59:
    // −1259 passes and −1260 does not.
    return value >= -largest && value <= largest && value % 100 >= -59 && value % 100 <= 59;
}

int CoordinateValue(const TCoordinateParts& parts) {
    constexpr long long Largest = std::numeric_limits<int>::max();
    const long long size =
        std::min(std::llabs(parts.Degrees) * 100 + std::llabs(parts.Minutes), Largest);
    return int(parts.Negative ? -size : size);
}

TCoordinateParts SplitCoordinate(int value) {
    // In long long: the smallest int has no int of the opposite sign.
    const long long size = std::llabs(value);
    return {int(size / 100), int(size % 100), value < 0};
}

std::string ZoneText(const TOffsetParts& zone) {
    return FixedDigits(zone.Hours * 100 + zone.Minutes, 4) + (zone.West ? "W" : "E");
}

std::string SummerText(const TOffsetParts& summer) {
    return "+" + FixedDigits(summer.Hours * 100 + summer.Minutes, 4);
}

TOffsetParts ReadZoneText(std::string_view text) {
    // A missing or non-digit field reads as 0, and any character at position 4 other than W means
    // east.
    return {DigitsAt(text, 0, 2).value_or(0), DigitsAt(text, 2, 2).value_or(0), text.size() > 4 && text[4] == 'W'};
}

TOffsetParts ReadSummerText(std::string_view text) {
    // Position 0 holds the plus sign, so the digits start at 1.
    return {DigitsAt(text, 1, 2).value_or(0), DigitsAt(text, 3, 2).value_or(0), false};
}

int ZoneHundredths(const TOffsetParts& zone) {
    const int value = zone.Hours * 100 + zone.Minutes;
    // West is positive and east negative: the text 0530E gives −530.
    return zone.West ? value : -value;
}

int SummerHundredths(const TOffsetParts& summer) {
    return summer.Hours * 100 + summer.Minutes;
}
