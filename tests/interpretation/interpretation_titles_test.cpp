/*
 * Checks the titles that TEntryTitles builds from a language's token table by comparing each call
 * with a fixed English or Danish string. The texts come from a shipped token file, optionally
 * followed by extra lines that override it, or are rebuilt with the pattern lines left out so the
 * titles fall back to their fixed composition. AllTitles and ExpectAll pair one list of calls with
 * one list of expected strings by position, so both lists must keep the same order and length. The
 * hard-copy flag is tested separately, through the node pair it adds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_text.h"
#include "interpretation_titles.h"
#include "language_texts.h"
#include "token_table.h"

namespace {

// The shipped tokens of a language, with extra lines that replace some of them.
TLanguageTexts ShippedTexts(const char* file, const char* country, const std::vector<std::string>& extra = {}) {
    // The extra lines are parsed after the file, so a line whose key the file already has takes
    // effect, as the pattern test shows with key 1011.
    TLanguageTexts texts(country);
    texts.Tokens().ParseLines(SplitLines(ReadFileText(std::string(SELVARIN_SOURCE_DIR) + "/data/" + file)));
    texts.Tokens().ParseLines(extra);
    return texts;
}

// Empties every pattern token (the parser keeps a line with empty quotes out, so the table is rebuilt).
TLanguageTexts WithoutPatterns(const char* file, const char* country) {
    // The country is given apart from the file, so the UK tokens can also be composed with another
    // country's word order, as the "BR" case does.
    TLanguageTexts texts(country);
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(ReadFileText(std::string(SELVARIN_SOURCE_DIR) + "/data/" + file)))
        if (!line.starts_with("101")) lines.push_back(line);
    texts.Tokens().ParseLines(lines);
    return texts;
}

// `what` labels a failed expectation, and `got` is computed when the case is built, before any
// comparison runs.
struct TitleCase {
    const char* what;
    std::string got;
    const char* expected;
};

void ExpectTitles(const std::vector<TitleCase>& cases) {
    for (const TitleCase& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// Every expectation is left empty here and filled in by ExpectAll, so a call added to this list
// needs its expected string added at the same position in every test's list.
std::vector<TitleCase> AllTitles(const TLanguageTexts& texts, bool hardCopy) {
    const TEntryTitles t(texts, hardCopy);
    return {
        {"planet in sign", t.PlanetInSign(5, 5, false), ""},
        {"retrograde planet in sign", t.PlanetInSign(3, 12, true), ""},
        {"planet in house", t.PlanetInHouse(1, 2), ""},
        {"ascendant's sign", t.AscendantInSign(1), ""},
        {"angle in sign", t.CuspInSign(4, 7), ""},
        {"other cusp in sign", t.CuspInSign(2, 7), ""},
        {"aspect", t.Aspect(1, 6, 2), ""},
        {"transit", t.Transit(2021, 5, 8, 1), ""},
        {"transit to an angle", t.Transit(2021, 2, 0, 110), ""},
        {"period", t.Period(2020, 2, 5), ""},
        {"period above its text", t.PeriodText(1, 3), ""},
        {"transit above its text", t.TransitText(4, 12, 3), ""},
        {"reference planet", t.Reference(12, 4), ""},
        {"reference sign", t.Reference(13, 12), ""},
        {"reference house", t.Reference(14, 11), ""},
    };
}

void ExpectAll(const TLanguageTexts& texts, bool hardCopy, const std::vector<const char*>& expected) {
    std::vector<TitleCase> cases = AllTitles(texts, hardCopy);
    // Stops the test when the lengths differ, before the loop below reads past the end of
    // `expected`.
    ASSERT_EQ(cases.size(), expected.size());
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i].expected = expected[i];
    ExpectTitles(cases);
}

} // namespace

TEST(EntryTitles, ShippedPatterns) {
    ExpectAll(ShippedTexts("KIV_UK.TXT", "UK"), false,
              {"Mars in Leo", "Mercury in Pisces (retrograde)", "Sun in the 2nd House", "Ascendant in Aries",
               "Lower Heaven in Libra", "2nd House Cusp in Libra", "Sun Square Moon", "2021 Pluto Trine Sun",
               "2021 Saturn Conjunction Midheaven", "2020 Saturn through the 5th House",
               "Jupiter transiting the 3rd House", "Neptune Opposition Mercury", "Venus", "Pisces", "11th House"});
    ExpectAll(ShippedTexts("KIV_DK.TXT", "DK"), false,
              {"Mars i Løven", "Merkur i Fiskene (retrograd)", "Sol i 2. hus", "Ascendant i Vædderen",
               "Imum Coeli i Vægten", "2. husspids i Vægten", "Sol Kvadrat Måne", "2021 Pluto Trigon Sol",
               "2021 Saturn Konjunktion Medium Coeli", "2020 Saturn gennem 5. hus",
               "Jupiter i transit gennem 3. hus", "Neptun Opposition Merkur", "Venus", "Fiskene", "11. hus"});
}

TEST(EntryTitles, FixedCompositionsWithoutPatterns) {
    ExpectAll(WithoutPatterns("KIV_UK.TXT", "UK"), false,
              {"Mars in Leo", "Mercury in Pisces (retrograde)", "Sun in 2nd House", "Ascendant in Aries",
               "Lower Heaven in Libra", "2nd House Cusp in Libra", "Sun Square Moon", "2021 Pluto Trine Sun",
               "2021 Saturn Conjunction Midheaven", "2020 Saturn through 5th House",
               "Jupiter transiting through 3rd House", "Neptune Opposition Mercury", "Venus", "Pisces", "11th House"});
    // "BR" puts the word before the ordinal.
    ExpectAll(WithoutPatterns("KIV_UK.TXT", "BR"), false,
              {"Mars in Leo", "Mercury in Pisces (retrograde)", "Sun in House 2nd", "Ascendant in Aries",
               "Lower Heaven in Libra", "2nd House Cusp in Libra", "Sun Square Moon", "2021 Pluto Trine Sun",
               "2021 Saturn Conjunction Midheaven", "2020 Saturn through House 5th",
               "Jupiter transiting through House 3rd", "Neptune Opposition Mercury", "Venus", "Pisces", "House 11th"});
}

// A token file's pattern that does not fit its arguments would read arguments that are not there.
TEST(EntryTitles, PatternsThatDoNotFitGiveTheFixedComposition) {
    // None of these has exactly the two string conversions that PlanetInSign fills: the first has
    // too many, the second has a %n, the third too few, the fourth an integer conversion and the
    // last a lone percent sign; each must give the fixed "Mars in Leo".
    for (const char* pattern : {"%s %s %s %d", "%s%n in %s", "%s", "%d in %s", "100% %s in %s"}) {
        const TLanguageTexts texts = ShippedTexts("KIV_UK.TXT", "UK", {std::string("1011=\"") + pattern + "\""});
        EXPECT_EQ(TEntryTitles(texts, false).PlanetInSign(5, 5, false), "Mars in Leo") << pattern;
    }
    // A pattern with two string conversions in order is used as given, so the override itself
    // works and the cases above are rejected for their form alone.
    const TLanguageTexts texts = ShippedTexts("KIV_UK.TXT", "UK", {"1011=\"%s im Zeichen %s\""});
    EXPECT_EQ(TEntryTitles(texts, false).PlanetInSign(5, 5, false), "Mars im Zeichen Leo");
}

TEST(EntryTitles, HardCopyNamesTheSouthNodeBesideTheNorthNode) {
    const TLanguageTexts texts = ShippedTexts("KIV_UK.TXT", "UK");
    const TEntryTitles t(texts, true);
    // In hard copy, node 11 gets its opposite: the sign moves six on (Taurus, 2, to Scorpio, 8),
    // the house six on with wrap (9 to 3), and an aspect to it becomes the complementary one
    // (trine beside sextile); the retrograde marker is written once, at the end.
    ExpectTitles({
        {"sign", t.PlanetInSign(11, 2, true), "North Node in Taurus, South Node in Scorpio (retrograde)"},
        {"house", t.PlanetInHouse(11, 9), "North Node in the 9th House, South Node in the 3rd House"},
        {"the node's aspect", t.Aspect(11, 8, 1), "North Node Trine Sun, South Node Sextile Sun"},
        {"an aspect to the node", t.Aspect(13, 4, 11), "Ascendant Sextile North Node, Ascendant Trine South Node"},
        {"transit listed", t.Transit(2020, 3, 6, 11), "Transiting Uranus Square natal North Node"},
        {"transit above its text", t.TransitText(3, 4, 11),
         "Uranus Sextile North Node, Transiting Uranus Trine natal South Node"},
        {"other planets unchanged", t.PlanetInSign(1, 2, false), "Sun in Taurus"},
    });
    // Without hard copy the same node stands alone, so only the flag adds the second half.
    EXPECT_EQ(TEntryTitles(texts, false).PlanetInSign(11, 2, false), "North Node in Taurus");
}
