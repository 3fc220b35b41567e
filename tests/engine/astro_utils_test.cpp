/*
 * Checks numeric and text helpers: angle reduction, degree encodings in which 12.3045 means
 * 12°30′45″, Julian days with a Gregorian switch, day serials, date texts in given formats, data
 * folders from the environment and small string routines. Two tests run over every whole second of
 * a circle and every day from 1500 to 2100. They count failures but report only the first five, so
 * a systematic error does not flood the output. One test compares Julian days with swe_julday.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <swephexp.h>

#include "astro_utils.h"
#include "exceptions.h"

TEST(AstroUtils, AngleEdgeValues) {
    // Angles are brought into 0 to 2π: -0.1 wraps to 2π - 0.1, and 7π reduces to π.
    EXPECT_NEAR(NormalizeAngle(-0.1), TwoPi - 0.1, 1e-12);
    EXPECT_NEAR(NormalizeAngle(7 * Pi), Pi, 1e-12);
    // The first argument is x and the second y, and the result is never negative: (-1, -1) gives
    // 5π/4 where atan2 would give -3π/4.
    EXPECT_DOUBLE_EQ(ArcTan2Pos(-1, 0), Pi);
    EXPECT_DOUBLE_EQ(ArcTan2Pos(1, 0), 0);
    EXPECT_NEAR(ArcTan2Pos(0, -1), 3 * Pi / 2, 1e-12);
    EXPECT_NEAR(ArcTan2Pos(0, 1), Pi / 2, 1e-12);
    EXPECT_NEAR(ArcTan2Pos(-1, -1), 5 * Pi / 4, 1e-12);
    EXPECT_NEAR(ReduceHalfTurn(-Pi / 4), Pi / 4, 1e-12);
    EXPECT_EQ(SignOf(-2.5), -1);
    EXPECT_EQ(SignOf(0), 0);
    EXPECT_NEAR(ArcSinX(0.5), std::asin(0.5), 1e-12);
    EXPECT_NEAR(ArcCosX(0.5), std::acos(0.5), 1e-12);
    // With the default obliquity the equinox points stay where they are.
    EXPECT_NEAR(EquatorialToEcliptic(Pi, DefaultObliquity), Pi, 1e-12);
    EXPECT_NEAR(EquatorialToEcliptic(HalfPi, DefaultObliquity), HalfPi, 1e-12);

    std::uint8_t sign = 0;
    double rest = 0;
    // Signs are 30° wide and numbered from 0: 359.5 is 29.5 into sign 11, and exactly 30 starts
    // sign 1.
    LongitudeToSign(359.5, sign, rest);
    EXPECT_EQ(sign, 11);
    EXPECT_NEAR(rest, 29.5, 1e-12);
    LongitudeToSign(30.0, sign, rest);
    EXPECT_EQ(sign, 1);
    EXPECT_NEAR(rest, 0.0, 1e-12);
}

TEST(AstroUtils, DegreeEncodings) {
    struct Case { double dmmss; double decimal; };
    const Case cases[] = {
        {-12.3045, -12.5125}, {12.3045, 12.5125}, {1.4000, 1 + 40.0 / 60}, {0.0001, 1.0 / 3600},
        {359.5959, 359 + 59.0 / 60 + 59.0 / 3600}, {0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DegMinSecToDecimal(c.dmmss), c.decimal, 1e-9) << c.dmmss;
        EXPECT_NEAR(DecimalToDegMinSec(c.decimal), c.dmmss, 1e-12) << c.decimal;
    }
    // The product formula gave 1.3960 here.
    EXPECT_DOUBLE_EQ(DecimalToDegMinSec(1 + 40.0 / 60), 1.4);
    // The two-field encoding: 4.16 is 4°16′.
    EXPECT_NEAR(DegMinToDecimal(4.16), 4 + 16.0 / 60, 1e-12);
    EXPECT_NEAR(DecimalToDegMin(4 + 16.0 / 60), 4.16, 1e-12);
}

TEST(AstroUtils, DegMinSecRoundTripsEveryWholeSecond) {
    int failures = 0;
    for (long long s = 0; s <= 360LL * 3600; ++s) {
        // Second 45296 is 12° 34′ 56″, encoded as 123456 / 10000 = 12.3456; the last value is 360°
        // itself.
        const long long dmmss = s / 3600 * 10000 + s % 3600 / 60 * 100 + s % 60;
        const double encoded = dmmss / 10000.0;
        const double decimal = DegMinSecToDecimal(encoded);
        // Both directions must be exact: the decimal value rounds back to the same second, and it
        // re-encodes to the same double.
        if (std::llround(decimal * 3600) != s || DecimalToDegMinSec(decimal) != encoded) {
            if (++failures <= 5) ADD_FAILURE() << "second " << s << " encoded " << encoded;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(AstroUtils, JulianDayEdgeValues) {
    // The second argument selects the Gregorian calendar: 2000-01-01 starts at 2451544.5.
    EXPECT_DOUBLE_EQ(JulianDayFromYMD(20000101, true), 2451544.5);
    EXPECT_EQ(YMDFromJulianDay(1500, 2451544.5), 20000101);
    // Gregorian 15 October 1582 and Julian 4 October 1582 are consecutive days.
    EXPECT_DOUBLE_EQ(JulianDayFromYMD(15821015, true), 2299160.5);
    EXPECT_DOUBLE_EQ(JulianDayFromYMD(15821004, false), 2299159.5);
    // With 2299161 as the first argument, the switch falls between these two days: the earlier day
    // comes back Julian and the later one Gregorian.
    EXPECT_EQ(YMDFromJulianDay(2299161, 2299159.5), 15821004);
    EXPECT_EQ(YMDFromJulianDay(2299161, 2299160.5), 15821015);
}

TEST(AstroUtils, JulianDayRoundTripsEveryDay1500To2100) {
    const double first = JulianDayFromYMD(15000101, true);
    const double last = JulianDayFromYMD(21001231, true);
    int failures = 0;
    int expectedYmd = 15000101;
    for (double jd = first; jd <= last; jd += 1) {
        const int ymd = YMDFromJulianDay(1500, jd);
        // The date must map back to the same day and must rise strictly from one day to the next.
        if (JulianDayFromYMD(ymd, true) != jd || ymd < expectedYmd) {
            if (++failures <= 5) ADD_FAILURE() << "Gregorian JD " << jd << " gave " << ymd;
        }
        expectedYmd = ymd + 1;
        // The same day in the Julian calendar: no Gregorian correction on the way back.
        const int julianYmd = YMDFromJulianDay(1e12, jd);
        if (JulianDayFromYMD(julianYmd, false) != jd) {
            if (++failures <= 5) ADD_FAILURE() << "Julian JD " << jd << " gave " << julianYmd;
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(YMDFromJulianDay(1500, last), 21001231);
}

TEST(AstroUtils, JulianDayAgreesWithSwissEphemeris) {
    struct Case { int year, month; double day; };
    const Case cases[] = {
        {1500, 1, 1.0}, {1600, 2, 29.25}, {1700, 3, 1.5}, {1899, 12, 31.999}, {1900, 1, 1},
        {1941, 8, 6.1763888}, {2000, 1, 1.5}, {2024, 2, 29.75}, {2100, 12, 31.0}, {1582, 10, 15},
    };
    for (const Case& c : cases) {
        const double ours = JulianDayFromParts(c.year, c.month, true, c.day);
        // The fraction of the day becomes hours for swe_julday: 29.25 gives 6.
        const double hour = (c.day - std::floor(c.day)) * 24;
        const double swe = swe_julday(c.year, c.month, int(std::floor(c.day)), hour, SE_GREG_CAL);
        EXPECT_NEAR(ours, swe, 1e-8) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(AstroUtils, DaySerials) {
    // 1 January 1900 is serial 0, and earlier dates are negative.
    EXPECT_EQ(DMYToDaySerial(1, 1, 1900, false), 0);
    EXPECT_EQ(DMYToDaySerial(1, 3, 2000, false), 36584);
    EXPECT_EQ(DMYToDaySerial(15, 10, 1582, false), -115860);
    // Consecutive days have consecutive serials across month and leap-year ends.
    for (int ymd : {19000228, 20000228, 20001231, 20240228}) {
        const double jd = JulianDayFromYMD(ymd, true);
        const int next = YMDFromJulianDay(1500, jd + 1);
        EXPECT_EQ(DMYToDaySerial(next % 100, next / 100 % 100, next / 10000, false),
                  DMYToDaySerial(ymd % 100, ymd / 100 % 100, ymd / 10000, false) + 1)
            << ymd;
    }
}

// A start-up birth date of 9999-99-99 used to overflow int inside the day serial.
TEST(AstroUtils, DateArithmeticStaysWithinItsTypesForAnyValue) {
    constexpr double Huge = std::numeric_limits<double>::max();
    // Infinite, NaN and anything beyond ±7.01e7 give 0.
    for (double jd : {Huge, -Huge, HUGE_VAL, -HUGE_VAL, std::nan(""), 7.01e7, -7.01e7})
        EXPECT_EQ(YMDFromJulianDay(1500, jd), 0) << jd;
    // At 7.0e7 a date is still returned, in a year above 186000.
    EXPECT_GT(YMDFromJulianDay(1500, 7.0e7), 1860000000) << "the largest day still given";
    EXPECT_LT(YMDFromJulianDay(1500, -7.0e7), -1960000000);

    constexpr int Low = std::numeric_limits<int>::min(), High = std::numeric_limits<int>::max();
    for (int year : {Low, -1, 99999999, High})
        for (int monthOrDay : {Low, 0, 99, High}) {
            // Even with extreme month, day and year values, the Julian day stays finite and the
            // serial stays within 2^30.
            EXPECT_TRUE(std::isfinite(JulianDayFromParts(year, monthOrDay, true, monthOrDay))) << year;
            EXPECT_LE(std::abs(DMYToDaySerial(monthOrDay, monthOrDay, year, false)), 1 << 30) << year;
        }
    // An out-of-range date yields exactly the 2^30 limit.
    EXPECT_EQ(DMYToDaySerial(99, 99, 99999999, false), 1 << 30);
}

TEST(AstroUtils, DateTexts) {
    const DateTimeFormats uk{"dd/MM/yyyy", "HH:mm:ss"};
    const DateTimeFormats us{"M/d/yy", "h:mm:ss AP"};
    EXPECT_EQ(YMDToDateText(19411306, uk), "06/11/1941");
    EXPECT_EQ(YMDToDateText(19410845, uk), "16/08/1941");
    EXPECT_EQ(YMDToDateText(0, uk), "16/11/2000");
    EXPECT_EQ(YMDToDateText(19410806, us), "8/6/41");
    // Impossible dates, 31 February and 29 February 1900, throw EConvertError, while 29 February
    // 2000 is accepted.
    EXPECT_THROW(YMDToDateText(19410231, uk), EConvertError);
    EXPECT_THROW(YMDToDateText(19000229, uk), EConvertError);
    EXPECT_EQ(YMDToDateText(20000229, uk), "29/02/2000");

    // The date is passed as yyyy.mmdd and the time as hh.mmss, so 0.3 is 00:30:00, shown as 12:30
    // AM in the US format.
    EXPECT_EQ(DateTimeText(1941.0806, 14.0507, uk), "06/08/1941 14:05:07");
    EXPECT_EQ(DateTimeText(1941.0806, 14.0507, us), "8/6/41 2:05:07 PM");
    EXPECT_EQ(DateTimeText(2001.1231, 0.3, us), "12/31/01 12:30:00 AM");

    // A moment: the time only when it is not midnight.
    struct Moment {
        TDateTime moment;
        const DateTimeFormats& formats;
        const char* text;
    };
    const TDateTime day = EncodeDate(2026, 12, 5);
    // Midnight gives the date alone, while one second past midnight adds the time; the last moment
    // checks a date before 1900.
    for (const Moment& m : {Moment{day, uk, "05/12/2026"},
                            Moment{CombineDateTime(day, EncodeTime(14, 5, 9, 0)), uk, "05/12/2026 14:05:09"},
                            Moment{CombineDateTime(day, EncodeTime(0, 0, 1, 0)), us, "12/5/26 12:00:01 AM"},
                            Moment{CombineDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0)), uk,
                                   "29/12/1899 06:00:00"}})
        EXPECT_EQ(DateTimeToText(m.moment, m.formats), m.text) << m.text;
}

TEST(AstroUtils, Folders) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The variable is saved so it can be restored after the test.
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // The local data folder is XDG_DATA_HOME with a trailing slash, and the user data folder adds
    // two fixed subfolders.
    EXPECT_EQ(GetLocalAppDataFolder(), "/tmp/xdg/");
    EXPECT_EQ(GetUserDataFolder(), "/tmp/xdg/Tarnwick/Selvarin/");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    // Without XDG_DATA_HOME the folders fall back to HOME/.local/share.
    EXPECT_EQ(GetUserDataFolder(), "/home/someone/.local/share/Tarnwick/Selvarin/");
    if (saved) setenv("XDG_DATA_HOME", keep.c_str(), 1);
    // The program folder is the one holding the engine_tests executable.
    EXPECT_TRUE(std::filesystem::exists(GetProgramFolder() + "engine_tests")) << GetProgramFolder();
}

TEST(AstroUtils, TextRoutines) {
    // The low byte comes first: 0x41 is 'A' and 0x42 is 'B'.
    EXPECT_EQ(WordToCode(0x4241), "AB");
    EXPECT_EQ(CodeToWord("AB"), 0x4241);
    // 0xFFFF does not survive the round trip: its code reads back as -1.
    EXPECT_EQ(CodeToWord(WordToCode(0xFFFF)), -1);
    // The first argument is the lowest byte.
    EXPECT_EQ(PackBytes3(1, 2, 3), 0x030201);
    EXPECT_EQ(TwoDigitText(-3), "-3");
    // Positive values are padded to two digits; negative ones are not.
    EXPECT_EQ(TwoDigitText(7), "07");
    EXPECT_EQ(TwoDigitText(12), "12");
    EXPECT_EQ(StrToIntOrZero("42"), 42);
    EXPECT_EQ(StrToIntOrZero("-7"), -7);
    // A partly numeric or empty text gives 0, the same as a real zero.
    EXPECT_EQ(StrToIntOrZero("4x"), 0);
    EXPECT_EQ(StrToIntOrZero(""), 0);
    // A stored zero must stay apart from a text that is no number.
    EXPECT_EQ(StrToIntOrNone("+0000"), 0);
    EXPECT_EQ(StrToIntOrNone("-0130"), -130);
    EXPECT_FALSE(StrToIntOrNone("01x0"));
    EXPECT_FALSE(StrToIntOrNone("+"));
    // The text is split at the first separator; without one, the right part is empty.
    EXPECT_EQ(TextAroundChar("key=value=x", true, '='), "key");
    EXPECT_EQ(TextAroundChar("key=value=x", false, '='), "value=x");
    EXPECT_EQ(TextAroundChar("novalue", false, '='), "");
    // Underscores and asterisks become blanks, and the trailing comma and period are dropped.
    EXPECT_EQ(CleanNameText("Smith_John, ."), "Smith John");
    EXPECT_EQ(CleanNameText("A*B"), "A B");
    EXPECT_EQ(TrimRightBlanks("  a b  "), "  a b");
    EXPECT_EQ(TrimLeftBlanks("  a b  "), "a b  ");
    EXPECT_EQ(FormatTwoDecimals(123.45), "123.45");
    // Extra decimals are cut, not rounded: 1.239 gives 1.23.
    EXPECT_EQ(FormatTwoDecimals(1.239), "1.23");
    EXPECT_EQ(FormatTwoDecimals(0.5), "0.50");
    EXPECT_EQ(FormatTwoDecimals(-2.5), "-2.50");
    TRect r;
    // The arguments are left, top, right and bottom.
    SetRectLTRB(1, 2, 3, 4, r);
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
}
