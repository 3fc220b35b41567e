/*
 * Tests ImportNameData, which reads the name table of each source folder through a copy in a
 * private temporary folder and appends the persons the destination lacks. It reports through a log
 * callback and an atomic progress. ImportRun points TMPDIR at its own TempDir and records each log
 * line together with the progress and the temp entries' modes at that moment, so tests can check
 * that the folder is 0700 while in use and empty afterwards. The tests cover case-insensitive
 * duplicates, names cut to the field size, progress shares, folder order, damaged or unreadable
 * sources, copies and commits cut short by a file size limit, and the removal of folders left by
 * killed imports. InChild forks helper processes that run as another user or hold a private folder
 * open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "file_text.h"
#include "held_lock.h"
#include "import_name_data.h"
#include "name_tables.h"
#include "private_temp_folder.h"
#include "sql.h"
#include "temp_dir.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace fs = std::filesystem;

namespace {

// The three sample persons between them carry a picture with CRLF notes, a picture with empty
// notes, and notes without a picture, so whole-record equality checks every field kind.
const Person Soren{"Søren", "Hansen", "Århus", 5615, false, PictureBytes('a'), "Født om natten.\r\nAndet afsnit."};
const Person Anna{"Anna", "Berg", "Oslo", 5955, true, PictureBytes('b'), ""};
const Person Carl{"Carl", "Dahl", "Bergen", 6023, false, "", "Notes only"};

// Runs the import with its own temporary folder; the log lines and the progress seen at each.
struct ImportRun {
    // lines and progressAtLines run in parallel: entry i holds the progress at the moment line i
    // was logged.
    std::vector<std::string> lines;
    std::vector<int> progressAtLines;
    // These are the permission bits of every entry in the temp folder at each log line, which
    // catches the private folder while it exists.
    std::vector<unsigned> tempModesDuringRun;
    TempDir temp;

    void operator()(const std::vector<std::string>& folders, const std::string& destDir) {
        // The import places its private folder under TMPDIR; unsetting it afterwards keeps later
        // code out of this TempDir.
        setenv("TMPDIR", temp.str().c_str(), 1);
        // The start value of -1 is never seen in the tests, so the import sets progress before its
        // first log line.
        std::atomic<int> progress{-1};
        ImportNameData(folders, destDir, progress, [&](const std::string& line) {
            lines.push_back(line);
            progressAtLines.push_back(progress);
            for (const auto& entry : fs::directory_iterator(temp.path())) {
                struct stat info {};
                stat(entry.path().c_str(), &info);
                tempModesDuringRun.push_back(info.st_mode & 0777);
            }
        });
        unsetenv("TMPDIR");
    }
    bool TempLeftEmpty() const { return fs::is_empty(temp.path()); }
    // The names of the lines "Added name: first last".
    std::vector<std::string> AddedNames() const {
        std::vector<std::string> names;
        for (const std::string& line : lines)
            if (line.starts_with("Added name: "))
                names.push_back(line.substr(12));
        return names;
    }
};

struct Folders {
    TempDir root;
    // Each test gets a fresh root, and Folder names a subfolder of it as a string.
    std::string Folder(const std::string& name) const { return (root / name).string(); }
};

} // namespace

TEST(ImportNameData, AppendsTheNewPersonsWholeAndSkipsNamesPresentInAnyCase) {
    Folders f;
    // The destination already holds the first sample's name in upper case with another town. That
    // town stays, so a name present in any case is skipped, not replaced.
    MakeNameTable(f.Folder("dest"), {{"SØREN", "HANSEN", "København", 5540, false, "", ""}});
    MakeNameTable(f.Folder("old"), {Soren, Anna, Carl});
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));

    EXPECT_THAT(run.lines, ElementsAre("Starting data import..", "Added name: Anna Berg", "Added name: Carl Dahl",
                                       "Data import completed successfully. 2 names imported."));
    // Key order: Anna, Carl, Søren; the added names are logged once their transaction is stored.
    EXPECT_THAT(run.progressAtLines, ElementsAre(0, 100, 100, 100));
    const std::vector<Person> persons = ReadPersons(f.Folder("dest"));
    ASSERT_EQ(persons.size(), 3u);
    // Equality compares every field, so the appended persons must arrive whole, picture and notes
    // included.
    EXPECT_EQ(persons[0], Anna);
    EXPECT_EQ(persons[1], Carl);
    EXPECT_EQ(persons[2].BirthTown, "København");
}

TEST(ImportNameData, ProgressTakesEachRecordsShare) {
    Folders f;
    const std::string long48(48, 'x');
    // The last argument gives the source a 60-character field, which fits names the destination's
    // 48 cannot.
    MakeNameTable(f.Folder("dest"), {{"Anna", long48, "Oslo", 0, false, "", ""}});
    // Three persons whose names cut to the field size are the stored one's: one line each, at once.
    MakeNameTable(f.Folder("old"),
                  {{"Anna", long48 + "-A", "", 0, false, "", ""},
                   {"Anna", long48 + "-B", "", 0, false, "", ""},
                   {"Anna", long48 + "-C", "", 0, false, "", ""}},
                  60);
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));
    EXPECT_THAT(run.progressAtLines, ElementsAre(0, 0, 33, 66, 100));
    EXPECT_EQ(run.lines.back(), "Data import completed successfully. 0 names imported.");
}

TEST(ImportNameData, CopiesIntoAFolderOnlyTheUserEntersThatIsGoneAfterwards) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    MakeNameTable(f.Folder("old"), {Anna});
    // A file beside the table must not change the temp folder's mode or its emptiness at the end.
    WriteFileText(f.root / "old" / "NAME.BLB", "blob file of an older format");
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));
    ASSERT_FALSE(run.tempModesDuringRun.empty());
    // Every entry seen during the run is 0700, so only the owner could enter the private folder.
    for (unsigned mode : run.tempModesDuringRun)
        EXPECT_EQ(mode, 0700u);
    EXPECT_TRUE(run.TempLeftEmpty());
}

TEST(ImportNameData, AnEmptySourceReportsNothingAndTheNextFolderIsImported) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    MakeNameTable(f.Folder("empty"), {});
    MakeNameTable(f.Folder("old"), {Anna});
    ImportRun run;
    run({f.Folder("empty"), f.Folder("old")}, f.Folder("dest"));
    // Each folder ends with its own completion line. The empty one reports 0 names and reads 100
    // at that line.
    EXPECT_THAT(run.lines, ElementsAre("Starting data import..", "Data import completed successfully. 0 names imported.",
                                       "Added name: Anna Berg", "Data import completed successfully. 1 names imported."));
    EXPECT_EQ(run.progressAtLines[1], 100);
    EXPECT_EQ(ReadPersons(f.Folder("dest")).size(), 1u);
}

TEST(ImportNameData, AFolderWithoutTheTableEndsTheRunAfterTheFoldersBefore) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    MakeNameTable(f.Folder("old"), {Anna});
    fs::create_directories(f.root / "nothing");
    ImportRun run;
    // The missing table in the second folder ends the run: the first folder's success stays
    // logged, and the third folder, a repeat of the first, is never read.
    run({f.Folder("old"), f.Folder("nothing"), f.Folder("old")}, f.Folder("dest"));
    EXPECT_THAT(run.lines,
                ElementsAre("Starting data import..", "Added name: Anna Berg",
                            "Data import completed successfully. 1 names imported.",
                            "Error: Source file " + f.Folder("nothing") + "/NAME.DAT does not exist!",
                            "Data import routine terminated with errors."));
}

TEST(ImportNameData, ADamagedSourceLogsTheEnginesErrorAndAppendsNothing) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> damage;
    } cases[] = {
        {"no table", [](const fs::path& file) { WriteFileText(file, std::string(4096, 'x')); }},
        {"truncated",
         [](const fs::path& file) {
             const std::string bytes = ReadFileText(file);
             // Only half the file plus 100 bytes is kept.
             WriteFileText(file, bytes.substr(0, bytes.size() / 2 + 100));
         }},
        {"overwritten page",
         [](const fs::path& file) {
             std::string bytes = ReadFileText(file);
             // The last 4096 bytes are filled with one repeated byte.
             for (std::size_t i = bytes.size() - 4096; i < bytes.size(); ++i)
                 bytes[i] = char(0xA5);
             WriteFileText(file, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        MakeNameTable(f.Folder("dest"), {});
        std::vector<Person> many;
        // 400 persons with pictures make the file large enough that each damage hits stored data.
        for (int i = 0; i < 400; ++i)
            many.push_back({"Person" + std::to_string(i), "Family", "Town", i, false, PictureBytes(char(i)), "Notes"});
        MakeNameTable(f.Folder("old"), many);
        c.damage(f.root / "old" / "NAME.DAT");
        ImportRun run;
        run({f.Folder("old")}, f.Folder("dest"));
        // Exactly start, error and end: no person is logged as added, the destination stays empty
        // and the temp folder is emptied even on failure.
        ASSERT_EQ(run.lines.size(), 3u);
        EXPECT_THAT(run.lines[1], StartsWith("Error: "));
        EXPECT_EQ(run.lines[2], "Data import routine terminated with errors.");
        EXPECT_TRUE(ReadPersons(f.Folder("dest")).empty());
        EXPECT_TRUE(run.TempLeftEmpty());
    }
}

// A Latitude beyond int was imported cut (9999999999 as 1410065407) and the run called a success.
TEST(ImportNameData, AFailingPersonEndsTheRunAndKeepsEveryPersonAppendedBeforeIt) {
    // Two counts of persons before the failing one check the kept persons for a short run and a
    // long one.
    for (const int before : {1, 1234}) {
        SCOPED_TRACE(before);
        Folders f;
        MakeNameTable(f.Folder("dest"), {});
        std::vector<Person> persons;
        for (int i = 0; i < before; ++i)
            persons.push_back({"A" + std::to_string(100000 + i), "Family", "Town", i, false, "", ""});
        persons.push_back({"B", "Wide", "Town", -7777, false, "", ""});
        persons.push_back({"C", "After", "Town", 0, false, "", ""});
        MakeNameTable(f.Folder("old"), persons);
        // The -7777 marker is replaced with a value beyond a 32-bit int; the assertion expects the
        // statement to print nothing.
        ASSERT_EQ(Sql(f.root / "old" / "NAME.DAT")("UPDATE NAME SET Latitude = 9999999999 WHERE Latitude = -7777"), "");
        ImportRun run;
        run({f.Folder("old")}, f.Folder("dest"));
        ASSERT_GE(run.lines.size(), 3u);
        // The error is the second-to-last line, so person C after the failing one is never
        // appended.
        EXPECT_EQ(run.lines[run.lines.size() - 2], "Error: Latitude: 9999999999 is not within the range of an integer");
        EXPECT_EQ(run.lines.back(), "Data import routine terminated with errors.");
        const std::vector<Person> stored = ReadPersons(f.Folder("dest"));
        ASSERT_EQ(stored.size(), std::size_t(before));
        EXPECT_EQ(stored.back().FirstName, "A" + std::to_string(100000 + before - 1));
    }
}

TEST(ImportNameData, PersonsWithoutANameOrWhoseNameIsCutToAnotherOnesAreSkippedAndLogged) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    const std::string long48(48, 'x');
    // A source of a format with wider names: two of them differ only after the 48th character.
    MakeNameTable(f.Folder("old"),
                  {{"", "", "Nowhere", 0, false, "", ""},
                   {"Anna", long48 + "-Berg", "Oslo", 1, false, "", ""},
                   {"Anna", long48 + "-Dahl", "Bergen", 2, false, "", ""}},
                  60);
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));
    // The nameless person gets its own skip line. The second long name cut to 48 equals the
    // first's, so it is skipped, and both its full and its cut name are logged.
    EXPECT_THAT(run.lines,
                ElementsAre("Starting data import..", "Skipped a person without first and last name.",
                            "Added name: Anna " + long48 + "-Berg",
                            "Skipped name: Anna " + long48 + "-Dahl, which cut to the field size is Anna " + long48,
                            "Data import completed successfully. 1 names imported."));
    const std::vector<Person> stored = ReadPersons(f.Folder("dest"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].BirthTown, "Oslo");
}

// "Error: Is a directory" said nothing of which file.
TEST(ImportNameData, AFileErrorNamesTheFile) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    // Making NAME.DAT a directory makes copying it fail. The error must show the source path
    // followed by " to ", the copy target.
    fs::create_directories(f.root / "old" / "NAME.DAT");
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_THAT(run.lines[1], StartsWith("Error: "));
    EXPECT_THAT(run.lines[1], HasSubstr(": " + f.Folder("old") + "/NAME.DAT to "));
}

// A copy cut short was logged as an "Input/output error", which points at the hardware.
TEST(ImportNameData, ACopyCutShortGivesTheSystemsReasonAndLeavesNoCopy) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    std::vector<Person> many;
    for (int i = 0; i < 200; ++i)
        many.push_back({"Person" + std::to_string(i), "Family", "Town", i, false, PictureBytes(char(i)), "Notes"});
    MakeNameTable(f.Folder("old"), many);
    const fs::path source = f.root / "old" / "NAME.DAT";
    ImportRun run;
    {
        // Inside this scope the limit caps written files at half the source, so the copy into the
        // temp folder stops partway. Leaving the scope lifts the cap before the checks.
        const FileSizeLimit limit(fs::file_size(source) / 2);
        run({f.Folder("old")}, f.Folder("dest"));
    }
    ASSERT_EQ(run.lines.size(), 3u);
    // The system's reason for the size limit, "File too large", must appear with both paths, the
    // target being inside the private folder under this run's temp.
    EXPECT_THAT(run.lines[1], StartsWith("Error: File too large: " + source.string() + " to " + run.temp.str() + "/ondrix-"));
    EXPECT_THAT(run.lines[1], EndsWith("/1/NAME.DAT"));
    EXPECT_EQ(run.lines[2], "Data import routine terminated with errors.");
    EXPECT_TRUE(run.TempLeftEmpty());
    EXPECT_TRUE(ReadPersons(f.Folder("dest")).empty());
}

// "Permission denied: …/ondrix-nnjuZ8" named a folder that was never made.
TEST(ImportNameData, ATemporaryFolderThatCannotBeWrittenIsNamedWithTheSystemsReason) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    MakeNameTable(f.Folder("old"), {Anna});
    const fs::path locked = f.root / "locked";
    fs::create_directory(locked);
    // The locked folder allows no writes. The root is opened to 0755, so a child running as
    // another user can still reach it.
    fs::permissions(locked, fs::perms(0555));
    fs::permissions(f.root.path(), fs::perms(0755));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The superuser writes into any folder, so the import runs as an ordinary user.
    const pid_t child = InChild([&] {
        close(pipeEnds[0]);
        // If dropping privileges fails, the child exits with 1, which the exit status check
        // catches.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 1;
        setenv("TMPDIR", locked.c_str(), 1);
        std::atomic<int> progress{0};
        bool written = true;
        ImportNameData({f.Folder("old")}, f.Folder("dest"), progress, [&](const std::string& line) {
            const std::string text = line + "\n";
            // Once any write is short, written stays false and the child exits with 2.
            written = written && write(pipeEnds[1], text.data(), text.size()) == ssize_t(text.size());
        });
        return written ? 0 : 2;
    });
    // The parent closes its write end, so the read loop sees end of file when the child exits.
    close(pipeEnds[1]);
    std::string output;
    char c;
    while (read(pipeEnds[0], &c, 1) == 1)
        output += c;
    close(pipeEnds[0]);
    ASSERT_EQ(ExitStatus(child), 0);
    EXPECT_EQ(output, "Starting data import..\n"
                      "Error: cannot create a folder in " + locked.string() + ": Permission denied\n"
                      "Data import routine terminated with errors.\n");
    // The failed folder creation left nothing behind in the locked folder.
    EXPECT_TRUE(fs::is_empty(locked));
}

TEST(ImportNameData, NoDestinationFolderImportsNothing) {
    Folders f;
    MakeNameTable(f.Folder("old"), {Anna});
    ImportRun run;
    run({f.Folder("old")}, "");
    // An empty destination string is refused before any source is read.
    EXPECT_THAT(run.lines, ElementsAre("Starting data import..", "Error: No destination folder was given!",
                                       "Data import routine terminated with errors."));
}

TEST(ImportNameData, NoFolderLogsTheStartOnly) {
    ImportRun run;
    // With no folders, only the start line is logged: no completion and no error, although the
    // destination does not exist.
    run({}, "/nonexistent");
    EXPECT_THAT(run.lines, ElementsAre("Starting data import.."));
}

// A commit that failed left its persons in the log as added: the log named more than was stored.
TEST(ImportNameData, AFailureLogsAsAddedExactlyThePersonsStored) {
    // The 300000-byte picture makes the destination larger than the source's copy, so a limit
    // placed between their sizes fails only writes to the destination.
    const Person big{"Zz", "Big", "Town", 0, false, std::string(300000, 'p'), ""};
    const auto persons = [](int count) {
        std::vector<Person> many;
        for (int i = 0; i < count; ++i)
            many.push_back({"P" + std::to_string(10000 + i), "L", "Town", i, false, "", ""});
        return many;
    };
    // A disk that is full once the destination has stored one transaction of persons; the
    // destination starts larger than the copy of the source.
    std::uintmax_t fullAt = 0;
    {
        Folders scratch;
        MakeNameTable(scratch.Folder("dest"), {big});
        const std::uintmax_t before = fs::file_size(scratch.root / "dest" / "NAME.DAT");
        MakeNameTable(scratch.Folder("old"), persons(500));
        ImportRun()({scratch.Folder("old")}, scratch.Folder("dest"));
        const std::uintmax_t after = fs::file_size(scratch.root / "dest" / "NAME.DAT");
        // The limit allows the destination the first transaction's growth plus a tenth more. For
        // example, a file growing from 400000 to 450000 bytes gives 455000.
        fullAt = after + (after - before) / 10;
    }
    const struct {
        const char* what;
        int persons;
        bool diskFull;
        bool badPersonLast;  // one whose Latitude no integer holds
        std::size_t stored;
        const char* lostLine;
    } cases[] = {
        {"a full disk at a transaction's commit", 1200, true, false, 500,
         "500 names after the last one added were not stored."},
        {"a full disk at the last commit", 700, true, false, 500, "200 names after the last one added were not stored."},
        {"a person that cannot be copied", 700, false, true, 700, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folders f;
        MakeNameTable(f.Folder("dest"), {big});
        std::vector<Person> source = persons(c.persons);
        if (c.badPersonLast)
            source.push_back({"Q", "Wide", "Town", -7777, false, "", ""});
        MakeNameTable(f.Folder("old"), source);
        // The update only changes a row when the bad person exists, and the assertion expects no
        // output either way.
        ASSERT_EQ(Sql(f.root / "old" / "NAME.DAT")("UPDATE NAME SET Latitude = 9999999999 WHERE Latitude = -7777"), "");
        ImportRun run;
        {
            std::optional<FileSizeLimit> limit;
            // Only the full-disk cases get a limit, and it ends with the braces before the
            // destination is read.
            if (c.diskFull)
                limit.emplace(fullAt);
            run({f.Folder("old")}, f.Folder("dest"));
        }
        std::vector<std::string> stored;
        for (const Person& p : ReadPersons(f.Folder("dest")))
            if (p.FirstName != big.FirstName)
                stored.push_back(p.FirstName + " " + p.LastName);
        EXPECT_EQ(stored.size(), c.stored);
        // The added lines must name, in order, exactly the persons found in the destination.
        EXPECT_EQ(run.AddedNames(), stored);
        ASSERT_GE(run.lines.size(), 3u);
        // The error line is third from the end when a line about lost names follows it, and second
        // from the end otherwise.
        const std::size_t error = run.lines.size() - (c.lostLine ? 3 : 2);
        EXPECT_THAT(run.lines[error], StartsWith("Error: "));
        if (c.lostLine)
            EXPECT_EQ(run.lines[error + 1], c.lostLine);
        EXPECT_EQ(run.lines.back(), "Data import routine terminated with errors.");
        EXPECT_TRUE(run.TempLeftEmpty());
    }
}

namespace {

// Another process that has made its private folder, as an import does, and runs until killed.
struct OtherImport {
    pid_t pid = -1;
    fs::path folder;

    // The child makes its private folder under temp and sends its path, ending in a newline,
    // through the pipe. Then it pauses for good, so its folder stays in use. If the pipe fails,
    // folder stays empty, which the test asserts against.
    explicit OtherImport(const fs::path& temp) {
        int made[2];
        if (pipe(made) != 0)
            return;
        pid = InChild([&] {
            close(made[0]);
            setenv("TMPDIR", temp.c_str(), 1);
            const PrivateTempFolder folder;
            const std::string path = folder.Path().string() + "\n";
            if (write(made[1], path.data(), path.size()) != ssize_t(path.size()))
                return 1;
            for (;;)
                pause();
        });
        close(made[1]);
        char c;
        std::string path;
        // Reading stops at the newline, or at end of file if the child exited without writing.
        while (read(made[0], &c, 1) == 1 && c != '\n')
            path += c;
        close(made[0]);
        folder = path;
    }
    ~OtherImport() { Kill(); }
    OtherImport(const OtherImport&) = delete;
    OtherImport& operator=(const OtherImport&) = delete;

    // SIGKILL stops the child without running its folder's destructor, so the folder is left
    // behind. Reaping it and resetting pid makes a repeat call or the destructor do nothing.
    void Kill() {
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        ExitStatus(pid);
        pid = -1;
    }
};

} // namespace

// The private folder of a killed import, with its copy of the source, stayed for good.
TEST(ImportNameData, RemovesTheCopiesOfKilledImportsButNotOfRunningOnes) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    MakeNameTable(f.Folder("old"), {Anna});
    ImportRun run;
    OtherImport running(run.temp.path());
    OtherImport killed(run.temp.path());
    ASSERT_FALSE(running.folder.empty());
    ASSERT_FALSE(killed.folder.empty());
    killed.Kill();
    ASSERT_TRUE(fs::exists(killed.folder)) << "a killed import leaves its folder";
    // Only the first name is expected to be removed, as a folder no running import holds. The
    // other three, and the plain file below, must stay.
    const std::vector<std::string> names = {"ondrix-Ab3dE9", "ondrix-abc", "ondrix-Ab3dE9x", "other-Ab3dE9"};
    for (const fs::path& folder : {running.folder, killed.folder})
        WriteFileText(folder / "NAME.DAT", "a copy");
    for (const std::string& name : names) {
        fs::create_directory(run.temp / name);
        WriteFileText(run.temp / name / "NAME.DAT", "a copy");
    }
    WriteFileText(run.temp / "ondrix-File01", "not a folder");

    // The run must remove the killed import's folder and the first name's folder while still
    // succeeding, and leave the running import's copy in place.
    run({f.Folder("old")}, f.Folder("dest"));
    EXPECT_EQ(run.lines.back(), "Data import completed successfully. 1 names imported.");
    EXPECT_FALSE(fs::exists(killed.folder));
    EXPECT_FALSE(fs::exists(run.temp / names[0])) << "a folder of an import without its lock";
    EXPECT_TRUE(fs::exists(running.folder / "NAME.DAT"));
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(fs::exists(run.temp / names[i] / "NAME.DAT")) << names[i];
    EXPECT_TRUE(fs::exists(run.temp / "ondrix-File01"));
}
