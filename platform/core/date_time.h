#pragma once

// A moment as a count of days since 30 December 1899: the whole part is the day, the fraction the
// time of day (0.25 is 06:00). Before that day the whole part counts back and the fraction still
// runs forward from midnight (-1.25 is 29 December 1899, 06:00).
using TDateTime = double;

struct TDateParts {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    bool operator==(const TDateParts&) const = default;
};

struct TTimeParts {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
    bool operator==(const TTimeParts&) const = default;
};

// Whether the month (1..12) of the Gregorian calendar's year has the day.
bool IsValidDate(int year, int month, int day);
// Midnight of a day of the Gregorian calendar (proleptic before 1582); EConvertError for a day the
// month does not have.
TDateTime EncodeDate(int year, int month, int day);
// The fraction of a day; EConvertError for a time outside 00:00:00.000 to 23:59:59.999.
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// A day and a time of day, for days before 30 December 1899 too.
TDateTime CombineDateTime(TDateTime date, TDateTime time);

// The time is rounded to the millisecond first, so 0.9999999999 is the next day at midnight.
TDateParts DecodeDate(TDateTime value);
TTimeParts DecodeTime(TDateTime value);
// The day without its time, and the time without its day.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
