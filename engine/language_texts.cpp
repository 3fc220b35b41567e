/*
 * Turns token numbers into interface texts. GetToken looks in the loaded table and then in a short
 * built-in list, and the name getters map planets, signs, aspects, points and legend items onto
 * token ranges. The glyph getters answer fixed symbol-font codes from tables indexed the same way
 * as the names. FillFormat parses the printf-like patterns of format tokens and checks them
 * against the argument kinds, so a pattern with the wrong conversions yields nothing rather than
 * reading an absent argument. When the table holds no text, ordinals and coordinates take their
 * layout from the country code.
 */
#include "language_texts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "astro_utils.h"
#include "language_tokens.h"
#include "utf8_text.h"

namespace {

// Indexed by planet ordinal; the next two tables are indexed by sign ordinal and by aspect step,
// and every getter range-checks first.
constexpr TGlyphCode PlanetGlyphs[PlanetCount] = {184, 155, 190, 177, 161, 165, 151, 134, 135, 136, 168, 130};
constexpr TGlyphCode SignGlyphs[12] = {247, 154, 208, 152, 172, 170, 171, 133, 125, 131, 139, 138};
constexpr TGlyphCode AspectGlyphs[AspectStepCount] = {180, 35, 222, 188, 181, 35, 185, 35, 186, 164, 173, 35, 175};

// The legend lists the planets, the signs, the switchable aspects, then these.
constexpr int LegendAscendant = 33;
// Items 0..11 are planets, 12..23 signs and 24..32 the nine switchable aspects, so these extra
// items run from 33 to 37, the last legend item.
constexpr int LegendDescendant = 34;
constexpr int LegendMidheaven = 35;
constexpr int LegendLowerHeaven = 36;
constexpr int LegendRetrograde = 37;

struct BuiltInText {
    int token;
    const char* text;
};

// Consulted by GetToken only after the token table, so a loaded text of the same number always
// wins.
constexpr BuiltInText BuiltInTexts[] = {
    {901, "Navneliste"},
    {902, "&Navneliste"},
    {903, "&Bi-Wheel"},
    {904, "&Personal"},
    {905, "&Relationship"},
    {906, "&Switch Names"},
    {907, "General Character Background"},
    {908, "Your Soul Mate"},
    {909, "Love & Sexuality"},
    {910, "Other Issues"},
    {911, "Compability"},
    {912, "Your Personal Identity"},
    {913, "Your Emotional Life"},
    {914, "Your Romantic Needs"},
    {915, "Your Desires"},
    {916, "Contact"},
    {917, "Beliefs"},
    {918, "Challenges"},
    {919, "Home and Career"},
    {920, "Compability Graph"},
    {921, "Potential Partners"},
    {922, "He"},
    {923, "Him"},
    {924, "She"},
    {925, "Her"},
    {926, "He & Her"},
    {927, "This program has not identified major contacts in this area which profoundly affect you or "
          "your relationship."},
    {1301, "Quiz Manager"},
    {1302, "Insert time of winner moment:"},
};

// Every table lookup below is guarded by this check; negative values fail as well.
bool InRange(int value, int count) { return value >= 0 && value < count; }

// Degrees and minutes of |x| (D.MM), the minutes carried below 60.
std::pair<long long, long long> SplitDegMin(double x) {
    // x = −12.30 gives 1230, that is 12 degrees and 30 minutes. The sign is dropped here, and each
    // caller adds its own.
    long long a = std::llabs(static_cast<long long>(std::nearbyint(x * 100)));
    long long degrees = a / 100;
    long long minutes = a % 100;
    // Minutes of 60..99 carry one degree: 7.75 gives 775, first 7 and 75, then 8 and 15.
    if (minutes >= 60) {
        ++degrees;
        minutes -= 60;
    }
    return {degrees, minutes};
}

// The teens 11–13 take "th" whatever their last digit: 112 gives "th", 102 gives "nd" and 21 gives
// "st".
std::string EnglishSuffix(int n) {
    const int lastTwo = std::abs(n) % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return "th";
    switch (std::abs(n) % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

// A last digit of 1 or 2 takes ":a" except in 11 and 12: 21 gives ":a", while 12 and 3 give ":e".
std::string SwedishSuffix(int n) {
    const int lastTwo = std::abs(n) % 100;
    const int last = std::abs(n) % 10;
    return (last == 1 || last == 2) && lastTwo != 11 && lastTwo != 12 ? ":a" : ":e";
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so padding widths measure
// characters, not bytes.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// One conversion of a format pattern after its "%".
struct Conversion {
    bool leftAligned = false;
    // −1 means not given. ReadConversion turns a "." without digits into precision 0.
    int width = -1;
    int precision = -1;
    char kind = 0;  // s, d or f
};

// Up to two digits at pos; -1 without any; false for a third digit.
bool ReadSmallNumber(std::string_view pattern, std::size_t& pos, int& value) {
    value = -1;
    int digits = 0;
    while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
        // A third digit fails the whole pattern instead of being kept as text: "%100d" answers
        // nothing.
        if (++digits > 2) return false;
        value = (value < 0 ? 0 : value * 10) + (pattern[pos++] - '0');
    }
    return true;
}

// The fields must come in the order "-", width, ".", precision, kind. "%-8.2f" sets left
// alignment, width 8, precision 2 and kind f. Any other character in the kind's place, or the end
// of the pattern, fails.
bool ReadConversion(std::string_view pattern, std::size_t& pos, Conversion& c) {
    if (pos < pattern.size() && pattern[pos] == '-') {
        c.leftAligned = true;
        ++pos;
    }
    if (!ReadSmallNumber(pattern, pos, c.width)) return false;
    if (pos < pattern.size() && pattern[pos] == '.') {
        ++pos;
        if (!ReadSmallNumber(pattern, pos, c.precision)) return false;
        if (c.precision < 0) c.precision = 0;
    }
    if (pos >= pattern.size()) return false;
    // The kind is lowered, so "%S" matches a text argument.
    const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[pos++])));
    if (kind != 's' && kind != 'd' && kind != 'f') return false;
    c.kind = kind;
    return true;
}

