#pragma once

#include <chrono>
#include <string>

#include "local_day.h"
#include "local_trends.h"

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
