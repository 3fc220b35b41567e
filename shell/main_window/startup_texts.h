#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "place_text.h"

// The texts in which the settings keep the user's own birth data and the Here-and-Now place.
// Numbers are written and read through their decimal digits, never split in binary floating
// point, so that 1941.081 reads as day 10 and 14.3 as minute 30.

// x rounded to four decimals, with "." as the point, no thousands separator and no trailing
// zeros (no point at all when whole): 1941.0806, 4.16, 14.3, 9, -12.5.
std::string StartupNumberText(double x);
// "a,b" of two such numbers.
std::string StartupPairText(double first, double second);

// A number read from its digits: its value and the value in ten-thousandths (rounded half away
// from zero when the text has more than four decimals).
struct TStartupNumber {
    double Value = 0;
    long long TenThousandths = 0;
};

// An optional sign, digits and an optional point with digits after it, blanks around allowed.
// Anything else raises EConvertError naming key and text.
TStartupNumber ReadStartupNumber(std::string_view key, std::string_view text);
// The numbers before and after the first "," of text ("12,55.3"); a missing part raises as above.
std::pair<TStartupNumber, TStartupNumber> ReadStartupPair(std::string_view key, std::string_view text);

struct TStartupTexts;

// The user's own birth data of the settings' texts LL, DOB and ZT.
struct TStartupBirth {
    TStartupNumber Longitude, Latitude, BirthDate, BirthTime, Zone, Summer;
};
// Raises EConvertError as ReadStartupPair does for a text that is no number.
TStartupBirth ReadStartupBirth(const TStartupTexts& texts);
// True when a chart takes every value: a real date of the years the person dialog takes, and a
// time, coordinates, zone and summer time within the chart's limits.
bool ChartTakes(const TStartupBirth& birth);
// True when the texts name a person: a first name that is neither empty nor "0" (how an empty one
// was written).
bool NamesStartupPerson(const TStartupTexts& texts);
// True when the texts name a person whose stored birth reads and a chart takes.
bool StartupPersonCharted(const TStartupTexts& texts);

