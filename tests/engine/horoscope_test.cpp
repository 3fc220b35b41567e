/*
 * Tests THoroscope from its birth data setters through to the computed cusps and points.
 * SetBirthData fills a horoscope, and SetActive(true) runs the computation, which reads the
 * planetary table in swe_reference::DistFolder(). The tests check several things: that setters
 * refuse bad values without changing state, which dirty flags each setter raises, and when
 * OnChange and the wheel are notified. They also compare times and house cusps with swe_julday and
 * swe_houses and check that position queries agree with each other. One helper reads places and
 * zones from a temporary copy of the shipped atlas. Each test builds its own horoscopes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <filesystem>
#include <random>

#include <swephexp.h>

#include "astro_utils.h"
#include "birth_charts.h"
#include "cursor.h"
#include "horoscope.h"
#include "planetary_table.h"
#include "swe_reference.h"
#include "table.h"
#include "temp_dir.h"

namespace {

// Multiplying radians by Deg gives degrees.
constexpr double Deg = 180 / Pi;

// The absolute difference is reduced to one turn and folded to at most 180: 359 and 1 give 358,
// which becomes 2.
double DegreeDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// |a − b| on the circle, radians.
double AngleDistance(double a, double b) {
    // Taking the smaller of d and 2π − d makes angles just on either side of zero come out close:
    // 0.1 and 2π − 0.1 give 0.2.
    const double d = NormalizeAngle(a - b);
    return std::min(d, TwoPi - d);
}

// D.MMSS of a whole number of seconds of arc.
double DegMinSec(long long seconds) {
    const long long s = std::llabs(seconds);
    // The sign is taken off, applied again after packing, and seconds are split into D.MMSS. For
    // example, 200000″ gives 55° (198000″), leaving 2000″, which is 33′ 20″, so the result is
    // 55.3320; −200000 gives −55.3320.
    return (seconds < 0 ? -1 : 1) * (s / 3600 * 10000 + s % 3600 / 60 * 100 + s % 60) / 10000.0;
}

// Counts UpdateFromHoroscope calls and records which horoscope reported its destruction, so tests
// can check each notification.
struct WheelSpy : TWheelLink {
    int updates = 0;
    const THoroscope* destroyed = nullptr;
    void UpdateFromHoroscope() override { ++updates; }
    void HoroscopeDestroyed(const THoroscope& horoscope) override { destroyed = &horoscope; }
};

// An inactive horoscope with nothing left to compute.
std::unique_ptr<THoroscope> CleanHoroscope() {
    auto h = std::make_unique<THoroscope>(nullptr);
    SetBirthData(*h, SampleCharts[0]);
    h->SetActive(true);
    h->SetActive(false);
    return h;
}

TEST(Horoscope, SettersRefuseValuesOutOfRange) {
    struct Case {
        const char* message;
        std::function<void(THoroscope&)> write;
        std::function<double(const THoroscope&)> read;
    };
    // Each case must throw exactly its message. A read of the same quantity is taken before and
    // after, so a refused value is shown not to have been stored.
    const Case cases[] = {
        {"Incorrect Latitude Value!", [](THoroscope& h) { h.SetLatitude(90.0001); },
         [](const THoroscope& h) { return h.Latitude(); }},
        {"Incorrect Latitude Value!", [](THoroscope& h) { h.SetLatitude(-91); },
         [](const THoroscope& h) { return h.Latitude(); }},
        {"Incorrect Longitude Value!", [](THoroscope& h) { h.SetLongitude(180.5); },
         [](const THoroscope& h) { return h.Longitude(); }},
        {"Incorrect Time Value!", [](THoroscope& h) { h.SetBirthTime(24.01); },
         [](const THoroscope& h) { return h.BirthTime(); }},
        {"Incorrect Time Value!", [](THoroscope& h) { h.SetBirthTime(-0.01); },
         [](const THoroscope& h) { return h.BirthTime(); }},
        {"Incorrect Zone Time!", [](THoroscope& h) { h.SetZoneTime(-14.01); },
         [](const THoroscope& h) { return h.ZoneTime(); }},
        {"Incorrect Zone Time!", [](THoroscope& h) { h.SetZoneTime(12.60); },
         [](const THoroscope& h) { return h.ZoneTime(); }},
        {"Incorrect Zone Time!", [](THoroscope& h) { h.SetZoneTime(std::nan("")); },
         [](const THoroscope& h) { return h.ZoneTime(); }},
        {"Incorrect Latitude Value!", [](THoroscope& h) { h.SetLatitude(std::nan("")); },
         [](const THoroscope& h) { return h.Latitude(); }},
        {"Incorrect Time Value!", [](THoroscope& h) { h.SetBirthTime(INFINITY); },
         [](const THoroscope& h) { return h.BirthTime(); }},
        {"Incorrect Summer Time!", [](THoroscope& h) { h.SetSummerTime(13); },
         [](const THoroscope& h) { return h.SummerTime(); }},
        {"Index Error in TRansit/Trends setting!", [](THoroscope& h) { h.SetUseTrend(5, false); },
         [](const THoroscope&) { return 0.0; }},
        {"Index Error in TRansit/Trends setting!", [](THoroscope& h) { h.SetUseAspect(9, false); },
         [](const THoroscope&) { return 0.0; }},
        {"Index Error in TRansit/Trends setting!", [](THoroscope& h) { h.SetUsePlanet(5, false); },
         [](const THoroscope&) { return 0.0; }},
        {"Incorrect Aspect Index.", [](THoroscope& h) { h.GetPointRad(15); },
         [](const THoroscope&) { return 0.0; }},
        {"Incorrect Transit Index.", [](THoroscope& h) { h.GetTransitTargetRad(13); },
         [](const THoroscope&) { return 0.0; }},
        {"Incorrect Transit Index.", [](THoroscope& h) { h.GetTransitTargetRad(113); },
         [](const THoroscope&) { return 0.0; }},
        {"Invalid index in GetTxHouseStory!",
         [](THoroscope& h) {
             THouseStory s;
             h.GetTxHouseStory(8, s);
         },
         [](const THoroscope&) { return 0.0; }},
    };
    // A fresh horoscope for each case keeps one refused write from affecting the next case.
    for (const Case& c : cases) {
        THoroscope h(nullptr);
        SetBirthData(h, SampleCharts[1]);
        const double before = c.read(h);
        try {
            c.write(h);
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const EHoroscopeException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(c.read(h), before) << c.message;
        // The switches at indices 4, 8 and 10 must still read true after each refusal.
        EXPECT_EQ(h.UseTrend(4) && h.UseAspect(8) && h.UsePlanet(10), true) << c.message;
    }

    THoroscope h(nullptr);
    SetBirthData(h, SampleCharts[0]);
    // House system 3 passes the setter; it is refused only when activation computes the houses.
    h.SetHouseSystem(3);
    try {
        h.SetActive(true);
        ADD_FAILURE() << "no exception for house system 3";
    } catch (const EHoroscopeException& e) {
        EXPECT_STREQ(e.what(), "Invalid House System!");
    }
}

TEST(Horoscope, EachSetterMarksWhatItChanges) {
    THoroscope partner(nullptr);
    struct Case {
        const char* what;
        std::function<void(THoroscope&)> change;
        std::uint8_t dirty;
    };
    // Birth data, house system, switches and orbs mark everything dirty, while calculation options
    // mark only the parts turned on. A partner marks aspects and the period marks transits. Names,
    // refused years and rewriting current values mark nothing. Moving the Gregorian start marks
    // everything only when the 1941 birth date changes calendar: 1582.1015 keeps it Gregorian,
    // 1950.0101 makes it Julian.
    const Case cases[] = {
        {"latitude", [](THoroscope& h) { h.SetLatitude(10); }, dbAll},
        {"longitude", [](THoroscope& h) { h.SetLongitude(10); }, dbAll},
        {"birth date", [](THoroscope& h) { h.SetBirthDate(1950.0101); }, dbAll},
        {"birth time", [](THoroscope& h) { h.SetBirthTime(12); }, dbAll},
        {"zone time", [](THoroscope& h) { h.SetZoneTime(3); }, dbAll},
        {"summer time", [](THoroscope& h) { h.SetSummerTime(1); }, dbAll},
        {"house system", [](THoroscope& h) { h.SetHouseSystem(hsKoch); }, dbAll},
        {"Gregorian start, same calendar", [](THoroscope& h) { h.SetGregorianStart(1582.1015); }, 0},
        {"Gregorian start, other calendar", [](THoroscope& h) { h.SetGregorianStart(1950.0101); }, dbAll},
        {"aspects on", [](THoroscope& h) { h.SetCalcOptions(coAspects); }, dbAspects},
        {"transits on", [](THoroscope& h) { h.SetCalcOptions(coTransits); }, dbTransits},
        {"both on", [](THoroscope& h) { h.SetCalcOptions(coAspects | coTransits); }, dbAspects | dbTransits},
        {"aspects on and off again",
         [](THoroscope& h) {
             // Turning aspects on and then off again leaves only the transits flag set.
             h.SetCalcOptions(coAspects | coTransits);
             h.SetCalcOptions(coTransits);
         },
         dbTransits},
        {"trend switch", [](THoroscope& h) { h.SetUseTrend(3, false); }, dbAll},
        {"aspect switch", [](THoroscope& h) { h.SetUseAspect(0, false); }, dbAll},
        {"planet switch", [](THoroscope& h) { h.SetUsePlanet(6, false); }, dbAll},
        {"orb", [](THoroscope& h) { h.SetOrb(13, 14, 8); }, dbAll},
        {"partner", [&partner](THoroscope& h) { h.SetRelationHoroscope(&partner); }, dbAspects},
        {"from year", [](THoroscope& h) { h.SetFromYear(2000); }, dbTransits},
        {"to year", [](THoroscope& h) { h.SetToYear(1998); }, dbTransits},
        {"from year out of range", [](THoroscope& h) { h.SetFromYear(2100); }, 0},
        {"to year out of range", [](THoroscope& h) { h.SetToYear(1500); }, 0},
        {"names",
         [](THoroscope& h) {
             h.SetFirstName("A");
             h.SetLastName("B");
             h.SetPlaceName("C");
             h.SetStateName("D");
         },
         0},
        {"same values again",
         [](THoroscope& h) {
             h.SetLatitude(h.Latitude());
             h.SetBirthDate(h.BirthDate());
             h.SetHouseSystem(h.HouseSystem());
             // Orb 0 for (1, 1) is the stored value, so this write is no change.
             h.SetOrb(1, 1, 0);
             h.SetUseAspect(4, true);
             h.SetCalcOptions(0);
             h.SetFromYear(1996);
             h.SetRelationHoroscope(nullptr);
         },
         0},
    };
    for (const Case& c : cases) {
        auto h = CleanHoroscope();
        ASSERT_EQ(h->Dirty(), 0) << c.what;
        c.change(*h);
        EXPECT_EQ(int(h->Dirty()), int(c.dirty)) << c.what;
    }
}

TEST(Horoscope, RecalculatesOnceForEachChangeWhileActive) {
    WheelSpy wheel;
    THoroscope h(nullptr);
    SetBirthData(h, SampleCharts[0]);
    h.SetWheel(&wheel);
    int changes = 0;
    // OnChange runs during the recalculation, with the hourglass cursor shown and this horoscope
    // as sender.
    h.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &h);
        EXPECT_EQ(ScreenCursor(), crHourGlass);
        ++changes;
    };
    h.SetActive(true);
    EXPECT_TRUE(h.Active() && h.EphemerisOpen());
    EXPECT_EQ(changes, 1);
    // Writing the current latitude and orb is no change and triggers no recalculation; a new orb
    // on an active horoscope recalculates at once.
    h.SetLatitude(h.Latitude());
    h.SetOrb(1, 1, 0);
    EXPECT_EQ(changes, 1);
    h.SetOrb(1, 1, 5);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_EQ(h.Dirty(), 0);

    // Activating an active horoscope recalculates again; switching off only tells the wheel.
    h.SetActive(true);
    EXPECT_EQ(changes, 3);
    const double sun = h.GetPlanetRad(1);
    h.SetActive(false);
    EXPECT_EQ(changes, 3);
    // Four wheel updates: three recalculations plus the switch to inactive.
    EXPECT_EQ(wheel.updates, 4);
    h.SetBirthDate(1950.0101);
    // Setters on an inactive horoscope do not recompute, so queries still return the results of
    // the last active calculation.
    EXPECT_EQ(h.GetPlanetRad(1), sun) << "an inactive horoscope keeps its last results";
    EXPECT_EQ(changes, 3);
}

// The wheel kept a pointer to a destroyed horoscope and read it when it went itself.
TEST(Horoscope, TellsItsWheelWhenItIsDestroyed) {
    WheelSpy wheel;
    auto h = std::make_unique<THoroscope>(nullptr);
    h->SetWheel(&wheel);
    // The address is kept before destruction so it can be compared with what the wheel received;
    // no update arrives because the horoscope was never active.
    const THoroscope* gone = h.get();
    h.reset();
    EXPECT_EQ(wheel.destroyed, gone);
    EXPECT_EQ(wheel.updates, 0);
}

TEST(Horoscope, TimeQuantities) {
    THoroscope h(nullptr);
    // 0:30 at zone −2 (east) is 22:30 UT of the previous day.
    h.SetBirthDate(1941.0806);
    h.SetBirthTime(0.30);
    h.SetZoneTime(-2);
    EXPECT_EQ(h.Year(), 1941);
    EXPECT_EQ(h.Month(), 8);
    EXPECT_EQ(h.Day(), 6);
    EXPECT_NEAR(h.UniversalTime(), 22.5, 1e-12);
    // UT falls before local midnight, so the day moves back by one and the Julian day, weekday and
    // day serial all refer to 5 August.
    EXPECT_EQ(h.DayOffset(), -1);
    EXPECT_NEAR(h.JulianDay(), swe_julday(1941, 8, 5, 22.5, SE_GREG_CAL), 1e-9);
    EXPECT_EQ(h.WeekDay(), 2) << "5 August 1941 was a Tuesday";
    EXPECT_EQ(h.DaySerial(), DMYToDaySerial(6, 8, 1941, false) - 1);

    h.SetBirthDate(1500.0101);
    EXPECT_TRUE(h.IsJulianDate());
    // 1500 precedes the default calendar reform, so the Julian calendar applies. The hour 22.5 −
    // 24 = −1.5 on 1 January is the same instant as 22.5 on 31 December.
    EXPECT_NEAR(h.JulianDay(), swe_julday(1500, 1, 1, 22.5 - 24, SE_JUL_CAL), 1e-9);
    h.SetBirthDate(1600.0101);
    EXPECT_FALSE(h.IsJulianDate());
    // Moving the calendar reform recomputes the time of a date it moves across.
    h.SetGregorianStart(1700.0101);
    EXPECT_TRUE(h.IsJulianDate());
    // With the reform moved to 1700, local 1 January 1600 becomes Julian, and its UT falls on 31
    // December 1599.
    EXPECT_NEAR(h.JulianDay(), swe_julday(1599, 12, 31, 22.5, SE_JUL_CAL), 1e-9);
}

TEST(Horoscope, BirthDateSplitsEveryDayRight) {
    // Truncating x·10000 gave the day one off for 3.8% of these dates.
    THoroscope h(nullptr);
    // Every day from 1500 to 2100 is written as YYYY.MMDD, the same double form a caller passes,
    // and must split back into the same year, month and day.
    for (double jd = JulianDayFromYMD(15000101, true); jd <= JulianDayFromYMD(21001231, true); jd += 1) {
        const int ymd = YMDFromJulianDay(1500, jd);
        h.SetBirthDate(ymd / 10000.0);
        ASSERT_EQ(h.Year() * 10000 + h.Month() * 100 + h.Day(), ymd);
    }
}

TEST(Horoscope, PeriodStaysBetweenOneAndThreeYears) {
    struct Case {
        int from, to; // written in this order, starting from 1996..1997
        int wantFrom, wantTo;
    };
    // Out-of-range years (1499, 2101) leave 1996..1997 unchanged. When a write would leave the
    // period out of bounds, the year written last stays and the other end moves: 2099 pushes the
    // end to 2100, and 1600 followed by 1501 puts the start at 1500.
    const Case cases[] = {
        {2099, 0, 2099, 2100},    {2000, 2005, 2004, 2005}, {1600, 1501, 1500, 1501},
        {2000, 2003, 2000, 2003}, {1499, 0, 1996, 1997},    {0, 2101, 1996, 1997},
    };
    for (const Case& c : cases) {
        THoroscope h(nullptr);
        if (c.from)
            h.SetFromYear(c.from);
        if (c.to)
            h.SetToYear(c.to);
        EXPECT_EQ(h.FromYear(), c.wantFrom) << c.from << ".." << c.to;
        EXPECT_EQ(h.ToYear(), c.wantTo) << c.from << ".." << c.to;
    }
    THoroscope h(nullptr);
    h.SetToYear(2005);
    h.SetFromYear(2000); // five years apart
    // The start was written last, so it stays and the end moves to 2001.
    EXPECT_EQ(h.ToYear(), 2001);
}

TEST(Horoscope, PolarLatitudesUseEqualHouses) {
    struct Case {
        double latitude;
        std::uint8_t chosen;
        std::uint8_t used;
    };
    // At 65° both chosen systems remain in use, while at 67°, 70° and −70° they switch to Equal.
    const Case cases[] = {
        {60, hsPlacidus, hsPlacidus}, {65, hsPlacidus, hsPlacidus}, {65, hsKoch, hsKoch},
        {67, hsPlacidus, hsEqual},    {-70, hsKoch, hsEqual},       {70, hsPlacidus, hsEqual},
    };
    for (const Case& c : cases) {
        THoroscope h(nullptr);
        SetBirthData(h, SampleCharts[0]);
        h.SetHouseSystem(c.chosen);
        h.SetLatitude(c.latitude);
        h.SetActive(true);
        EXPECT_EQ(h.HouseSystem(), c.used) << c.latitude;
        // Equal cusps lie π/6 (30°) apart, counted from the ascendant.
        if (c.used == hsEqual)
            for (int n = 1; n <= 12; ++n)
                EXPECT_LE(AngleDistance(h.GetCuspRad(n), h.GetCuspRad(1) + (n - 1) * Pi / 6), 1e-9)
                    << c.latitude;
    }

    // Choosing Placidus again at 70° fails in the computation and falls back to Equal.
    THoroscope h(nullptr);
    SetBirthData(h, SampleCharts[0]);
    h.SetLatitude(70);
    h.SetActive(true);
    // Changing the system on an active horoscope recalculates at once; the failed Placidus
    // calculation falls back to Equal and leaves no invalid-house state.
    h.SetHouseSystem(hsPlacidus);
    EXPECT_EQ(h.HouseSystem(), hsEqual);
    EXPECT_FALSE(h.InvalidHouse());
    EXPECT_LE(AngleDistance(h.GetCuspRad(10), h.GetCuspRad(1) + 3 * HalfPi), 1e-9);
}

TEST(Horoscope, WholeChainAgreesWithTheEphemerisHouses) {
    // A fixed seed makes any failure reproducible. Latitudes stay within ±60°, where all three
    // systems exist, and days stop at 28, so every month is valid.
    std::mt19937_64 random(77);
    std::uniform_int_distribution<int> year(1600, 2099), month(1, 12), day(1, 28), minute(0, 24 * 60 - 1),
        zone(-11, 11);
    std::uniform_int_distribution<long long> latitude(-60 * 3600, 60 * 3600),
        longitude(-180 * 3600, 180 * 3600);
    double worst = 0;
    for (int n = 0; n < 300; ++n) {
        const int y = year(random), mo = month(random), d = day(random), mi = minute(random),
                  z = zone(random);
        const long long lat = latitude(random), lon = longitude(random);
        THoroscope h(nullptr);
        h.SetEphemerisFolder(swe_reference::DistFolder());
        h.SetGregorianStart(1582.1015);
        h.SetBirthDate(y + mo / 100.0 + d / 10000.0);
        // The minute count is written as H.MM: 135 minutes becomes 2 + 15/100 = 2.15.
        h.SetBirthTime(mi / 60 + mi % 60 / 100.0);
        h.SetZoneTime(z);
        h.SetLatitude(DegMinSec(lat));
        h.SetLongitude(DegMinSec(lon));
        // The zone is west positive and no summer time is set, so UT = local time + zone: 12:00 at
        // zone −2 is 10:00 UT.
        const double jdUt = swe_julday(y, mo, d, mi / 60.0 + z, SE_GREG_CAL);
        for (std::uint8_t system : {hsPlacidus, hsKoch, hsEqual}) {
            h.SetHouseSystem(system);
            h.SetActive(true);
            double cusps[13] = {}, ascmc[10] = {};
            // The system letter is picked by indexing "PKE" with the house system value, so
            // hsPlacidus, hsKoch and hsEqual must be 0, 1 and 2. Longitude is negated because the
            // horoscope stores west positive and swe_houses takes east positive.
            swe_houses(jdUt, lat / 3600.0, -lon / 3600.0, "PKE"[system], cusps, ascmc);
            for (int c = 1; c <= 12; ++c) {
                const double error = DegreeDistance(h.GetCuspRad(c) * Deg, cusps[c]);
                worst = std::max(worst, error);
                ASSERT_LE(error, 0.1) << "system " << int(system) << " cusp " << c << " for " << y << "-"
                                      << mo << "-" << d << " " << mi << " min, zone " << z << ", latitude "
                                      << lat / 3600.0 << ", longitude " << lon / 3600.0;
            }
            // Deactivating makes the next SetHouseSystem only mark the change, so the next
            // SetActive(true) computes it.
            h.SetActive(false);
        }
    }
    std::cout << "largest cusp difference against swe_houses: " << worst << " degrees\n";
}

TEST(Horoscope, PositionQueriesAgree) {
    for (const BirthData& chart : SampleCharts) {
        THoroscope h(nullptr);
        SetBirthData(h, chart);
        h.SetActive(true);
        // South Node opposite the North Node; the points in [0, 2π) and in longitude order.
        EXPECT_NEAR(NormalizeAngle(h.GetPlanetRad(12) - h.GetPlanetRad(11)), Pi, 1e-12) << chart.name;
        // GetPointOrder(1..12) lists the points by ascending longitude.
        for (int k = 1; k < 12; ++k)
            EXPECT_LE(h.GetPlanetRad(h.GetPointOrder(k)), h.GetPlanetRad(h.GetPointOrder(k + 1)))
                << chart.name;
        // Order indices outside 1..12 return 0.
        EXPECT_EQ(h.GetPointOrder(0), 0);
        EXPECT_EQ(h.GetPointOrder(13), 0);
        // Points 13 and 14 are the ascendant and midheaven, and transit target 104 is cusp 4.
        EXPECT_EQ(h.GetPointRad(13), h.GetCuspRad(1));
        EXPECT_EQ(h.GetPointRad(14), h.GetCuspRad(10));
        EXPECT_EQ(h.GetTransitTargetRad(104), h.GetCuspRad(4));
        // The rotation is 2π minus the ascendant, which turns the ascendant to zero.
        EXPECT_NEAR(h.GetRotation(), TwoPi - h.GetCuspRad(1), 1e-15);
        // Cusp indices wrap around: 0 reads cusp 12 and 13 reads cusp 1.
        EXPECT_EQ(h.GetCuspRad(0), h.GetCuspRad(12));
        EXPECT_EQ(h.GetCuspRad(13), h.GetCuspRad(1));
        ASSERT_EQ(h.CuspCode().size(), 26u);
        // The two characters at offset 6 encode cusp 4 in minutes of arc, radians × 10800/π: π/2
        // gives 5400.
        EXPECT_EQ(CodeToWord(h.CuspCode().substr(6, 2)), int(h.GetCuspRad(4) * 10800 / Pi));

        // Every point lies in exactly one house and one sign.
        std::uint16_t houses = 0, signs = 0;
        for (int n = 1; n <= 12; ++n) {
            EXPECT_EQ(houses & h.GetPlanetsInHouse(n).Bits(), 0) << chart.name;
            houses |= h.GetPlanetsInHouse(n).Bits();
            signs |= h.GetPlanetsInSign(n - 1).Bits();
        }
        EXPECT_EQ(houses, 0x0FFF) << chart.name;
        EXPECT_EQ(signs, 0x0FFF) << chart.name;
        for (int p = 0; p < 12; ++p) {
            const auto planet = TPlanet(p);
            EXPECT_TRUE(h.GetPlanetsInHouse(h.GetPlanetHouse(planet)).Contains(planet)) << chart.name;
            EXPECT_TRUE(h.GetPlanetsInSign(h.GetPlanetSign(planet)).Contains(planet)) << chart.name;
        }
        EXPECT_EQ(h.GetHouseOfPos(h.GetCuspPos(7)), 7);
    }
}

TEST(Horoscope, KeepsItsOwnObliquity) {
    THoroscope early(nullptr), late(nullptr);
    SetBirthData(early, SampleCharts[5]);
    SetBirthData(late, SampleCharts[4]);
    // The 1702 chart is computed before the 2012 chart, so any shared obliquity would hold the
    // later value when the earlier chart recalculates.
    early.SetActive(true);
    const double cusp11 = early.GetCuspRad(11);
    late.SetActive(true);
    // A recalculation without a new time used to take the obliquity of the last chart computed.
    early.SetOrb(1, 1, 3);
    EXPECT_EQ(early.GetCuspRad(11), cusp11);
    EXPECT_NE(early.EclipticObliquity(), late.EclipticObliquity());
}

TEST(Horoscope, AssignBirthDataCopiesOnlyTheBirthData) {
    THoroscope source(nullptr), target(nullptr);
    SetBirthData(source, SampleCharts[2]);
    source.SetPlaceName("Sydney");
    source.SetStateName("Australia");
    source.SetHouseSystem(hsKoch);
    source.SetOrb(1, 1, 9);
    source.SetFromYear(2040);
    source.SetUsePlanet(8, false);
    source.SetCalcOptions(coAspects);
    source.SetGregorianStart(1582.1015);

    target.SetEphemerisFolder(swe_reference::DistFolder());
    target.SetActive(true);
    int changes = 0;
    target.OnChange = [&](TObject*) { ++changes; };
    // The copy covers names, place, birth time and place, and house system, and triggers one
    // recalculation. Orbs, period, switches, options and the Gregorian start keep the target's
    // defaults, for example 1522.0101.
    target.AssignBirthData(source);
    EXPECT_EQ(changes, 1) << "one recalculation for the whole copy";
    EXPECT_TRUE(target.Active());
    EXPECT_EQ(target.FirstName(), source.FirstName());
    EXPECT_EQ(target.BirthDate(), source.BirthDate());
    EXPECT_EQ(target.BirthTime(), source.BirthTime());
    EXPECT_EQ(target.ZoneTime(), source.ZoneTime());
    EXPECT_EQ(target.SummerTime(), source.SummerTime());
    EXPECT_EQ(target.Latitude(), source.Latitude());
    EXPECT_EQ(target.Longitude(), source.Longitude());
    EXPECT_EQ(target.PlaceName().str(), "Sydney");
    EXPECT_EQ(target.StateName().str(), "Australia");
    EXPECT_EQ(target.HouseSystem(), hsKoch);
    EXPECT_EQ(target.Orbs().Get(1, 1), 0);
    EXPECT_EQ(target.FromYear(), 1996);
    EXPECT_TRUE(target.UsePlanet(8));
    EXPECT_EQ(target.CalcOptions(), 0);
    EXPECT_EQ(target.GregorianStart(), 1522.0101);
    EXPECT_EQ(target.JulianDay(), source.JulianDay());
}

TEST(Horoscope, MissingPlanetaryTable) {
    // The ephemeris file is closed first, so this activation has to open the table from the folder
    // set here.
    CloseEphemerisFile();
    TempDir empty;
    THoroscope h(nullptr);
    h.SetEphemerisFolder(empty.str() + "/");
    try {
        h.SetActive(true);
        FAIL() << "activated without a planetary table";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "File " + empty.str() + "/KIV.LNG not found!");
    }
    // A failed activation leaves the horoscope inactive with no table open, and a later activation
    // can still succeed.
    EXPECT_FALSE(h.Active());
    EXPECT_FALSE(h.EphemerisOpen());
    // A later activation with the table present succeeds.
    h.SetEphemerisFolder(swe_reference::DistFolder());
    h.SetActive(true);
    EXPECT_TRUE(h.Active());
}

} // namespace

namespace {

// A place of the shipped English atlas and the zone in force there on yyyymmdd, as H.MM west positive.
struct AtlasPlace {
    double latitude = 0, longitude = 0, zone = 0;
};

AtlasPlace FromShippedAtlas(const std::string& stateId, const std::string& name, int yyyymmdd) {
    // Both atlas tables are copied into a temporary directory and opened there, not in the shipped
    // data folder.
    const std::string data = std::string(SELVARIN_DIST_DIR) + "/Data";
    TempDir dir;
    for (const char* file : {"PLACESUK.DAT", "ZONE.DAT"})
        std::filesystem::copy_file(data + "/" + file, dir / file);
    TTable places, zones;
    for (auto [table, file] : {std::pair{&places, "PLACESUK.DAT"}, {&zones, "ZONE.DAT"}}) {
        table->SetDatabaseDirectory(dir.str());
        table->SetTableName(file);
        table->Open();
    }
    AtlasPlace place;
    EXPECT_TRUE(places.FindKey({stateId, name})) << name;
    // Atlas coordinates and deltas are D.MM and H.MM times 100.
    place.latitude = places.FieldByName("Latitude").AsInteger() / 100.0;
    place.longitude = places.FieldByName("Longitude").AsInteger() / 100.0;
    const std::string zoneId = places.FieldByName("ZoneRef").AsString();
    // Records of the zone are read from the nearest key onward. Each one starting on or before the
    // date overwrites the zone, so the last such record in table order wins.
    for (zones.FindNearest({zoneId}); !zones.Eof() && zones.FieldByName("ZoneID").AsString() == zoneId;
         zones.Next())
        if (zones.FieldByName("StartDate").AsInteger() <= yyyymmdd)
            place.zone = zones.FieldByName("TimeDelta").AsInteger() / 100.0;
    return place;
}

} // namespace

// Zones of 12.45, 13 and 14 hours east were refused ("Incorrect Zone Time!"), so these places of the
// atlas had no chart.
TEST(Horoscope, ChartsOfTheZonesFarthestEastAgreeWithTheEphemeris) {
    const struct {
        const char* stateId;
        const char* name;
        double zone;
    } cases[] = {{"0189", "Apia", -13.00}, {"0115", "Kiritimati", -14.00}, {"0152", "Chatham", -12.45}};
    for (const auto& c : cases) {
        const AtlasPlace place = FromShippedAtlas(c.stateId, c.name, 20150601);
        // East zones come out negative, as H.MM: Chatham is −12.45, not −12.75.
        EXPECT_EQ(place.zone, c.zone) << c.name;
        THoroscope h(nullptr);
        h.SetEphemerisFolder(swe_reference::DistFolder());
        h.SetBirthDate(2015.0601);
        h.SetBirthTime(9.30);
        h.SetZoneTime(place.zone);
        h.SetLatitude(place.latitude);
        h.SetLongitude(place.longitude);
        h.SetActive(true);
        // DegMinToDecimal turns H.MM into hours: −12.45 gives −12.75, so UT is 9.5 − 12.75 = −3.25
        // hours, which is 20:45 on the previous day.
        const double jdUt = swe_julday(2015, 6, 1, 9.5 + DegMinToDecimal(place.zone), SE_GREG_CAL);
        double cusps[13] = {}, ascmc[10] = {};
        swe_houses(jdUt, DegMinToDecimal(place.latitude), -DegMinToDecimal(place.longitude), 'P', cusps, ascmc);
        for (int cusp = 1; cusp <= 12; ++cusp)
            EXPECT_LE(DegreeDistance(h.GetCuspRad(cusp) * Deg, cusps[cusp]), 0.1) << c.name << " cusp " << cusp;
    }
}
