/*
 * Checks the text services that sit on one country's tokens: token lookup with built-in fallbacks,
 * ordinals, degree-and-minute and coordinate formats, names and glyphs of planets, signs, aspects,
 * points and symbols, and the printf-like FillFormat with FormatToken on top of it. Names come
 * from fixed token ranges and glyphs from static lookups that need no tokens. The format functions
 * give no value when a pattern does not fit its arguments, so callers can fall back to their own
 * text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "language_texts.h"
#include "language_tokens.h"

namespace {

// Builds texts for a country and parses token lines of the form number="text" into them.
TLanguageTexts WithTokens(std::string_view country, const std::vector<std::string>& lines) {
    TLanguageTexts texts(country);
    texts.Tokens().ParseLines(lines);
    return texts;
}

} // namespace

TEST(LanguageTexts, TokenFallsBackToBuiltInText) {
    const TLanguageTexts texts = WithTokens("UK", {"902=\"&Name List\"", "12=\"Sun\""});
    // 901 has no token in this set, so its built-in text shows; 902 has one, and the token wins.
    EXPECT_EQ(texts.GetToken(901), "Navneliste");
    EXPECT_EQ(texts.GetToken(902), "&Name List");
    EXPECT_EQ(texts.GetToken(923), "Him");
    EXPECT_EQ(texts.GetToken(12), "Sun");
    EXPECT_EQ(texts.GetToken(13), "");
    // Unlisted numbers and those outside the token range, below zero or above 1500, give an empty
    // string.
    EXPECT_EQ(texts.GetToken(-1), "");
    EXPECT_EQ(texts.GetToken(1501), "");
}

TEST(LanguageTexts, OrdinalsByCountry) {
    struct Case {
        const char* country;
        int n;
        const char* expected;
    };
    // For UK and US the suffix follows the last two digits: 11 to 13 take th; otherwise endings 1,
    // 2 and 3 take st, nd and rd, so 21 is 21st and 113 is 113th. SE uses :a after 1 and 2 and :e
    // otherwise; BR adds nothing; DK and unknown codes add a full stop.
    const Case cases[] = {
        {"UK", 1, "1st"}, {"UK", 2, "2nd"}, {"UK", 3, "3rd"}, {"UK", 4, "4th"},
        {"UK", 11, "11th"}, {"UK", 12, "12th"}, {"UK", 13, "13th"},
        // Was "21th": the suffix follows the last two digits.
        {"UK", 21, "21st"}, {"US", 22, "22nd"}, {"US", 113, "113th"},
        {"SE", 1, "1:a"}, {"SE", 2, "2:a"}, {"SE", 3, "3:e"}, {"SE", 12, "12:e"}, {"SE", 21, "21:a"},
        {"BR", 21, "21"}, {"DK", 21, "21."}, {"XX", 3, "3."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TLanguageTexts(c.country).GetOrdinal(c.n), c.expected) << c.country << " " << c.n;

    // A token for one ordinal replaces only that number: 21 uses it, while 22 still follows the
    // rule.
    const TLanguageTexts withToken = WithTokens("UK", {"1061=\"twenty-first\""});
    EXPECT_EQ(withToken.GetOrdinal(21), "twenty-first");
    EXPECT_EQ(withToken.GetOrdinal(22), "22nd");
}

TEST(LanguageTexts, FormatDegMin) {
    struct Case {
        double x;
        const char* expected;
    };
    // The fraction is read as minutes in hundredths, so 4.16 gives 4:16 and 12.5 gives 12:50;
    // minutes are rounded, so 4.5996 gives 59.96, rounds to 60 and carries to 5:00, while 23.594
    // gives 59.4 and stays 23:59.
    const Case cases[] = {
        {4.16, "4:16"}, {0, "0:00"}, {12.5, "12:50"}, {55.40, "55:40"}, {-4.30, "-4:30"},
        // Was 4:60: minutes that round to 60 carry into the degrees.
        {4.5996, "5:00"}, {0.599, "1:00"}, {23.594, "23:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDegMin(":", c.x), c.expected) << c.x;
    // The separator can be any text, here a two-byte UTF-8 sequence placed between degrees and
    // minutes.
    EXPECT_EQ(FormatDegMin("\xC2\xB0", 12.05), "12\xC2\xB0" "05");
}

TEST(LanguageTexts, CoordinateTexts) {
    // Tokens 168 to 171 supply the hemisphere letters S, N, W and E.
    const std::vector<std::string> letters = {"168=\"S\"", "169=\"N\"", "170=\"W\"", "171=\"E\""};
    const TLanguageTexts uk = WithTokens("UK", letters);
    const TLanguageTexts jp = WithTokens("JP", letters);

    // UK style puts the letter between degrees and minutes: a positive latitude is N, a negative
    // one is S, and zero counts as N.
    EXPECT_EQ(uk.FormatLatitude(55.4), "55N40");
    EXPECT_EQ(uk.FormatLatitude(-55.4), "55S40");
    EXPECT_EQ(uk.FormatLatitude(0), "0N00");
    // A positive longitude is west and a negative one is east.
    EXPECT_EQ(uk.FormatLongitude(12.34), "12W34");
    EXPECT_EQ(uk.FormatLongitude(-12.34), "12E34");
    EXPECT_EQ(uk.FormatLatitude(55.5999), "56N00");
    // JP puts the letter first and marks degrees and minutes with * and '.
    EXPECT_EQ(jp.FormatLatitude(55.4), "N55*40'");
    EXPECT_EQ(jp.FormatLongitude(-139.45), "E139*45'");

    // FormatHours drops the sign: -1.3 gives 1:30.
    EXPECT_EQ(TLanguageTexts::FormatHours(-1.3), "1:30");
    // Zones follow the longitude rule: a negative zone is E, and zero or positive is W.
    EXPECT_EQ(uk.FormatZone(-1), "1:00E");
    EXPECT_EQ(uk.FormatZone(5), "5:00W");
    EXPECT_EQ(uk.FormatZone(0), "0:00W");
}

TEST(LanguageTexts, NamesComeFromTheirTokens) {
    // Token numbers follow from indexes: planet i uses 126 + i, sign i uses 46 + i, aspect step s
    // uses 76 + s, and house system i uses 89 + i.
    const TLanguageTexts texts = WithTokens("UK", {
        "126=\"Sun\"", "137=\"South Node\"", "46=\"Aries\"", "57=\"Pisces\"", "76=\"Conjunction\"",
        "88=\"Opposition\"", "84=\"Trine\"", "71=\"Ascendant\"", "72=\"Midheaven\"", "74=\"Lower Heaven\"",
        "75=\"Descendant\"", "97=\"MC\"", "98=\"IC\"", "99=\"Retrograde\"", "89=\"Placidus\"", "91=\"Equal\"",
    });
    EXPECT_EQ(texts.GetPlanetName(0), "Sun");
    EXPECT_EQ(texts.GetPlanetName(11), "South Node");
    // An index past either end, such as planet 12, sign -1, aspect 13 or house system 3, gives an
    // empty name.
    EXPECT_EQ(texts.GetPlanetName(12), "");
    EXPECT_EQ(texts.GetSignName(11), "Pisces");
    EXPECT_EQ(texts.GetSignName(-1), "");
    EXPECT_EQ(texts.GetAspectName(12), "Opposition");
    EXPECT_EQ(texts.GetAspectName(13), "");
    EXPECT_EQ(texts.GetHouseSystemName(2), "Equal");
    EXPECT_EQ(texts.GetHouseSystemName(3), "");

    struct Point {
        int point;
        const char* name;
    };
    // Points 1 to 12 are the planets shifted by one. 13 and 101 both name the Ascendant and 14 and
    // 110 the Midheaven. 104 and 107 name Lower Heaven and Descendant. Others such as 0, 15 and
    // 102 are empty.
    const Point points[] = {{1, "Sun"}, {12, "South Node"}, {13, "Ascendant"}, {101, "Ascendant"},
                            {14, "Midheaven"}, {110, "Midheaven"}, {104, "Lower Heaven"},
                            {107, "Descendant"}, {0, ""}, {15, ""}, {102, ""}};
    for (const Point& p : points) EXPECT_EQ(texts.GetPointName(p.point), p.name) << p.point;

    struct Item {
        int item;
        const char* name;
    };
    // Symbol items run planets 0 to 11, signs 12 to 23 and aspects 24 to 32, then Ascendant,
    // Descendant, MC, IC and Retrograde from 33 to 37; anything else gives "?".
    const Item items[] = {{0, "Sun"}, {12, "Aries"}, {23, "Pisces"}, {24, "Conjunction"}, {29, "Trine"},
                          {32, "Opposition"}, {33, "Ascendant"}, {34, "Descendant"}, {35, "MC"},
                          {36, "IC"}, {37, "Retrograde"}, {38, "?"}, {-1, "?"}};
    for (const Item& i : items) EXPECT_EQ(texts.GetSymbolName(i.item), i.name) << i.item;

    EXPECT_EQ(texts.GetListSeparator(), ", ");
    // Token 1018 replaces the default ", " separator.
    EXPECT_EQ(WithTokens("UK", {"1018=\"; \""}).GetListSeparator(), "; ");
}

TEST(LanguageTexts, Glyphs) {
    using L = TLanguageTexts;
    // Planets, signs and the aspects in use must never share a glyph.
    std::set<TGlyphCode> seen;
    for (int p = 0; p < PlanetCount; ++p) EXPECT_TRUE(seen.insert(L::GetPlanetGlyph(p)).second) << p;
    for (int s = 0; s < 12; ++s) EXPECT_TRUE(seen.insert(L::GetSignGlyph(s)).second) << s;
    for (int step : SwitchableAspectStep) EXPECT_TRUE(seen.insert(L::GetAspectGlyph(step)).second) << step;
    // Step 1 is not among the switchable aspects, so it stays outside the uniqueness check above.
    EXPECT_EQ(L::GetAspectGlyph(1), '#');
    EXPECT_EQ(L::GetPlanetGlyph(12), UnknownGlyph);

    // Cusps 1, 4, 7 and 10 have their own labels; other cusps show their number.
    EXPECT_EQ(L::GetCuspLabel(1), "|");
    EXPECT_EQ(L::GetCuspLabel(4), "]");
    EXPECT_EQ(L::GetCuspLabel(7), "\xC3\xBE");
    EXPECT_EQ(L::GetCuspLabel(10), "[");
    EXPECT_EQ(L::GetCuspLabel(11), "11");

    // Point glyphs use the same numbering as point names, so point 3 takes planet 2's glyph and
    // 105 has none.
    EXPECT_EQ(L::GetPointGlyph(3), L::GetPlanetGlyph(2));
    EXPECT_EQ(L::GetPointGlyph(13), '|');
    EXPECT_EQ(L::GetPointGlyph(101), '|');
    EXPECT_EQ(L::GetPointGlyph(14), '[');
    EXPECT_EQ(L::GetPointGlyph(104), ']');
    EXPECT_EQ(L::GetPointGlyph(107), 254);
    EXPECT_EQ(L::GetPointGlyph(105), UnknownGlyph);

    // Symbol glyphs use the same item ranges as symbol names: 25 is the aspect of step 2 and 32
    // the aspect of step 12.
    EXPECT_EQ(L::GetSymbolGlyph(5), L::GetPlanetGlyph(5));
    EXPECT_EQ(L::GetSymbolGlyph(12), L::GetSignGlyph(0));
    EXPECT_EQ(L::GetSymbolGlyph(25), L::GetAspectGlyph(2));
    EXPECT_EQ(L::GetSymbolGlyph(32), L::GetAspectGlyph(12));
    EXPECT_EQ(L::GetSymbolGlyph(33), '|');
    EXPECT_EQ(L::GetSymbolGlyph(34), 254);
    EXPECT_EQ(L::GetSymbolGlyph(35), '[');
    EXPECT_EQ(L::GetSymbolGlyph(36), ']');
    EXPECT_EQ(L::GetSymbolGlyph(37), RetrogradeGlyph);
    EXPECT_EQ(L::GetSymbolGlyph(38), UnknownGlyph);

    // GlyphText turns a glyph code into UTF-8 text: 35 stays one byte, and 184 becomes two.
    EXPECT_EQ(GlyphText(184), "\xC2\xB8");
    EXPECT_EQ(GlyphText(35), "#");
}

TEST(LanguageTexts, FillFormatFillsOnlyPatternsThatFitTheArguments) {
    struct Case {
        const char* pattern;
        std::vector<TFormatArgument> arguments;
        std::optional<std::string> expected;
    };
    // A pattern is filled only when its conversions match the arguments one for one in count and
    // kind. %s takes text, %d integers and %f floats; %% is a literal percent and %S counts as %s.
    // Precision on %s counts characters, so "Æøå" at .2 keeps two letters. %4.3d pads 7 to 007 and
    // then to width 4. %f without a precision gives two decimals.
    const Case cases[] = {
        {"%s in %s", {"Mars", "Løven"}, "Mars in Løven"},
        {"%d  %s", {2021, "Saturn"}, "2021  Saturn"},
        {"100%% %S", {"sure"}, "100% sure"},
        {"[%5s|%-5s|%.2s]", {"ab", "cd", "Æøå"}, "[   ab|cd   |Æø]"},
        {"%4.3d|%-4d|%d", {7, -3, -42}, " 007|-3  |-42"},
        {"%f %.1f %6.3F", {1.5, 2.26, -0.5}, "1.50 2.3 -0.500"},
        {"no conversions", {}, "no conversions"},
        // Anything else gives nothing, so that the caller's fallback shows.
        {"%s %s %s %d", {"Mars", "Leo"}, std::nullopt},  // more conversions than arguments
        {"%s", {"Mars", "Leo"}, std::nullopt},           // an argument left over
        {"%d in %s", {"Mars", "Leo"}, std::nullopt},     // a kind that differs
        {"%s%n", {"Mars"}, std::nullopt},                // a foreign conversion
        {"%0:s", {"Mars"}, std::nullopt},
        {"%*s", {"Mars"}, std::nullopt},
        {"%999s", {"Mars"}, std::nullopt},               // a width beyond two digits
        {"%s %", {"Mars"}, std::nullopt},                // a pattern that stops inside a conversion
    };
    // Any pattern outside these rules yields nullopt instead of partly filled text.
    for (const Case& c : cases)
        EXPECT_EQ(FillFormat(c.pattern, c.arguments), c.expected) << c.pattern;
}

TEST(LanguageTexts, FormatTokenChecksTheListedKinds) {
    // Tokens 1011, 1014 and 1012 hold format patterns, and 46, a sign name, holds a %s.
    const TLanguageTexts texts = WithTokens("UK", {"1011=\"%s in %s\"", "1014=\"%d  %s %s %s\"", "1012=\"%s %s %s %d\"",
                                                   "46=\"Aries %s\""});
    // FormatToken checks the arguments against the kinds listed for the token, then fills the
    // token's pattern.
    EXPECT_EQ(texts.FormatToken(Tok::PlanetInSignFormat, {"Mars", "Leo"}), "Mars in Leo");
    EXPECT_EQ(texts.FormatToken(Tok::TransitTitleFormat, {2020, "Pluto", "Square", "Sun"}), "2020  Pluto Square Sun");
    // Token 1012's pattern asks for four arguments, so two strings do not fit it.
    EXPECT_EQ(texts.FormatToken(Tok::PlanetInHouseFormat, {"Mars", "1st"}), std::nullopt);  // the file's pattern does not fit
    EXPECT_EQ(texts.FormatToken(Tok::PlanetInSignFormat, {"Mars", 5}), std::nullopt);       // not the listed kinds
    EXPECT_EQ(texts.FormatToken(Tok::CuspInSignFormat, {"2nd", "Leo"}), std::nullopt);      // empty token
    EXPECT_EQ(texts.FormatToken(Tok::SignName, {"x"}), std::nullopt);                        // not a format token
}
