#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include "grid_records.h"
#include "kernel_binding.h"
#include "kernel_records.h"
#include "local_day.h"
#include "local_trends.h"
#include "swe_reference.h"
#include "danish_clock.h"
#include "tz_clock.h"
#include "temp_appointments_db.h"

namespace {

// The same rules stated in UT: the change comes at 01:00 UT both ways. Minutes east of UT.
int CopenhagenEastAt(double jdUt) {
    int y = 0, m = 0, d = 0;
    double hour = 0;
    swe_revjul(jdUt, SE_GREG_CAL, &y, &m, &d, &hour);
    const auto jd = [](int date) {
        return swe_julday(date / 10000, date / 100 % 100, date % 100, 1.0, SE_GREG_CAL);
    };
    return jdUt >= jd(LastSunday(y, 3)) && jdUt < jd(LastSunday(y, 10)) ? 120 : 60;
}

// A stretch as minutes east of UT and the clock minutes it shows.
using Stretch = std::tuple<int, int, int>;

int MinutesOfHoursMinutes(double hoursMinutes) {
    const long long scaled = std::llround(hoursMinutes * 100);
    return int(scaled / 100 * 60 + scaled % 100);
}

std::vector<Stretch> StretchesOf(const TLocalDay& day) {
    std::vector<Stretch> stretches;
    for (const TClockStretch& s : day.Stretches)
        stretches.emplace_back(MinutesOfHoursMinutes(s.Offsets.Summer) - MinutesOfHoursMinutes(s.Offsets.Zone),
                               s.From, s.To);
    return stretches;
}

// The instants of the zone set whose clock shows the date, minute by minute from the tz database.
std::vector<Stretch> TzStretches(int date) {
    std::vector<Stretch> stretches;
    const long long midnight = SecondsOf(date, 0);
    long long last = 0;
    for (long long ut = midnight - 40 * 3600; ut < midnight + 64 * 3600; ut += 60) {
        const TzReading r = TzReadingAt(ut);
        if (r.date != date)
            continue;
        const int east = int(r.east / 60), minute = int(r.secondOfDay / 60);
        if (!stretches.empty() && last == ut - 60 && std::get<0>(stretches.back()) == east)
            ++std::get<2>(stretches.back());
        else
            stretches.emplace_back(east, minute, minute + 1);
        last = ut;
    }
    return stretches;
}

// Was: a change at midnight cut the day before short and started the change day at an 00:00 its
// clock never shows; three changes of a day were found out of order.
TEST(LocalDay, EachDateHoldsTheInstantsAtWhichTheClockShowsIt) {
    struct Case {
        const char* zone;
        int date;
        int minutes;
    };
    const Case cases[] = {
        {"Europe/Copenhagen", 20270116, 1440},  {"Europe/Copenhagen", 20270328, 1380},
        {"Europe/Copenhagen", 20271031, 1500},  {"America/Havana", 20270313, 1440},
        {"America/Havana", 20270314, 1380},     {"America/Havana", 20271106, 1440},
        {"America/Havana", 20271107, 1500},     {"America/Santiago", 20270402, 1440},
        {"America/Santiago", 20270403, 1500},   {"America/Santiago", 20270404, 1440},
        {"America/Santiago", 20270904, 1440},   {"America/Santiago", 20270905, 1380},
        {"Pacific/Apia", 20111229, 1440},       {"Pacific/Apia", 20111230, 0},
        {"Pacific/Apia", 20111231, 1440},
    };
    for (const Case& c : cases) {
        const TzZone zone(c.zone);
        const TLocalDay day = LocalDayOf(TzClock, c.date % 100, c.date / 100 % 100, c.date / 10000);
        EXPECT_EQ(StretchesOf(day), TzStretches(c.date)) << c.zone << " " << c.date;
        EXPECT_EQ(day.Minutes(), c.minutes) << c.zone << " " << c.date;
    }
    const TzZone havana("America/Havana");
    EXPECT_EQ(StretchesOf(LocalDayOf(TzClock, 14, 3, 2027)), (std::vector<Stretch>{{-240, 60, 1440}}))
        << "the change day begins at 01:00";

    const auto stretchesOn = [](const TLocalClock& clock, int day, int month, int year) {
        return StretchesOf(LocalDayOf(clock, day, month, year));
    };
    // Three changes of one day: 03:00 an hour forward, 10:30 half an hour back, 20:00 half an
    // hour forward.
    const TLocalClock threeChanges = [](int date, int time) {
        if (date != 20270201)
            return TClockOffsets{-1.00, date > 20270201 ? 1.00 : 0};
        return TClockOffsets{-1.00, time >= 200000 ? 1.00 : time >= 103000 ? 0.30 : time >= 30000 ? 1.00 : 0};
    };
    EXPECT_EQ(stretchesOn(threeChanges, 1, 2, 2027),
              (std::vector<Stretch>{{60, 0, 180}, {120, 240, 630}, {90, 600, 1200}, {120, 1230, 1440}}));
    // Twelve hours back at 00:07: the day before's afternoon and evening come twice.
    const TLocalClock twelveBack = [](int date, int time) {
        return TClockOffsets{date * 10000LL + time / 100 >= 202702020007 ? 0 : -12.00, 0};
    };
    EXPECT_EQ(stretchesOn(twelveBack, 1, 2, 2027), (std::vector<Stretch>{{720, 0, 1440}, {0, 727, 1440}}));
    EXPECT_EQ(stretchesOn(twelveBack, 2, 2, 2027), (std::vector<Stretch>{{720, 0, 7}, {0, 0, 1440}}));
    // An atlas zone period that moves the clock half an hour forward from a date, and a summer
    // time of 0.30 from 02:00.
    const TLocalClock zonePeriod = [](int date, int) { return TClockOffsets{date >= 20270601 ? -5.30 : -5.00, 0}; };
    EXPECT_EQ(stretchesOn(zonePeriod, 31, 5, 2027), (std::vector<Stretch>{{300, 0, 1440}}));
    EXPECT_EQ(stretchesOn(zonePeriod, 1, 6, 2027), (std::vector<Stretch>{{330, 30, 1440}}));
    const TLocalClock halfHour = [](int date, int time) {
        return TClockOffsets{-10.30, date * 10000LL + time / 100 >= 202710030200 ? 0.30 : 0};
    };
    EXPECT_EQ(stretchesOn(halfHour, 3, 10, 2027), (std::vector<Stretch>{{630, 0, 120}, {660, 150, 1440}}));
}

TEST(LocalDay, NextDateCrossesMonthsYearsAndLeapDays) {
    struct Case {
        int day, month, year, nextDay, nextMonth, nextYear;
    };
    for (const Case& c : {Case{28, 2, 2027, 1, 3, 2027}, Case{28, 2, 2028, 29, 2, 2028}, Case{31, 12, 2027, 1, 1, 2028},
                          Case{30, 4, 2100, 1, 5, 2100}}) {
        int d = c.day, m = c.month, y = c.year;
        NextDate(d, m, y);
        EXPECT_EQ(std::tuple(d, m, y), std::tuple(c.nextDay, c.nextMonth, c.nextYear)) << c.day << "." << c.month;
    }
}

// Born in Kolkata on 1 March 1943 at 06:00 (war time, 6:30 east), living in Copenhagen.
const TKernelPerson Kolkata{"Ira", "Sen", "Kolkata", 1, 3, 1943, 6, 0, 0, -88.22, 22.34, -6.30, 0};
constexpr double BirthUt = 23.5; // 28 February 1943

// The natal points of the trends by kernel code, from the ephemeris: the Sun to Pluto, the mean
// node, the Placidus ascendant and midheaven.
std::vector<std::pair<int, double>> NatalPoints() {
    const double jd = swe_julday(1943, 2, 28, BirthUt, SE_GREG_CAL);
    std::vector<std::pair<int, double>> points;
    for (int body = SE_SUN; body <= SE_MEAN_NODE; ++body)
        points.emplace_back(1000 + body, Longitude(jd, body));
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses(jd, 22 + 34 / 60.0, 88 + 22 / 60.0, 'P', cusps, ascmc);
    points.emplace_back(1012, ascmc[0]);
    points.emplace_back(1013, ascmc[1]);
    return points;
}

// An exact aspect on Copenhagen's clock: the local day (index from the first of the run) times
// 1440 plus the minutes of its clock time.
struct Timed {
    std::string key;
    double clockMinutes;
};

std::string KeyOf(int transit, int angle, int natal) {
    char key[16];
    std::snprintf(key, sizeof key, "%d%03d%d", transit, angle, natal);
    return key;
}

// Minutes east of UT at a moment: of the clock of a place.
using EastAt = std::function<int(double jdUt)>;

// The zone set (TzZone) at a moment, from the tz database.
int TzEastAt(double jdUt) {
    return int(TzReadingAt(std::llround((jdUt - 2440587.5) * 86400)).east / 60);
}

// Every exact aspect of the transiting bodies to the natal points from the run's first local
// midnight for days days, found in steps of an hour and refined by halving.
std::vector<Timed> ReferenceAspects(const EastAt& eastAt, const std::vector<int>& bodies, int day, int month, int y,
                                    int days) {
    // dayZero is the first day's date at 0h: local clock minutes count from there.
    const double dayZero = swe_julday(y, month, day, 0, SE_GREG_CAL);
    const double start = dayZero - eastAt(dayZero) / 1440.0;
    std::vector<Timed> found;
    const auto points = NatalPoints();
    for (int body : bodies)
        for (const auto& [natal, natalLongitude] : points)
            for (int angle : {0, 60, 120, 90, 180})
                for (int side : {1, -1}) {
                    if (side < 0 && (angle == 0 || angle == 180))
                        continue;
                    const double target = natalLongitude + side * angle;
                    const auto gap = [&](double jd) { return Folded(Longitude(jd, body) - target); };
                    const double end = start + days + 0.1;
                    for (double t = start - 0.1; t < end; t += 1.0 / 24) {
                        double a = t, b = t + 1.0 / 24;
                        const double ga = gap(a), gb = gap(b);
                        if ((ga < 0) == (gb < 0) || std::fabs(ga - gb) > 90)
                            continue;
                        for (int i = 0; i < 40; ++i) {
                            const double m = (a + b) / 2;
                            ((gap(m) < 0) == (ga < 0) ? a : b) = m;
                        }
                        const double local = a + eastAt(a) / 1440.0;
                        found.push_back({KeyOf(1000 + body, angle, natal), (local - dayZero) * 1440});
                    }
                }
    return found;
}

class LocalTrendTest : public ::testing::Test {
protected:
    void SetUp() override { swe_set_ephe_path(const_cast<char*>(SELVARIN_SWE_EPHE_DIR)); }
    void TearDown() override { DeleteKernelUser(); }

