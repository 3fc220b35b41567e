// The year trend over made-up skies, and over the ephemeris against a day-by-day scan.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "current_user.h"
#include "temp_appointments_db.h"
#include "trend_test_support.h"
#include "user.h"
#include "year_trend.h"

namespace {

// The aspects of a year list "#month#transit#angle#natal#..." by month.
std::map<int, std::vector<Aspect>> YearAspects(const std::string& list) {
    EXPECT_EQ(list.substr(0, 1), "#");
    return AspectsByPeriod(std::string_view(list).substr(1));
}

// Jupiter turning retrograde at noon on 20 March 2025 at stationDeg, 3.8 degrees short of it on
// 1 March and back by 1.32 degrees on 1 April; it stands still from 40 days away from the station
// on (and there keeps the direction it had).
CChartSource TurningJupiter(double stationDeg, int& charts) {
    return [stationDeg, &charts](const CDate& date, const CTimeOfDay&) {
        ++charts;
        const double t =
            std::clamp(DaysSince2000(date) - (DaysSince2000(CDate(20, 3, 2025)) + 0.5), -40.0, 40.0);
        return FakeChart({{1005, std::fmod(stationDeg - 0.01 * t * t + 360, 360), -t}});
    };
}

class KernelYearTrend : public testing::Test {
protected:
    void TearDown() override { DeleteCurrentUser(); }

    TempAppointmentsDb db;
};

// The passages of Jupiter to Pluto over the user's aspect positions by month, found between the
// ephemeris positions of each 00:00 of the year and the next, sextiles for Jupiter and Saturn
// only, the ascendant and midheaven by conjunction only.
std::map<int, std::vector<Aspect>> ScannedYear(const CUser& user, int year) {
    std::map<int, std::vector<Aspect>> months;
    const double jdFirst = user.TransitChart(CDate(1, 1, year), CTimeOfDay()).JulianDayUt();
    CDate date(1, 1, year);
    for (int day = 0; date.GetYear() == year; ++day, date.NextDay()) {
        for (int transit = 1005; transit <= 1009; ++transit) {
            const double from = Longitude(jdFirst + day, transit - 1000);
            const double to = Longitude(jdFirst + day + 1, transit - 1000);
            for (int natal : {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1012, 1013}) {
                for (int angle : {0, 60, 90, 120, 180}) {
                    if ((angle == 60 && transit > 1006) || (angle != 0 && natal >= 1012))
                        continue;
                    const int sides = angle == 0 || angle == 180 ? 1 : 2;
                    for (int side = 0; side < sides; ++side) {
                        const double target = user.GetPlanetPos(natal) + (side == 0 ? angle : -angle);
                        const double before = Folded(from - target);
                        const double after = Folded(to - target);
                        if ((before < 0) != (after < 0) && std::fabs(before - after) < 90)
                            months[date.GetMonth()].emplace_back(transit, angle, natal);
                    }
                }
            }
        }
    }
    return months;
}

} // namespace

TEST(YearTrend, AnglesServedByPlanetAndPoint) {
    // Every slow planet moves on from 100 degrees by 0.01 a day: it passes 100.2 in January alone.
    const CChartSource sky = [](const CDate& date, const CTimeOfDay&) {
        const double deg = 100 + 0.01 * (DaysSince2000(date) - DaysSince2000(CDate(1, 1, 2025)));
        return FakeChart(
            {{1005, deg, 0.01}, {1006, deg, 0.01}, {1007, deg, 0.01}, {1008, deg, 0.01}, {1009, deg, 0.01}});
    };
    const std::vector<CNatalPoint> natal = {
        {1000, 40.2},  // sextile on the plus side
        {1001, 160.2}, // sextile on the minus side
        {1003, 280.2}, // opposition
        {1012, 100.2}, // conjunction to the ascendant
        {1013, 10.2},  // square to the midheaven
    };
    EXPECT_EQ(YearTrendList(2025, natal, sky), "#1#1005#60#1000#1#1006#60#1000#"
                                               "1#1005#60#1001#1#1006#60#1001#"
                                               "1#1005#180#1003#1#1006#180#1003#1#1007#180#1003#"
                                               "1#1008#180#1003#1#1009#180#1003#"
                                               "1#1005#0#1012#1#1006#0#1012#1#1007#0#1012#"
                                               "1#1008#0#1012#1#1009#0#1012#");
    EXPECT_EQ(YearTrendList(2025, {{1000, 300}}, sky), "#");
}

