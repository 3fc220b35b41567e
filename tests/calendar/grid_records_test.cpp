/*
 * Tests of the grid record helpers in grid_records.h, each run over a table of cases whose
 * failures print the input. They cover reading "#"-separated groups of four numbers into records
 * and back from their thirteen-digit keys, reading month answers of counts per day, and days in a
 * month. They also check the mapping between point codes and Month grid columns, picking one natal
 * point's keys out of a day trend answer, and the mark bitmaps chosen by angle.
 */
#include <gtest/gtest.h>

#include "grid_records.h"

namespace {

// Records are compared by their key strings, so a failing case prints readable keys instead of
// structs.
std::vector<std::string> KeysOf(const std::vector<TGridRecord>& records) {
    std::vector<std::string> keys;
    for (const TGridRecord& r : records)
        keys.push_back(r.Key());
    return keys;
}

TEST(ParseGridRecords, FourNumbersBetweenMarksMakeARecord) {
    struct Case {
        const char* text;
        std::vector<std::string> keys;
    };
    // A key is the period in two digits, the transit in four, the angle in three and the natal
    // point in four: "#3#1005#90#1012#" gives 03, 1005, 090, 1012.
    const Case cases[] = {
        {"", {}},
        {"#", {}},
        {"#3#1005#90#1012#", {"0310050901012"}},
        {"#0#1009#0#1000#12#1007#180#1010#", {"0010090001000", "1210071801010"}},
        // The last group lacks its natal point.
        {"#3#1005#90#1012#4#1006#60#", {"0310050901012"}},
        // Without its trailing mark the last number is not read.
        {"#3#1005#90#1012", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeysOf(ParseGridRecords(c.text)), c.keys) << c.text;
}

// Only thirteen digits are accepted: "071003120100" has twelve and "07100312010a1" holds a letter,
// and "-1" or "" are too short.
TEST(ParseGridKey, ReadsOnlyWholeKeys) {
    TGridRecord record;
    ASSERT_TRUE(ParseGridKey("0710031201001", record));
    EXPECT_EQ(record.Period, 7);
    EXPECT_EQ(record.Transit, 1003);
    EXPECT_EQ(record.Angle, 120);
    EXPECT_EQ(record.Natal, 1001);
    for (const char* other : {"-1", "", "071003120100", "07100312010a1"})
        EXPECT_FALSE(ParseGridKey(other, record)) << other;
}

// After the leading mark come pairs of count and day: "#2#3#1#17#" reads count "2" on day 3 and
// count "1" on day 17, the count kept as text.
TEST(ParseMonthAppInfo, CountThenDayPerDay) {
    struct Case {
        const char* answer;
        std::vector<std::pair<std::string, int>> days;
    };
    const Case cases[] = {
        {"#", {}},
        {"", {}},
        {"#2#3#1#17#", {{"2", 3}, {"1", 17}}},
        {"#12#31#", {{"12", 31}}},
        // A count without its day is left out.
        {"#2#3#1#", {{"2", 3}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> days;
        for (const TDayCount& d : ParseMonthAppInfo(c.answer))
            days.emplace_back(d.Count, d.Day);
        EXPECT_EQ(days, c.days) << c.answer;
    }
}

// 1900 is not a leap year because it is a century, and 2000 is because it divides by 400. Months 0
// and 13 give 0 days.
TEST(DaysInMonth, GregorianLeapYears) {
    struct Case {
        int month, year, days;
    };
    for (const Case c : {Case{2, 2024, 29}, {2, 2023, 28}, {2, 1900, 28}, {2, 2000, 29}, {1, 2023, 31},
                         {4, 2023, 30}, {12, 2023, 31}, {0, 2023, 0}, {13, 2023, 0}})
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(MonthGridColumn, PointsAndColumnsBothWays) {
    struct Case {
        int code, col;
    };
    // Codes 1000 to 1010 take columns 4 to 14, 1011 takes column 0, 1012 and 1013 take columns 2
    // and 3, and any other code gives -1.
    for (const Case c : {Case{1000, 4}, {1001, 5}, {1009, 13}, {1010, 14}, {1011, 0}, {1012, 2}, {1013, 3},
                         {999, -1}, {1014, -1}})
        EXPECT_EQ(MonthGridColumn(c.code), c.col) << c.code;
    // Going from column to point and back holds for columns 2 to 14. Columns 0, 1 and 15 give
    // point 0.
    for (int col = 2; col <= 14; ++col)
        EXPECT_EQ(MonthGridColumn(MonthColumnPoint(col)), col) << col;
    for (int col : {0, 1, 15})
        EXPECT_EQ(MonthColumnPoint(col), 0) << col;
}

// An event here is 16 characters after its mark. For "08:1510040901000", "08:15" is the time and
// "10040901000" is transit 1004, angle 090 and natal 1000. The match is on the natal point in the
// last four digits.
TEST(NatalTrendKeys, TheDaysTrendsOfOneNatalPoint) {
    // "#" and per event "hh:mm", transit, angle, natal and a separator.
    const std::string answer = "#08:1510040901000#11:0010051201003#23:5910000001000#";
    EXPECT_EQ(NatalTrendKeys(answer, 1000), (std::vector<std::string>{"10040901000", "10000001000"}));
    EXPECT_EQ(NatalTrendKeys(answer, 1003), (std::vector<std::string>{"10051201003"}));
    EXPECT_TRUE(NatalTrendKeys(answer, 1012).empty());
    EXPECT_TRUE(NatalTrendKeys("#", 1000).empty());
}

TEST(MarkFiles, ByAngle) {
    struct Case {
        int angle;
        const char* month;
        const char* year;
    };
    // Angles 60 and 120 share a mark, as do 90 and 180. An angle outside the list, such as 45,
    // gets no month file.
    for (const Case c : {Case{0, "cir.bmp", "dim1.bmp"}, {60, "tri.bmp", "dim3.bmp"}, {120, "tri.bmp", "dim3.bmp"},
                         {90, "sq.bmp", "dim2.bmp"}, {180, "sq.bmp", "dim2.bmp"}}) {
        EXPECT_STREQ(MonthMarkFile(c.angle), c.month) << c.angle;
        EXPECT_STREQ(YearMarkFile(c.angle), c.year) << c.angle;
    }
    EXPECT_EQ(MonthMarkFile(45), nullptr);
}

} // namespace
