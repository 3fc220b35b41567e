#include "local_day.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>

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

int FloorDivide(int value, int divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

// The place's clock around one date, asked by its reading: minutes after that date's 00:00,
// negative for the dates before and 1440 and more for those after.
class TClockAround {
public:
    TClockAround(const TLocalClock& clock, std::chrono::sys_days date) : clock_(clock), date_(date) {}

    TClockOffsets At(int reading) const {
        const int days = FloorDivide(reading, DayMinutes);
        const int minute = reading - days * DayMinutes;
        const std::chrono::year_month_day date{date_ + std::chrono::days(days)};
        const int dateNumber = int(date.year()) * 10000 + int(unsigned(date.month())) * 100 + int(unsigned(date.day()));
        return clock_(dateNumber, minute / 60 * 10000 + minute % 60 * 100);
    }

    // The first reading after `after`, up to `last`, at which the clock runs other than east
    // minutes ahead of UT.
    std::optional<int> FirstChange(int after, int last, int east) const {
        const auto changed = [&](int reading) { return EastMinutes(At(reading)) != east; };
        for (int before = after; before < last;) {
            const int probe = std::min(last, (FloorDivide(before, 60) + 1) * 60);
            if (changed(probe)) {
                int unchanged = before, first = probe;
                while (first - unchanged > 1) {
                    const int middle = unchanged + (first - unchanged) / 2;
                    (changed(middle) ? first : unchanged) = middle;
                }
                return first;
            }
            before = probe;
        }
        return std::nullopt;
    }

private:
    const TLocalClock& clock_;
    std::chrono::sys_days date_;
};

} // namespace

int TLocalDay::Minutes() const {
    int minutes = 0;
    for (const TClockStretch& s : Stretches)
        minutes += s.To - s.From;
    return minutes;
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
    using namespace std::chrono;
    const TClockAround around(
        clock, sys_days(std::chrono::year(year) / std::chrono::month(unsigned(month)) / std::chrono::day(unsigned(day))));
    // The clock is followed from the day before's 00:00 to the day after's 24:00, change by
    // change in their order: a change of up to a day either way brings no instant of the date
    // from outside that span.
    constexpr int First = -DayMinutes, Last = 2 * DayMinutes;
    TLocalDay result;
    TClockOffsets offsets = around.At(First);
    // The clock's reading where the current offsets begin, and the reading after which the next
    // change is looked for: after a change back, the minutes it repeats read in the new offsets
    // although the clock, asked by the reading, answers with those before the change.
    int reading = First, searched = First;
    for (;;) {
        const int east = EastMinutes(offsets);
        const std::optional<int> change = around.FirstChange(searched, Last, east);
        const int from = std::max(reading, 0), to = std::min(change.value_or(Last), DayMinutes);
        if (from < to)
            result.Stretches.push_back({offsets, from, to});
        if (!change)
            break;
        const TClockOffsets next = around.At(*change);
        reading = *change + EastMinutes(next) - east;
        searched = std::max(reading, *change);
        offsets = next;
    }
    result.Start = result.Stretches.empty() ? around.At(0) : result.Stretches.front().Offsets;
    return result;
}
