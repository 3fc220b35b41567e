/*
 * Tests reading fixed-size name-file records and the import dialog that stores them as persons
 * with group memberships. RecordBytes lays a TRecordDesign out as bytes, and the NameFileRecord
 * tests hand these bytes to ReadNameFileRecord to check its verdict and the texts it derives.
 * ImpDlgTest writes such records to OLD.DAT in the shipped directory, runs TImpDlg modally or
 * calls ImportNameFile, and then reads back the NAME, NAMEGRPS and GROUPS tables and the message
 * boxes shown. ImpDlgWithFilesTest makes a file write fail, or kills the process, at each file
 * change in turn, and then checks that every stored person has its membership and that a rerun
 * brings the rest. The fixture's tables outlive the cases inside one test, so the loops first
 * delete rows and clear the boxes.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buttons.h"
#include "check_box.h"
#include "common_dialogs.h"
#include "file_hook_vfs.h"
#include "file_size_limit.h"
#include "form_grab.h"
#include "held_lock.h"
#include "joint_transaction.h"
#include "modal_run.h"
#include "name_file_import_dlg.h"
#include "name_file_record.h"
#include "person_dialogs_fixture.h"

namespace {

// Before the first table is opened, so that every file change passes the hook.
[[maybe_unused]] const bool FileHookRegistered = RegisterFileHookVfs();

// A record of the name file; the name is padded to its 20 bytes, with blanks unless told.
struct TRecordDesign {
    // Only the first 20 bytes of the name are written; a shorter name is filled out with Pad.
    std::string Name;
    char Pad = ' ';
    // With these defaults the test below expects birth date "19410806", time "041600", zone
    // "0100E", latitude 5540 and longitude -1234.
    int Day = 6, Month = 8, Century = 19, Year = 41, Hour = 4, Minute = 16, Second = 0;
    int ZoneHours = 1, ZoneMinutes = 0, LatDegrees = 55, LatMinutes = 40, LonDegrees = 12, LonMinutes = 34;
    // Value 2 alone makes the latitude negative (the record with letters below gives "-5540");
    // with 1, 2 and 4 together the zone also reads W and the longitude turns positive.
    int Flags = 0;
    // Any other value makes ReadNameFileRecord answer NoMarker, as the 0x20 case below shows.
    int Marker = 0x22;
};

// Byte 0 holds the marker, bytes 1 to 20 the padded name, and bytes 21 to 34 the fourteen values
// in the order of rest, each cut to one byte; every later byte stays zero from the
// value-initialisation.
TNameFileBytes RecordBytes(const TRecordDesign& d) {
    TNameFileBytes bytes{};
    bytes[0] = std::uint8_t(d.Marker);
    for (int i = 0; i < 20; ++i)
        bytes[std::size_t(1 + i)] = std::uint8_t(i < int(d.Name.size()) ? d.Name[std::size_t(i)] : d.Pad);
    const int rest[] = {d.Day,       d.Month,     d.Century,    d.Year,       d.Hour,       d.Minute,     d.Second,
                        d.ZoneHours, d.ZoneMinutes, d.LatDegrees, d.LatMinutes, d.LonDegrees, d.LonMinutes, d.Flags};
    for (int i = 0; i < 14; ++i)
        bytes[std::size_t(21 + i)] = std::uint8_t(rest[i]);
    return bytes;
}

// Every other field keeps the valid default, so a test changes only what it means to check.
TRecordDesign Named(std::string name) {
    TRecordDesign d;
    d.Name = std::move(name);
    return d;
}

// The date is century, year, month and day in two digits each (19, 41, 08, 06), and a coordinate
// is degrees times 100 plus minutes (55 and 40 give 5540).
TEST(NameFileRecord, TheRecordsFieldsBecomeThePersonTablesTexts) {
    TNameFilePerson person;
    ASSERT_EQ(ReadNameFileRecord(RecordBytes(Named("Anna Berg")), person), TNameFileVerdict::Person);
    EXPECT_EQ(person.FirstName, "Anna");
    EXPECT_EQ(person.LastName, "Berg");
    EXPECT_EQ(person.BirthDate, "19410806");
    EXPECT_EQ(person.BirthTime, "041600");
    EXPECT_EQ(person.TimeZone, "0100E");
    EXPECT_EQ(person.Latitude, 5540);
    EXPECT_EQ(person.Longitude, -1234);

    TRecordDesign west = Named("Jo de la Cruz");
    west.Flags = 1 | 2 | 4;
    west.ZoneHours = 5;
    west.ZoneMinutes = 30;
    west.Century = 15;
    west.Year = 0;
    west.Day = 1;
    west.Month = 1;
    ASSERT_EQ(ReadNameFileRecord(RecordBytes(west), person), TNameFileVerdict::Person);
    EXPECT_EQ(person.FirstName, "Jo");
    // The name splits at the first blank: what comes before it is the first name, and everything
    // after it is the last name.
    EXPECT_EQ(person.LastName, "de la Cruz") << "the later blanks stay in the last name";
    EXPECT_EQ(person.BirthDate, "15000101");
    EXPECT_EQ(person.TimeZone, "0530W");
    EXPECT_EQ(person.Latitude, -5540);
    EXPECT_EQ(person.Longitude, 1234);

    // The padding blanks that follow are dropped, so only the first name is left.
    ASSERT_EQ(ReadNameFileRecord(RecordBytes(Named("Cher ")), person), TNameFileVerdict::Person);
    EXPECT_EQ(person.LastName, "") << "a blank and nothing after it";
}

TEST(NameFileRecord, DanishLettersOfTheDosCodePageBecomeUtf8) {
    // Each escaped byte becomes a multi-byte UTF-8 sequence, so every result is longer in bytes
    // than its input, while plain ASCII bytes pass through unchanged.
    EXPECT_EQ(OemToUtf8("\x91\x9B\x86\x92\x9D\x8F"), "æøåÆØÅ");
    EXPECT_EQ(OemToUtf8("S\x9Bren Kj\x91rg\x86rd"), "Søren Kjærgård");
    EXPECT_EQ(OemToUtf8("\x81\x84\x94\xE1"), "üäöß");
}

TEST(NameFileRecord, RecordsThatNoHoroscopeCanTakeAreRefused) {
    struct Case {
        const char* what;
        TRecordDesign design;
        TNameFileVerdict verdict;
    };
    // Copies the valid default record and applies one change, so each case differs from an
    // accepted record in one field only.
    const auto with = [](auto change) {
        TRecordDesign d = Named("Anna Berg");
        change(d);
        return d;
    };
    // The cases mark the edges: 29 February is refused in 1900 but accepted in 2000, latitude 90
    // degrees 0 minutes is accepted but 90 degrees 1 minute is refused, and the last two cases are
    // the accepted limits.
    const Case cases[] = {
        {"leading blank", Named(" Anna Berg"), TNameFileVerdict::NoName},
        {"no blank in the twenty bytes", Named("Abcdefghijklmnopqrst"), TNameFileVerdict::NoName},
        {"marker", with([](auto& d) { d.Marker = 0x20; }), TNameFileVerdict::NoMarker},
        {"month 200", with([](auto& d) { d.Month = 200; }), TNameFileVerdict::Impossible},
        {"31 April", with([](auto& d) { d.Month = 4; d.Day = 31; }), TNameFileVerdict::Impossible},
        {"29 February 1900", with([](auto& d) { d.Month = 2; d.Day = 29; d.Year = 0; }), TNameFileVerdict::Impossible},
        {"year 999", with([](auto& d) { d.Century = 9; d.Year = 99; }), TNameFileVerdict::Impossible},
        {"year 2100", with([](auto& d) { d.Century = 21; d.Year = 0; }), TNameFileVerdict::Impossible},
        {"hour 99", with([](auto& d) { d.Hour = 99; }), TNameFileVerdict::Impossible},
        {"second 60", with([](auto& d) { d.Second = 60; }), TNameFileVerdict::Impossible},
        {"zone 15 hours", with([](auto& d) { d.ZoneHours = 15; }), TNameFileVerdict::Impossible},
        {"latitude 95", with([](auto& d) { d.LatDegrees = 95; }), TNameFileVerdict::Impossible},
        {"latitude 90 and 1 minute", with([](auto& d) { d.LatDegrees = 90; d.LatMinutes = 1; }), TNameFileVerdict::Impossible},
        {"longitude 181", with([](auto& d) { d.LonDegrees = 181; }), TNameFileVerdict::Impossible},
        {"29 February 2000", with([](auto& d) { d.Month = 2; d.Day = 29; d.Century = 20; d.Year = 0; }), TNameFileVerdict::Person},
        {"the pole", with([](auto& d) { d.LatDegrees = 90; d.LatMinutes = 0; }), TNameFileVerdict::Person},
    };
    for (const Case& c : cases) {
        TNameFilePerson person;
        EXPECT_EQ(ReadNameFileRecord(RecordBytes(c.design), person), c.verdict) << c.what;
    }
}

// NUL padding was stored in the last name, escape sequences and DEL as they stood, and a control
// byte after the blank began the last name with a blank.
TEST(NameFileRecord, ControlBytesCountAsBlanks) {
    // Fills the bytes after the name with pad instead of blanks.
    const auto padded = [](std::string name, char pad) {
        TRecordDesign d = Named(std::move(name));
        d.Pad = pad;
        return d;
    };
    // A control byte or DEL counts as a blank. Blanks right after the first one are skipped before
    // the last name starts, blanks inside the last name stay, and trailing ones are dropped; for
    // example "Red ", ESC, "[0m" gives "Red  [0m" with two blanks.
    const struct {
        const char* what;
        TRecordDesign design;
        TNameFileVerdict verdict;
        const char* first;
        const char* last;
    } cases[] = {
        {"NUL padding", padded("Anna Padded", '\0'), TNameFileVerdict::Person, "Anna", "Padded"},
        {"a tab between the names", Named("Anna\tBerg"), TNameFileVerdict::Person, "Anna", "Berg"},
        {"an escape sequence", Named("Anna\x1b[31mBerg"), TNameFileVerdict::Person, "Anna", "[31mBerg"},
        {"DEL", Named("Del\x7f Char"), TNameFileVerdict::Person, "Del", "Char"},
        {"a bell after the blank", Named("Bell\x07 Ring"), TNameFileVerdict::Person, "Bell", "Ring"},
        {"an escape sequence after the blank", Named("Esc \x1b[31mRed \x1b[0m"), TNameFileVerdict::Person, "Esc",
         "[31mRed  [0m"},
        {"blanks after the first one", Named("Anna   Berg"), TNameFileVerdict::Person, "Anna", "Berg"},
        {"a NUL first", Named(std::string("\0Anna Berg", 10)), TNameFileVerdict::NoName, "", ""},
        {"a DEL first", Named("\x7f" "Del Char"), TNameFileVerdict::NoName, "", ""},
        {"nothing but NUL", padded("", '\0'), TNameFileVerdict::NoName, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TNameFilePerson person;
        // On a NoName verdict, person keeps its empty texts, which is why those cases expect "".
        ASSERT_EQ(ReadNameFileRecord(RecordBytes(c.design), person), c.verdict);
        EXPECT_EQ(person.FirstName, c.first);
        EXPECT_EQ(person.LastName, c.last);
    }
}

class ImpDlgTest : public ::testing::Test, public PersonDialogs {
protected:
    // No dialog script is installed on entry or exit, so a script one test sets cannot answer
    // dialogs in the next.
    ImpDlgTest() { InstallCommonDialogScript(nullptr); }
    ~ImpDlgTest() override { InstallCommonDialogScript(nullptr); }

    // Every call writes the same OLD.DAT and truncates it, so it replaces whatever an earlier call
    // wrote. extraBytes appends that many bytes of a partial record after the whole ones.
    std::string WriteFile(const std::vector<TRecordDesign>& records, std::size_t extraBytes = 0) {
        const std::string path = (shipped.dir / "OLD.DAT").string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const TRecordDesign& r : records) {
            const TNameFileBytes bytes = RecordBytes(r);
            out.write(reinterpret_cast<const char*>(bytes.data()), NameFileRecordSize);
        }
        out.write("\x22Tail Record", std::streamsize(extraBytes));
        return path;
    }
    std::string Stored(const std::string& first, const std::string& last, const char* field) {
        TKivTable& names = shipped.tables.NAME();
        // Answers "(none)" when no person has that key; FindKey leaves the cursor on the row it
        // found.
        return names.FindKey({first, last}) ? names.FieldByName(field).AsString() : "(none)";
    }
    // The rows of the table that belong to the group.
    static int RowsOf(TKivTable& table, const std::string& group) {
        // Scans the whole table and leaves the cursor at its end.
        int n = 0;
        for (table.First(); !table.Eof(); table.Next())
            n += table.FieldByName("GroupName").AsString() == group;
        return n;
    }
    int Memberships(const std::string& group) { return RowsOf(shipped.tables.NAMEGRPS(), group); }
    bool Member(const std::string& first, const std::string& last, const std::string& group) {
        return shipped.tables.NAMEGRPS().FindKey({first, last, group});
    }
    // Takes the persons out of the person table, and the group with its memberships.
    void Forget(const std::vector<std::pair<std::string, std::string>>& persons, const std::string& group) {
        TKivTable& names = shipped.tables.NAME();
        TJointTransaction write({&names, &shipped.tables.NAMEGRPS(), &shipped.tables.GROUPS()});
        for (const auto& [first, last] : persons)
            if (names.FindKey({first, last}))
                names.Delete();
        for (TKivTable* table : {&shipped.tables.NAMEGRPS(), &shipped.tables.GROUPS()})
            for (table->First(); !table->Eof();)
                if (table->FieldByName("GroupName").AsString() == group)
                    table->Delete();
                else
                    table->Next();
        write.Commit();
    }
    int Groups(const std::string& group) { return RowsOf(shipped.tables.GROUPS(), group); }
    // Answers "" when no box was shown.
    std::string LastMessage() const { return boxes.shown.empty() ? "" : boxes.shown.back().text; }

    // Built once per test, with the fixture's search dialog as its group picker.
    TImpDlg imp{nullptr, shipped.language, shipped.tables, &search};
};

TEST_F(ImpDlgTest, AFileChosenAndAGroupPickedImportThePersonsIntoTheGroup) {
    TRecordDesign impossible = Named("Per Hansen");
    impossible.Hour = 99;
    TRecordDesign danish = Named("Bj\x9Brn \x92" "bel\x9B");
    danish.Flags = 2;
    // Four records: one valid, one with a leading blank (NoName), one with OEM letters and flag 2,
    // and one with hour 99.
    const std::string file = WriteFile({Named("Karen Holm"), Named(" Karen Holm"), danish, impossible});
    std::string filter, title;
    // Answers the open dialog by keeping its filter and title and choosing the written file.
    InstallCommonDialogScript([&](TCommonDialog& dialog) {
        auto& open = dynamic_cast<TOpenDialog&>(dialog);
        filter = open.Filter();
        title = open.Title();
        open.SetFileName(file);
        return true;
    });
    // OK stays disabled until a file is chosen; the group comes from the search dialog, where the
    // name is typed and confirmed.
    const TModalResult result = RunModal(imp, [&] {
        EXPECT_FALSE(imp.Button1->Enabled()) << "no file, no OK";
        imp.SpeedButton_Accept_Name->Click();
        EXPECT_TRUE(imp.Button1->Enabled());
        WhenPicking(search, [&] {
            TypeInto(*search.Edit1, "Old friends");
            search.Button1->Click();
        });
        imp.SpeedButton_Accept_Group->Click();
        imp.Button1->Click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(filter, "Telvo Namefiles (*.dat)|*.dat|All files (*.*)|*.*");
    EXPECT_EQ(title, "Open Name File");
    EXPECT_EQ(imp.GetFileName(), file);
    EXPECT_EQ(imp.GetGroupName(), "Old friends");
    // The leading-blank record is refused without a word, and only the hour-99 record is counted
    // as impossible.
    EXPECT_EQ(LastMessage(), "2 names imported. 1 records with impossible birth data were skipped.");
    // The default record holds the values of the format's own example.
    for (auto [field, value] : {std::pair{"BirthDate", "19410806"}, {"BirthTime", "041600"}, {"TimeZone", "0100E"},
                                {"SummerTime", "+0000"}, {"Latitude", "5540"}, {"Longitude", "-1234"}})
        EXPECT_EQ(Stored("Karen", "Holm", field), value) << field;
    // The OEM name bytes arrive as UTF-8 in the key, and flag 2 makes the stored latitude
    // negative.
    EXPECT_EQ(Stored("Bjørn", "Æbelø", "Latitude"), "-5540");
    EXPECT_EQ(Stored("Per", "Hansen", "BirthDate"), "(none)");
    // The two stored persons give two memberships and one group row.
    EXPECT_EQ(Memberships("Old friends"), 2);
    EXPECT_EQ(Groups("Old friends"), 1);
}

// The first import stores both persons, and Ole's row then gets an address and a changed birth
// time.
TEST_F(ImpDlgTest, ASecondImportTakesNothingUnlessOverwriteIsOnWhichKeepsTheAddress) {
    const std::string file = WriteFile({Named("Karen Holm"), Named("Ole Olsen")});
    EXPECT_EQ(imp.ImportNameFile(file, "Imported", false), 2);
    TKivTable& names = shipped.tables.NAME();
    ASSERT_TRUE(names.FindKey({std::string("Ole"), std::string("Olsen")}));
    names.Edit();
    names.FieldByName("Address1").SetAsString("Nørregade 1");
    names.FieldByName("BirthTime").SetAsString("120000");
    names.Post();

    // With overwrite off nothing is taken and the dialog stays open; with CheckBox1 on, both
    // persons are written again.
    imp.SetFileName(file);
    imp.SetGroupName("Imported");
    const TModalResult result = RunModal(imp, [&] {
        imp.Button1->Click();
        EXPECT_TRUE(imp.Modal()) << "nothing imported: the dialog stays open";
        EXPECT_EQ(LastMessage(), "0 names imported.");
        imp.CheckBox1->SetChecked(true);
        imp.Button1->Click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(LastMessage(), "2 names imported.");
    // The birth time returns to the file's value while the address, which no record carries, is
    // kept.
    EXPECT_EQ(Stored("Ole", "Olsen", "BirthTime"), "041600");
    EXPECT_EQ(Stored("Ole", "Olsen", "Address1"), "Nørregade 1");
    EXPECT_EQ(Memberships("Imported"), 2) << "one membership each, however often imported";
    EXPECT_EQ(Groups("Imported"), 1);
}

// A record with marker 0 sits between two valid ones.
TEST_F(ImpDlgTest, AFileThatGoesWrongKeepsWhatCameBeforeAndSaysWhy) {
    TRecordDesign foreign = Named("Ole Olsen");
    foreign.Marker = 0;
    struct Case {
        const char* what;
        std::vector<TRecordDesign> records;
        std::size_t tail;
        int imported;
        std::vector<std::string> messages;
    };
    // With a wrong marker the import stops there, so the record after it is not read, and two
    // boxes appear. A 12-byte tail is short of a whole record, so all three persons are read and
    // the tail is only reported.
    const Case cases[] = {
        {"wrong marker",
         {Named("Karen Holm"), foreign, Named("Per Hansen")},
         0,
         1,
         {"This is not a name file. The import stopped after 1 names.", "1 names imported."}},
        {"incomplete tail",
         {Named("Karen Holm"), Named("Ole Olsen"), Named("Per Hansen")},
         12,
         3,
         {"3 names imported. The file ends in an incomplete record, which was not read."}},
    };
    for (const Case& c : cases) {
        // Deletes the persons stored by the earlier case, so each case counts from none.
        TKivTable& names = shipped.tables.NAME();
        for (const auto& [first, last] : {std::pair("Karen", "Holm"), {"Ole", "Olsen"}, {"Per", "Hansen"}})
            if (names.FindKey({std::string(first), std::string(last)}))
                names.Delete();
        boxes.shown.clear();
        EXPECT_EQ(imp.ImportNameFile(WriteFile(c.records, c.tail), "", false), c.imported) << c.what;
        std::vector<std::string> shown;
        for (const auto& box : boxes.shown)
            shown.push_back(box.text);
        EXPECT_EQ(shown, c.messages) << c.what;
    }
    // Stored by the incomplete-tail case, since the wrong-marker case never reached it.
    EXPECT_EQ(Stored("Per", "Hansen", "BirthDate"), "19410806");
}

// The path appears in the message, and no group row is made when nothing was read.
TEST_F(ImpDlgTest, AMissingFileIsNamedAndNothingIsImported) {
    const std::string missing = (shipped.dir / "NOWHERE.DAT").string();
    EXPECT_EQ(imp.ImportNameFile(missing, "Imported", false), 0);
    EXPECT_EQ(LastMessage(), "The name file " + missing + " cannot be read.");
    EXPECT_EQ(Groups("Imported"), 0);
}

// NUL padding reads the same as blank padding, so the second record is the same person and, with
// overwrite off, is not taken.
TEST_F(ImpDlgTest, ANulPaddedRecordAndItsBlankPaddedTwinAreOnePerson) {
    TRecordDesign nulPadded = Named("Ole Padded");
    nulPadded.Pad = '\0';
    EXPECT_EQ(imp.ImportNameFile(WriteFile({nulPadded, Named("Ole Padded")}), "", false), 1);
    EXPECT_EQ(Stored("Ole", "Padded", "LastName"), "Padded");
}

// A folder read as no records ("0 names imported."), and a pipe held the program for ever.
TEST_F(ImpDlgTest, OnlyARegularFileIsReadAnythingElseIsNamedAsUnreadable) {
    // A folder, a pipe and a path that does not exist must each give exactly one unreadable
    // message and import nothing.
    const std::filesystem::path folder = shipped.dir / "FOLDER.DAT", pipe = shipped.dir / "PIPE.DAT";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {folder, pipe, shipped.dir / "NOWHERE.DAT"}) {
        SCOPED_TRACE(path.filename().string());
        boxes.shown.clear();
        EXPECT_EQ(imp.ImportNameFile(path.string(), "Imported", false), 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(LastMessage(), "The name file " + path.string() + " cannot be read.");
    }
    EXPECT_EQ(Groups("Imported"), 0);
}

// A Post that failed left the person table editing; the index scope's end raised in its
// destructor and the program ended.
TEST_F(ImpDlgTest, APersonThatCannotBeStoredEndsTheImportWithTheCountSoFar) {
    // 120 records write enough that the full-disk limit is reached after some persons are stored,
    // which somePersonsFirst expects in that case.
    TKivTable& names = shipped.tables.NAME();
    const std::filesystem::path table = names.FilePath();
    std::vector<TRecordDesign> many;
    for (int i = 0; i < 120; ++i)
        many.push_back(Named("Person" + std::to_string(i) + " Many"));
    const std::string oneMore = (shipped.dir / "ONE.DAT").string();
    // ONE.DAT is copied before WriteFile(many) overwrites OLD.DAT, which every WriteFile call
    // uses.
    std::filesystem::copy_file(WriteFile({Named("After Many")}), oneMore);
    const std::string file = WriteFile(many);
    const struct {
        const char* what;
        // The returned function holds the lock or limit through its shared_ptr, so the hindrance
        // lasts until it is called.
        std::function<std::function<void()>()> hinder;  // answers how to end the hindrance
        bool somePersonsFirst;
    } cases[] = {
        {"locked by another process",
         [&] {
             // Holds a write lock on the table file before the import starts, so not one person
             // can be stored.
             auto holder = std::make_shared<THeldLock>(table, "BEGIN IMMEDIATE");
             EXPECT_TRUE(holder->Held());
             return std::function<void()>([holder] { holder->Release(); });
         },
         false},
        {"full disk",
         [&] {
             // Lets the table file grow by only 4096 bytes past its present size.
             auto limit = std::make_shared<FileSizeLimit>(std::filesystem::file_size(table) + 4096);
             return std::function<void()>([limit]() mutable { limit.reset(); });
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (names.First(); !names.Eof();)
            if (names.FieldByName("LastName").AsString() == "Many")
                names.Delete();
            else
                names.Next();
        boxes.shown.clear();
        std::function<void()> release = c.hinder();
        // The import shows its count before the error leaves it, and the person table must then be
        // back in browse state.
        EXPECT_THROW(imp.ImportNameFile(file, "", false), EDatabaseError);
        release();
        EXPECT_EQ(names.State(), dsBrowse);
        ASSERT_EQ(boxes.shown.size(), 1u);
        int stored = 0;
        for (names.First(); !names.Eof(); names.Next())
            stored += names.FieldByName("LastName").AsString() == "Many";
        // The message must count exactly the rows that were stored.
        EXPECT_EQ(LastMessage(), std::to_string(stored) + " names imported.");
        EXPECT_EQ(stored > 0, c.somePersonsFirst) << stored;
        // After the release, another file imports normally.
        EXPECT_EQ(imp.ImportNameFile(oneMore, "", false), 1) << "the next import goes on";
    }
}

// The person whose membership failed was counted and kept, and a later import skipped it: it never
// joined the group.
TEST_F(ImpDlgTest, ANewPersonWhoseGroupCannotBeWrittenIsNotStoredAndComesWithItNextTime) {
    const std::string file = WriteFile({Named("Karen Holm"), Named("Ole Olsen"), Named("Per Hansen")});
    // Each pass locks one of the two group tables in turn.
    for (TKivTable* locked : {&shipped.tables.NAMEGRPS(), &shipped.tables.GROUPS()}) {
        SCOPED_TRACE(locked->TableName());
        // Removes the persons and group stored by the earlier pass.
        Forget({{"Karen", "Holm"}, {"Ole", "Olsen"}, {"Per", "Hansen"}}, "LockGroup");
        boxes.shown.clear();
        THeldLock holder(locked->FilePath(), "BEGIN IMMEDIATE");
        ASSERT_TRUE(holder.Held());
        EXPECT_THROW(imp.ImportNameFile(file, "LockGroup", false), EDatabaseError);
        holder.Release();
        EXPECT_EQ(LastMessage(), "0 names imported.");
        // A person is written together with its membership, so a failed membership leaves neither.
        EXPECT_EQ(Stored("Karen", "Holm", "LastName"), "(none)") << "not stored without its membership";

        // Once the lock is gone, all three persons come in with their memberships.
        EXPECT_EQ(imp.ImportNameFile(file, "LockGroup", false), 3);
        EXPECT_EQ(Memberships("LockGroup"), 3);
        EXPECT_EQ(Groups("LockGroup"), 1);
    }
}

// The persons stored by an import that a full disk or a kill ended each have their membership, and
// the count says how many; a later import brings the others with theirs, leaving no journals.
class ImpDlgWithFilesTest : public ImpDlgTest {
protected:
    // The first one's write makes the group too.
    const std::vector<std::pair<std::string, std::string>> persons{{"Karen", "Holm"}, {"Ole", "Olsen"}};
    // Shared by the tests and CheckEndedImport.
    const std::string group = "LockGroup";

    // Writes one record for each entry of persons, in the same order.
    std::string File() {
        std::vector<TRecordDesign> records;
        for (const auto& [first, last] : persons)
            records.push_back(Named(first + " " + last));
        return WriteFile(records);
    }
    // Checks what an ended import left; answers whether it stored every person.
    bool CheckEndedImport(bool messageShown) {
        // Each stored person must be a member, and the group row must exist exactly when someone
        // was stored.
        int stored = 0;
        for (const auto& [first, last] : persons) {
            const bool person = Stored(first, last, "LastName") == last;
            EXPECT_EQ(Member(first, last, group), person) << first;
            stored += person;
        }
        EXPECT_EQ(Groups(group), stored > 0 ? 1 : 0);
        // Only checked in-process; in the kill test the message was shown in the child.
        if (messageShown)
            EXPECT_EQ(LastMessage(), std::to_string(stored) + " names imported.");
        boxes.shown.clear();
        // The rerun takes only those still missing: with one of two stored it must import 1.
        EXPECT_EQ(imp.ImportNameFile(File(), group, false), int(persons.size()) - stored);
        EXPECT_EQ(Memberships(group), int(persons.size()));
        EXPECT_EQ(Groups(group), 1);
        // Leftover "-journal" or "-mj" files would mean an SQLite transaction was left unfinished.
        for (const auto& entry : std::filesystem::directory_iterator(shipped.tables.NAME().DatabaseDirectory())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find("-journal"), std::string::npos) << name;
            EXPECT_EQ(name.find("-mj"), std::string::npos) << name;
        }
        return stored == int(persons.size());
    }
};

// A person whose membership found the disk full was kept and counted, since its removal needed
// room too; a later import skipped it, and it never joined the group.
TEST_F(ImpDlgWithFilesTest, ADiskThatFillsAtAnyWriteLeavesNoPersonOutsideTheGroup) {
    const std::string file = File();
    // room is how many growing writes succeed before SQLITE_FULL; each pass allows one more, until
    // an import finishes with no write refused.
    for (int room = 0; room < 1000; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " growing writes");
        Forget(persons, group);
        boxes.shown.clear();
        bool full = false;
        {
            int writes = 0;
            TFileHookScope disk([&](TFileChange change, const std::string&, bool grows) {
                // Writes that do not grow a file, and other changes, always pass.
                if (change != TFileChange::Write || !grows || ++writes <= room)
                    return SQLITE_OK;
                full = true;
                return SQLITE_FULL;
            });
            // An error is allowed only after a write was refused.
            try {
                imp.ImportNameFile(file, group, false);
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(full) << e.what();
            }
        }
        // Stops once every person was stored and the disk never filled.
        if (CheckEndedImport(true) && !full)
            return;
    }
    ADD_FAILURE() << "the import never ended";
}

// An import killed between a person's row and its membership left the person outside the group.
TEST_F(ImpDlgWithFilesTest, AnImportKilledAtAnyChangeOfAFileLeavesNoPersonOutsideTheGroup) {
    const std::string file = File();
    // Each pass lets the child make one more file change before it is killed.
    for (int changes = 0; changes < 1000; ++changes) {
        SCOPED_TRACE("killed after " + std::to_string(changes) + " changes");
        Forget(persons, group);
        // The child answers 1 when the import threw and 0 when it ended.
        const pid_t child = InChild([&] {
            int made = 0;
            TFileHookScope killer([&](TFileChange, const std::string&, bool) {
                if (made++ == changes)
                    raise(SIGKILL);
                return SQLITE_OK;
            });
            try {
                imp.ImportNameFile(file, group, false);
            } catch (const std::exception&) {
                return 1;
            }
            return 0;
        });
        // A status other than 0 or -1 fails the test; 0 with everyone stored ends the loop.
        const int status = ExitStatus(child);
        // CheckEndedImport gets false because the message box was shown in the child, not here.
        if (CheckEndedImport(false) && status == 0)
            return;
        ASSERT_EQ(status, -1) << "the import failed";
    }
    ADD_FAILURE() << "the import never ended";
}

// Saves a picture of the filled-in dialog for each of the two languages.
TEST(ImpDlgGrab, InEnglishAndDanish) {
    for (const char* code : {"UK", "DK"}) {
        PersonDialogs dialogs(code);
        TImpDlg imp(nullptr, dialogs.shipped.language, dialogs.shipped.tables, &dialogs.search);
        imp.SetFileName("/home/user/TELVO/NAMES.DAT");
        imp.SetGroupName("Old friends");
        RunModal(imp, [&] {
            EXPECT_TRUE(SaveFormGrab(imp, std::filesystem::path(SELVARIN_GRAB_DIR) / (std::string("import_") + code + ".png")));
        });
    }
}

} // namespace
