/*
 * Checks the shell helpers that open URLs and files, and the lookup of a locale's date and time
 * formats. ShellOpenTest holds a ScriptedOpener whose opened list records what reached it. Each
 * test can therefore see whether a call got past ShellOpenUrl or ShellOpenFile without starting
 * another program. LocaleFormats turns a locale name into format strings, which FormatDateText and
 * FormatTimeText then apply to one fixed moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locale_formats.h"
#include "scripted_opener.h"
#include "shell_open.h"

namespace {

class ShellOpenTest : public ::testing::Test {
protected:
    ScriptedOpener opener;
    // Reference to the opener's record, so tests read and clear it directly.
    std::vector<std::string>& opened = opener.opened;
};

TEST_F(ShellOpenTest, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Only http and https addresses with a host open, in either letter case. An empty string,
    // other schemes, a bare host and a scheme with nothing after it return false and open nothing.
    const Case cases[] = {
        {"https://example.org/help?page=2", true}, {"HTTP://example.org", true},
        {"", false},                              {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},           {"mailto:someone@example.org", false},
        {"example.org", false},                   {"https://", false},
    };
    for (const Case& c : cases) {
        // Cleared per case, so the size check counts only this URL.
        opened.clear();
        EXPECT_EQ(ShellOpenUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST_F(ShellOpenTest, ADocumentOpensByItsPath) {
    EXPECT_TRUE(ShellOpenFile("/program/MANUAL/Manual.htm"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "/program/MANUAL/Manual.htm");
    // An empty path is refused.
    EXPECT_FALSE(ShellOpenFile(""));
}

TEST(LocaleFormats, TheLocalesFormatsInTheProgramsLetters) {
    struct Case {
        const char* locale;
        const char* shortDate;
        const char* longTime;
        const char* shortTime;
        const char* date;  // 1 April 1980 at 13:05 written in the formats
        const char* time;
    };
    // Each case gives the expected format strings in Qt's letters, and 1 April 1980 at 13:05
    // rendered with the short date and short time. en_US uses a two-digit year and AP for the half
    // of the day.
    const Case cases[] = {
        {"en_GB", "dd/MM/yyyy", "HH:mm:ss", "HH:mm", "01/04/1980", "13:05"},
        {"en_US", "M/d/yy", "h:mm:ss AP", "h:mm AP", "4/1/80", "1:05 PM"},
        {"da_DK", "dd.MM.yyyy", "HH.mm.ss", "HH.mm", "01.04.1980", "13.05"},
        {"de_DE", "dd.MM.yy", "HH:mm:ss", "HH:mm", "01.04.80", "13:05"},
        // Before, the C locale's short time kept its seconds: the atlas listed 13:05:00.
        {"C", "d MMM yyyy", "HH:mm:ss", "HH:mm", "1 Apr 1980", "13:05"},
    };
    for (const Case& c : cases) {
        const TLocaleFormats formats = LocaleFormats(c.locale);
        EXPECT_EQ(formats.ShortDate, c.shortDate) << c.locale;
        EXPECT_EQ(formats.LongTime, c.longTime) << c.locale;
        EXPECT_EQ(formats.ShortTime, c.shortTime) << c.locale;
        EXPECT_EQ(FormatDateText(formats.ShortDate, 1980, 4, 1), c.date) << c.locale;
        EXPECT_EQ(FormatTimeText(formats.ShortTime, 13, 5), c.time) << c.locale;
    }
}

} // namespace
