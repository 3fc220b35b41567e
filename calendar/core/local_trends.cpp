#include "local_trends.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "grid_records.h"
#include "kernel_records.h"
#include "kernel_text.h"

namespace {

constexpr int DayMinutes = 24 * 60;

std::string KernelTrend(TTrendKind kind, int day, int month, int year) {
    return KernelText::Of([&](char** out) {
        if (kind == TTrendKind::Day)
            GetShortTrend(day, month, year, 0, 0, 0, out);
        else
            GetHourTrend(day, month, year, out, 1);
    });
}

// Minutes after the kernel's window start of a record's "hh:mm".
int WindowMinutes(const TTrendRecord& record) {
    return TwoDigitsAt(record.Time, 0) * 60 + TwoDigitsAt(record.Time, 3);
}

// The kernel's order of the aspect angles.
int AngleRank(int angle) {
    constexpr int order[] = {0, 60, 120, 90, 180};
    return int(std::find(std::begin(order), std::end(order), angle) - std::begin(order));
}

// The month and year trends' order within a period: natal point, transit, angle.
void SortAsTheGridTrends(std::vector<TGridRecord>& records) {
    std::stable_sort(records.begin(), records.end(), [](const TGridRecord& a, const TGridRecord& b) {
        return std::tuple(a.Period, a.Natal, a.Transit, AngleRank(a.Angle)) <
               std::tuple(b.Period, b.Natal, b.Transit, AngleRank(b.Angle));
    });
}

std::string GridText(const std::vector<TGridRecord>& records) {
    std::string text;
    for (const TGridRecord& r : records)
        text += std::to_string(r.Period) + "#" + std::to_string(r.Transit) + "#" + std::to_string(r.Angle) + "#" +
                std::to_string(r.Natal) + "#";
    return text;
}

// The day trends of every day of the month, each with its day as the period.
std::vector<TGridRecord> MonthDayTrends(const TLocalClock& clock, int month, int year) {
    std::vector<TGridRecord> records;
    for (int day = 1; day <= DaysInMonth(month, year); ++day)
        for (const TTrendRecord& r : ParseTrendRecords(LocalTrend(TTrendKind::Day, clock, day, month, year)))
            records.push_back({day, r.Transit, r.Angle, r.Natal});
    return records;
}

bool InYearTrend(const TGridRecord& r) {
    constexpr int Jupiter = 1005, Saturn = 1006, Ascendant = 1012, Midheaven = 1013;
    if (r.Transit < Jupiter)
        return false;
    if (r.Angle == 60 && r.Transit != Jupiter && r.Transit != Saturn)
        return false;
    return r.Angle == 0 || (r.Natal != Ascendant && r.Natal != Midheaven);
}

} // namespace

std::string LocalTrend(TTrendKind kind, const TLocalClock& clock, int day, int month, int year) {
    const TLocalDay local = LocalDayOf(clock, day, month, year);
    SetCurrentTimeZone(local.Start.Zone, local.Start.Summer);
    // The kernel's window is 24 hours from the midnight: a 25-hour day ends in the next window,
    // taken in the same offsets.
    std::vector<std::pair<int, TTrendRecord>> events;
    for (const TTrendRecord& r : ParseTrendRecords(KernelTrend(kind, day, month, year)))
        events.emplace_back(WindowMinutes(r), r);
    if (local.Minutes > DayMinutes) {
        int nextDay = day, nextMonth = month, nextYear = year;
        NextDate(nextDay, nextMonth, nextYear);
        for (const TTrendRecord& r : ParseTrendRecords(KernelTrend(kind, nextDay, nextMonth, nextYear)))
            events.emplace_back(DayMinutes + WindowMinutes(r), r);
    }
    std::string list = "#";
    for (const auto& [minutes, record] : events)
        if (minutes < local.Minutes)
            list += local.ClockTime(minutes) + record.Key() + "#";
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
            if (InYearTrend(r)) {
                r.Period = month;
                records.push_back(r);
            }
    SortAsTheGridTrends(records);
    return "#" + GridText(records);
}
