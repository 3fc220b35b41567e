/*
 * Tests of reading stored text into integers, dates and times, and of stepping a date by one day.
 * Text prints a date as d/m/y and a time as h:m:s without leading zeros. Each table therefore
 * compares plain strings, and a failure shows the input that caused it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "date.h"
#include "stored_text.h"
#include "time_of_day.h"

namespace {

std::string Text(const CDate& d) {
    return std::to_string(d.GetDay()) + "/" + std::to_string(d.GetMonth()) + "/" + std::to_string(d.GetYear());
}

std::string Text(const CTimeOfDay& t) {
    return std::to_string(t.GetHour()) + ":" + std::to_string(t.GetMinute()) + ":" + std::to_string(t.GetSecond());
}

} // namespace

// ReadInteger skips leading spaces, takes one sign and reads digits up to the first non-digit. The
// table also expects values beyond int to clamp to INT_MAX or INT_MIN, and a sign followed by a
// space to give 0.
TEST(StoredText, ReadsIntegersAsAtoi) {
    struct Case { const char* text; int value; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"  42x", 42}, {"-7", -7}, {"+5", 5}, {"0012", 12}, {"- 3", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadInteger(c.text), c.value) << '"' << c.text << '"';
}

// The expected results show that each field is read on its own and missing fields stay 0. A
// non-numeric day gives 0. The year keeps at most four characters of its field, so "19999" gives
// 1999 and " 2004" gives 200.
TEST(CDate, ParsesStoredTexts) {
    struct Case { const char* text; const char* date; };
    const Case cases[] = {
        {"6/8/2004", "6/8/2004"}, {"06/08/2004", "6/8/2004"}, {"31/12/19999", "31/12/1999"},
        {"6/8", "6/8/0"}, {"6", "6/0/0"}, {"", "0/0/0"}, {" 6/ 8/ 2004", "6/8/200"}, {"x/8/2004", "0/8/2004"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(CDate::Parse(c.text)), c.date) << '"' << c.text << '"';
}

// Only an upper-case "PM" adds twelve hours, so "10:30:00 PM" gives 22 while "pm" leaves 10. Hour
// 12 stays 12 with either marker. A field keeps at most two characters, so "345" seconds gives 34.
TEST(CTimeOfDay, ParsesStoredTexts) {
    struct Case { const char* text; const char* time; };
    const Case cases[] = {
        {"9:5:0", "9:5:0"},           {"10:30:00 PM", "22:30:0"}, {"12:15:00 PM", "12:15:0"},
        {"10:30:00 AM", "10:30:0"},   {"12:15:00 AM", "12:15:0"}, {"23:59:59", "23:59:59"},
        {"9:05", "9:5:0"},            {"9", "9:0:0"},             {"", "0:0:0"},
        {"10:30:00 pm", "10:30:0"},   {"1:2:345", "1:2:34"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(CTimeOfDay::Parse(c.text)), c.time) << '"' << c.text << '"';
}

// The cases cross month and year ends and February in a leap year (2004) and in 2100, which is a
// common year. So 1/3/2100 steps back to 28/2.
TEST(CDate, StepsOneDay) {
    struct Case { CDate from; const char* next; const char* previous; };
    const Case cases[] = {
        {{28, 2, 2005}, "1/3/2005", "27/2/2005"},  {{28, 2, 2004}, "29/2/2004", "27/2/2004"},
        {{28, 2, 2100}, "1/3/2100", "27/2/2100"},  {{31, 12, 2005}, "1/1/2006", "30/12/2005"},
        {{1, 3, 2004}, "2/3/2004", "29/2/2004"},   {{1, 3, 2100}, "2/3/2100", "28/2/2100"},
        {{1, 1, 2006}, "2/1/2006", "31/12/2005"},  {{30, 4, 2005}, "1/5/2005", "29/4/2005"},
        {{1, 5, 2005}, "2/5/2005", "30/4/2005"},
    };
    for (const Case& c : cases) {
        CDate next = c.from, previous = c.from;
        next.NextDay();
        previous.PreviousDay();
        EXPECT_EQ(Text(next), c.next) << Text(c.from);
        EXPECT_EQ(Text(previous), c.previous) << Text(c.from);
    }
}

// Changing any one of day, month or year makes Equals false.
TEST(CDate, EqualsComparesEveryField) {
    const CDate date(6, 8, 2004);
    EXPECT_TRUE(date.Equals(CDate(6, 8, 2004)));
    EXPECT_FALSE(date.Equals(CDate(6, 8, 2005)));
    EXPECT_FALSE(date.Equals(CDate(6, 9, 2004)));
    EXPECT_FALSE(date.Equals(CDate(7, 8, 2004)));
    EXPECT_TRUE(CTimeOfDay(9, 5, 0).Equals(CTimeOfDay(9, 5, 0)));
    EXPECT_FALSE(CTimeOfDay(9, 5, 0).Equals(CTimeOfDay(9, 5, 1)));
}
