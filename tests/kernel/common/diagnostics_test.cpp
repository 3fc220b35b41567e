/*
 * Tests of the CDiagnostics static helpers. They cover month lengths under the Gregorian rule, the
 * validity of day-month-year and hour-minute-second triples, and the fixed project and function
 * texts and timestamp format used in exception records.
 */
#include <gtest/gtest.h>

#include <regex>

#include "diagnostics.h"

TEST(Diagnostics, DaysInMonth) {
    struct Case { int month, year, days; };
    const Case cases[] = {
        // The Gregorian century rule: 1900 and 2100 are common years, 2000 a leap year.
        {2, 1900, 28}, {2, 2100, 28}, {2, 2000, 29}, {2, 2001, 28}, {2, 2004, 29},
        {1, 2005, 31}, {3, 2005, 31}, {4, 2005, 30}, {5, 2005, 31}, {6, 2005, 30}, {7, 2005, 31},
        {8, 2005, 31}, {9, 2005, 30}, {10, 2005, 31}, {11, 2005, 30}, {12, 2005, 31},
        // Months outside 1 to 12 are counted, not rejected.
        {13, 2005, 30}, {0, 2005, 30}, {-1, 2005, 31}, {14, 2005, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDiagnostics::daysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(Diagnostics, ValidDateAndTime) {
    struct DateCase { int day, month, year; bool valid; };
    // A month outside 1 to 12 is accepted when the day fits the count daysInMonth gives it:
    // 30/13/2004 is valid because month 13 counts 30 days above. Day 0 and negative days are
    // refused.
    const DateCase dates[] = {
        {31, 4, 2004, false}, {30, 4, 2004, true}, {29, 2, 2100, false}, {29, 2, 2000, true},
        {29, 2, 2004, true}, {30, 13, 2004, true}, {0, 1, 2004, false}, {-1, 1, 2004, false},
        {1, 1, 2004, true}, {31, 12, 2004, true}, {32, 12, 2004, false},
    };
    for (const DateCase& c : dates)
        EXPECT_EQ(CDiagnostics::isValidDate(c.day, c.month, c.year), c.valid) << c.day << "/" << c.month << "/" << c.year;

    struct TimeCase { int hour, minute, second; bool valid; };
    // Each field runs from 0 inclusive to 24, 60 or 60 exclusive.
    const TimeCase times[] = {
        {24, 0, 0, false}, {23, 60, 0, false}, {23, 0, 60, false}, {23, 59, 59, true}, {0, 0, 0, true},
        {-1, 0, 0, false}, {0, -1, 0, false}, {0, 0, -1, false},
    };
    for (const TimeCase& c : times)
        EXPECT_EQ(CDiagnostics::isValidTime(c.hour, c.minute, c.second), c.valid)
            << c.hour << ":" << c.minute << ":" << c.second;
}

TEST(Diagnostics, FixedTextsAndTimeStamp) {
    EXPECT_STREQ(CDiagnostics::ProjectText(), "Corvane");
    EXPECT_STREQ(CDiagnostics::FunctionText(), "AstroFunction");
    EXPECT_TRUE(std::regex_match(CDiagnostics::timeStamp(), std::regex(R"([0-2][0-9] H [0-5][0-9] M [0-6][0-9] S)")))
        << CDiagnostics::timeStamp();
}
