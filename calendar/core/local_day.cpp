#include "local_day.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int DayMinutes = 24 * 60;

// H.MM as whole minutes; rounded first, since 5.30 is 5.2999... in binary. An offset no clock
// has counts as none here: the kernel refuses it when it is set.
int MinutesOf(double hoursMinutes) {
    if (!std::isfinite(hoursMinutes) || std::fabs(hoursMinutes) > 24)
        return 0;
    const long long scaled = std::llround(hoursMinutes * 100);
    const int whole = int(std::llabs(scaled));
    const int minutes = whole / 100 * 60 + whole % 100;
    return scaled < 0 ? -minutes : minutes;
}

// How far the place's clock runs ahead of UT, in minutes.
int EastMinutes(const TClockOffsets& offsets) {
    return MinutesOf(offsets.Summer) - MinutesOf(offsets.Zone);
}

int DateNumber(int day, int month, int year) {
    return year * 10000 + month * 100 + day;
}

int ClockNumber(int minutes) {
    return minutes / 60 * 10000 + minutes % 60 * 100;
}

} // namespace

std::string TLocalDay::ClockTime(int minutes) const {
    const int clock = minutes >= ChangeAt ? minutes + Shift : minutes;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", clock / 60, clock % 60);
    return text;
}

void NextDate(int& day, int& month, int& year) {
    using namespace std::chrono;
    const year_month_day next{sys_days(std::chrono::year(year) / std::chrono::month(unsigned(month)) /
                                       std::chrono::day(unsigned(day))) +
                              days(1)};
    day = int(unsigned(next.day()));
    month = int(unsigned(next.month()));
    year = int(next.year());
}

TLocalDay LocalDayOf(const TLocalClock& clock, int day, int month, int year) {
    TLocalDay result;
    const int date = DateNumber(day, month, year);
    result.Start = clock(date, 0);
    const int east = EastMinutes(result.Start);
    int nextDay = day, nextMonth = month, nextYear = year;
    NextDate(nextDay, nextMonth, nextYear);
    const int nextEast = EastMinutes(clock(DateNumber(nextDay, nextMonth, nextYear), 0));
    result.Shift = nextEast - east;
    result.Minutes = DayMinutes - result.Shift;
    if (result.Shift == 0)
        return result;
    // The clock changes once inside the day, or else at the next midnight: the first minute of the
    // day's clock that a lookup finds in the new offset.
    const auto changed = [&](int minute) { return EastMinutes(clock(date, ClockNumber(minute))) != east; };
    if (!changed(DayMinutes - 1))
        return result;
    int before = 0, after = DayMinutes - 1;
    while (after - before > 1) {
        const int middle = (before + after) / 2;
        (changed(middle) ? after : before) = middle;
    }
    result.ChangeAt = after;
    return result;
}
