/*
 * Tests TIniFile against real files in a fresh TempDir. Each test writes text with WriteFileText,
 * opens the file by path, reads or changes values, and after UpdateFile compares the bytes on
 * disk. HandEdited is shared by the first tests; it carries comments, padded values, a key given
 * twice and a section given twice, so both reads and rewrites are checked against a layout made by
 * hand. Later tests cover typed reads, a save that fails part of the way, temporaries left by
 * killed saves, and saves through symbolic links.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "file_size_limit.h"
#include "file_text.h"
#include "ini_file.h"
#include "temp_dir.h"

namespace {

// [System] appears twice and Main appears twice in [windows]; reads take the first occurrence
// (Charset gives 1, not 7), and a write to one key must leave every other line, comment and space
// byte for byte.
const std::string HandEdited =
    "; written by hand\n"
    "[System]\n"
    "  Charset = 1  \n"
    "; the user's own comment\n"
    "SaveOnExit=0\n"
    "MyOwnKey=kept\n"
    "\n"
    "[windows]\n"
    "Main=10,10,600,400,0\n"
    "Main=99,99,99,99,2\n"
    "\n"
    "[System]\n"
    "Charset=7\n";

TEST(IniFile, ReadsTrimmedValuesWithoutRegardToCaseAndTheFirstOccurrence) {
    TempDir dir;
    WriteFileText(dir / "a.ini", HandEdited);
    const TIniFile ini((dir / "a.ini").string());
    // The file holds "  Charset = 1  ", so both sides of the '=' and the value's ends are trimmed
    // before comparing; section and key names match in any case.
    EXPECT_EQ(ini.ReadString("SYSTEM", "charset", "x"), "1");
    EXPECT_EQ(ini.ReadString("Windows", "MAIN", ""), "10,10,600,400,0");
    EXPECT_EQ(ini.ReadString("System", "Absent", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadString("Nowhere", "Charset", "fallback"), "fallback");
    EXPECT_TRUE(ini.SectionExists("WINDOWS"));
    EXPECT_TRUE(ini.ValueExists("system", "myownkey"));
    // A line starting with ';' is a comment, so no key is found even when asked for by the
    // comment's full text.
    EXPECT_FALSE(ini.ValueExists("system", "; the user's own comment"));
}

TEST(IniFile, AWriteOfOneKeyChangesOnlyItsLine) {
    TempDir dir;
    WriteFileText(dir / "a.ini", HandEdited);
    TIniFile ini((dir / "a.ini").string());
    ini.WriteString("system", "SAVEONEXIT", "1");
    ini.UpdateFile();
    std::string expected = HandEdited;
    // 12 is the length of "SaveOnExit=0"; only its last character may change, so the line keeps
    // the file's own spelling of the key rather than the "SAVEONEXIT" the caller wrote.
    expected.replace(expected.find("SaveOnExit=0"), 12, "SaveOnExit=1");
    EXPECT_EQ(ReadFileText(dir / "a.ini"), expected);
}

TEST(IniFile, NewKeysFollowTheLastEntryOfTheirSectionAndNewSectionsGoToTheEnd) {
    TempDir dir;
    WriteFileText(dir / "a.ini", "[A]\nOne=1\n; about B\n\n[B]\nTwo=2\n");
    TIniFile ini((dir / "a.ini").string());
    ini.WriteInteger("a", "Three", 3);
    ini.WriteBool("C", "Four", true);
    ini.UpdateFile();
    // Three=3 lands right after One=1, before "; about B" and the blank line, so comments and
    // blanks after a section's last entry stay with the next section; the new section C goes to
    // the end after a blank line, and WriteBool(true) writes 1.
    EXPECT_EQ(ReadFileText(dir / "a.ini"), "[A]\nOne=1\nThree=3\n; about B\n\n[B]\nTwo=2\n\n[C]\nFour=1\n");
}

TEST(IniFile, KeepsLineEndsByteOrderMarkAndAMissingFinalLineEnd) {
    TempDir dir;
    // The three bytes before [S] are the byte order mark; the lines end in "\r\n" and the last
    // line has no line end, and all of this must survive the rewrite of L.
    const std::string original = "\xEF\xBB\xBF[S]\r\nK=1\r\nL=2";
    WriteFileText(dir / "a.ini", original);
    TIniFile ini((dir / "a.ini").string());
    EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
    ini.WriteString("S", "L", "3");
    ini.UpdateFile();
    EXPECT_EQ(ReadFileText(dir / "a.ini"), "\xEF\xBB\xBF[S]\r\nK=1\r\nL=3");
}

TEST(IniFile, IntegersAndBooleans) {
    TempDir dir;
    WriteFileText(dir / "a.ini",
             "[N]\nplain=12\nnegative=-16777201\nplus=+5\nempty=\nword=abc\ntail=12abc\nhuge=99999999999\n");
    const TIniFile ini((dir / "a.ini").string());
    struct Case {
        const char* key;
        int expected;
    };
    // "+5" reads as 5; an empty value and an absent key both give the default 42, while "abc",
    // "12abc" and a number too large for int give 0, so a present but unreadable value is zero,
    // not the default.
    for (const Case& c : {Case{"plain", 12}, {"negative", -16777201}, {"plus", 5}, {"empty", 42},
                          {"absent", 42}, {"word", 0}, {"tail", 0}, {"huge", 0}})
        EXPECT_EQ(ini.ReadInteger("N", c.key, 42), c.expected) << c.key;
    // ReadBool follows ReadInteger: 12 is true, "abc" reads as 0 and so false, and an absent key
    // answers the default.
    EXPECT_TRUE(ini.ReadBool("N", "plain", false));
    EXPECT_FALSE(ini.ReadBool("N", "word", true));
    EXPECT_TRUE(ini.ReadBool("N", "absent", true));
}

TEST(IniFile, SectionValuesInFileOrderAndDeletedKeys) {
    TempDir dir;
    WriteFileText(dir / "a.ini", "[Languages]\nCountry1=UK=English\n; note\nCountry2=DK=Dansk\nSelected=2\n[Other]\nX=1\n");
    TIniFile ini((dir / "a.ini").string());
    using Values = std::vector<std::pair<std::string, std::string>>;
    // A value may hold '=': the line is split at its first '=', so Country1=UK=English gives
    // "UK=English"; the comment line is skipped and the list stops at [Other].
    EXPECT_EQ(ini.ReadSectionValues("languages"),
              (Values{{"Country1", "UK=English"}, {"Country2", "DK=Dansk"}, {"Selected", "2"}}));
    ini.DeleteKey("Languages", "Selected");
    ini.WriteString("Languages", "Country3", "SE=Svenska");
    ini.WriteString("Languages", "Selected", "2");
    // Selected, deleted and then written again after Country3, now comes last: a rewritten deleted
    // key is added as new, not put back in its old place.
    EXPECT_EQ(ini.ReadSectionValues("Languages").back(), (std::pair<std::string, std::string>{"Selected", "2"}));
    EXPECT_TRUE(ini.ReadSectionValues("Absent").empty());
}

TEST(IniFile, AValueCannotStartLinesOfItsOwn) {
    TempDir dir;
    TIniFile ini((dir / "a.ini").string());
    ini.WriteString("Startup", "PersonF", "Ann\n[System]\r\nSaveOnExit=1");
    ini.UpdateFile();
    const TIniFile again((dir / "a.ini").string());
    // Each '\r' and '\n' of a value becomes a space, so "\r\n" gives two; "[System]" therefore
    // stays inside the value and on reading again forms no section of its own.
    EXPECT_EQ(again.ReadString("Startup", "PersonF", ""), "Ann [System]  SaveOnExit=1");
    EXPECT_FALSE(again.ValueExists("System", "SaveOnExit"));
}

TEST(IniFile, AMissingFileReadsEmptyAndItsFoldersAreCreatedOnWrite) {
    TempDir dir;
    const auto path = dir / "Tarnwick" / "Selvarin" / "KIV.INI";
    TIniFile ini(path.string());
    EXPECT_FALSE(ini.SectionExists("System"));
    ini.UpdateFile();
    // UpdateFile with nothing changed creates neither the file nor its folders; the first real
    // change creates both levels of folders.
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";
    ini.WriteInteger("System", "Charset", 1);
    ini.UpdateFile();
    EXPECT_EQ(ReadFileText(path), "[System]\nCharset=1\n");
}

TEST(IniFile, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    TempDir dir;
    const auto path = dir / "KIV.INI";
    const std::string original = "[System]\nCharset=1\n";
    WriteFileText(path, original);
    TIniFile ini(path.string());
    // 64 KiB of value makes the save far larger than the 4096-byte limit below, so it must fail
    // part of the way through.
    ini.WriteString("Startup", "Place", std::string(64 * 1024, 'x'));

    {
        // The file size limit makes the write stop part of the way through.
        const FileSizeLimit small(4096);
        EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    }

    // The save writes elsewhere and replaces the file only when whole: the original is unchanged
    // and its temporary is removed.
    EXPECT_EQ(ReadFileText(path), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
    // The changes stay pending after the failure, so a save outside the limit's scope writes the
    // whole 64 KiB value.
    ini.UpdateFile();
    EXPECT_EQ(TIniFile(path.string()).ReadString("Startup", "Place", "").size(), 64u * 1024);
}

// A save killed between writing its temporary file and the rename left the temporary for ever.
TEST(IniFile, ASaveRemovesWhatKilledSavesLeftAndKeepsAYoungTemporary) {
    TempDir dir;
    const auto path = dir / "KIV.INI";
    const std::string original = "[System]\nCharset=1\n";
    WriteFileText(path, original);
    // Two minutes back marks a temporary as left by a killed save; one just written, as
    // KIV.INI.young1, may belong to a save still running.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    // Killed after creating, part of the way through writing, and after writing all.
    const struct {
        const char* name;
        std::string text;
    } killed[] = {{"KIV.INI.a1B2c3", ""}, {"KIV.INI.Qw9Xz0", "[System]\nChar"}, {"KIV.INI.zz00ZZ", original + "Place=x\n"}};
    for (const auto& k : killed) {
        WriteFileText(dir / k.name, k.text);
        std::filesystem::last_write_time(dir / k.name, old);
        // The leftovers, even a complete one, do not disturb reading the real file.
        EXPECT_EQ(TIniFile(path.string()).ReadInteger("System", "Charset", 0), 1) << "after " << k.name;
    }
    // Not of this file, or of a save that may still be running.
    for (const char* other : {"KIV.INI.young1", "KIV.INI.bak", "OTHER.INI.a1B2c3"}) WriteFileText(dir / other, "x");
    std::filesystem::last_write_time(dir / "KIV.INI.bak", old);
    std::filesystem::last_write_time(dir / "OTHER.INI.a1B2c3", old);

    TIniFile ini(path.string());
    ini.WriteInteger("System", "Charset", 2);
    ini.UpdateFile();
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.insert(entry.path().filename().string());
    // Only the three aged temporaries named after KIV.INI are removed: the young one, the aged
    // .bak and the other file's temporary all stay.
    EXPECT_EQ(left, (std::set<std::string>{"KIV.INI", "KIV.INI.young1", "KIV.INI.bak", "OTHER.INI.a1B2c3"}));
    EXPECT_EQ(TIniFile(path.string()).ReadInteger("System", "Charset", 0), 2);
}

// A save replaced a settings file that is a symbolic link with a plain file, cutting the link.
TEST(IniFile, ASaveWritesThroughSymbolicLinksToTheirTarget) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<fs::path(const TempDir& dir)> link;  // answers the target
    } cases[] = {
        {"absolute link",
         [](const TempDir& dir) {
             fs::create_directories(dir / "dotfiles");
             fs::create_symlink(dir / "dotfiles" / "kiv.ini", dir / "KIV.INI");
             return dir / "dotfiles" / "kiv.ini";
         }},
        {"relative link in a chain",
         [](const TempDir& dir) {
             fs::create_directories(dir / "dotfiles");
             // A relative link target is resolved from the link's own folder: KIV.INI leads to
             // dotfiles/middle.ini, which leads to dotfiles/kiv.ini.
             fs::create_symlink("dotfiles/middle.ini", dir / "KIV.INI");
             fs::create_symlink("kiv.ini", dir / "dotfiles" / "middle.ini");
             return dir / "dotfiles" / "kiv.ini";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path target = c.link(dir);
        WriteFileText(target, "[System]\nCharset=1\n");
        TIniFile ini((dir / "KIV.INI").string());
        ini.WriteInteger("System", "Charset", 2);
        ini.UpdateFile();
        EXPECT_TRUE(fs::is_symlink(dir / "KIV.INI"));
        EXPECT_EQ(ReadFileText(target), "[System]\nCharset=2\n");
        std::set<std::string> left;
        for (const auto& entry : fs::directory_iterator(target.parent_path())) left.insert(entry.path().filename().string());
        EXPECT_EQ(left.count("kiv.ini"), 1u);
        // The save writes beside the final target and leaves no temporary there: only kiv.ini in
        // the absolute case, kiv.ini and the middle link in the chain.
        EXPECT_EQ(left.size(), c.what == std::string("absolute link") ? 1u : 2u) << "no temporary file left";
    }
}

} // namespace
