/*
 * Turns the kernel's answer texts into records. Appointment lists are split at "##", and trend
 * lists are cut into fixed 17-character records whose 11-character keys split into transit, angle
 * and natal. The file also holds the Day grid's row arithmetic and small text helpers. The parsers
 * skip an entry that does not read rather than fail, so callers get only the entries that read
 * whole.
 */
#include "kernel_records.h"

#include <charconv>

namespace {

// Five characters of "hh:mm", the 11-character key and one separator character.
constexpr std::size_t RecordLength = 17;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool ToInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so ptr must reach the end for the
    // whole text to count; a blank or '+' makes it fail.
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

std::string TwoDigits(int n) {
    // Only the last two digits of n are kept: 7 gives "07", 123 gives "23".
    return {char('0' + n / 10 % 10), char('0' + n % 10)};
}

} // namespace

std::vector<TDayAppointment> ParseAppointments(std::string_view answer) {
    std::vector<std::string_view> fields;
    // Each field begins after a "##"; the text before the first one (the answer's leading blank)
    // is dropped, and after the last "##" the field runs to the end.
    std::size_t start = answer.find("##");
    while (start != std::string_view::npos) {
        start += 2;
        const std::size_t next = answer.find("##", start);
        fields.push_back(answer.substr(start, next == std::string_view::npos ? next : next - start));
        start = next;
    }
    std::vector<TDayAppointment> result;
    // Fields come in fours (id, subject, hhmmss, body); a trailing group of fewer than four is
    // left out.
    for (std::size_t i = 0; i + 4 <= fields.size(); i += 4) {
        TDayAppointment a;
        const std::string_view time = fields[i + 2];
        // A group whose id or six-digit time does not read as numbers is skipped, and the next
        // group of four is still tried.
        if (!ToInt(fields[i], a.Id) || time.size() != 6 || !ToInt(time.substr(0, 2), a.Hour) ||
            !ToInt(time.substr(2, 2), a.Minute) || !ToInt(time.substr(4, 2), a.Second))
            continue;
        a.Subject = fields[i + 1];
        a.Body = fields[i + 3];
        result.push_back(std::move(a));
    }
    return result;
}

int DaySlotRow(int hour, int minute) {
    if (hour < 9 || hour > 17)
        return 0;
    // Example: 10:30 gives 2*1+1+1 = 4; 17:45 gives 17, the 17:00 row.
    return 2 * (hour - 9) + 1 + (minute == 30 ? 1 : 0);
}

std::string DaySlotTime(int row) {
    const int halfHours = row - 1;
    // Example: row 4 gives halfHours 3, hour 9+1 = 10, odd, so "10:30".
    return TwoDigits(9 + halfHours / 2) + (halfHours % 2 ? ":30" : ":00");
}

std::string TTrendRecord::Key() const {
    // Example: transit 5, angle 90, natal 12 give "5" + "0" + "90" + "12" = "509012".
    return std::to_string(Transit) + char('0' + Angle / 100 % 10) + TwoDigits(Angle % 100) + std::to_string(Natal);
}

std::vector<TTrendRecord> ParseTrendRecords(std::string_view answer) {
    std::vector<TTrendRecord> result;
    if (answer.size() <= 1)
        return result;
    // The leading "#" is skipped; a partial record at the end is not counted.
    const std::size_t count = (answer.size() - 1) / RecordLength;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view record = answer.substr(1 + i * RecordLength, RecordLength);
        TTrendRecord r;
        r.Time = std::string(record.substr(0, 5));
        // A record whose key does not read is dropped, although its Time was already set.
        if (!ParseTrendKey(record.substr(5, 11), r.Transit, r.Angle, r.Natal))
            continue;
        result.push_back(std::move(r));
    }
    return result;
}

bool ParseTrendKey(std::string_view key, int& transit, int& angle, int& natal) {
    // Four-digit transit, three-digit angle and four-digit natal; anything but exactly 11
    // characters fails.
    return key.size() == 11 && ToInt(key.substr(0, 4), transit) && ToInt(key.substr(4, 3), angle) &&
           ToInt(key.substr(7, 4), natal);
}

TTitledText SplitTitledText(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos)
        return {std::string(Trimmed(text)), {}};
    return {std::string(Trimmed(text.substr(0, at))), std::string(Trimmed(text.substr(at + 1)))};
}

std::string KeyWords(std::string_view trendText) {
    const std::size_t colon = trendText.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(trendText.substr(0, colon));
}

int TwoDigitsAt(std::string_view text, std::size_t position) {
    if (text.size() < position + 2)
        return 0;
    const char tens = text[position], ones = text[position + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return 0;
    return (tens - '0') * 10 + (ones - '0');
}
