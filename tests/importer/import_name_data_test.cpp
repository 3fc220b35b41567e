#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_text.h"
#include "import_name_data.h"
#include "name_tables.h"
#include "sql.h"
#include "temp_dir.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace fs = std::filesystem;

namespace {

const Person Soren{"Søren", "Hansen", "Århus", 5615, false, PictureBytes('a'), "Født om natten.\r\nAndet afsnit."};
const Person Anna{"Anna", "Berg", "Oslo", 5955, true, PictureBytes('b'), ""};
const Person Carl{"Carl", "Dahl", "Bergen", 6023, false, "", "Notes only"};

// Runs the import with its own temporary folder; the log lines and the progress seen at each.
struct ImportRun {
    std::vector<std::string> lines;
    std::vector<int> progressAtLines;
    std::vector<unsigned> tempModesDuringRun;
    TempDir temp;

    void operator()(const std::vector<std::string>& folders, const std::string& destDir) {
        setenv("TMPDIR", temp.str().c_str(), 1);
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
};

struct Folders {
    TempDir root;
    std::string Folder(const std::string& name) const { return (root / name).string(); }
};

} // namespace

TEST(ImportNameData, AppendsTheNewPersonsWholeAndSkipsNamesPresentInAnyCase) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {{"SØREN", "HANSEN", "København", 5540, false, "", ""}});
    MakeNameTable(f.Folder("old"), {Soren, Anna, Carl});
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));

    EXPECT_THAT(run.lines, ElementsAre("Starting data import..", "Added name: Anna Berg", "Added name: Carl Dahl",
                                       "Data import completed successfully. 2 names imported."));
    // Key order: Anna, Carl, Søren; progress after each record.
    EXPECT_THAT(run.progressAtLines, ElementsAre(0, 0, 33, 100));
    const std::vector<Person> persons = ReadPersons(f.Folder("dest"));
    ASSERT_EQ(persons.size(), 3u);
    EXPECT_EQ(persons[0], Anna);
    EXPECT_EQ(persons[1], Carl);
    EXPECT_EQ(persons[2].BirthTown, "København");
}

TEST(ImportNameData, ProgressTakesEachRecordsShare) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    MakeNameTable(f.Folder("old"), {Anna, Carl, Soren});
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));
    EXPECT_THAT(run.progressAtLines, ElementsAre(0, 0, 33, 66, 100));
    EXPECT_EQ(run.lines.back(), "Data import completed successfully. 3 names imported.");
}

TEST(ImportNameData, CopiesIntoAFolderOnlyTheUserEntersThatIsGoneAfterwards) {
    Folders f;
    MakeNameTable(f.Folder("dest"), {});
    MakeNameTable(f.Folder("old"), {Anna});
    WriteFileText(f.root / "old" / "NAME.BLB", "blob file of an older format");
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));
    ASSERT_FALSE(run.tempModesDuringRun.empty());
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
             WriteFileText(file, bytes.substr(0, bytes.size() / 2 + 100));
         }},
        {"overwritten page",
         [](const fs::path& file) {
             std::string bytes = ReadFileText(file);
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
        for (int i = 0; i < 400; ++i)
            many.push_back({"Person" + std::to_string(i), "Family", "Town", i, false, PictureBytes(char(i)), "Notes"});
        MakeNameTable(f.Folder("old"), many);
        c.damage(f.root / "old" / "NAME.DAT");
        ImportRun run;
        run({f.Folder("old")}, f.Folder("dest"));
        ASSERT_EQ(run.lines.size(), 3u);
        EXPECT_THAT(run.lines[1], StartsWith("Error: "));
        EXPECT_EQ(run.lines[2], "Data import routine terminated with errors.");
        EXPECT_TRUE(ReadPersons(f.Folder("dest")).empty());
        EXPECT_TRUE(run.TempLeftEmpty());
    }
}

// A Latitude beyond int was imported cut (9999999999 as 1410065407) and the run called a success.
TEST(ImportNameData, AFailingPersonEndsTheRunAndKeepsEveryPersonAppendedBeforeIt) {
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
        ASSERT_EQ(Sql(f.root / "old" / "NAME.DAT")("UPDATE NAME SET Latitude = 9999999999 WHERE Latitude = -7777"), "");
        ImportRun run;
        run({f.Folder("old")}, f.Folder("dest"));
        ASSERT_GE(run.lines.size(), 3u);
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
    fs::create_directories(f.root / "old" / "NAME.DAT");
    ImportRun run;
    run({f.Folder("old")}, f.Folder("dest"));
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_THAT(run.lines[1], StartsWith("Error: "));
    EXPECT_THAT(run.lines[1], HasSubstr(": " + f.Folder("old") + "/NAME.DAT to "));
}

TEST(ImportNameData, NoDestinationFolderImportsNothing) {
    Folders f;
    MakeNameTable(f.Folder("old"), {Anna});
    ImportRun run;
    run({f.Folder("old")}, "");
    EXPECT_THAT(run.lines, ElementsAre("Starting data import..", "Error: No destination folder was given!",
                                       "Data import routine terminated with errors."));
}

TEST(ImportNameData, NoFolderLogsTheStartOnly) {
    ImportRun run;
    run({}, "/nonexistent");
    EXPECT_THAT(run.lines, ElementsAre("Starting data import.."));
}
