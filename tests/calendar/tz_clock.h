#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "local_day.h"

// A zone of the tz database (/usr/share/zoneinfo) set as the process's zone while it lives.
class TzZone {
public:
    explicit TzZone(const char* name) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", name, 1);
        tzset();
    }
    ~TzZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TzZone(const TzZone&) = delete;
    TzZone& operator=(const TzZone&) = delete;

private:
    std::optional<std::string> old_;
};

// Seconds since 1970 of a date (YYYYMMDD) and clock time (HHMMSS) read as UT.
inline long long SecondsOf(int date, int time) {
    std::tm t{};
    t.tm_year = date / 10000 - 1900;
    t.tm_mon = date / 100 % 100 - 1;
    t.tm_mday = date % 100;
    t.tm_hour = time / 10000;
    t.tm_min = time / 100 % 100;
    t.tm_sec = time % 100;
    return timegm(&t);
}

// The zone set's clock at a UT instant (seconds since 1970): its date (YYYYMMDD), the seconds
// after that date's 00:00 and the seconds it runs ahead of UT.
struct TzReading {
    int date;
    long long secondOfDay, east;
};
inline TzReading TzReadingAt(long long ut) {
    const std::time_t t = std::time_t(ut);
    std::tm local{};
    localtime_r(&t, &local);
    return {(local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday,
            local.tm_hour * 3600LL + local.tm_min * 60 + local.tm_sec, local.tm_gmtoff};
}

// The zone set, as an atlas states it: the offsets after the last change of the zone whose moment
// on the clock before it is no later than the date and time.
inline TClockOffsets TzClock(int date, int time) {
    const long long reading = SecondsOf(date, time);
    const auto east = [](long long ut) { return TzReadingAt(ut).east; };
    long long inForce = east(reading - 2 * 86400);
    for (long long ut = reading - 2 * 86400; ut < reading + 2 * 86400; ut += 3600) {
        if (east(ut + 3600) == east(ut))
            continue;
        long long before = ut, after = ut + 3600;
        while (after - before > 1) {
            const long long middle = (before + after) / 2;
            (east(middle) == east(ut) ? before : after) = middle;
        }
        if (after + east(before) <= reading)
            inForce = east(after);
    }
    const long long minutes = inForce / 60, whole = minutes < 0 ? -minutes : minutes;
    const double hoursMinutes = double(whole / 60) + double(whole % 60) / 100;
    return {minutes < 0 ? hoursMinutes : -hoursMinutes, 0};
}
