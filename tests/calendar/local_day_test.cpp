#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

struct LocalDayCase {
    const char* what;
    int day, month, year;
    int minutes, changeAt, shift;
};

TEST(LocalDay, AChangeDayRunsFromItsMidnightToTheNextWithTheLaterTimesInTheNewOffset) {
    const LocalDayCase cases[] = {
        {"a winter day", 16, 1, 2027, 1440, 1440, 0},
        {"a summer day", 16, 7, 2027, 1440, 1440, 0},
        {"the day before the spring change", 27, 3, 2027, 1440, 1440, 0},
        {"spring: 02:00 becomes 03:00", 28, 3, 2027, 1380, 120, 60},
        {"autumn: 03:00 becomes 02:00", 31, 10, 2027, 1500, 180, -60},
        {"the day after the autumn change", 1, 11, 2027, 1440, 1440, 0},
    };
    for (const LocalDayCase& c : cases) {
        const TLocalDay day = LocalDayOf(DanishClock, c.day, c.month, c.year);
        EXPECT_EQ(day.Minutes, c.minutes) << c.what;
        EXPECT_EQ(day.ChangeAt, c.changeAt) << c.what;
        EXPECT_EQ(day.Shift, c.shift) << c.what;
    }
    const TLocalDay spring = LocalDayOf(DanishClock, 28, 3, 2027);
    EXPECT_EQ(spring.ClockTime(119), "01:59");
    EXPECT_EQ(spring.ClockTime(120), "03:00");
    EXPECT_EQ(spring.ClockTime(1379), "23:59");
    const TLocalDay autumn = LocalDayOf(DanishClock, 31, 10, 2027);
    EXPECT_EQ(autumn.ClockTime(179), "02:59");
    EXPECT_EQ(autumn.ClockTime(180), "02:00");
    EXPECT_EQ(autumn.ClockTime(1499), "23:59");
}

TEST(LocalDay, AnOffsetThatChangesAtMidnightOrByHalfAnHourIsTakenAsItIs) {
    // A zone that moves half an hour east from 1 June, and a summer time of 0.30 from 02:00.
    const TLocalDay zoneDay = LocalDayOf(
        [](int date, int) { return TClockOffsets{date >= 20270601 ? -5.30 : -5.00, 0}; }, 31, 5, 2027);
    EXPECT_EQ(zoneDay.Minutes, 1410);
    EXPECT_EQ(zoneDay.ChangeAt, 1440) << "no minute of the day has the new offset";
    const TLocalDay halfHour = LocalDayOf(
        [](int date, int time) { return TClockOffsets{-10.30, date * 10000LL + time / 100 >= 202710030200 ? 0.30 : 0}; },
        3, 10, 2027);
    EXPECT_EQ(halfHour.Minutes, 1410);
    EXPECT_EQ(halfHour.ChangeAt, 120);
    EXPECT_EQ(halfHour.ClockTime(120), "02:30");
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

// Every exact aspect of the transiting bodies to the natal points from the run's first local
// midnight for days days, found in steps of an hour and refined by halving.
std::vector<Timed> ReferenceAspects(const std::vector<int>& bodies, int day, int month, int y, int days) {
    // dayZero is the first day's date at 0h: local clock minutes count from there.
    const double dayZero = swe_julday(y, month, day, 0, SE_GREG_CAL);
    const double start = dayZero - CopenhagenEastAt(dayZero) / 1440.0;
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
                        const double local = a + CopenhagenEastAt(a) / 1440.0;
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
    static std::vector<Timed> Listed(TTrendKind kind, int day, int month, int y, int days) {
        std::vector<Timed> listed;
        for (int i = 0; i < days; ++i) {
            for (const TTrendRecord& r : ParseTrendRecords(LocalTrend(kind, DanishClock, day, month, y)))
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

    TempAppointmentsDb db;
};

struct RunCase {
    const char* what;
    int day, month, year, days;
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
            const double endClock = run.days * 1440.0;
            ExpectTheClocksTimes(Listed(TTrendKind::Day, run.day, run.month, run.year, run.days),
                                 ReferenceAspects({0, 3, 4, 5, 6, 7, 8, 9}, run.day, run.month, run.year, run.days),
                                 3, endClock, where + ", day trends");
            ExpectTheClocksTimes(Listed(TTrendKind::Hour, run.day, run.month, run.year, run.days),
                                 ReferenceAspects({1}, run.day, run.month, run.year, run.days), 10, endClock,
                                 where + ", Moon trends");
        }
    }
}

// Was: the month trend tested each day from 00:00 of the birth zone, so that the Month grid
// marked an event on another day than the Day page listed it.
TEST_F(LocalTrendTest, TheMonthsAndTheYearsEventsAreTheDaysEventsOnTheirDaysAndInTheirMonths) {
    RegisterPerson(Kolkata, "UK", -1.00, 0);
    const std::string year = LocalYearTrend(DanishClock, 2027);
    for (const int month : {1, 3, 10}) {
        std::vector<std::vector<std::string>> byDay(32);
        for (const TGridRecord& r : ParseGridRecords("#" + LocalMonthTrend(DanishClock, month, 2027)))
            byDay.at(std::size_t(r.Period)).push_back(KeyOf(r.Transit, r.Angle, r.Natal));
        std::vector<std::string> slowOfTheMonth, yearsOfTheMonth;
        for (const TGridRecord& r : ParseGridRecords(year))
            if (r.Period == month)
                yearsOfTheMonth.push_back(KeyOf(r.Transit, r.Angle, r.Natal));
        for (int day = 1; day <= DaysInMonth(month, 2027); ++day) {
            std::vector<std::string> listed;
            for (const TTrendRecord& r : ParseTrendRecords(LocalTrend(TTrendKind::Day, DanishClock, day, month, 2027)))
                listed.push_back(r.Key());
            std::sort(listed.begin(), listed.end());
            std::sort(byDay[std::size_t(day)].begin(), byDay[std::size_t(day)].end());
            EXPECT_EQ(byDay[std::size_t(day)], listed) << day << "/" << month;
            for (const TTrendRecord& r : ParseTrendRecords(LocalTrend(TTrendKind::Day, DanishClock, day, month, 2027)))
                if (r.Transit >= 1005 && (r.Angle != 60 || r.Transit <= 1006) &&
                    (r.Angle == 0 || r.Natal < 1012))
                    slowOfTheMonth.push_back(r.Key());
        }
        std::sort(slowOfTheMonth.begin(), slowOfTheMonth.end());
        std::sort(yearsOfTheMonth.begin(), yearsOfTheMonth.end());
        EXPECT_EQ(yearsOfTheMonth, slowOfTheMonth) << "the year's events of month " << month;
    }
}

} // namespace
