/*
 * Supplies the fixed texts and the local time stamp for exception records, and the calendar checks
 * that the date code uses.
 */
#include "diagnostics.h"

#include <ctime>

const char* CDiagnostics::AuthorText() { return "Tarnwick"; }

const char* CDiagnostics::ProjectText() { return "Corvane"; }

const char* CDiagnostics::FunctionText() { return "AstroFunction"; }

std::string CDiagnostics::timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[20];
    // 20 bytes hold the 14 characters of "HH H MM M SS S" plus the terminator; strftime's length
    // does not count the terminator.
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%H H %M M %S S", &local);
    return std::string(buffer, length);
}

int CDiagnostics::daysInMonth(int month, int year) {
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    if (month == 8) return 31;
    const bool odd = month % 2 != 0;
    // Above July the pattern flips, so 9 and 11 have 30 days and 10 and 12 have 31. Up to July odd
    // months have 31, for example 7 gives 31 and 4 gives 30.
    if (month > 7) return odd ? 30 : 31;
    return odd ? 31 : 30;
}

bool CDiagnostics::isValidDate(int day, int month, int year) {
    return year >= FirstYear && year <= LastYear && day > 0 && day <= daysInMonth(month, year);
}

bool CDiagnostics::isValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}
