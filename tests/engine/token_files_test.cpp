/*
 * Checks the shipped token files KIV_UK.TXT and KIV_DK.TXT against what the program needs. Each
 * file is read as raw bytes, split with SplitLines and parsed into a TTokenTable. The tests then
 * compare its texts with the UsedTokens list: every used token must have a text, format patterns
 * must take the right argument kinds, letters must be single and distinct, and weekday names must
 * keep their fixed layout. Further tests reject a token number given a text on two lines and
 * require the dist folder's copies to be byte for byte equal to the sources.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "kiv_types.h"
#include "language_tokens.h"
#include "token_table.h"

namespace {

const char* const ShippedTokenFiles[] = {"KIV_UK.TXT", "KIV_DK.TXT"};

// Binary mode keeps every byte as it is, so the line-end handling of SplitLines is what gets
// tested.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::filesystem::path SourceFile(const std::string& name) {
    return std::filesystem::path(SELVARIN_SOURCE_DIR) / "data" / name;
}

TTokenTable LoadShipped(const std::string& name) {
    TTokenTable table;
    table.ParseLines(SplitLines(ReadFile(SourceFile(name))));
    return table;
}

// The argument kinds of a Format pattern in order: s, d or f; "?" for anything else.
std::string FormatArguments(std::string_view pattern) {
    std::string kinds;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        // The index moves past '%'. A following '%' is a literal "%%" and yields no argument; for
        // "%%d", the loop's own increment then passes the 'd' without reading it as an argument.
        ++i;
        if (i < pattern.size() && pattern[i] == '%') continue;
        // Skips widths, precisions, '-' flags and ':' separators; "%-5.2f" yields 'f' and "%3:d"
        // yields 'd'.
        while (i < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[i])) ||
                                      pattern[i] == '-' || pattern[i] == '.' || pattern[i] == ':'))
            ++i;
        // A '%' at the very end of the pattern counts as an unknown argument '?'.
        const char kind = i < pattern.size() ? static_cast<char>(std::tolower(pattern[i])) : '?';
        kinds += kind == 's' || kind == 'd' || kind == 'f' ? kind : '?';
    }
    return kinds;
}

std::size_t CharacterCount(const std::string& text) {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx); "æ" (C3 A6) counts as 1.
    return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

} // namespace

// No caption of the program may come out blank in a shipped language.
TEST(TokenFiles, EveryUsedTokenHasAText) {
    for (const char* file : ShippedTokenFiles) {
        const TTokenTable table = LoadShipped(file);
        for (const TTokenUse& use : UsedTokens)
            for (int n = use.First; n < use.First + use.Count; ++n)
                EXPECT_TRUE(table.HasText(n)) << file << ": token " << n << " (" << use.Name << ")";
    }
}

TEST(TokenFiles, TextsHoldWhatTheirUsersExpect) {
    for (const char* file : ShippedTokenFiles) {
        const TTokenTable table = LoadShipped(file);
        std::set<std::string> letters;
        for (const TTokenUse& use : UsedTokens) {
            // Only the first token of each use is checked by kind.
            const std::string& text = table.Text(use.First);
            switch (use.Kind) {
            case TTokenKind::Format:
                EXPECT_EQ(FormatArguments(text), use.Arguments) << file << ": " << use.Name << " " << text;
                break;
            case TTokenKind::Letter:
                EXPECT_EQ(CharacterCount(text), 1u) << file << ": " << use.Name << " " << text;
                // The set is shared by every Letter use in one file, so no two uses may share a
                // letter.
                EXPECT_TRUE(letters.insert(text).second) << file << ": " << use.Name << " repeats " << text;
                break;
            case TTokenKind::Weekdays:
                // Seven days of 10 characters each.
                ASSERT_EQ(CharacterCount(text), 70u) << file << ": " << use.Name;
                for (int day = 0; day < 7; ++day)
                    EXPECT_NE(CutToCharacters(text, 10 * day + 1).back(), ' ') << file << ": day " << day;
                break;
            case TTokenKind::Text:
                break;
            }
        }
    }
}

// A second line with the same number would silently replace the first.
TEST(TokenFiles, EachNumberOnce) {
    for (const char* file : ShippedTokenFiles) {
        std::map<int, int> seen;
        // Each line goes into a fresh table, so HasText tells whether this one line gave its
        // number a text. Comments and empty texts are not counted.
        for (const std::string& line : SplitLines(ReadFile(SourceFile(file)))) {
            TTokenTable probe;
            probe.ParseLine(line);
            // atoi reads the leading token number; non-numeric lines give 0, which the table never
            // holds.
            const int number = std::atoi(line.c_str());
            if (probe.HasText(number)) EXPECT_EQ(++seen[number], 1) << file << ": token " << number;
        }
    }
}

TEST(TokenFiles, ProgramFolderHoldsTheSources) {
    // The dist folder must hold the same bytes as the data sources.
    for (const char* file : {"KIV_UK.TXT", "KIV_DK.TXT", "KIV.STD"})
        EXPECT_EQ(ReadFile(std::filesystem::path(SELVARIN_DIST_DIR) / file), ReadFile(SourceFile(file))) << file;
}
