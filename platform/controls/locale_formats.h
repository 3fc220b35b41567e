#pragma once

#include <string>
#include <string_view>

// A locale's short date format and long time format, in the letters d, M, y (date) and h or H,
// m, s, AP or ap (time), with other characters as separators: "dd/MM/yyyy", "HH:mm:ss".
struct TLocaleFormats {
    std::string ShortDate;
    std::string LongTime;
};

// The formats of the named locale ("da_DK", "en_US").
TLocaleFormats LocaleFormats(std::string_view localeName);
// The formats of the system's locale.
TLocaleFormats SystemLocaleFormats();
