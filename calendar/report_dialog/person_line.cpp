/*
 * Formats the report title and the person line from birth data stored as packed decimals.
 * ReportPersonLine scales BirthDate and BirthTime by 10000, rounds them, and splits the integers
 * into year, month and day, and into hour and minute. The month name comes from the language's
 * table, and the fallback place is used when the person has no place name.
 */
#include "person_line.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<const char*, 12> EnglishMonths{"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> DanishMonths{"Januar", "Februar", "Marts",     "April",   "Maj",      "Juni",
                                                   "Juli",   "August",  "September", "Oktober", "November", "December"};

// Left-pads with zeros up to digits and leaves longer values as they are: Padded(5, 2) gives "05",
// and Padded(123, 2) gives "123".
std::string Padded(long long value, std::size_t digits) {
    std::string text = std::to_string(value);
    return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

} // namespace

std::string ReportTitle(const TReportPerson& p, TCalendarLanguage language) {
    return InLanguage(language, "Calendar Report for ", "Kalenderrapport for ") + p.FirstName + " " + p.LastName;
}

std::string ReportPersonLine(const TReportPerson& p, const std::string& fallbackPlace, TCalendarLanguage language) {
    // Scaled and rounded before the digits are split: a truncated product is one off for many values.
    const long long date = std::llround(p.BirthDate * 10000);
    const long long time = std::llround(p.BirthTime * 10000);
    const long long year = date / 10000, month = date / 100 % 100, day = date % 100;
    // For example, time 14.3 becomes 143000, which gives hour 143000 / 10000 = 14 and minute 1430
    // % 100 = 30.
    const long long hour = time / 10000, minute = time / 100 % 100;
    const auto& months = language == TCalendarLanguage::Danish ? DanishMonths : EnglishMonths;
    // A month outside 1 to 12 prints an empty name instead of indexing past the table.
    const std::string monthName = month >= 1 && month <= 12 ? months[std::size_t(month - 1)] : "";

    std::string line = ReportTitle(p, language);
    line += InLanguage(language, " born ", " født ") + monthName + " " + Padded(day, 2) + ", " + Padded(year, 4);
    // The hour is not padded, except that 0 prints as "00": 9 gives "9:05", while 0 gives "00:05".
    line += InLanguage(language, " at ", " kl. ") + (hour == 0 ? std::string("00") : std::to_string(hour)) + ":" +
            Padded(minute, 2);
    line += InLanguage(language, " in ", " i ");
    // When there is a place name, the state follows it after a comma; otherwise the fallback
    // stands alone.
    line += p.PlaceName.empty() ? fallbackPlace : p.PlaceName + ", " + p.StateName;
    return line + ".";
}
