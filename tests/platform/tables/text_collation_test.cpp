/*
 * Checks that CompareTextNoCase, UpperCaseText and TextSortKey follow one case-blind order: each
 * pair is compared both ways and through sort keys, and each result must have the expected sign.
 */
#include <gtest/gtest.h>

#include "text_collation.h"
#include "text_sort_key.h"

namespace {

struct Case {
    const char* a;
    const char* b;
    // The expected sign of comparing a with b: -1, 0 or 1.
    int sign;
};

class CollationCase : public ::testing::TestWithParam<Case> {};

TEST_P(CollationCase, ComparesWithoutRegardToCase) {
    const Case& c = GetParam();
    int result = CompareTextNoCase(c.a, c.b);
    // (r > 0) - (r < 0) maps any comparison result to its sign, e.g. -32 gives -1 and 0 gives 0.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    int reverse = CompareTextNoCase(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b << " vs " << c.a;
    // The sort keys of a list compare as the collation does.
    const int keys = TextSortKey(c.a).compare(TextSortKey(c.b));
    EXPECT_EQ((keys > 0) - (keys < 0), c.sign) << "keys of " << c.a << " vs " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Texts, CollationCase,
                         ::testing::Values(Case{"Søren", "SØREN", 0}, Case{"københavn", "KØBENHAVN", 0},
                                           Case{"Ærø", "æRØ", 0}, Case{"Москва", "МОСКВА", 0},
                                           Case{"abc", "ABD", -1}, Case{"ab", "abc", -1}, Case{"", "", 0},
                                           Case{"", "a", -1}, Case{"Z", "Å", -1}, Case{"O'Brien", "o'brien", 0},
                                           Case{"O'Brien", "OBrien", -1}, Case{"Kjær", "KJÆRGÅRD", -1},
                                           Case{"a\xff", "A\xc3\xa5", 1}, Case{"Berg Anna", "berg Bo", -1}));

TEST(TextCollation, MalformedBytesCompareAsThemselves) {
    // Bytes that do not form a letter are compared and upper-cased unchanged, while the letters
    // around them still fold case.
    EXPECT_EQ(CompareTextNoCase("a\xff", "A\xff"), 0);
    EXPECT_NE(CompareTextNoCase("a\xc3", "a\xc4"), 0);
    EXPECT_EQ(UpperCaseText("\xc3"), "\xc3");
}

TEST(TextCollation, UpperCaseFollowsTheSameRule) {
    EXPECT_EQ(UpperCaseText("Søren ærø"), "SØREN ÆRØ");
    EXPECT_EQ(CompareTextNoCase(UpperCaseText("københavn"), "København"), 0);
}

}  // namespace
