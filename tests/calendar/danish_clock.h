#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "grid_records.h"
#include "kernel_records.h"
#include "kernel_text.h"
#include "local_day.h"
#include "local_trends.h"
#include "year_trend_rule.h"

// The last Sunday of a month, as YYYYMMDD.
inline int LastSunday(int y, unsigned m) {
    using namespace std::chrono;
    const year_month_day day{sys_days(year_month_weekday_last(year(y) / month(m) / Sunday[last]))};
    return y * 10000 + int(m) * 100 + int(unsigned(day.day()));
}

// Denmark's clock by the tz rules since 1996: one hour east of UT, and one hour of summer time from
// the last Sunday of March at 02:00 to the last Sunday of October at 03:00, each on the clock
// before the change.
inline TClockOffsets DanishClock(int date, int time) {
    const long long moment = date * 10000LL + time / 100;
    const int y = date / 10000;
    const bool summer = moment >= LastSunday(y, 3) * 10000LL + 200 && moment < LastSunday(y, 10) * 10000LL + 300;
    return {-1.00, summer ? 1.00 : 0};
}

// The current user's day trends of a day in Denmark, as the calendar lists them.
inline std::string DanishDayList(int day, int month, int year) {
    return LocalTrend(TTrendKind::Day, DanishClock, day, month, year);
}

// The current user's day trends of a Danish day straight from the kernel's 24 hours of the date:
// in the day's offsets, and on the change days the hours before 02:00 (spring) or 03:00 (autumn)
// in those before the change, the hours from 03:00 (spring) or 02:00 (autumn) in those after.
inline std::vector<TTrendRecord> DanishKernelDay(int day, int month, int year) {
    const int date = year * 10000 + month * 100 + day;
    const auto window = [&](double summer, int fromMinute, int toMinute) {
        SetCurrentTimeZone(-1.00, summer);
        std::vector<TTrendRecord> records;
        for (const TTrendRecord& r : ParseTrendRecords(
                 KernelText::Of([&](char** out) { GetShortTrend(day, month, year, 0, 0, 0, out); }))) {
            const int minute = TwoDigitsAt(r.Time, 0) * 60 + TwoDigitsAt(r.Time, 3);
            if (minute >= fromMinute && minute < toMinute)
                records.push_back(r);
        }
        return records;
    };
    std::vector<TTrendRecord> records;
    if (date == LastSunday(year, 3)) {
        records = window(0, 0, 120);
        for (const TTrendRecord& r : window(1.00, 180, 1440))
            records.push_back(r);
    } else if (date == LastSunday(year, 10)) {
        records = window(1.00, 0, 180);
        for (const TTrendRecord& r : window(0, 120, 1440))
            records.push_back(r);
    } else {
        records = window(DanishClock(date, 120000).Summer, 0, 1440);
    }
    return records;
}

// The Danish days' trends of a month from the kernel, each with its day as the period.
inline std::vector<TGridRecord> DanishKernelMonth(int month, int year) {
    std::vector<TGridRecord> records;
    for (int day = 1; day <= DaysInMonth(month, year); ++day)
        for (const TTrendRecord& r : DanishKernelDay(day, month, year))
            records.push_back({day, r.Transit, r.Angle, r.Natal});
    SortAsTheGridTrends(records);
    return records;
}

// Those of a year that the year trend lists, each with its month as the period.
inline std::vector<TGridRecord> DanishKernelYear(int year) {
    std::vector<TGridRecord> records;
    for (int month = 1; month <= 12; ++month)
        for (TGridRecord r : DanishKernelMonth(month, year))
            if (YearTrendLists(r.Transit, r.Natal, r.Angle)) {
                r.Period = month;
                records.push_back(r);
            }
    SortAsTheGridTrends(records);
    return records;
}

// The grid keys of records, in their order.
inline std::vector<std::string> GridKeys(const std::vector<TGridRecord>& records) {
    std::vector<std::string> keys;
    for (const TGridRecord& r : records)
        keys.push_back(r.Key());
    return keys;
}
