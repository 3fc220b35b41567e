/*
 * Checks CHoroscope from its free helpers up to a computed chart. The helpers cover degree-minute
 * conversion, sign codes and the south node, then the setters' refusals and the universal-time
 * instant of a clock time. Charts built by ComputedChart, which must call Calculate after its
 * three setters, are then checked for the order and consistency of points, houses, axes and nodes.
 * The last tests check that an uncomputed chart is empty, that the point and house lists refuse
 * null and overflow, and the contract checks of CPlanet and CHouse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "exceptions.h"
#include "expect_raise.h"
#include "horoscope.h"

namespace {

// Sets only date, time and coordinates, leaving zone and summer time as a fresh chart holds them,
// then calculates; the setters must come before Calculate, which reads them.
CHoroscope ComputedChart(const CDate& date, const CTimeOfDay& time, double longitude, double latitude) {
    CHoroscope chart;
    chart.SetBirthDate(date);
    chart.SetBirthTime(time);
    chart.SetCoordinates(longitude, latitude);
    chart.Calculate();
    return chart;
}

} // namespace

TEST(CHoroscope, DegreesMinutesKeepTheSign) {
    // The fraction holds minutes, not decimal degrees: 5.45 is 5 degrees 45 minutes, 5 + 45/60 =
    // 5.75; -12.30 gives 12.5 with the minus sign put back.
    EXPECT_DOUBLE_EQ(DecimalFromDegMin(-12.30), -12.5);
    EXPECT_DOUBLE_EQ(DecimalFromDegMin(5.45), 5.75);
    EXPECT_DOUBLE_EQ(DecimalFromDegMin(0), 0);
}

// One code per 30 degrees from 100: 30.0 falls into 101, 330 / 30 = 11 gives 111, and 360 stays in
// 111 instead of wrapping to 100.
TEST(CHoroscope, SignCodesAtTheBoundaries) {
    const struct {
        double longitude;
        int sign;
    } cases[] = {
        {0.0, 100},       {0.1, 100},   {29.99, 100},  {30.0, 101},
        {59.999999, 101}, {330.0, 111}, {359.99, 111}, {360.0, 111},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHoroscope::SignCodeOf(c.longitude), c.sign) << c.longitude;
}

// The south node is north + 180 brought back into range, yet 180 yields 360 rather than 0, while
// 180.5 wraps to 0.5.
TEST(CHoroscope, SouthNodeIsOppositeAndKeepsExactly360) {
    const struct {
        double north, south;
    } cases[] = {{0, 180}, {170, 350}, {180, 360}, {180.5, 0.5}, {359, 179}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CHoroscope::SouthNodeLongitude(c.north), c.south) << c.north;
    // 360 must map to the last sign, 111, so the kept 360 still names a valid sign.
    EXPECT_EQ(CHoroscope::SignCodeOf(CHoroscope::SouthNodeLongitude(180)), 111);
}

// Each refusal must carry the exact message, spelling included; the dates are day, month, year.
TEST(CHoroscope, BirthDateChecks) {
    const struct {
        CDate date;
        const char* message;
    } refused[] = {
        {{1, 13, 2004}, "Invalid month"}, {{1, 0, 2004}, "Invalid month"},
        {{30, 2, 2004}, "Invalide day"},  {{29, 2, 2100}, "Invalide day"}, // Gregorian: 2100 is no leap year
        {{31, 4, 2004}, "Invalide day"},  {{0, 1, 2004}, "Invalide day"},
    };
    for (const auto& c : refused) {
        CHoroscope chart;
        EXPECT_TRUE(Raises<CRequire>([&] { chart.SetBirthDate(c.date); }, c.message))
            << c.date.GetDay() << "/" << c.date.GetMonth() << "/" << c.date.GetYear();
    }
    // 2004 and 2000 are leap years, so 29 February passes; 31 December checks the last day of a
    // month.
    for (const CDate& accepted : {CDate(29, 2, 2004), CDate(29, 2, 2000), CDate(31, 12, 1700)}) {
        CHoroscope chart;
        EXPECT_NO_THROW(chart.SetBirthDate(accepted));
    }
}

TEST(CHoroscope, NullPlaceIsRefused) {
    CHoroscope chart;
    // Only null is refused here; any non-null name is taken.
    EXPECT_TRUE(Raises<CRequire>([&] { chart.SetPlace(nullptr); }, "Invalide place"));
    EXPECT_NO_THROW(chart.SetPlace("Aarhus"));
}

TEST(CHoroscope, UniversalInstantOfTheClockTime) {
    constexpr double jdOf1Jan2000 = 2451544.5;
    const struct {
        const char* what;
        CTimeOfDay time;
        double zone, summer;
        double hoursUt; // after 1 January 2000 0h UT
    } cases[] = {
        {"summer time moves 00:30 to the previous UT day", {0, 30, 0}, 0, 1.00, -0.5},
        {"2.30 of summer time is 150 minutes, not 149", {3, 30, 0}, 0, 2.30, 1.0},
        {"seconds are not used", {12, 0, 59}, 0, 0, 12.0},
        {"a west zone is added", {12, 0, 0}, 5.00, 0, 17.0},
        {"an east zone in hours.minutes", {12, 0, 0}, -5.30, 0, 6.5},
        {"zone minutes are sixtieths", {12, 0, 0}, 3.53, 0, 12 + 3 + 53.0 / 60},
        {"half an hour of summer time", {0, 10, 0}, 0, 0.30, -20.0 / 60},
        {"hours past 24 go into the next day", {25, 0, 0}, 0, 0, 25.0},
    };
    // Example: 03:30 with summer time 2.30 is 2 h 30 min, so 210 - 150 = 60 minutes, 1.0 hour UT;
    // zone -5.30 turns 12:00 into 12 - 5.5 = 6.5.
    for (const auto& c : cases) {
        CHoroscope chart;
        chart.SetBirthDate(CDate(1, 1, 2000));
        chart.SetBirthTime(c.time);
        chart.SetZone(c.zone);
        chart.SetSummerTime(c.summer);
        // JulianDayUt is read without Calculate, so it depends only on the setters above; 1e-9
        // days is under a tenth of a millisecond.
        EXPECT_NEAR(chart.JulianDayUt(), jdOf1Jan2000 + c.hoursUt / 24, 1e-9) << c.what;
    }
}

TEST(CHoroscope, ComputedChartHoldsItsPointsAndHousesInOrder) {
    const CHoroscope chart = ComputedChart(CDate(6, 8, 1941), CTimeOfDay(4, 16, 0), -12.34, 55.41);

    auto points = chart.Points();
    int expectedCode = 1000;
    // Points are expected in code order 1000 to 1013, each sign matching its degree and retrograde
    // exactly when the speed is negative.
    for (points->First(); !points->IsDone(); points->Next()) {
        const CPlanet* point = points->CurrentItem();
        EXPECT_EQ(point->GetId(), expectedCode++);
        EXPECT_EQ(point->GetSign(), CHoroscope::SignCodeOf(point->GetDegree())) << point->GetId();
        EXPECT_EQ(point->IsRetrograde(), point->GetSpeed() < 0) << point->GetId();
    }
    // 1014 after the loop means exactly 14 points were visited.
    EXPECT_EQ(expectedCode, 1014);

    auto houses = chart.Houses();
    int expectedNumber = 1;
    for (houses->First(); !houses->IsDone(); houses->Next()) {
        const CHouse* house = houses->CurrentItem();
        EXPECT_EQ(house->GetNumber(), expectedNumber++);
        EXPECT_EQ(house->GetSign(), CHoroscope::SignCodeOf(house->GetDegree()));
    }
    // 13 after the loop means the twelve houses 1 to 12, in order.
    EXPECT_EQ(expectedNumber, 13);
}

TEST(CHoroscope, AxesAndNodesOfAComputedChart) {
    const CHoroscope chart = ComputedChart(CDate(15, 3, 1955), CTimeOfDay(23, 10, 0), 118.15, 34.03);
    const CPlanet* ascendant = chart.FindPoint(CHoroscope::AscendantCode);
    const CPlanet* midheaven = chart.FindPoint(CHoroscope::MidheavenCode);
    ASSERT_TRUE(ascendant && midheaven);
    // Exact equality: the axes must carry the same value as the cusps of houses 1 and 10.
    EXPECT_EQ(ascendant->GetDegree(), chart.FindHouse(1)->GetDegree());
    EXPECT_EQ(midheaven->GetDegree(), chart.FindHouse(10)->GetDegree());
    for (const CPlanet* axis : {ascendant, midheaven}) {
        EXPECT_EQ(axis->GetSpeed(), 0);
        EXPECT_FALSE(axis->IsRetrograde());
    }

    const CPlanet* north = chart.FindPoint(CHoroscope::NorthNodeCode);
    const CPlanet* south = chart.FindPoint(CHoroscope::SouthNodeCode);
    ASSERT_TRUE(north && south);
    // The south node must mirror the north node's degree by the same rule as SouthNodeLongitude
    // and copy its speed and retrograde flag.
    EXPECT_EQ(south->GetDegree(), CHoroscope::SouthNodeLongitude(north->GetDegree()));
    EXPECT_EQ(south->GetSpeed(), north->GetSpeed());
    EXPECT_EQ(south->IsRetrograde(), north->IsRetrograde());
    EXPECT_EQ(chart.PointLongitude(CHoroscope::SouthNodeCode), south->GetDegree());
}

// A chart never calculated answers lookups with null or 0, and both iterators start already done.
TEST(CHoroscope, UncomputedChartHasNoPoints) {
    const CHoroscope chart;
    EXPECT_EQ(chart.FindPoint(1000), nullptr);
    EXPECT_EQ(chart.FindHouse(1), nullptr);
    EXPECT_EQ(chart.PointLongitude(1000), 0);
    EXPECT_TRUE(chart.Points()->IsDone());
    EXPECT_TRUE(chart.Houses()->IsDone());
}

// The checks happen before any list is touched: null is refused even on an empty chart.
TEST(CHoroscope, ListsRefuseNullAndOverflow) {
    CHoroscope empty;
    EXPECT_TRUE(Raises<CRequire>([&] { empty.AddPlanet(nullptr); }, "Invalid Planet"));
    EXPECT_TRUE(Raises<CRequire>([&] { empty.AddHouse(nullptr); }, "Invalid house"));

    // After Calculate both lists are at their capacity, so one more planet or house is refused.
    CHoroscope full = ComputedChart(CDate(1, 1, 2000), CTimeOfDay(12, 0, 0), 0, 51.30);
    EXPECT_TRUE(Raises<CRequire>([&] { full.AddPlanet(std::make_unique<CPlanet>()); }, "More no of planets"));
    EXPECT_TRUE(Raises<CRequire>([&] { full.AddHouse(std::make_unique<CHouse>()); }, "More no of houses"));
}

// Setters raise CRequire for arguments outside their range; getters raise CCheck when the stored
// value is invalid.
TEST(CPlanetAndCHouse, ContractChecks) {
    const struct {
        const char* message;
        std::function<void()> action;
        bool precondition; // CRequire, else CCheck
    } cases[] = {
        {"Require: Invalide Planet Name", [] { CPlanet().SetId(0); }, true},
        {"Check: Unable to return planet's name",
         [] {
             CPlanet p;
             // 1014 passes SetId but fails the check in GetId, so the setter and getter ranges
             // differ.
             p.SetId(1014);
             p.GetId();
         },
         false},
        {"Check: Unable to return planet's name", [] { CPlanet().GetId(); }, false},
        {"Check: Unable to return degree",
         [] {
             CPlanet p;
             // SetDegree takes 360.5 and -0.1; only GetDegree refuses them.
             p.SetDegree(360.5);
             p.GetDegree();
         },
         false},
        {"Check: Unable to return degree",
         [] {
             CPlanet p;
             p.SetDegree(-0.1);
             p.GetDegree();
         },
         false},
        {"Invalid house", [] { CHouse().SetNumber(0); }, true},
        {"Invalid house", [] { CHouse().SetNumber(13); }, true},
        {"Invalid house", [] { CHouse().GetNumber(); }, false},
        {"Invalid cusp degree", [] { CHouse().SetDegree(-0.001); }, true},
        {"Invalid cusp degree", [] { CHouse().SetDegree(360.001); }, true},
        {"Invalid cusp sign", [] { CHouse().SetSign(99); }, true},
        {"Invalid cusp sign", [] { CHouse().SetSign(112); }, true},
    };
    for (const auto& c : cases) {
        if (c.precondition)
            EXPECT_TRUE(Raises<CRequire>(c.action, c.message));
        else
            EXPECT_TRUE(Raises<CCheck>(c.action, c.message));
    }

    // The upper bounds are taken: id 1013, degree 360, house 12, sign 111.
    CPlanet planet;
    planet.SetId(1013);
    planet.SetDegree(360);
    EXPECT_EQ(planet.GetId(), 1013);
    EXPECT_EQ(planet.GetDegree(), 360);
    CHouse house;
    house.SetNumber(12);
    house.SetDegree(360);
    house.SetSign(111);
    EXPECT_EQ(house.GetNumber(), 12);
    EXPECT_EQ(house.GetDegree(), 360);
}
