#pragma once

#include <string>
#include <string_view>
#include <vector>

// The month grid's column of a natal point code (date 0, count 1, ascendant 2, midheaven 3, Sun 4
// .. North Node 14; the South Node falls on 0); -1 for any other code. The year grid has no date
// and count columns: its column is this one minus 2.
int MonthGridColumn(int code);
// The point code of a month grid column 2..14; 0 for the other columns.
int MonthColumnPoint(int col);
constexpr int YearColumnOffset = 2;

// One record of the month or year trend: Period is the day of the month or the month of the year.
struct TGridRecord {
    int Period = 0;
    int Transit = 0;
    int Angle = 0;
    int Natal = 0;
    // Two-digit period, transit code, three-digit angle, natal code: the grids' item key.
    std::string Key() const;
};

// The records of a "#"-led list of numbers, each between two "#", four to a record (an incomplete
// group at the end is left out); none for "#" or the empty text.
std::vector<TGridRecord> ParseGridRecords(std::string_view text);
// The parts of a grid key; false for any other text (such as "-1").
bool ParseGridKey(std::string_view key, TGridRecord& record);
// The records of keys that fall on period and natal, in the keys' order.
std::vector<TGridRecord> GridRecordsAt(const std::vector<std::string>& keys, int period, int natal);

// One day of the month's appointment counts: the count as the kernel wrote it.
struct TDayCount {
    std::string Count;
    int Day = 0;
};
// The days of a GetMonthAppInfo answer ("#" and per day "count#day#").
std::vector<TDayCount> ParseMonthAppInfo(std::string_view answer);

// Days of month (1..12) in year of the Gregorian calendar.
int DaysInMonth(int month, int year);

// The trend keys (transit, angle, natal) of a GetShortTrend answer whose natal point is natal.
std::vector<std::string> NatalTrendKeys(std::string_view shortTrend, int natal);

// The pictures of an angle's mark in the Buttons folder; nullptr for an angle without one.
const char* MonthMarkFile(int angle);
const char* YearMarkFile(int angle);