TEST(YearTrend, MonthOfAStation) {
    const struct {
        const char* what;
        double stationDeg, natalDeg;
        const char* list;
        int charts; // 13 first days of months, and the days of a station search
    } cases[] = {
        {"passed before and after the station", 101, 99.9, "#3#1005#0#1000#3#1005#0#1000#", 19},
        {"minus side of a sextile", 101, 159.9, "#3#1005#60#1000#3#1005#60#1000#", 19},
        {"passed before the station, then in April", 101, 98.9, "#3#1005#0#1000#4#1005#0#1000#", 19},
        {"within 2 degrees of the month's end, never reached", 101, 101.5, "#", 19},
        {"out of reach: no station search", 101, 200, "#", 13},
        // Was out of reach: the distance to the month's end was taken as 359 degrees.
        {"across 0 Aries", 0.5, 0.1, "#3#1005#0#1000#3#1005#0#1000#", 19},
    };
    for (const auto& c : cases) {
        int charts = 0;
        EXPECT_EQ(YearTrendList(2025, {{1000, c.natalDeg}}, TurningJupiter(c.stationDeg, charts)), c.list)
            << c.what;
        EXPECT_EQ(charts, c.charts) << c.what;
    }
}

TEST_F(KernelYearTrend, SaturnTurnsInJuly2025) {
    // The natal Sun at 1.878 degrees; Saturn passes it going direct, turns on 13 July at 1.934 and
    // passes it again going back.
    CreateCurrentUser("Ann", "Lee", "Here", 22, 3, 2000, 5, 0, 0, 0, 51.30, 0, 0);
    ASSERT_NEAR(CurrentUser()->GetPlanetPos(1000), 1.878, 0.001);
    std::vector<int> months;
    for (const auto& [month, aspects] : YearAspects(CurrentUser()->GetYearTrend(2025)))
        for (const Aspect& aspect : aspects)
            if (aspect == Aspect(1006, 0, 1000))
                months.push_back(month);
    EXPECT_EQ(months, std::vector<int>({7, 7}));
}

TEST_F(KernelYearTrend, AgreesWithADailyScanOfTheEphemeris) {
    const struct {
        int day, month, year, hour;
        double longitude, latitude, zone;
        int trendYear;
    } cases[] = {
        {6, 8, 1941, 4, -10.13, 56.09, -1.00, 2024},
        {4, 7, 1976, 9, 74.00, 40.43, 5.00, 2025},
        {26, 1, 1988, 12, -151.13, -33.52, -10.00, 2031},
        {15, 8, 1947, 0, -77.13, 28.39, -5.30, 1947},
        {1, 3, 2010, 6, -85.19, 27.42, -5.45, 2099},
        {22, 3, 2000, 5, 0, 51.30, 0, 2025}, // Saturn's July station
    };
    int twice = 0, sextiles = 0;
    for (const auto& c : cases) {
        CreateCurrentUser("Ann", "Lee", "Here", c.day, c.month, c.year, c.hour, 0, 0, c.longitude, c.latitude,
                          c.zone, 0);
        const std::map<int, std::vector<Aspect>> listed =
            YearAspects(CurrentUser()->GetYearTrend(c.trendYear));
        std::map<int, std::vector<Aspect>> scanned = ScannedYear(*CurrentUser(), c.trendYear);
        for (int month = 1; month <= 12; ++month) {
            std::vector<Aspect> got = listed.count(month) ? listed.at(month) : std::vector<Aspect>();
            std::sort(got.begin(), got.end());
            std::sort(scanned[month].begin(), scanned[month].end());
            EXPECT_EQ(got, scanned[month]) << month << "/" << c.trendYear;
            twice += static_cast<int>(std::adjacent_find(got.begin(), got.end()) != got.end());
            sextiles += static_cast<int>(
                std::count_if(got.begin(), got.end(), [](const Aspect& a) { return std::get<1>(a) == 60; }));
        }
    }
    EXPECT_GT(twice, 0) << "no month lists a passage twice";
    EXPECT_GT(sextiles, 0) << "no sextile";
}
