/*
 * Checks the two text-fitting helpers against a measure that charges ten dots for each character,
 * so widths count characters rather than bytes. CutToWidth keeps the longest prefix that fits,
 * followed by "...". WrapToWidth breaks lines at blanks, and splits an overlong word between
 * characters.
 */
#include <gtest/gtest.h>

#include "text_fitting.h"
#include "utf8_text.h"

namespace {

// Ten dots a character, whatever its bytes.
int TenDotsEach(std::string_view text) {
    // Counting characters rather than bytes makes a two-byte "Æ" and a four-byte emoji cost the
    // same 10 dots. A cut that fell inside a character would therefore show up as a wrong expected
    // string.
    return int(CountCharacters(text)) * 10;
}

TEST(CutToWidth, KeepsWhatFitsAndCutsTheRestOnACharacterBoundaryWithAnEllipsis) {
    struct Case {
        const char* text;
        int width;
        const char* shown;
    };
    // Each row traces as follows. "Lindström" at 50 keeps "Li" plus "..." (5 characters, 50 dots).
    // "Lind" at 39 cannot fit whole (40), so only "..." (30) remains. At 29 even "..." does not
    // fit, so the result is empty. The emojis at 55 keep two plus "..." (50), because a third
    // would need 60.
    const Case cases[] = {
        {"Lind", 40, "Lind"},
        {"Lind", 39, "..."},
        {"Lindström", 50, "Li..."},
        {"Ærøskøbing", 60, "Ærø..."},
        {"Ærøskøbing", 100, "Ærøskøbing"},
        {"Ærøskøbing", 30, "..."},
        {"Ærøskøbing", 29, ""},
        {"😀🌙😀🌙😀🌙", 55, "😀🌙..."},  // four bytes a character
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutToWidth(c.text, c.width, TenDotsEach), c.shown) << c.text << " in " << c.width;
}

TEST(WrapToWidth, BreaksAtBlanksAndAWordWiderThanTheWidthBetweenCharacters) {
    // At 60 dots a line holds six characters. "BÆKGÅRDSLØKKE" has 13, so it splits as 6, 6 and 1,
    // and the lone "E" then shares a line with " ØST" (5 characters). A width of 5 is narrower
    // than any character, yet each line still takes one.
    EXPECT_EQ(WrapToWidth("ÆRØ BÆKGÅRDSLØKKE ØST", 60, TenDotsEach),
              (std::vector<std::string>{"ÆRØ", "BÆKGÅR", "DSLØKK", "E ØST"}));
    EXPECT_EQ(WrapToWidth("KAREN LIND", 100, TenDotsEach), (std::vector<std::string>{"KAREN LIND"}));
    EXPECT_EQ(WrapToWidth("ØST", 5, TenDotsEach), (std::vector<std::string>{"Ø", "S", "T"}))
        << "at least one character a line";
}

} // namespace
