#pragma once

#include <functional>
#include <string>

// The offsets of the place where the user is now, H.MM with the zone west positive: its clock
// reads UT - zone + summer.
struct TClockOffsets {
    double Zone = 0, Summer = 0;
};

// The offsets in force at that place at a local date (YYYYMMDD) and clock time (HHMMSS, in the
// clock before a change).
using TLocalClock = std::function<TClockOffsets(int date, int time)>;

// One day of that place, from its local midnight to the next: 23 or 25 hours long on a day on
// which the clock changes.
struct TLocalDay {
    // In force at the day's midnight.
    TClockOffsets Start;
    // The day's length; the minute after its midnight at which the clock changes (1440 when it
    // does not change before the next midnight) and by how many minutes it then moves, forward
    // positive.
    int Minutes = 1440;
    int ChangeAt = 1440;
    int Shift = 0;

    // "hh:mm" on the place's clock at minutes after the day's midnight.
    std::string ClockTime(int minutes) const;
};

// The day of the place that carries the date.
TLocalDay LocalDayOf(const TLocalClock& clock, int day, int month, int year);

// The date after the given one (Gregorian calendar).
void NextDate(int& day, int& month, int& year);
