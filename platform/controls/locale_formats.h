#pragma once

#include <string>
#include <string_view>

// A locale's short date format and its short and long time formats, in the letters d, M, y (date)
// and h or H, m, s, AP or ap (time), with other characters as separators: "dd/MM/yyyy", "HH:mm",
// "HH:mm:ss".
struct TLocaleFormats {
    std::string ShortDate;
    std::string LongTime;
    // Hours and minutes, never seconds.
    std::string ShortTime;
};

// The formats of the named locale ("da_DK", "en_US").
TLocaleFormats LocaleFormats(std::string_view localeName);
// The formats of the system's locale.
TLocaleFormats SystemLocaleFormats();

// A day of the Gregorian calendar, or a time of day, written in one of the formats above.
std::string FormatDateText(std::string_view format, int year, int month, int day);
std::string FormatTimeText(std::string_view format, int hour, int minute);
