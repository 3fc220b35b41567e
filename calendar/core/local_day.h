#pragma once

#include <functional>
#include <vector>

// The offsets of the place where the user is now, H.MM with the zone west positive: its clock
// reads UT - zone + summer.
struct TClockOffsets {
    double Zone = 0, Summer = 0;
};

// The offsets in force at that place at a local date (YYYYMMDD) and clock time (HHMMSS, in the
// clock before a change).
using TLocalClock = std::function<TClockOffsets(int date, int time)>;

// A stretch of instants in one set of offsets during which the place's clock shows the day's
// date, from the clock minute From up to To (minutes after 00:00, 0 <= From < To <= 1440).
struct TClockStretch {
    TClockOffsets Offsets;
    int From = 0, To = 0;
};

// One date of that place: the instants at which its clock shows that date, stretch by stretch in
// their order. A day without a change is one stretch from 00:00 to 24:00; a change forward
// leaves out the clock minutes it skips, a change back repeats the minutes it takes back, each
// stretch in its own offsets; a date the clock skips has none.
struct TLocalDay {
    std::vector<TClockStretch> Stretches;
    // In force at the day's first instant; for a skipped date, at the instant of the skip.
    TClockOffsets Start;

    // The day's length in minutes.
    int Minutes() const;
};

// The day of the place that carries the date. Changes of the clock are found to the minute by
// asking the clock hour by hour (and between two hours that differ, by halving); a change taken
// back within the same hour goes unseen.
TLocalDay LocalDayOf(const TLocalClock& clock, int day, int month, int year);

// The date after the given one (Gregorian calendar).
void NextDate(int& day, int& month, int& year);
