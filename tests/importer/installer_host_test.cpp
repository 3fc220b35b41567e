/*
 * Runs the external INSTALLER_HOST program against the built library through a shell pipe, then
 * checks what it prints and the settings files it leaves behind. Every test goes through RunHost.
 * RunHost builds one shell command from an optional environment prefix, the quoted host path, the
 * quoted library path and the arguments, and returns stdout and stderr together. The language
 * tests put KIV.INI in a user folder and KIV.STD in a standard folder, run the host's "language"
 * command and compare both files afterwards. Settings wraps a [Languages] body in fixed CRLF
 * sections so that lines the host must keep can be compared byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "file_text.h"
#include "temp_dir.h"

namespace {

// Built once from the build-defined dist directory; this path is the host's first argument on
// every run.
const std::string Library = std::string(SELVARIN_DIST_DIR) + "/libondrix.so";

// What the C host prints when it runs with the arguments.
std::string RunHost(const std::string& arguments, const std::string& environment = "") {
    // Only the host and library paths are single-quoted here; the arguments go in as given, so
    // callers quote folder paths themselves with Quoted. An environment prefix such as "env -u
    // DISPLAY" comes before the host, and "2>&1" folds error messages into the compared text.
    const std::string command = environment + " '" INSTALLER_HOST "' '" + Library + "' " + arguments + " 2>&1";
    std::string output;
    // If popen fails, an empty string is returned, and a caller comparing with "returned\n" then
    // fails.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    // fgets reads at most 511 characters per call, so a longer line arrives in pieces that are
    // simply appended in order.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // pclose waits for the host to end; its exit status is dropped, so only the printed text is
    // checked.
    pclose(pipe);
    return output;
}

// Keeps a temporary folder path as one shell word; an empty path gives '' as an explicit empty
// argument.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

void SetLanguage(const TempDir& user, const TempDir& standard, const std::string& code) {
    // An ASSERT in a void helper ends only the helper, so the calling test continues and its file
    // checks also report.
    ASSERT_EQ(RunHost("language " + Quoted(user.path()) + " " + Quoted(standard.path()) + " " + code), "returned\n");
}

// A comment line, CRLF endings, a blank line and a trailing section surround the Languages body;
// the tests expect all of them back unchanged.
const std::string Head = "; settings\r\n[Main]\r\nName = x\r\n\r\n[Languages]\r\n";
// The second Country line has a space before its code; the expected results still treat it as DK
// at position 2.
const std::string LanguageLines = "Country1=UK=English\r\nCountry2= DK=Dansk\r\n";
const std::string Tail = "\r\n[Other]\r\nKey=Value\r\n";

std::string Settings(const std::string& languages) {
    return Head + languages + Tail;
}

} // namespace

TEST(InstallerHost, WritesTheLanguagesPositionAndLeavesEveryOtherLineAsItWas) {
    // Each case gives the code to pass, the Languages body before the run, and the body expected
    // after it. Positions count Country lines from 1, and an unknown code gives 0: FR with
    // Selected=2 ends as Selected=0. A missing Selected line is appended at the end of the
    // section.
    const struct {
        const char* code;
        std::string languages;
        std::string expected;
    } cases[] = {
        {"DK", LanguageLines + "Selected=1\r\n", LanguageLines + "Selected=2\r\n"},
        {"dk", LanguageLines + "Selected=1\r\n", LanguageLines + "Selected=2\r\n"},
        {"UK", LanguageLines + "Selected=0\r\n", LanguageLines + "Selected=1\r\n"},
        {"FR", LanguageLines + "Selected=2\r\n", LanguageLines + "Selected=0\r\n"},
        // The position counts the Country lines only: "Selected" first once gave UK 2 (Danish), and
        // a code on the last line of a section without "Selected" was not found.
        {"DK", LanguageLines, LanguageLines + "Selected=2\r\n"},
        {"UK", "Selected=0\r\n" + LanguageLines, "Selected=1\r\n" + LanguageLines},
        {"DK", "Country1=UK=English\r\nNote=x=y\r\nCountry2=DK=Dansk\r\nSelected=0\r\n",
         "Country1=UK=English\r\nNote=x=y\r\nCountry2=DK=Dansk\r\nSelected=2\r\n"},
        {"DK", "Country1=UK=English\r\nOld=DK=Dansk\r\nSelected=1\r\n",
         "Country1=UK=English\r\nOld=DK=Dansk\r\nSelected=0\r\n"},
        // The first line whose code matches counts.
        {"DK", "Country1=DK=Dansk\r\nCountry2=DK=Dansk\r\nSelected=0\r\n",
         "Country1=DK=Dansk\r\nCountry2=DK=Dansk\r\nSelected=1\r\n"},
        // A value without "=" carries no code.
        {"DK", "Country1=DK\r\nCountry2=DK=Dansk\r\nSelected=0\r\n", "Country1=DK\r\nCountry2=DK=Dansk\r\nSelected=2\r\n"},
    };
    // Both files get the same text and must both end up with the same expected text.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " on " + c.languages);
        TempDir user, standard;
        WriteFileText(user / "KIV.INI", Settings(c.languages));
        WriteFileText(standard / "KIV.STD", Settings(c.languages));
        SetLanguage(user, standard, c.code);
        EXPECT_EQ(ReadFileText(user / "KIV.INI"), Settings(c.expected));
        EXPECT_EQ(ReadFileText(standard / "KIV.STD"), Settings(c.expected));
    }
}

TEST(InstallerHost, FindsTheFilesInAnyCaseAndCreatesMissingOnes) {
    TempDir user, standard;
    // Only a mixed-case user file exists; the host must find and update it under that name, and
    // must create KIV.STD in the empty standard folder.
    WriteFileText(user / "Kiv.Ini", Settings(LanguageLines + "Selected=1\r\n"));
    SetLanguage(user, standard, "DK");
    EXPECT_EQ(ReadFileText(user / "Kiv.Ini"), Settings(LanguageLines + "Selected=2\r\n"));
    // Confirms that no second, upper-case file was created beside the one the host found.
    EXPECT_FALSE(std::filesystem::exists(user / "KIV.INI"));
    // The missing standard file is made with only the choice, which no line of its own carries.
    EXPECT_EQ(ReadFileText(standard / "KIV.STD"), "[Languages]\nSelected=0\n");
}

TEST(InstallerHost, AFreshPerUserFileTakesTheStandardFilesPosition) {
    // The empty text means no user file is written at all; the second text is a bare section whose
    // choice is 0.
    for (const std::string userText : {std::string(), std::string("[Languages]\nSelected=0\n")}) {
        SCOPED_TRACE(userText);
        TempDir user, standard;
        if (!userText.empty())
            WriteFileText(user / "KIV.INI", userText);
        WriteFileText(standard / "KIV.STD", Settings(LanguageLines + "Selected=1\r\n"));
        SetLanguage(user, standard, "DK");
        // Either way, the user file ends as a bare LF section holding the position taken from the
        // standard file, 2 for DK.
        EXPECT_EQ(ReadFileText(user / "KIV.INI"), "[Languages]\nSelected=2\n");
        EXPECT_EQ(ReadFileText(standard / "KIV.STD"), Settings(LanguageLines + "Selected=2\r\n"));
    }
}

TEST(InstallerHost, AnEmptyFolderSkipsItsFile) {
    TempDir standard;
    WriteFileText(standard / "KIV.STD", Settings(LanguageLines + "Selected=1\r\n"));
    // Compared with the state before the run, so a KIV.INI already at the filesystem root does not
    // fail the test.
    const bool rootFileBefore = std::filesystem::exists("/KIV.INI");
    ASSERT_EQ(RunHost("language '' " + Quoted(standard.path()) + " DK"), "returned\n");
    EXPECT_EQ(ReadFileText(standard / "KIV.STD"), Settings(LanguageLines + "Selected=2\r\n"));
    EXPECT_EQ(std::filesystem::exists("/KIV.INI"), rootFileBefore);
}

TEST(InstallerHost, ShowUIWithoutADisplayReturnsAndTheHostGoesOn) {
    // With the Qt platform and both display variables removed, ShowUI must still return so the
    // host can print "returned".
    EXPECT_EQ(RunHost("show", "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY"), "returned\n");
}
