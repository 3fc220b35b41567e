/*
 * Converts between day-count doubles and Gregorian dates and times. Dates are counted in days from
 * 1970 by 400-year era arithmetic and then shifted by UnixEpochDay. Every decode goes through
 * SplitValue, which rounds to the millisecond first, so the date and time parts of one value
 * agree.
 */
#include "date_time.h"

#include <cmath>
#include <cstdint>

#include "exceptions.h"

namespace {

constexpr std::int64_t MSecsPerDay = 86'400'000;
// Days from 1 January 1970 back to 30 December 1899.
constexpr std::int64_t UnixEpochDay = 25'569;

// Days since 1 January 1970 of a Gregorian date, by whole eras of 400 years.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts each year from March, so February's leap day is the last day of the counted year;
    // January and February belong to the year before.
    y -= m <= 2;
    // Floor division for negative years, so yoe stays within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year: 1 March is 0, and (153 * month index + 2) / 5 gives the days
    // before that month.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
    // 135080 - 719468 = 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}

TDateParts CivilFromDays(std::int64_t z) {
    z += 719468;
    // Floors negative day counts the same way, so doe stays within one era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // (m <= 2) moves January and February forward into the calendar year that the March-based
    // count places them before.
    return {int(std::int64_t(yoe) + era * 400 + (m <= 2)), int(m), int(d)};
}

bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The day number and the milliseconds into that day.
struct Split {
    std::int64_t day;
    std::int64_t msec;
};

Split SplitValue(TDateTime value) {
    // trunc goes toward zero, so for -1.25 the day is -1, the day that the value names.
    std::int64_t day = std::int64_t(std::trunc(value));
    // The fraction is read forward from midnight on both sides: -1.25 gives 0.25 of a day,
    // 21,600,000 ms.
    std::int64_t msec = std::llround(std::fabs(value - double(day)) * double(MSecsPerDay));
    if (msec >= MSecsPerDay) {
        // The fraction runs forward on both sides of day 0, so a whole day rounds to the next one.
        msec -= MSecsPerDay;
        ++day;
    }
    return {day, msec};
}

} // namespace

bool IsValidDate(int year, int month, int day) {
    static constexpr int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The && stops before Lengths is indexed with a month outside 1..12. 29 February passes in
    // 2000, which is divisible by 400, but not in 1900.
    return month >= 1 && month <= 12 && day >= 1 && day <= Lengths[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day))
        throw EConvertError("Invalid argument to date encode");
    // 1 January 1970 gives day 0, plus 25569.
    return double(DaysFromCivil(year, unsigned(month), unsigned(day)) + UnixEpochDay);
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError("Invalid argument to time encode");
    // 06:00:00.000 is 21,600,000 ms, divided by 86,400,000 gives 0.25. The largest valid time,
    // 86,399,999 ms, still fits in an int.
    return double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(MSecsPerDay);
}

TDateTime CombineDateTime(TDateTime date, TDateTime time) {
    const double day = std::trunc(date);
    // The time's sign is ignored and added away from day 0: date -1 with time 0.25 gives -1.25.
    return day >= 0 ? day + std::fabs(time) : day - std::fabs(time);
}

TDateParts DecodeDate(TDateTime value) {
    return CivilFromDays(SplitValue(value).day - UnixEpochDay);
}

TTimeParts DecodeTime(TDateTime value) {
    // 21,600,000 ms breaks down to 0 ms, 21600 s giving 0 s, 360 min giving 0 min, and 6 hours.
    std::int64_t msec = SplitValue(value).msec;
    TTimeParts parts;
    parts.MSec = int(msec % 1000);
    msec /= 1000;
    parts.Second = int(msec % 60);
    msec /= 60;
    parts.Minute = int(msec % 60);
    parts.Hour = int(msec / 60);
    return parts;
}

TDateTime DateOf(TDateTime value) {
    // Uses the rounded day, so a time that rounds up to midnight moves DateOf to the next day as
    // DecodeDate does.
    return double(SplitValue(value).day);
}

TDateTime TimeOf(TDateTime value) {
    return double(SplitValue(value).msec) / double(MSecsPerDay);
}
