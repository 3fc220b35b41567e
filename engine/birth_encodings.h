#pragma once

#include <optional>
#include <string>
#include <string_view>

// Birth and place data as the person and atlas tables store them. Integer arithmetic only: a
// horoscope value is the stored integer divided by 10000 (date YYYY.MMDD, time H.MMSS) or by 100
// (coordinates D.MM, offsets H.MM), done by the caller.

struct TBirthDateParts {
    int Year = 0, Month = 0, Day = 0;
};
struct TBirthTimeParts {
    int Hour = 0, Minute = 0, Second = 0;
};
// An offset of hours and minutes; West only for zones.
struct TOffsetParts {
    int Hours = 0, Minutes = 0;
    bool West = false;
};
// A stored coordinate, degrees*100 + minutes, split; Negative is South or East.
struct TCoordinateParts {
    int Degrees = 0, Minutes = 0;
    bool Negative = false;
};

// The birth years that the person dialog takes.
constexpr int FirstBirthYear = 1500, LastBirthYear = 2099;
// True for a day of the calendar within the birth years.
bool IsBirthDate(const TBirthDateParts& date);

// "YYYYMMDD" with leading zeros, as stored in BirthDate.
std::string BirthDateText(const TBirthDateParts& date);
// "HHMMSS" with leading zeros, as stored in BirthTime.
std::string BirthTimeText(const TBirthTimeParts& time);
// The parts of a stored date or time; nullopt when its characters are not all digits (an empty
// text gives zeros). Only the first 8 or 6 characters count.
std::optional<TBirthDateParts> ReadBirthDate(std::string_view text);
std::optional<TBirthTimeParts> ReadBirthTime(std::string_view text);
// YYYYMMDD and HHMMSS as integers: the horoscope's date and time times 10000.
int DateNumber(const TBirthDateParts& date);
int TimeNumber(const TBirthTimeParts& time);

// The largest stored coordinates, degrees*100 + minutes: the atlas boxes take up to 90 degrees of
// latitude and 180 of longitude, each with minutes up to 59.
constexpr int LargestLatitude = 90 * 100 + 59, LargestLongitude = 180 * 100 + 59;
// True for a value of whole degrees or hours * 100 + minutes, of either sign, at most largest in
// size and with minutes below 60. Compared without negation: every int may be asked about.
bool IsSexagesimal(int value, int largest);

// degrees*100 + minutes, negated when Negative; beyond int it is held at the int range.
int CoordinateValue(const TCoordinateParts& parts);
// Any int, also the smallest, splits into its degrees, minutes and sign.
TCoordinateParts SplitCoordinate(int value);

// "HHMM" and "W" or "E", as stored in TimeZone.
std::string ZoneText(const TOffsetParts& zone);
// "+HHMM", as stored in SummerTime.
std::string SummerText(const TOffsetParts& summer);
// The parts of a stored zone (hours characters 1-2, minutes 3-4, "W" in character 5 is West)
// or summer text (hours characters 2-3, minutes 4-5); unreadable digits count as 0.
TOffsetParts ReadZoneText(std::string_view text);
TOffsetParts ReadSummerText(std::string_view text);
// The horoscope's zone times 100: HHMM, negated unless West (east negative).
int ZoneHundredths(const TOffsetParts& zone);
// The horoscope's summer time times 100.
int SummerHundredths(const TOffsetParts& summer);