    // The events of days days from the date, each day as the calendar lists it, but Mercury's: the
    // kernel times an event by the motion over the whole day, which for Mercury near a station is
    // up to an hour off.
    static std::vector<Timed> Listed(const TLocalClock& clock, TTrendKind kind, int day, int month, int y, int days) {
        std::vector<Timed> listed;
        for (int i = 0; i < days; ++i) {
            for (const TTrendRecord& r : ParseTrendRecords(LocalTrend(kind, clock, day, month, y)))
                if (r.Transit != 1002)
                    listed.push_back({r.Key(), i * 1440.0 + TwoDigitsAt(r.Time, 0) * 60 + TwoDigitsAt(r.Time, 3)});
            NextDate(day, month, y);
        }
        return listed;
    }

    // Every event of the run within tolerance minutes of its reference time on its day, and every
    // reference event away from the run's ends (clock minutes 0 and runEnd) listed.
    static void ExpectTheClocksTimes(const std::vector<Timed>& listed, const std::vector<Timed>& reference,
                                     double tolerance, double runEnd, const std::string& where) {
        const auto near = [&](const Timed& a, const Timed& b) {
            return a.key == b.key && std::fabs(a.clockMinutes - b.clockMinutes) <= tolerance;
        };
        for (const Timed& l : listed) {
            bool matched = false;
            for (const Timed& r : reference)
                matched = matched || near(l, r);
            EXPECT_TRUE(matched) << where << ": listed " << l.key << " on day " << int(l.clockMinutes) / 1440 << " at "
                                 << int(l.clockMinutes) % 1440 << " min has no exact aspect near it";
        }
        for (const Timed& r : reference) {
            if (r.clockMinutes < tolerance || r.clockMinutes > runEnd - tolerance)
                continue;
            bool matched = false;
            for (const Timed& l : listed)
                matched = matched || near(l, r);
            EXPECT_TRUE(matched) << where << ": " << r.key << " exact on day " << int(r.clockMinutes) / 1440 << " at "
                                 << r.clockMinutes - 1440 * int(r.clockMinutes / 1440) << " min is not listed";
        }
    }

