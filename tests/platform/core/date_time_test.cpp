/*
 * Checks TDateTime as a day count: the whole part counts days from 30 December 1899 and the
 * fraction is the time of day. Dates and times are encoded and decoded, the time rounded to the
 * millisecond before it is split, and days or times that do not exist are refused.
 */
#include <gtest/gtest.h>

#include "date_time.h"
#include "exceptions.h"

namespace {

// The reference moments of the day count as the original platform documents them.
TEST(DateTime, DocumentedMomentsEncodeAndDecode) {
    struct Case {
        TDateTime value;
        TDateParts date;
        TTimeParts time;
    };
    // -1.25 decodes to 29 December at 06:00: the whole part picks the day and the fraction is
    // taken as a positive time. 61.0 is 1 March 1900, since 1900 has no 29 February.
    const Case cases[] = {
        {0.0, {1899, 12, 30}, {0, 0, 0, 0}},
        {2.75, {1900, 1, 1}, {18, 0, 0, 0}},
        {-1.25, {1899, 12, 29}, {6, 0, 0, 0}},
        {35065.0, {1996, 1, 1}, {0, 0, 0, 0}},
        {36526.5, {2000, 1, 1}, {12, 0, 0, 0}},
        {61.0, {1900, 3, 1}, {0, 0, 0, 0}},
        {45351.0, {2024, 2, 29}, {0, 0, 0, 0}},
        {-693593.0, {1, 1, 1}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeDate(c.value), c.date) << c.value;
        EXPECT_EQ(DecodeTime(c.value), c.time) << c.value;
        const TDateTime encoded = CombineDateTime(EncodeDate(c.date.Year, c.date.Month, c.date.Day),
                                                  EncodeTime(c.time.Hour, c.time.Minute, c.time.Second, 0));
        // EXPECT_DOUBLE_EQ allows a few units in the last place of floating error.
        EXPECT_DOUBLE_EQ(encoded, c.value) << c.value;
    }
}

TEST(DateTime, TheTimeIsRoundedToTheMillisecondBeforeItIsSplit) {
    // 0.9999999999 lies 9 microseconds before midnight: the next day.
    EXPECT_EQ(DecodeDate(0.9999999999), (TDateParts{1899, 12, 31}));
    // The rounded time is a whole day, so what is left of it is 00:00:00.000.
    EXPECT_EQ(DecodeTime(0.9999999999), (TTimeParts{}));
    // Day -1 is 29 December; its fraction rounds up to a full day and moves the date forward to 30
    // December, as for positive values.
    EXPECT_EQ(DecodeDate(-1.9999999999), (TDateParts{1899, 12, 30}));
    const TDateTime tenPast = EncodeDate(2026, 12, 15) + EncodeTime(10, 10, 10, 0);
    EXPECT_EQ(DecodeTime(tenPast), (TTimeParts{10, 10, 10, 0}));
    EXPECT_DOUBLE_EQ(DateOf(tenPast), EncodeDate(2026, 12, 15));
    // Taking off the date part leaves floating error, hence a tolerance.
    EXPECT_NEAR(TimeOf(tenPast), EncodeTime(10, 10, 10, 0), 1e-12);
}

TEST(DateTime, DaysAndTimesThatDoNotExistAreRefused) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    // 1900 is no leap year: divisible by 100 but not by 400, while 2000 is divisible by 400.
    EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
    // Hours run 0 to 23 and minutes 0 to 59.
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(12, 60, 0, 0), EConvertError);
}

TEST(DateTime, OnlyDaysOfTheCalendarAreValid) {
    struct Case {
        int year, month, day;
        bool valid;
    };
    for (const Case& c : {Case{2024, 2, 29, true}, {2000, 2, 29, true}, {1980, 12, 31, true}, {1900, 2, 29, false},
                          {1980, 2, 31, false}, {1980, 4, 31, false}, {1980, 13, 1, false}, {1980, 0, 1, false},
                          {1980, 1, 0, false}, {9999, 99, 99, false}})
        EXPECT_EQ(IsValidDate(c.year, c.month, c.day), c.valid) << c.year << "-" << c.month << "-" << c.day;
}

} // namespace
