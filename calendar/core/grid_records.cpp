/*
 * Converts between kernel codes and the month and year grids. Point codes map to grid columns and
 * back, and trend records to fixed-width 13-digit item keys and back. The kernel's "#"-separated
 * answers are parsed into records or per-day counts, and trend keys are filtered by natal point.
 * Each angle is matched to a mark picture file. The helpers keep no state.
 */
#include "grid_records.h"

#include <charconv>

#include "kernel_records.h"

namespace {

constexpr int FirstPoint = 1000;
// Indexed by code minus 1000: 1000 gives 4, 1011 gives 0, 1012 gives 2.
constexpr int MonthColumns[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 2, 3};

// A failed parse leaves 0, so empty or non-numeric text reads as 0.
int NumberOf(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Left-pads with zeros; a wider value is kept whole: (7, 2) gives "07", (123, 2) gives "123".
std::string Digits(int value, int width) {
    std::string text = std::to_string(value);
    return text.size() < std::size_t(width) ? std::string(std::size_t(width) - text.size(), '0') + text : text;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

int MonthGridColumn(int code) {
    const int index = code - FirstPoint;
    return index >= 0 && index < int(std::size(MonthColumns)) ? MonthColumns[index] : -1;
}

// Undoes MonthGridColumn for columns 2..14; column 0 also gives 0.
int MonthColumnPoint(int col) {
    if (col == 2)
        return 1012;
    if (col == 3)
        return 1013;
    return col >= 4 && col <= 14 ? FirstPoint + col - 4 : 0;
}

// Period 5, transit 1004, angle 90, natal 1000 gives "0510040901000".
std::string TGridRecord::Key() const {
    return Digits(Period, 2) + Digits(Transit, 4) + Digits(Angle, 3) + Digits(Natal, 4);
}

// Only text between two "#" counts, so "#3#1004#90#1000#" gives one record and text after the last
// "#" is dropped.
std::vector<TGridRecord> ParseGridRecords(std::string_view text) {
    std::vector<int> numbers;
    std::size_t mark = text.find('#');
    while (mark != std::string_view::npos) {
        const std::size_t next = text.find('#', mark + 1);
        if (next == std::string_view::npos)
            break;
        numbers.push_back(NumberOf(text.substr(mark + 1, next - mark - 1)));
        mark = next;
    }
    std::vector<TGridRecord> records;
    // A trailing group of fewer than four numbers is left out.
    for (std::size_t i = 0; i + 4 <= numbers.size(); i += 4)
        records.push_back({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]});
    return records;
}

bool ParseGridKey(std::string_view key, TGridRecord& record) {
    if (key.size() != 13 || !AllDigits(key))
        return false;
    // Reads the same widths Key writes (2, 4, 3, 4).
    record = {NumberOf(key.substr(0, 2)), NumberOf(key.substr(2, 4)), NumberOf(key.substr(6, 3)),
              NumberOf(key.substr(9, 4))};
    return true;
}

std::vector<TGridRecord> GridRecordsAt(const std::vector<std::string>& keys, int period, int natal) {
    std::vector<TGridRecord> records;
    for (const std::string& key : keys)
        if (TGridRecord record; ParseGridKey(key, record) && record.Period == period && record.Natal == natal)
            records.push_back(record);
    return records;
}

std::vector<TDayCount> ParseMonthAppInfo(std::string_view answer) {
    std::vector<TDayCount> days;
    // Drops the leading "#"; "#2#14#1#15#" gives counts "2" on day 14 and "1" on day 15.
    std::string_view rest = answer.empty() ? answer : answer.substr(1);
    for (;;) {
        const std::size_t first = rest.find('#');
        if (first == std::string_view::npos)
            break;
        const std::size_t second = rest.find('#', first + 1);
        if (second == std::string_view::npos)
            break;
        days.push_back({std::string(rest.substr(0, first)), NumberOf(rest.substr(first + 1, second - first - 1))});
        rest = rest.substr(second + 1);
    }
    return days;
}

int DaysInMonth(int month, int year) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // Gregorian leap rule: 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::vector<std::string> NatalTrendKeys(std::string_view shortTrend, int natal) {
    std::vector<std::string> keys;
    for (const TTrendRecord& record : ParseTrendRecords(shortTrend))
        if (record.Natal == natal)
            keys.push_back(record.Key());
    return keys;
}

const char* MonthMarkFile(int angle) {
    // Soft angles share one picture and hard angles another.
    switch (angle) {
    case 0: return "cir.bmp";
    case 60:
    case 120: return "tri.bmp";
    case 90:
    case 180: return "sq.bmp";
    default: return nullptr;
    }
}

const char* YearMarkFile(int angle) {
    switch (angle) {
    case 0: return "dim1.bmp";
    case 60:
    case 120: return "dim3.bmp";
    case 90:
    case 180: return "dim2.bmp";
    default: return nullptr;
    }
}
