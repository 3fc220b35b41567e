/*
 * Writes and reads the decimal texts of the stored birth data and checks whether they make a
 * chart. Writing rounds to whole ten-thousandths before formatting. Reading builds an integer from
 * the digits and a power of ten, so the ten-thousandths come out exact. ReadStartupBirth reads the
 * three pair texts. ChartTakes checks the date through its integer parts and the other values
 * through a scratch horoscope's setters. StartupPersonCharted turns any conversion error into
 * false.
 */
#include "startup_texts.h"

#include <cmath>
#include <cstdlib>

#include "astro_utils.h"
#include "birth_encodings.h"
#include "exceptions.h"
#include "horoscope.h"
#include "kiv_setup.h"

namespace {

constexpr int Scale = 10000;
// Keeps the digits times Scale within a long long.
constexpr std::size_t MaxDigits = 14;

[[noreturn]] void NotANumber(std::string_view key, std::string_view text) {
    throw EConvertError(std::string(key) + ": '" + std::string(text) + "' is not a valid number");
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string StartupNumberText(double x) {
    // Rounds half away from zero: -12.5 gives -125000, and 14.30004 gives 143000.
    const long long scaled = std::llround(x * Scale);
    const long long magnitude = std::llabs(scaled);
    std::string text = (scaled < 0 ? "-" : "") + std::to_string(magnitude / Scale);
    if (long long fraction = magnitude % Scale; fraction != 0) {
        // Adding Scale pads the fraction to four digits: 806 gives "10806", whose tail "0806"
        // keeps the leading zero. The trailing zeros are then cut, so 3000 gives "3".
        std::string digits = std::to_string(Scale + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text;
}

std::string StartupPairText(double first, double second) {
    return StartupNumberText(first) + "," + StartupNumberText(second);
}

TStartupNumber ReadStartupNumber(std::string_view key, std::string_view text) {
    std::string_view rest = TrimBlanks(text);
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+'))
        rest.remove_prefix(1);
    long long digits = 0;
    std::size_t count = 0, decimals = 0;
    bool point = false;
    for (char c : rest) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // A second point, a second sign, a blank inside the number or a fifteenth digit all raise.
        if (c < '0' || c > '9' || ++count > MaxDigits)
            NotANumber(key, text);
        digits = digits * 10 + (c - '0');
        decimals += point;
    }
    // Blank text, or a lone sign or point, has no digit and raises.
    if (count == 0)
        NotANumber(key, text);
    long long power = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        power *= 10;
    long long scaled = 0;
    // "4.16": digits 416 and power 100 give 416*100 = 41600. "1.23456": the divisor is 10 and
    // (123456+5)/10 = 12346. The sign is applied afterwards, so halves round away from zero.
    if (decimals <= 4) {
        scaled = digits * (Scale / power);
    } else {
        const long long divisor = power / Scale;
        scaled = (digits + divisor / 2) / divisor;
    }
    const double value = double(digits) / double(power);
    return negative ? TStartupNumber{-value, -scaled} : TStartupNumber{value, scaled};
}

std::pair<TStartupNumber, TStartupNumber> ReadStartupPair(std::string_view key, std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return {ReadStartupNumber(key, text), ReadStartupNumber(key, "")};
    // Any later comma stays in the second part and fails there as a non-digit.
    return {ReadStartupNumber(key, text.substr(0, comma)), ReadStartupNumber(key, text.substr(comma + 1))};
}

TStartupBirth ReadStartupBirth(const TStartupTexts& texts) {
    const auto [longitude, latitude] = ReadStartupPair("LL", texts.LL);
    const auto [birthDate, birthTime] = ReadStartupPair("DOB", texts.DOB);
    const auto [zone, summer] = ReadStartupPair("ZT", texts.ZT);
    return {longitude, latitude, birthDate, birthTime, zone, summer};
}

bool ChartTakes(const TStartupBirth& birth) {
    // The date is stored as yyyy.mmdd: 1941.0810 gives 19410810, so the year is 1941, the month 08
    // and the day 10.
    const long long date = birth.BirthDate.TenThousandths;
    const long long year = date / Scale;
    if (year < FirstBirthYear || year > LastBirthYear ||
        !IsBirthDate({int(year), int(date / 100 % 100), int(date % 100)}))
        return false;
    // The chart's own checks, on a chart of nobody's.
    THoroscope scratch(nullptr);
    // The first setter that throws EHoroscopeException ends the check with false.
    try {
        scratch.SetLongitude(birth.Longitude.Value);
        scratch.SetLatitude(birth.Latitude.Value);
        scratch.SetBirthTime(birth.BirthTime.Value);
        scratch.SetZoneTime(birth.Zone.Value);
        scratch.SetSummerTime(birth.Summer.Value);
    } catch (const EHoroscopeException&) {
        return false;
    }
    return true;
}

bool NamesStartupPerson(const TStartupTexts& texts) {
    // An empty first name was written as "0", so "0" also counts as no person.
    return !texts.PersonF.empty() && texts.PersonF != "0";
}

bool StartupPersonCharted(const TStartupTexts& texts) {
    if (!NamesStartupPerson(texts))
        return false;
    try {
        return ChartTakes(ReadStartupBirth(texts));
    } catch (const EConvertError&) {
        return false;
    }
}