    struct RunCase {
        const char* what;
        int day, month, year, days;
    };

    // The run's day and Moon trends on the clock against the exact aspects on it.
    static void ExpectTheRunsTimes(const TLocalClock& clock, const EastAt& eastAt, const RunCase& run,
                                   const std::string& where) {
        const double endClock = run.days * 1440.0;
        ExpectTheClocksTimes(Listed(clock, TTrendKind::Day, run.day, run.month, run.year, run.days),
                             ReferenceAspects(eastAt, {0, 3, 4, 5, 6, 7, 8, 9}, run.day, run.month, run.year, run.days),
                             3, endClock, where + ", day trends");
        ExpectTheClocksTimes(Listed(clock, TTrendKind::Hour, run.day, run.month, run.year, run.days),
                             ReferenceAspects(eastAt, {1}, run.day, run.month, run.year, run.days), 10, endClock,
                             where + ", Moon trends");
    }

    TempAppointmentsDb db;
};

// Was: every day in the offsets of the moment of registration, so that summer dates seen in
// winter were an hour off and an event just after midnight went to the day before.
TEST_F(LocalTrendTest, EveryDayListsItsAspectsAtTheClockTimesOfThatDay) {
    const RunCase runs[] = {
        {"winter", 15, 1, 2027, 3},
        {"the spring change", 27, 3, 2027, 3},
        {"summer", 15, 7, 2027, 3},
        {"the autumn change", 30, 10, 2027, 3},
    };
    for (const double hereSummer : {0.0, 1.0}) {
        RegisterPerson(Kolkata, "UK", -1.00, hereSummer);
        for (const RunCase& run : runs) {
            const std::string where = std::string(run.what) + (hereSummer ? ", seen in summer" : ", seen in winter");
            ExpectTheRunsTimes(DanishClock, CopenhagenEastAt, run, where);
        }
    }
}

// Was: where the clock moves forward at midnight, the last hour of the day before was listed on
// the change day at an hour its clock never shows.
TEST_F(LocalTrendTest, WhereTheClockChangesAtMidnightEachDayListsItsOwnAspects) {
    struct ZoneRun {
        const char* zone;
        RunCase run;
    };
    const ZoneRun runs[] = {
        {"America/Havana", {"forward at midnight", 13, 3, 2027, 2}},
        {"America/Havana", {"back at 01:00", 6, 11, 2027, 2}},
        {"America/Santiago", {"back at midnight", 2, 4, 2027, 2}},
        {"America/Santiago", {"forward at midnight", 4, 9, 2027, 2}},
    };
    RegisterPerson(Kolkata, "UK", 5.00, 0);
    for (const ZoneRun& r : runs) {
        const TzZone zone(r.zone);
        ExpectTheRunsTimes(TzClock, TzEastAt, r.run, std::string(r.zone) + " " + r.run.what);
    }
}

// Was: the month trend tested each day from 00:00 of the birth zone, so that the Month grid
// marked an event on another day than the Day page listed it.
TEST_F(LocalTrendTest, TheMonthsAndTheYearsEventsAreTheKernelsEventsOfEachDanishDay) {
    RegisterPerson(Kolkata, "UK", -1.00, 0);
    for (const int month : {1, 3, 7, 10}) {
        const std::vector<TGridRecord> expected = DanishKernelMonth(month, 2027);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(GridKeys(ParseGridRecords("#" + LocalMonthTrend(DanishClock, month, 2027))), GridKeys(expected))
            << "month " << month;
    }
    EXPECT_EQ(GridKeys(ParseGridRecords(LocalYearTrend(DanishClock, 2027))), GridKeys(DanishKernelYear(2027)));
}

} // namespace
