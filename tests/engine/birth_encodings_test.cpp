/*
 * Tests the conversions between birth data parts and the text and integer forms the tables store.
 * Dates and times become fixed-width digit strings. Coordinates become signed integers of degrees
 * times 100 plus minutes. Zones take an E or W suffix and summer offsets a sign. Each test covers
 * one area: round trips of a sample chart, refusal of malformed digits, the widest zones, the int
 * limits of coordinate splitting and building, and the ranges a stored coordinate may take.
 */
#include <gtest/gtest.h>

#include <climits>

#include "astro_utils.h"
#include "birth_encodings.h"

TEST(BirthEncodings, PersonOfCopenhagenRoundTripsThroughTheTableTexts) {
    EXPECT_EQ(BirthDateText({1941, 8, 6}), "19410806");
    EXPECT_EQ(BirthTimeText({4, 16, 0}), "041600");
    // Degrees and minutes are packed as degrees × 100 + minutes and negated when Negative is set:
    // 55°40′ south gives −5540.
    EXPECT_EQ(CoordinateValue({55, 40, true}), -5540);
    EXPECT_EQ(CoordinateValue({12, 34, true}), -1234);
    EXPECT_EQ(ZoneText({1, 0, false}), "0100E");
    EXPECT_EQ(SummerText({1, 0, false}), "+0100");

    const auto date = ReadBirthDate("19410806");
    ASSERT_TRUE(date);
    EXPECT_EQ(DateNumber(*date), 19410806);
    const auto time = ReadBirthTime("041600");
    ASSERT_TRUE(time);
    EXPECT_EQ(TimeNumber(*time), 41600);
    const TCoordinateParts south = SplitCoordinate(-5540);
    EXPECT_EQ(south.Degrees, 55);
    EXPECT_EQ(south.Minutes, 40);
    EXPECT_TRUE(south.Negative);
    EXPECT_EQ(ZoneHundredths(ReadZoneText("0100E")), -100);
    EXPECT_EQ(ZoneHundredths(ReadZoneText("0530W")), 530);
    EXPECT_EQ(SummerHundredths(ReadSummerText("+0100")), 100);
}

TEST(BirthEncodings, DigitsThatAreNoNumberAreRefusedNotReadHalfWay) {
    // A non-digit anywhere fails the whole read instead of keeping the digits before it.
    EXPECT_FALSE(ReadBirthDate("19x10806"));
    EXPECT_FALSE(ReadBirthTime("04:600"));
    // Empty text is not refused; it reads as date number 0.
    const auto empty = ReadBirthDate("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(DateNumber(*empty), 0);
}

TEST(BirthEncodings, FarEasternZonesAndQuarterHoursKeepTheirDigits) {
    EXPECT_EQ(ZoneText({13, 0, false}), "1300E");
    EXPECT_EQ(ZoneText({12, 45, false}), "1245E");
    EXPECT_EQ(ZoneHundredths(ReadZoneText("1400E")), -1400);
    EXPECT_EQ(BirthDateText({1500, 1, 1}), "15000101");
}

// The smallest int was negated into itself, and degrees near the int limit overflowed when they
// were put together again.
TEST(BirthEncodings, EveryIntSplitsAndEveryPartBuildsWithoutOverflow) {
    struct Split {
        int value, degrees, minutes;
        bool negative;
    };
    // The magnitude of INT_MIN is 2147483648, which splits into 21474836 degrees and 48 minutes;
    // INT_MAX leaves 47 minutes.
    const Split splits[] = {
        {INT_MIN, 21474836, 48, true}, {INT_MIN + 1, 21474836, 47, true}, {INT_MAX, 21474836, 47, false},
        {-18059, 180, 59, true},       {0, 0, 0, false},                  {-1, 0, 1, true},
    };
    for (const Split& c : splits) {
        const TCoordinateParts parts = SplitCoordinate(c.value);
        EXPECT_EQ(parts.Degrees, c.degrees) << c.value;
        EXPECT_EQ(parts.Minutes, c.minutes) << c.value;
        EXPECT_EQ(parts.Negative, c.negative) << c.value;
    }
    struct Build {
        TCoordinateParts parts;
        int value;
    };
    // Builds past the int range are expected to saturate. 21474836 × 100 + 48 would be 2147483648,
    // so the result is INT_MAX, and the negative side stops at −INT_MAX, never INT_MIN.
    const Build builds[] = {
        {{21474836, 47, false}, INT_MAX}, {{21474836, 48, false}, INT_MAX},  {{21474836, 48, true}, -INT_MAX},
        {{INT_MIN, INT_MIN, true}, -INT_MAX}, {{INT_MAX, 0, false}, INT_MAX}, {{180, 59, true}, -18059},
    };
    for (const Build& c : builds)
        EXPECT_EQ(CoordinateValue(c.parts), c.value) << c.parts.Degrees << " " << c.parts.Minutes;
}

// What the atlas boxes and the name-file import write is a stored coordinate; nothing else is.
TEST(BirthEncodings, StoredCoordinatesReachAsFarAsTheAtlasBoxesAndNoFurther) {
    struct Case {
        int value, largest;
        bool stored;
    };
    // Minutes above 59 are never stored values, even below the bound (5560, −5599). The bound
    // itself counts with its minutes: 9059 is inside LargestLatitude and 9100 is outside. The zone
    // bound accepts −1400 but not 1401.
    const Case cases[] = {
        {9059, LargestLatitude, true},     {-9059, LargestLatitude, true},   {9000, LargestLatitude, true},
        {9100, LargestLatitude, false},    {-9100, LargestLatitude, false},  {5560, LargestLatitude, false},
        {-5599, LargestLatitude, false},   {18059, LargestLongitude, true},  {-18059, LargestLongitude, true},
        {18100, LargestLongitude, false},  {-18060, LargestLongitude, false}, {0, LargestLatitude, true},
        {INT_MIN, LargestLongitude, false}, {INT_MAX, LargestLongitude, false}, {-1400, MaxZoneHours * 100, true},
        {1401, MaxZoneHours * 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSexagesimal(c.value, c.largest), c.stored) << c.value << " within " << c.largest;
    // INT_MIN is refused as an offset, while −1400 lies within MaxZoneHours.
    EXPECT_FALSE(IsOffsetWithin(INT_MIN, MaxZoneHours));
    EXPECT_TRUE(IsOffsetWithin(-1400, MaxZoneHours));
}
