/*
 * Checks that LoadPersonIntoHoroscope copies a person's stored birth data into a horoscope. The
 * fixture opens the ephemeris, copies the shipped tables, appends NAME rows named "Test <last>"
 * with well-formed and malformed fields, and fills the horoscope with a known person first. Each
 * test compares a Snapshot of the horoscope before and after a load, covering conversions of
 * stored texts and signs, unchanged values on any failure, an unchanged on/off state,
 * recalculation of planets and loading without usable tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beep_counter.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "load_person.h"
#include "planetary_table.h"
#include "temp_dir.h"

namespace {

// The birth values of a horoscope that a load may change.
struct Snapshot {
    // The defaulted equality compares every field, doubles exactly, so the expected values must be
    // the very results of the conversion.
    std::string first, last, place, state;
    double date, time, latitude, longitude, zone, summer, gregorianStart;
    bool active;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const THoroscope& h) {
    return {h.FirstName().str(), h.LastName().str(), h.PlaceName().str(), h.StateName().str(),
            h.BirthDate(),       h.BirthTime(),      h.Latitude(),        h.Longitude(),
            h.ZoneTime(),        h.SummerTime(),     h.GregorianStart(),  h.Active()};
}
// GoogleTest calls this to show a Snapshot in failure messages instead of raw bytes.
void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << s.first << " " << s.last << ", " << s.place << ", " << s.state << ", " << s.date << " " << s.time
        << ", lat " << s.latitude << " lon " << s.longitude << ", zone " << s.zone << " summer " << s.summer
        << (s.active ? ", on" : ", off");
}

// A person row of NAME as stored: date, time, latitude, longitude, zone and summer texts.
struct StoredPerson {
    // Latitude and longitude are stored as degrees times 100 plus minutes: 5130 loads as 51.30 and
    // -15112 as -151.12.
    const char* last;
    const char* date;
    const char* time;
    int latitude, longitude;
    const char* zone;
    const char* summer;
};

// The shipped tables, with persons "Test <last>" added.
class LoadPersonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ephemeris is needed because a load recalculates the planets.
        ASSERT_TRUE(OpenEphemerisFile(dist));
        CopyMissingFiles(dist + "Data", dir.str());
        tables.SetLanguage("UK");
        tables.SetActive(true);
        // Each Bad row spoils one field: a letter O in the date, a colon in the time, an x in the
        // zone, an h in the summer time; EmptyZone has no zone, HourOutOfRange hour 99 and
        // LatitudeOutOfRange 95 degrees.
        const StoredPerson persons[] = {
            {"West", "19410806", "041600", 5130, 10, "0500W", "+0000"},
            {"East", "20000101", "120000", -3352, -15112, "1000E", "-0030"},
            {"Early", "19250101", "120000", 5540, -1234, "0100E", "+0000"},
            {"BadZone", "19900517", "080500", 5609, -1013, "01x0E", "+0100"},
            {"BadSummer", "19900517", "080500", 5609, -1013, "0100E", "+01h0"},
            {"BadDate", "1990O517", "080500", 5609, -1013, "0100E", "+0100"},
            {"BadTime", "19900517", "08:500", 5609, -1013, "0100E", "+0100"},
            {"EmptyZone", "19900517", "080500", 5609, -1013, "", "+0100"},
            {"HourOutOfRange", "19900517", "990000", 5609, -1013, "0100E", "+0100"},
            {"LatitudeOutOfRange", "19900517", "080500", 9500, -1013, "0100E", "+0100"},
        };
        TKivTable& names = tables.NAME();
        for (const StoredPerson& p : persons) {
            names.Append();
            names.FieldByName("FirstName").SetAsString("Test");
            names.FieldByName("LastName").SetAsString(p.last);
            names.FieldByName("BirthTown").SetAsString("Town");
            names.FieldByName("BirthCountry").SetAsString("State");
            names.FieldByName("BirthDate").SetAsString(p.date);
            names.FieldByName("BirthTime").SetAsString(p.time);
            names.FieldByName("Latitude").SetAsInteger(p.latitude);
            names.FieldByName("Longitude").SetAsInteger(p.longitude);
            names.FieldByName("TimeZone").SetAsString(p.zone);
            names.FieldByName("SummerTime").SetAsString(p.summer);
            names.Post();
        }
        // The starting person differs in every checked field, including a Gregorian start of
        // 1600.0101 where loads give 1522.0101, so a field a load leaves alone would show.
        h.SetEphemerisFolder(dist);
        h.SetFirstName("Ann");
        h.SetLastName("Lee");
        h.SetBirthDate(1962.0315);
        h.SetBirthTime(14.30);
        h.SetZoneTime(-2.00);
        h.SetGregorianStart(1600.0101);
    }

    const std::string dist = SELVARIN_DIST_DIR "/";
    TempDir dir;
    TKivSetup settings{dist, (dir / "KIV.INI").string()};
    TDataCollection tables{nullptr, dir.str(), settings};
    THoroscope h{nullptr};
};

TEST_F(LoadPersonTest, StoredValuesBecomeHoroscopeValues) {
    struct Case {
        const char* first;
        const char* last;
        Snapshot expected;
        int beeps; // the calendar start of a place is looked up for births up to 1930
    };
    // Zone texts load with west positive and east negative, "0500W" as 5.00 and "0100E" as -1.00,
    // and the time "041600" as 4.16.
    const Case cases[] = {
        {"Søren", "Kjærgård",
         {"Søren", "Kjærgård", "Aarhus", "Denmark", 1990.0517, 8.05, 56.09, -10.13, -1.00, 1.00, 1522.0101, false},
         0},
        {"Test", "West", {"Test", "West", "Town", "State", 1941.0806, 4.16, 51.30, 0.10, 5.00, 0, 1522.0101, false}, 0},
        // Southern and eastern coordinates, and a negative summer time, keep their signs.
        {"Test", "East",
         {"Test", "East", "Town", "State", 2000.0101, 12.00, -33.52, -151.12, -10.00, -0.30, 1522.0101, false},
         0},
        {"Test", "Early", {"Test", "Early", "Town", "State", 1925.0101, 12.00, 55.40, -12.34, -1.00, 0, 1522.0101, false},
         1},
    };
    // A fresh BeepCounter per case counts only the beeps of that load.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.last);
        BeepCounter beeps;
        ASSERT_TRUE(LoadPersonIntoHoroscope(tables, c.first, c.last, h));
        EXPECT_EQ(Take(h), c.expected);
        EXPECT_EQ(beeps.beeps, c.beeps);
    }
}

// Before, a malformed zone, summer time, date or time raised halfway through the load and left
// the horoscope switched off with part of another person in it.
TEST_F(LoadPersonTest, AnUnknownPersonOrAnUnusableRecordLeavesTheHoroscopeAsItWas) {
    // The horoscope is switched on first, so the snapshot also proves that a failed load leaves it
    // on.
    h.SetActive(true);
    ASSERT_TRUE(h.Active());
    const Snapshot before = Take(h);
    // "Nobody" has no row at all; the others exist but each holds one unusable field.
    for (const char* last : {"Nobody", "BadZone", "BadSummer", "BadDate", "BadTime", "EmptyZone", "HourOutOfRange",
                             "LatitudeOutOfRange"}) {
        SCOPED_TRACE(last);
        EXPECT_FALSE(LoadPersonIntoHoroscope(tables, "Test", last, h));
        EXPECT_EQ(Take(h), before);
    }
}

TEST_F(LoadPersonTest, TheHoroscopeKeepsItsOnOffStateAndIsRecalculated) {
    h.SetActive(true);
    // Planet 1 is read before the load to show that the position is recalculated and not kept.
    const double sunBefore = h.GetPlanetPos(1);
    ASSERT_TRUE(LoadPersonIntoHoroscope(tables, "Test", "West", h));
    EXPECT_TRUE(h.Active());
    // 6 August 1941: the Sun in the middle of Leo.
    EXPECT_NE(h.GetPlanetPos(1), sunBefore);
    EXPECT_NEAR(h.GetPlanetPos(1), 133.23, 1.0);

    // A switched-off horoscope stays off after a successful load.
    h.SetActive(false);
    ASSERT_TRUE(LoadPersonIntoHoroscope(tables, "Søren", "Kjærgård", h));
    EXPECT_FALSE(h.Active());
}

TEST_F(LoadPersonTest, WithoutTheTablesNobodyIsLoaded) {
    const Snapshot before = Take(h);
    // The overload without a table collection finds nobody, and neither do inactive tables;
    // neither failure changes the horoscope.
    EXPECT_FALSE(LoadPersonIntoHoroscope("Søren", "Kjærgård", h));
    tables.SetActive(false);
    EXPECT_FALSE(LoadPersonIntoHoroscope(tables, "Søren", "Kjærgård", h));
    EXPECT_EQ(Take(h), before);
}

} // namespace
