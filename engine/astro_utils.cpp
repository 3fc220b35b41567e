/*
 * Shared numeric and text helpers for the chart engine and its windows: angle conversion and
 * normalisation, degree-minute-second packing, Julian day and day serial arithmetic, date and time
 * formatting from locale patterns, folder lookup, two-byte codes and small parsers. Most routines
 * are pure. The one-argument EquatorialToEcliptic is an exception, since it reads the global
 * Obliquity that other code rewrites. The date and time formatters share ExpandPattern, which
 * splits a pattern into quoted literals and runs of one letter.
 */
#include "astro_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "birth_encodings.h"
#include "exceptions.h"
#include "executable_folder.h"

double Obliquity = DefaultObliquity;

namespace {

// Julian days up to this size keep YYYYMMDD within int (years −196,000 to +186,000).
constexpr double MaxDateJulianDay = 7.0e7;
constexpr long long MaxDaySerial = 1LL << 30;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

double DegToRad(double x) { return x * DegToRadFactor; }
double RadToDeg(double x) { return x / DegToRadFactor; }

double SafeTan(double x) {
    const double c = std::cos(x);
    return c == 0.0 ? 0.0 : std::sin(x) / c;
}

int SignOf(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

double ArcTan2Pos(double x, double y) {
    // On the x axis the division below cannot give the quadrant, so it is chosen directly: π for
    // negative x, else 0.
    if (y == 0.0) return x < 0 ? Pi : 0.0;
    // atan(−x/y) lies in (−π/2, π/2), so adding π/2 covers the upper half-plane and the extra π
    // covers the lower; (1, 1) gives π/4 and (−1, −1) gives 5π/4.
    double a = HalfPi + std::atan(-x / y);
    if (y < 0) a += Pi;
    return a;
}

double EquatorialToEcliptic(double a, double eps) { return ArcTan2Pos(std::cos(a), std::sin(a) / std::cos(eps)); }
double EquatorialToEcliptic(double a) { return EquatorialToEcliptic(a, Obliquity); }

double ArcSinX(double x) { return std::atan(x / std::sqrt(1.0 - x * x)); }
double ArcCosX(double x) { return HalfPi - ArcSinX(x); }

double NormalizeAngleOnce(double x) {
    if (x < 0) return x + TwoPi;
    if (x > TwoPi) return x - TwoPi;
    return x;
}

// Removing whole turns leaves a value in (−2π, 2π), which one more pass moves into range: −7
// becomes −0.7168 and then 5.5664.
double NormalizeAngle(double x) { return NormalizeAngleOnce(x - std::trunc(x / TwoPi) * TwoPi); }

double ReduceHalfTurn(double x) { return std::fabs(x - std::trunc(x / Pi) * Pi); }

double SiderealAngle(double a, double T) {
    return NormalizeAngle(a + T * SiderealFactor * TwoPi * DaysPerJulianCentury + 1.74846);
}

void LongitudeToSign(double x, std::uint8_t& sign, double& rest) {
    // Integer division of the truncated degrees: 125.5 gives sign 4 and rest 5.5.
    sign = static_cast<std::uint8_t>(static_cast<long long>(std::trunc(x)) / 30);
    rest = x - 30.0 * sign;
}

double Int(double x) { return std::trunc(x); }
double Frac(double x) { return x - std::trunc(x); }
// std::nearbyint follows the current rounding mode, which by default sends halves to even.
int Round(double x) { return int(std::nearbyint(x)); }

// The fraction holds minutes over 100, so dividing by 0.6 turns it into a fraction of a degree:
// 4.16 becomes 4.2667, and DecimalToDegMin multiplies back.
double DegMinToDecimal(double x) { return Int(x) + Frac(x) / 0.6; }
double DecimalToDegMin(double x) { return Int(x) + Frac(x) * 0.6; }

bool IsZoneOffset(double x) {
    // Written as a negated ≤ so that NaN fails as well.
    if (!(std::fabs(x) <= MaxZoneHours)) return false;
    // Rounding to hundredths first absorbs binary error in the minutes; 5.30 passes and 5.75 does
    // not.
    return std::llround(std::fabs(x) * 100) % 100 < 60;
}

bool IsOffsetWithin(int hundredths, int maxHours) {
    return IsSexagesimal(hundredths, maxHours * 100);
}

double DegMinSecToDecimal(double x) {
    const double y = std::fabs(x);
    // 1.4000 traces as 3.8889 − 0.6667 − 1.5556 = 1.6667, which is 1°40′; the 0.00004 keeps 100y
    // from truncating just below a whole number.
    return SignOf(x) * (y * 25.0 / 9.0 - Int(y) * 2.0 / 3.0 - Int(100.0 * y + 0.00004) / 90.0);
}

double DecimalToDegMinSec(double x) {
    // Whole seconds first, then the digits by integer arithmetic: the product formula
    // loses a unit in binary floating point (1°40′00″ came out 1.3960).
    const long long seconds = std::llround(std::fabs(x) * 3600.0);
    // 6000 seconds pack as 1·10000 + 40·100 + 0 = 14000, which is returned as 1.4.
    const long long dmmss = seconds / 3600 * 10000 + seconds % 3600 / 60 * 100 + seconds % 60;
    return SignOf(x) * (dmmss / 10000.0);
}

double JulianDayFromParts(int year, int month, bool gregorian, double day) {
    // In doubles: a year near the limits of int must not overflow.
    double y = year;
    double m = month;
    // January and February count as months 13 and 14 of the year before, so the leap day falls at
    // the end of the counted year.
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    double b = 0;
    // b removes the century leap days that the Gregorian rule skips: for y = 1999 it is 2 − 19 + 4
    // = −13.
    if (gregorian) {
        const double a = std::trunc(y / 100);
        b = 2 - a + std::trunc(a / 4);
    }
    return Int((y + 4716) * 365.25) + Int((m + 1) * 30.6001) + day + b - 1524.5;
}

double JulianDayFromYMD(int yyyymmdd, bool gregorian) {
    return JulianDayFromParts(yyyymmdd / 10000, yyyymmdd / 100 % 100, gregorian, yyyymmdd % 100);
}

int YMDFromJulianDay(double threshold, double jd) {
    // The negated test also rejects NaN, which has no int value.
    if (!(std::fabs(jd) <= MaxDateJulianDay))
        return 0;
    const double z = std::trunc(jd + 0.5);
    double a = z;
    if (z >= threshold) {
        const double alpha = std::trunc((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::trunc(alpha / 4);
    }
    const double b = a + 1524;
    const double c = std::trunc((b - 122.1) / 365.25);
    const double d = std::trunc(c * 365.25);
    const double e = std::trunc((b - d) / 30.6001);
    const int day = static_cast<int>(std::trunc(jd + 0.5 - z + b - d - std::trunc(e * 30.6001)));
    // An e of 14 or 15 means January or February, which fall in the year after c's count; the next
    // line adds that 1 back.
    const int month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    const int year = static_cast<int>(c) - 4716 + (month < 3 ? 1 : 0);
    return year * 10000 + month * 100 + day;
}

int DMYToDaySerial(int day, int month, int year, bool julian) {
    // In 64 bits: 360 days a year overflow int from year 5,967,000 on.
    const long long d = day, m = month, y = year;
    const long long e = 12 * y + m - 3;
    // This is the Julian count, with e counting months from March. 360-day years and 30-day months
    // are corrected by the month and leap-day terms; day 1, month 1, year 1900 gives 12.
    long long s =
        2 * (m < 3 ? 1 : 0) + (5 * e + 1 + 2 * m) / 12 + d + e / 48 - 9904 + 30 * (m - 3) + 360 * (y - 1900);
    // The Gregorian terms drop the century leap days and add 2; for the example above they add
    // −12, which brings it to 0.
    if (!julian) s += e / 4800 - e / 1200 + 2;
    return static_cast<int>(std::clamp(s, -MaxDaySerial, MaxDaySerial));
}

namespace {

std::string Padded(int value, std::size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

// Expands a pattern of runs of one letter; quoted text stands as it is.
template <typename Expand>
std::string ExpandPattern(std::string_view pattern, Expand expand) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // A quote starts literal text that runs up to the next quote; an unclosed quote copies the
        // rest of the pattern.
        if (c == '\'') {
            const std::size_t end = pattern.find('\'', i + 1);
            out += pattern.substr(i + 1, (end == std::string_view::npos ? pattern.size() : end) - i - 1);
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        std::size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        // expand receives the letter, the run length and the pattern from the run's first letter
        // onward, which FormatTime uses to look ahead.
        out += expand(c, n, pattern.substr(i));
        i += n;
    }
    return out;
}

std::string FormatDate(std::string_view pattern, int year, int month, int day) {
    return ExpandPattern(pattern, [&](char c, std::size_t n, std::string_view) -> std::string {
        switch (c) {
        case 'd': return Padded(day, n >= 2 ? 2 : 1);
        case 'M':
        case 'm': return Padded(month, n >= 2 ? 2 : 1);
        // Three or more y give the full year padded to four digits; one or two give the last two
        // digits.
        case 'y': return n >= 3 ? Padded(year, 4) : Padded(year % 100, 2);
        default: return std::string(n, c);
        }
    });
}

std::string FormatTime(std::string_view pattern, int hours, int minutes, int seconds) {
    // An AP or ap anywhere in the pattern switches the hours to the 12-hour clock, where hours 0
    // and 12 both show as 12.
    const bool twelveHour = pattern.find("AP") != std::string_view::npos ||
                            pattern.find("ap") != std::string_view::npos;
    return ExpandPattern(pattern, [&](char c, std::size_t n, std::string_view rest) -> std::string {
        switch (c) {
        case 'h':
        case 'H': {
            int h = hours;
            if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            return Padded(h, n >= 2 ? 2 : 1);
        }
        case 'm': return Padded(minutes, n >= 2 ? 2 : 1);
        case 's': return Padded(seconds, n >= 2 ? 2 : 1);
        case 'A':
        case 'a':
            // An A directly followed by P prints nothing and the P run then prints the marker, so
            // 'h:mm AP' at 13:05 gives '1:05 PM'.
            if (rest.size() > 1 && (rest[1] == 'P' || rest[1] == 'p')) return "";
            return std::string(n, c);
        case 'P':
        case 'p':
            if (n == 1) return hours < 12 ? (c == 'P' ? "AM" : "am") : (c == 'P' ? "PM" : "pm");
            return std::string(n, c);
        default: return std::string(n, c);
        }
    });
}

} // namespace

std::string YMDToDateText(int yyyymmdd, const DateTimeFormats& formats) {
    int year = yyyymmdd / 10000;
    int month = yyyymmdd / 100 % 100;
    int day = yyyymmdd % 100;
    // Out-of-range parts get fixed substitutes instead of an error, so only a day the month lacks,
    // such as day 30 of month 2, throws.
    if (year < 1 || year > 9999) year = 2000;
    if (month < 1 || month > 12) month = 11;
    if (day < 1 || day > 31) day = 16;
    if (day > DaysInMonth(year, month)) throw EConvertError("Invalid argument to date encode");
    return FormatDate(formats.shortDate, year, month, day);
}

std::string DateTimeText(double date, double time, const DateTimeFormats& formats) {
    // YYYY.MMDD times 10000, rounded, is YYYYMMDD; time 14.3005 becomes 143005 and so 14, 30 and
    // 05.
    const long long d = std::llround(date * 10000);
    const long long t = std::llround(time * 10000);
    return FormatDate(formats.shortDate, int(d / 10000), int(d / 100 % 100), int(d % 100)) + " " +
           FormatTime(formats.longTime, int(t / 10000), int(t / 100 % 100), int(t % 100));
}

std::string DateTimeToText(TDateTime moment, const DateTimeFormats& formats) {
    const TDateParts d = DecodeDate(moment);
    const TTimeParts t = DecodeTime(moment);
    std::string text = FormatDate(formats.shortDate, d.Year, d.Month, d.Day);
    if (t.Hour || t.Minute || t.Second)
        text += " " + FormatTime(formats.longTime, t.Hour, t.Minute, t.Second);
    return text;
}

std::string GetLocalAppDataFolder() {
    // An empty variable counts as unset, so the HOME fallback is taken.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::string folder = xdg;
        if (folder.back() != '/') folder += '/';
        return folder;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string folder = home;
        if (folder.back() != '/') folder += '/';
        return folder + ".local/share/";
    }
    return "";
}

std::string GetUserDataFolder() { return GetLocalAppDataFolder() + "Tarnwick/Selvarin/"; }

std::string GetProgramFolder() {
    const std::string folder = ExecutableFolder();
    // Falls back to the current directory when the executable's folder comes back empty.
    return folder.empty() ? std::string("./") : folder;
}

std::string WordToCode(std::uint16_t w) {
    return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
}

std::int16_t CodeToWord(std::string_view code) {
    // Missing bytes count as 0, so a one-character code gives a value below 256.
    const unsigned lo = code.size() > 0 ? static_cast<unsigned char>(code[0]) : 0;
    const unsigned hi = code.size() > 1 ? static_cast<unsigned char>(code[1]) : 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
}

int BoolToInt(bool b) { return b ? 1 : 0; }

int PackBytes3(int a, int b, int c) { return a + 256 * b + 65536 * c; }

std::string TwoDigitText(int n) { return n >= 0 && n <= 9 ? "0" + std::to_string(n) : std::to_string(n); }

std::optional<int> StrToIntOrNone(std::string_view text) {
    // std::from_chars takes a leading minus but not a plus, so one plus is stripped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out-of-range numbers, trailing characters and an empty text (a lone plus among them) all
    // give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

int StrToIntOrZero(std::string_view text) {
    return StrToIntOrNone(text).value_or(0);
}

std::string TextAroundChar(std::string_view text, bool before, char ch) {
    const std::size_t at = text.find(ch);
    if (at == std::string_view::npos) return "";
    return std::string(before ? text.substr(0, at) : text.substr(at + 1));
}

void SetRectLTRB(int left, int top, int right, int bottom, TRect& rect) { rect = {left, top, right, bottom}; }

std::string CleanNameText(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '_' || c == '*') c = ' ';
    while (!s.empty() && (s.back() == ' ' || s.back() == ',' || s.back() == '.')) s.pop_back();
    return s;
}

std::string FormatTwoDecimals(double x) {
    // The tolerance keeps a stored 123.45 from showing as 123.44.
    const long long hundredths = static_cast<long long>(std::trunc(x * 100 + SignOf(x) * 1e-7));
    const long long whole = std::llabs(hundredths);
    std::string s = (hundredths < 0 ? "-" : "") + std::to_string(whole / 100) + "." + Padded(int(whole % 100), 2);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

std::string TrimRightBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string TrimLeftBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}
