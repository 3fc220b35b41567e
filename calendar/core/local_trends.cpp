/*
 * Builds trend lists for a place's local day. The kernel is asked once per clock stretch of the
 * date, in that stretch's offsets, and only the events whose clock minute falls inside the stretch
 * are kept. Month and year grids are built from those day lists, sorted into the kernel's order
 * and written as '#'-separated text. LocalTrend changes the kernel's current zone and leaves it at
 * the day's starting offsets, which is what later kernel calls then see.
 */
#include "local_trends.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "grid_records.h"
#include "kernel_records.h"
#include "kernel_text.h"
#include "year_trend_rule.h"

namespace {

std::string KernelTrend(TTrendKind kind, int day, int month, int year) {
    // The kernel writes its answer through out, and KernelText::Of returns it as text.
    return KernelText::Of([&](char** out) {
        if (kind == TTrendKind::Day)
            GetShortTrend(day, month, year, 0, 0, 0, out);
        else
            GetHourTrend(day, month, year, out, 1);
    });
}

// The minutes after 00:00 of a record's "hh:mm".
int WindowMinutes(const TTrendRecord& record) {
    // A part that does not read counts as 0: "ab:15" gives 15 minutes.
    return TwoDigitsAt(record.Time, 0) * 60 + TwoDigitsAt(record.Time, 3);
}

// The kernel's order of the aspect angles.
int AngleRank(int angle) {
    constexpr int order[] = {0, 60, 120, 90, 180};
    // Example: 90 ranks 3, after 120 at 2; an angle not in the list ranks 5, after all of them.
    return int(std::find(std::begin(order), std::end(order), angle) - std::begin(order));
}

std::string GridText(const std::vector<TGridRecord>& records) {
    // Four numbers per record, each followed by "#", with no leading "#" (LocalYearTrend adds
    // one).
    std::string text;
    for (const TGridRecord& r : records)
        text += std::to_string(r.Period) + "#" + std::to_string(r.Transit) + "#" + std::to_string(r.Angle) + "#" +
                std::to_string(r.Natal) + "#";
    return text;
}

// The day trends of every day of the month, each with its day as the period.
std::vector<TGridRecord> MonthDayTrends(const TLocalClock& clock, int month, int year) {
    std::vector<TGridRecord> records;
    // Each day's list is taken in that day's own local offsets, and the day becomes Period so the
    // grid can sort by it.
    for (int day = 1; day <= DaysInMonth(month, year); ++day)
        for (const TTrendRecord& r : ParseTrendRecords(LocalTrend(TTrendKind::Day, clock, day, month, year)))
            records.push_back({day, r.Transit, r.Angle, r.Natal});
    return records;
}

} // namespace

void SortAsTheGridTrends(std::vector<TGridRecord>& records) {
    // stable_sort keeps the kernel's listing order among records equal in period, natal point,
    // transit and angle rank.
    std::stable_sort(records.begin(), records.end(), [](const TGridRecord& a, const TGridRecord& b) {
        return std::tuple(a.Period, a.Natal, a.Transit, AngleRank(a.Angle)) <
               std::tuple(b.Period, b.Natal, b.Transit, AngleRank(b.Angle));
    });
}

std::string LocalTrend(TTrendKind kind, const TLocalClock& clock, int day, int month, int year) {
    const TLocalDay local = LocalDayOf(clock, day, month, year);
    // The kernel lists the date's 00:00 to 24:00 in the offsets set last: each stretch of the day
    // takes its own clock minutes out of the list in its offsets.
    std::string list = "#";
    for (const TClockStretch& stretch : local.Stretches) {
        SetCurrentTimeZone(stretch.Offsets.Zone, stretch.Offsets.Summer);
        for (const TTrendRecord& r : ParseTrendRecords(KernelTrend(kind, day, month, year))) {
            const int minutes = WindowMinutes(r);
            // From is inclusive and To exclusive, so a minute at a change falls in one stretch
            // only; after a change back, the repeated minutes come once from each stretch.
            if (minutes >= stretch.From && minutes < stretch.To)
                list += r.Time + r.Key() + "#";
        }
    }
    // Each stretch left the kernel in its own offsets; this restores those of the day's first
    // instant.
    SetCurrentTimeZone(local.Start.Zone, local.Start.Summer);
    return list;
}

std::string LocalMonthTrend(const TLocalClock& clock, int month, int year) {
    std::vector<TGridRecord> records = MonthDayTrends(clock, month, year);
    SortAsTheGridTrends(records);
    return GridText(records);
}

std::string LocalYearTrend(const TLocalClock& clock, int year) {
    std::vector<TGridRecord> records;
    for (int month = 1; month <= 12; ++month)
        for (TGridRecord r : MonthDayTrends(clock, month, year))
            if (YearTrendLists(r.Transit, r.Natal, r.Angle)) {
                r.Period = month;
                records.push_back(r);
            }
    SortAsTheGridTrends(records);
    return "#" + GridText(records);
}
