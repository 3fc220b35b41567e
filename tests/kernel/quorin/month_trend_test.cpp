// The month trend of a kernel user against its own day search, day by day.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "current_user.h"
#include "expect_raise.h"
#include "temp_appointments_db.h"
#include "trend_test_support.h"
#include "user.h"

namespace {

// Each test creates its own user; TearDown removes it.
class KernelMonthTrend : public testing::Test {
protected:
    void TearDown() override { DeleteCurrentUser(); }

    TempAppointmentsDb db;
};

// The aspects of a day list "#hh:mmTTTTAAANNNN#...".
std::vector<Aspect> DayAspects(const std::string& list) {
    // Each entry takes 17 characters, '#' included: for "#12:0010040901012#" the fields after
    // "12:00" read transit 1004, angle 90, natal 1012.
    std::vector<Aspect> aspects;
    // An entry is read only when all 17 of its characters, its closing '#' included, are there.
    for (std::size_t at = 1; at + 17 <= list.size(); at += 17) {
        int transit = 0, angle = 0, natal = 0;
        std::sscanf(list.c_str() + at + 5, "%4d%3d%4d", &transit, &angle, &natal);
        aspects.emplace_back(transit, angle, natal);
    }
    return aspects;
}

// Where the search finds an aspect: natal point in chart order, transit, angle in table order.
std::tuple<int, int, int> SearchPosition(const Aspect& aspect) {
    // Position of value in order, or order's size when it is not listed.
    const auto index = [](const std::vector<int>& order, int value) {
        return std::find(order.begin(), order.end(), value) - order.begin();
    };
    const auto [transit, angle, natal] = aspect;
    // Tuples compare in field order, so natal position leads, then transit code, then angle in the
    // order 0, 60, 120, 90, 180.
    return {static_cast<int>(
                index({1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1012, 1013}, natal)),
            transit, static_cast<int>(index({0, 60, 120, 90, 180}, angle))};
}

// Minute, second and summer time of the birth are 0, with a fixed name and place.
void CreateUser(int day, int month, int year, int hour, double longitude, double latitude, double zone) {
    CreateCurrentUser("Ann", "Lee", "Here", day, month, year, hour, 0, 0, longitude, latitude, zone, 0);
}

} // namespace

TEST_F(KernelMonthTrend, AgreesWithTheDaySearchFromMidnight) {
    const struct {
        int day, month, year, hour;
        double longitude, latitude, zone;
        double frameSummer; // of the user's location
        int trendMonth, trendYear;
    } cases[] = {
        {6, 8, 1941, 4, -10.13, 56.09, -1.00, 0, 2, 2024},   // 29 days
        {4, 7, 1976, 9, 74.00, 40.43, 5.00, 1.00, 12, 2025}, // the last day looks into January
        {26, 1, 1988, 12, -151.13, -33.52, -10.00, 0, 3, 2031},
        {15, 8, 1947, 0, -77.13, 28.39, -5.30, 0, 8, 1947}, // the month of the birth
        {1, 3, 2010, 6, -85.19, 27.42, -5.45, 0, 2, 2100},
    };
    // Counts every aspect compared, so the test cannot pass by comparing only empty days.
    int aspects = 0;
    for (const auto& c : cases) {
        CreateUser(c.day, c.month, c.year, c.hour, c.longitude, c.latitude, c.zone);
        CUser& user = *CurrentUser();
        // Summer time is set on the location only when the case gives one.
        if (c.frameSummer != 0)
            user.SetCurrentLocation(c.longitude, c.latitude, c.zone, c.frameSummer);
        // The place where the user is now keeps the chart frame's zone and no summer time.
        user.SetCurrentTimeZone(c.zone, 0);
        // ToCurrentZone changes start in place; the asserts require 13:00 to come out as 00:00
        // with a result of 1, so the day searches start at midnight.
        CTimeOfDay start(13, 0, 0);
        ASSERT_EQ(user.ToCurrentZone(start), 1);
        ASSERT_TRUE(start.Equals(CTimeOfDay()));

        std::string list;
        // Returns the number of days of the month and fills list with the aspects of all its days.
        const int days = user.GetMonthTrend(c.trendMonth, c.trendYear, list);
        const std::map<int, std::vector<Aspect>> month = AspectsByPeriod(list);
        // Every day must lie within the month, and a day's aspects must follow the order
        // SearchPosition gives.
        for (const auto& [day, found] : month) {
            EXPECT_TRUE(day >= 1 && day <= days) << day;
            for (std::size_t i = 1; i < found.size(); ++i)
                EXPECT_LE(SearchPosition(found[i - 1]), SearchPosition(found[i]))
                    << c.trendMonth << "/" << c.trendYear << " day " << day << ": not in the order found";
        }
        // Each day must hold the same aspects as a day search from midnight; sorting compares them
        // regardless of order, and a day absent from the map counts as empty.
        for (int day = 1; day <= days; ++day) {
            std::vector<Aspect> expected =
                DayAspects(user.GetShortTrend(CDate(day, c.trendMonth, c.trendYear), start));
            std::vector<Aspect> got = month.count(day) ? month.at(day) : std::vector<Aspect>();
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << day << "/" << c.trendMonth << "/" << c.trendYear;
            aspects += static_cast<int>(got.size());
        }
    }
    // More than 100 aspects over the five months show the comparison was not vacuous.
    EXPECT_GT(aspects, 100);
}

TEST_F(KernelMonthTrend, DaysOfTheMonth) {
    CreateUser(6, 8, 1941, 4, -10.13, 56.09, -1.00);
    const struct {
        int month, year, days;
    } cases[] = {
        {2, 2024, 29}, {2, 2000, 29}, {2, 2100, 28}, // 2100 is no leap year in the Gregorian calendar
        {2, 2025, 28}, {4, 2025, 30}, {12, 2025, 31},
    };
    // The count follows the Gregorian calendar: 2000 is a leap year, 2100 is not.
    for (const auto& c : cases) {
        std::string list;
        EXPECT_EQ(CurrentUser()->GetMonthTrend(c.month, c.year, list), c.days) << c.month << "/" << c.year;
    }
}

TEST_F(KernelMonthTrend, InvalidMonthsRaiseAndLeaveTheList) {
    CreateUser(6, 8, 1941, 4, -10.13, 56.09, -1.00);
    for (int month : {0, 13, -1}) {
        // The list must keep its content when the month is refused.
        std::string list = "kept";
        EXPECT_TRUE(
            Raises<CRequire>([&] { CurrentUser()->GetMonthTrend(month, 2025, list); }, "Invalid month"))
            << month;
        EXPECT_EQ(list, "kept");
    }
}

TEST_F(KernelMonthTrend, RetrogradePassageBackOverZeroAries) {
    // The natal Sun at 359.976 degrees; Saturn moves back from 0.023 to 359.954 on 1 September 2025.
    CreateUser(20, 3, 2000, 7, 0, 51.30, 0);
    // Confirms the natal Sun lies just below 360, which the crossing below depends on.
    ASSERT_NEAR(CurrentUser()->GetPlanetPos(1000), 359.976, 0.001);
    std::string list;
    CurrentUser()->GetMonthTrend(9, 2025, list);
    const std::map<int, std::vector<Aspect>> month = AspectsByPeriod(list);
    ASSERT_TRUE(month.count(1)) << list;
    // Saturn's conjunction with the natal Sun on 1 September must be listed exactly once, neither
    // missed nor repeated across 0 Aries.
    EXPECT_EQ(std::count(month.at(1).begin(), month.at(1).end(), Aspect(1006, 0, 1000)), 1) << list;
}