std::string ConvertedText(const Conversion& c, const TFormatArgument& argument) {
    std::string text;
    switch (c.kind) {
    case 's':
        // The precision cuts the text to that many characters, never inside one.
        text = c.precision >= 0 ? CutToCharacters(argument.Text, std::size_t(c.precision)) : argument.Text;
        break;
    case 'd': {
        const bool negative = argument.Integer < 0;
        // Negates as −(v + 1) + 1 in unsigned arithmetic, so the most negative long long still
        // converts: −5 becomes 4, then 5.
        std::string digits = std::to_string(negative ? -(argument.Integer + 1) + 1ULL : argument.Integer + 0ULL);
        // Leading zeros up to the precision: 7 with "%.3d" gives "007", and −7 gives "-007".
        if (c.precision > int(digits.size())) digits.insert(0, std::size_t(c.precision) - digits.size(), '0');
        text = (negative ? "-" : "") + digits;
        break;
    }
    default: {
        char buffer[400];
        // Two decimals unless a precision is given. If the value does not fit the buffer, the text
        // stays empty.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, argument.Floating, std::chars_format::fixed,
                                          c.precision >= 0 ? c.precision : 2);
        text.assign(buffer, result.ec == std::errc() ? result.ptr : buffer);
        break;
    }
    }
    const std::size_t length = CharacterCount(text);
    // Pads with spaces, on the right when left-aligned; a longer text is never cut. "%5d" of 42
    // gives "   42".
    if (c.width > 0 && length < std::size_t(c.width)) {
        const std::string padding(std::size_t(c.width) - length, ' ');
        text = c.leftAligned ? text + padding : padding + text;
    }
    return text;
}

} // namespace

