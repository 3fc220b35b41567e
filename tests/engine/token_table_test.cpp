/*
 * Pins the token line format and SplitLines. Each LineRules case parses one line into a fresh
 * table and checks whether the token got exactly the expected text. Other tests check that later
 * lines replace earlier ones, that an empty text keeps an earlier one, that Clear empties the
 * table, and how SplitLines treats line ends, trailing newlines and a leading UTF-8 byte-order
 * mark.
 */
#include <gtest/gtest.h>

#include "token_table.h"

TEST(TokenTable, LineRules) {
    struct Case {
        const char* line;
        int token;
        const char* text;  // nullptr: the token stays without text
    };
    // The cases show that the number must stand at the start with no sign or spaces and lie in
    // 1..1500. The text runs from the first quote to the last one, and the first quote may be no
    // later than the ninth character. An empty text gives nothing.
    const Case cases[] = {
        {"12=\"Sun\"", 12, "Sun"},
        {"12=\"\"", 12, nullptr},
        {"0=\"Zero\"", 0, nullptr},
        {"1501=\"Too far\"", 1501, nullptr},
        {"1500=\"Last\"", 1500, "Last"},
        {"12 = \"Sun\"", 12, nullptr},
        {"12 =\"Sun\"", 12, nullptr},
        {" 12=\"Sun\"", 12, nullptr},
        {"+12=\"Sun\"", 12, nullptr},
        {"12= \"Sun\"", 12, "Sun"},
        {"12=\"He said \"hi\" twice\"", 12, "He said \"hi\" twice"},
        {"12=\"Sun", 12, nullptr},
        {"12=Sun\"", 12, nullptr},
        {"12=xxxxxxx\"Sun\"", 12, nullptr},  // the first quote stands at character 11
        {"12=xxxxx\"Sun\"", 12, "Sun"},      // ... at character 9
        // Character positions, not bytes: the quote is the ninth character.
        {"7=\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6\"x\"", 7, "x"},
        {"7=\"V\xC3\xA6gten\"", 7, "V\xC3\xA6gten"},
        {"123456789=\"x\"", 1500, nullptr},
        {"Sun=\"12\"", 12, nullptr},
    };
    // A null text means both that HasText is false and that Text returns an empty string.
    for (const Case& c : cases) {
        TTokenTable table;
        table.ParseLine(c.line);
        if (c.text) {
            EXPECT_TRUE(table.HasText(c.token)) << c.line;
            EXPECT_EQ(table.Text(c.token), c.text) << c.line;
        } else {
            EXPECT_FALSE(table.HasText(c.token)) << c.line;
            EXPECT_EQ(table.Text(c.token), "") << c.line;
        }
    }
}

TEST(TokenTable, LaterLineReplacesAndClearForgets) {
    TTokenTable table;
    EXPECT_EQ(table.ParseLines({"5=\"first\"", "; a comment", "", "5=\"second\"", "6=\"six\""}), 5);
    EXPECT_EQ(table.Text(5), "second");
    // An empty text later in the file does not take the earlier text away.
    table.ParseLine("6=\"\"");
    EXPECT_EQ(table.Text(6), "six");
    table.Clear();
    EXPECT_FALSE(table.HasText(5));
    EXPECT_FALSE(table.HasText(6));
    // A negative number is simply reported as having no text.
    EXPECT_FALSE(table.HasText(-1));
}

TEST(TokenTable, SplitLinesLikeAStringList) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitLines(""), Lines{});
    // A trailing line end adds no empty line after it, so "\n" gives one empty line and "a\n\nb\n"
    // gives three lines.
    EXPECT_EQ(SplitLines("\n"), Lines{""});
    // "\r\n", a lone "\r" and "\n" each end a line.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    // A leading byte-order mark is dropped before splitting.
    EXPECT_EQ(SplitLines("\xEF\xBB\xBF" "1=\"x\"\r\n"), Lines{"1=\"x\""});
}