std::optional<std::string> FillFormat(std::string_view pattern, std::span<const TFormatArgument> arguments) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < pattern.size();) {
        const char c = pattern[pos++];
        if (c != '%') {
            out += c;
            continue;
        }
        // "%%" writes one "%" and takes no argument.
        if (pos < pattern.size() && pattern[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        Conversion conversion;
        if (!ReadConversion(pattern, pos, conversion)) return std::nullopt;
        // Each conversion takes the next argument, whose Kind must equal the conversion letter.
        if (next >= arguments.size() || arguments[next].Kind != conversion.kind) return std::nullopt;
        out += ConvertedText(conversion, arguments[next++]);
    }
    // Arguments left unused also answer nothing, so the pattern has to use every one.
    if (next != arguments.size()) return std::nullopt;
    return out;
}

std::string GlyphText(TGlyphCode code) { return ByteCodeToUtf8(code); }

std::string FormatDegMin(std::string_view separator, double x) {
    const auto [degrees, minutes] = SplitDegMin(x);
    // The sign comes from the rounded value, so −0.001 rounds to zero and prints "0", the
    // separator and "00" with no "-".
    const bool negative = std::nearbyint(x * 100) < 0;
    return (negative ? "-" : "") + std::to_string(degrees) + std::string(separator) +
           TwoDigitText(static_cast<int>(minutes));
}

TLanguageTexts::TLanguageTexts(std::string_view country) : country_(country) {}

std::string TLanguageTexts::GetToken(int n) const {
    // The table first, then a linear search of the built-in texts.
    if (tokens_.HasText(n)) return tokens_.Text(n);
    for (const BuiltInText& builtIn : BuiltInTexts)
        if (builtIn.token == n) return builtIn.text;
    return {};
}

std::optional<std::string> TLanguageTexts::FormatToken(int n, std::initializer_list<TFormatArgument> arguments) const {
    std::string kinds;
    // Builds a kind string, such as "sd" for a text followed by an integer, to compare with the
    // Arguments listed for n.
    for (const TFormatArgument& argument : arguments) kinds += argument.Kind;
    // Finds the format entry whose range First..First+Count−1 holds n. A number listed only as
    // another kind, or not listed at all, answers nothing.
    const auto listed = std::find_if(std::begin(UsedTokens), std::end(UsedTokens), [n](const TTokenUse& use) {
        return use.Kind == TTokenKind::Format && n >= use.First && n < use.First + use.Count;
    });
    if (listed == std::end(UsedTokens) || listed->Arguments != kinds) return std::nullopt;
    // GetToken may fall back to a built-in text, so an empty pattern means there is no text
    // anywhere.
    const std::string pattern = GetToken(n);
    if (pattern.empty()) return std::nullopt;
    return FillFormat(pattern, std::span<const TFormatArgument>(arguments.begin(), arguments.size()));
}

TGlyphCode TLanguageTexts::GetPlanetGlyph(int planet) {
    return InRange(planet, PlanetCount) ? PlanetGlyphs[planet] : UnknownGlyph;
}

TGlyphCode TLanguageTexts::GetSignGlyph(int sign) { return InRange(sign, 12) ? SignGlyphs[sign] : UnknownGlyph; }

TGlyphCode TLanguageTexts::GetAspectGlyph(int step) {
    return InRange(step, AspectStepCount) ? AspectGlyphs[step] : UnknownGlyph;
}

std::string TLanguageTexts::GetCuspLabel(int cusp) {
    switch (cusp) {
    case 1: return "|";
    case 4: return "]";
    case 7: return GlyphText(254);
    case 10: return "[";
    default: return std::to_string(cusp);
    }
}

TGlyphCode TLanguageTexts::GetPointGlyph(int point) {
    // Points 1..12 become planet ordinals 0..11. The ascendant shares the glyph of cusp 1, and the
    // midheaven that of cusp 10.
    if (point >= ChartPoint::Sun && point <= ChartPoint::SouthNode) return GetPlanetGlyph(point - 1);
    switch (point) {
    case ChartPoint::Ascendant:
    case 101: return '|';
    case ChartPoint::Midheaven:
    case 110: return '[';
    case 104: return ']';
    case 107: return 254;
    default: return UnknownGlyph;
    }
}

// Item 28 is switch index 4, which is aspect step 6 (90 degrees). Items 33..36 reuse the glyphs of
// cusps 1, 7, 10 and 4.
TGlyphCode TLanguageTexts::GetSymbolGlyph(int item) {
    if (InRange(item, PlanetCount)) return GetPlanetGlyph(item);
    if (InRange(item - PlanetCount, 12)) return GetSignGlyph(item - PlanetCount);
    if (InRange(item - 24, SwitchableAspectCount)) return GetAspectGlyph(SwitchableAspectStep[item - 24]);
    switch (item) {
    case LegendAscendant: return GetPointGlyph(101);
    case LegendDescendant: return GetPointGlyph(107);
    case LegendMidheaven: return GetPointGlyph(110);
    case LegendLowerHeaven: return GetPointGlyph(104);
    case LegendRetrograde: return RetrogradeGlyph;
    default: return UnknownGlyph;
    }
}

std::string TLanguageTexts::GetPlanetName(int planet) const {
    return InRange(planet, PlanetCount) ? GetToken(Tok::PlanetName + planet) : std::string();
}

std::string TLanguageTexts::GetSignName(int sign) const {
    return InRange(sign, 12) ? GetToken(Tok::SignName + sign) : std::string();
}

std::string TLanguageTexts::GetAspectName(int step) const {
    return InRange(step, AspectStepCount) ? GetToken(Tok::AspectName + step) : std::string();
}

// Cusps 101, 104, 107 and 110 take the names of the angles; every other cusp answers empty.
std::string TLanguageTexts::GetPointName(int point) const {
    if (point >= ChartPoint::Sun && point <= ChartPoint::SouthNode) return GetPlanetName(point - 1);
    switch (point) {
    case ChartPoint::Ascendant:
    case 101: return GetToken(Tok::Ascendant);
    case ChartPoint::Midheaven:
    case 110: return GetToken(Tok::Midheaven);
    case 104: return GetToken(Tok::LowerHeaven);
    case 107: return GetToken(Tok::Descendant);
    default: return {};
    }
}

// Unlike the other name getters, an unknown item answers "?" rather than empty.
std::string TLanguageTexts::GetSymbolName(int item) const {
    if (InRange(item, PlanetCount)) return GetPlanetName(item);
    if (InRange(item - PlanetCount, 12)) return GetSignName(item - PlanetCount);
    if (InRange(item - 24, SwitchableAspectCount)) return GetAspectName(SwitchableAspectStep[item - 24]);
    switch (item) {
    case LegendAscendant: return GetToken(Tok::Ascendant);
    case LegendDescendant: return GetToken(Tok::Descendant);
    // The legend has its own midheaven, lower-heaven and retrograde tokens, but shares the
    // ascendant and descendant tokens with GetPointName.
    case LegendMidheaven: return GetToken(Tok::SymbolMidheaven);
    case LegendLowerHeaven: return GetToken(Tok::SymbolLowerHeaven);
    case LegendRetrograde: return GetToken(Tok::SymbolRetrograde);
    default: return "?";
    }
}

// System 0..2 as in THouseSystem.
std::string TLanguageTexts::GetHouseSystemName(int system) const {
    return InRange(system, 3) ? GetToken(Tok::HouseSystemName + system) : std::string();
}

std::string TLanguageTexts::GetListSeparator() const {
    std::string separator = GetToken(Tok::ListSeparator);
    // With no separator token, whether loaded or built in, a comma and a space are used.
    return separator.empty() ? ", " : separator;
}

std::string TLanguageTexts::GetOrdinal(int n) const {
    // Token Ordinal holds the ordinal of 1, since OrdinalBase is Ordinal − 1. Only a loaded text
    // counts here; the built-in texts are not searched.
    const int token = Tok::OrdinalBase + n;
    if (tokens_.HasText(token)) return tokens_.Text(token);
    const std::string number = std::to_string(n);
    if (country_.str() == "UK" || country_.str() == "US") return number + EnglishSuffix(n);
    if (country_.str() == "SE") return number + SwedishSuffix(n);
    if (country_.str() == "BR") return number;
    // Any other code, the default "XX" included, writes "3." for 3.
    return number + ".";
}

std::string TLanguageTexts::FormatCoordinate(double x, int positiveToken, int negativeToken) const {
    // The direction follows the sign of x while SplitDegMin drops it. So −12.30 as a latitude
    // reads 12, then the South text, then 30.
    const std::string direction = GetToken(x >= 0 ? positiveToken : negativeToken);
    const auto [degrees, minutes] = SplitDegMin(x);
    const std::string minuteText = TwoDigitText(static_cast<int>(minutes));
    // JP puts the direction first and marks degrees with "*" and minutes with "'".
    if (country_.str() == "JP") return direction + std::to_string(degrees) + "*" + minuteText + "'";
    return std::to_string(degrees) + direction + minuteText;
}

std::string TLanguageTexts::FormatLatitude(double x) const { return FormatCoordinate(x, Tok::North, Tok::South); }

std::string TLanguageTexts::FormatLongitude(double x) const { return FormatCoordinate(x, Tok::West, Tok::East); }

// The absolute value is taken first, so hours never carry a "-".
std::string TLanguageTexts::FormatHours(double x) { return FormatDegMin(":", std::fabs(x)); }

std::string TLanguageTexts::FormatZone(double x) const {
    // The sign of a zone goes into the direction word: −1.00 gives "1:00" followed by the East
    // text.
    return FormatHours(x) + GetToken(x >= 0 ? Tok::West : Tok::East);
}
