/*
 * Exercises TTable, a cursor over a table file, by writing a fresh file with CreateTableFile in a
 * temporary directory and opening a TTable on it for each test. The tests drive navigation (First,
 * Next, Prior, Last, FindKey, FindNearest, Locate), the edit states Edit, Append, Post and Cancel,
 * transactions, and the one-pass ReadFields. A second TTable, an Sql connection or an OtherProcess
 * handle on the same file stands for the process's other tables and for other processes, so the
 * tests can check that each cursor step sees their writes and holds no lock between steps. Crafted
 * files with triggers, views and expression indexes check what Open accepts and what it refuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "held_lock.h"
#include "table.h"
#include "sql.h"
#include "temp_dir.h"
#include "text_collation.h"

namespace {

// A person-like table: primary key (FirstName, LastName), a non-unique index "Town".
class TableTest : public ::testing::Test {
protected:
    // The file must exist before Open, which never creates one, and the directory and name must be
    // set while the table is still closed, since SetTableName is refused on an open table.
    void SetUp() override {
        TTableDef def;
        def.Name = "NAME";
        def.Fields = {{"FirstName", TFieldType::String, 20},
                      {"LastName", TFieldType::String, 20},
                      {"Town", TFieldType::String, 0},
                      {"BirthDate", TFieldType::String, 8},
                      {"TimeUnknown", TFieldType::Boolean, 0},
                      {"Latitude", TFieldType::Integer, 0},
                      {"Notes", TFieldType::Memo, 0},
                      {"Picture", TFieldType::Blob, 0}};
        def.PrimaryKey = {"FirstName", "LastName"};
        def.Indexes = {{"Town", {"Town"}}};
        CreateTableFile((dir / "NAME.DAT").string(), def);
        table.SetDatabaseDirectory(dir.str());
        table.SetTableName("NAME.DAT");
        table.Open();
    }

    // AppendRecord takes values in field order, so only the first three fields get a value and the
    // rest stay null.
    void add(const char* first, const char* last, const char* town) { table.AppendRecord({first, last, town}); }

    // Four records whose key order (Anna Alm, Anna Berg, Carl Dahl, Eva) differs from their
    // insertion order, with two towns shared by two records each and one empty last name.
    void addSample() {
        add("Anna", "Berg", "Aarhus");
        add("Carl", "Dahl", "Odense");
        add("Anna", "Alm", "Odense");
        add("Eva", "", "Aarhus");
    }

    // There is no Next step in this loop because Delete itself moves to the following record, so
    // the loop ends when the last one is gone.
    void deleteAll() {
        for (table.First(); !table.Eof();) table.Delete();
    }

    // A record with an empty LastName reads as "Eva " with its trailing space, which the
    // expectations rely on.
    std::string current() { return table.FieldByName("FirstName").AsString() + " " + table.FieldByName("LastName").AsString(); }

    // Leaves the cursor at Eof, so a caller that needs a position must set it again.
    std::vector<std::string> walk() {
        std::vector<std::string> seen;
        for (table.First(); !table.Eof(); table.Next()) seen.push_back(current());
        return seen;
    }

    TempDir dir;
    TTable table;
};

TEST_F(TableTest, WalksInPrimaryKeyOrderAndByNamedIndex) {
    addSample();
    EXPECT_EQ(walk(), (std::vector<std::string>{"Anna Alm", "Anna Berg", "Carl Dahl", "Eva "}));
    // Equal index keys still have one sequence: each record is visited once.
    table.SetIndexName("Town");
    // Aarhus sorts before Odense, and records with an equal town come in the order they were
    // added: Anna Berg before Eva, and Carl Dahl before Anna Alm.
    EXPECT_EQ(walk(), (std::vector<std::string>{"Anna Berg", "Eva ", "Carl Dahl", "Anna Alm"}));
    std::vector<std::string> backwards;
    // Walking backwards must give exactly the reverse of the forward walk, including the order
    // within equal keys.
    for (table.Last(); !table.Bof(); table.Prior()) backwards.push_back(current());
    EXPECT_EQ(backwards, (std::vector<std::string>{"Anna Alm", "Carl Dahl", "Eva ", "Anna Berg"}));
    EXPECT_THROW(table.SetIndexName("Nothing"), EDatabaseError);
}

// The failed FindKey must not move the cursor: Next from Carl Dahl gives Eva, which shows the
// cursor stayed on Carl Dahl.
TEST_F(TableTest, FindKeyLeavesTheCursorWhereItWasWhenNotFound) {
    addSample();
    ASSERT_TRUE(table.FindKey({"Carl", "Dahl"}));
    EXPECT_FALSE(table.FindKey({"Carl", "Berg"}));
    EXPECT_EQ(current(), "Carl Dahl");
    table.Next();
    EXPECT_EQ(current(), "Eva ");
    EXPECT_TRUE(table.FindKey({"Eva", ""}));
    // With only FirstName given, "Anna" matches Anna Alm and Anna Berg, and the first of them in
    // key order is taken.
    EXPECT_TRUE(table.FindKey({"Anna"}));  // a partial key finds the first match
    EXPECT_EQ(current(), "Anna Alm");
}

TEST_F(TableTest, FindNearestTakesTheFirstRecordAtOrAfterTheKey) {
    addSample();
    struct Case {
        std::vector<TValue> key;
        const char* expected;  // nullptr: Eof
    } cases[] = {
        {{"Anna"}, "Anna Alm"},           // missing trailing fields sort lowest
        {{"Anna", "B"}, "Anna Berg"},
        {{"anna", "berg"}, "Anna Berg"},  // the key's case does not matter
        {{"B"}, "Carl Dahl"},
        {{"Eva", ""}, "Eva "},
        {{"Zed"}, nullptr},
    };
    // Each case starts from wherever the previous one left the cursor, so FindNearest must not
    // depend on the prior position.
    for (const Case& c : cases) {
        table.FindNearest(c.key);
        if (c.expected) {
            ASSERT_FALSE(table.Eof()) << c.expected;
            EXPECT_EQ(current(), c.expected);
        } else {
            EXPECT_TRUE(table.Eof());
            // At Eof no record is current, and a field reads as null rather than keeping the last
            // record's value.
            EXPECT_TRUE(table.FieldByName("FirstName").IsNull());
        }
    }
}

// The one-pass read answers what a browse from FindNearest answers, and leaves the cursor alone.
TEST_F(TableTest, ReadFieldsGivesTheRecordsABrowseFromTheKeyWouldGive) {
    // Each case browses with First or FindNearest, then reads the same range with ReadFields, and
    // the two lists must match.
    addSample();
    const struct {
        const char* index;
        std::vector<TValue> from;
        // The {"Town", {}, 2} case stops after two records, which checks that a reader returning
        // false ends the read.
        std::size_t most;  // records taken before stopping
    } cases[] = {
        {"", {}, 99}, {"", {"anna", "b"}, 99}, {"Town", {"Odense"}, 99}, {"Town", {}, 2}, {"", {"Zed"}, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " from " + (c.from.empty() ? "the start" : c.from.front().text()));
        table.SetIndexName(c.index);
        std::vector<std::string> browsed;
        // An empty key starts at First; otherwise FindNearest places the cursor at the first
        // record at or after the key, as ReadFields does.
        for (c.from.empty() ? table.First() : table.FindNearest(c.from); !table.Eof() && browsed.size() < c.most;
             table.Next())
            browsed.push_back(current() + "|" + table.FieldByName("Town").AsString() + "|" +
                              table.FieldByName("BirthDate").AsString());
        // Moving to Carl Dahl gives the cursor a known record, so the check after ReadFields shows
        // that the read did not move it.
        ASSERT_TRUE(table.Locate("FirstName", "Carl"));
        const std::string before = current();
        std::vector<std::string> read;
        table.ReadFields({"FirstName", "LastName", "Town", "BirthDate"}, c.from, [&](const TTable::TFieldTexts& f) {
            read.push_back(std::string(f[0]) + " " + std::string(f[1]) + "|" + std::string(f[2]) + "|" +
                           std::string(f[3]));
            // Returning false asks ReadFields to stop, so at most c.most records are read,
            // matching the browse's limit.
            return read.size() < c.most;
        });
        EXPECT_EQ(read, browsed);
        EXPECT_EQ(current(), before) << "the cursor stays";
    }
    // A reader that fails leaves no lock: another process writes at once.
    EXPECT_THROW(table.ReadFields({"FirstName"}, {}, [](const TTable::TFieldTexts&) -> bool { throw EConvertError("x"); }),
                 EConvertError);
    // The write goes through a separate connection; it comes back empty, as every successful
    // statement through Sql does in these tests.
    EXPECT_EQ(Sql(dir / "NAME.DAT")("UPDATE NAME SET Latitude = 1"), "");
    // An unknown field name is refused before any row is read.
    EXPECT_THROW(table.ReadFields({"Nothing"}, {}, [](const TTable::TFieldTexts&) { return true; }), EDatabaseError);
}

TEST_F(TableTest, PriorFromEofGivesTheLastRecord) {
    addSample();
    // "Zed" sorts after every record, so FindNearest leaves the cursor at Eof.
    table.FindNearest({"Zed"});
    ASSERT_TRUE(table.Eof());
    table.Prior();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(current(), "Eva ");
    table.Last();
    table.Next();
    EXPECT_TRUE(table.Eof());
    // Next at Eof stays at Eof rather than wrapping or throwing.
    table.Next();
    EXPECT_TRUE(table.Eof());
    table.Prior();
    EXPECT_EQ(current(), "Eva ");
    table.First();
    // Prior on the first record gives Bof, and Next from Bof returns to the first record.
    table.Prior();
    EXPECT_TRUE(table.Bof());
    table.Next();
    EXPECT_EQ(current(), "Anna Alm");
}

TEST_F(TableTest, DeleteMovesToTheNextRecord) {
    addSample();
    ASSERT_TRUE(table.FindKey({"Anna", "Berg"}));
    table.Delete();
    EXPECT_EQ(current(), "Carl Dahl");
    table.Last();
    // Deleting the last record leaves Eof true while Bof stays false, because records remain
    // before it.
    table.Delete();
    EXPECT_TRUE(table.Eof());
    EXPECT_FALSE(table.Bof());
    EXPECT_EQ(walk(), (std::vector<std::string>{"Anna Alm", "Carl Dahl"}));
    // Deleting through a named index follows that index.
    table.SetIndexName("Town");
    // Only Anna Alm and Carl Dahl remain, both in Odense; each FindKey finds the first Odense
    // record, so two deletes empty the table.
    ASSERT_TRUE(table.FindKey({"Odense"}));
    table.Delete();
    EXPECT_TRUE(table.FindKey({"Odense"}));
    table.Delete();
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.Bof());
    EXPECT_TRUE(table.IsEmpty());
    // Delete with no current record is refused.
    EXPECT_THROW(table.Delete(), EDatabaseError);
}

TEST_F(TableTest, IsEmptyAndTheEndsOfAnEmptyTable) {
    // On an empty table both ends hold at once, and neither search finds anything.
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.FindKey({"Anna", "Berg"}));
    table.FindNearest({"A"});
    EXPECT_TRUE(table.Eof());
    add("Anna", "Berg", "Aarhus");
    EXPECT_FALSE(table.IsEmpty());
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(TableTest, KeysIgnoreLetterCaseAcrossUnicode) {
    add("Søren", "Ærø", "København");
    // The key is found in other letter case, including the non-ASCII letters.
    ASSERT_TRUE(table.FindKey({"SØREN", "æRØ"}));
    EXPECT_EQ(current(), "Søren Ærø");
    // The same key in other letters is a duplicate.
    EXPECT_THROW(add("SØREN", "ÆRØ", "Odense"), EDatabaseError);
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.State(), dsBrowse);
    // Locate on a non-key field ignores case as well.
    EXPECT_TRUE(table.Locate("Town", "KØBENHAVN"));
}

TEST_F(TableTest, QuotesInKeysAreHarmless) {
    // Values full of quotes and semicolons must be stored as plain text.
    add("Seán", "O'Brien", "Cork\"; DROP TABLE NAME; --");
    add("Anna", "Berg", "x' OR '1'='1");
    ASSERT_TRUE(table.FindKey({"Seán", "O'Brien"}));
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Cork\"; DROP TABLE NAME; --");
    // "x' OR '1'='1" is Anna Berg's town, not her last name, so a key search for it finds nothing;
    // the quotes are taken as part of the text.
    EXPECT_FALSE(table.FindKey({"Anna", "x' OR '1'='1"}));
    EXPECT_FALSE(table.Locate("Town", "' OR ''='"));
    // Both records remain after the searches, so none of the quoted texts acted on the table.
    EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(TableTest, EditPostAndCancel) {
    addSample();
    ASSERT_TRUE(table.FindKey({"Carl", "Dahl"}));
    // A field can be set only while the table is in edit or append state.
    EXPECT_THROW(table.FieldByName("Town").SetAsString("Vejle"), EDatabaseError);  // not editing
    table.Edit();
    table.FieldByName("Town").SetAsString("Vejle");
    table.Cancel();
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Odense");

    table.Edit();
    // Bo sorts between Anna Berg and Eva, so after Post the cursor follows the record to its new
    // place and Next gives Eva.
    table.FieldByName("FirstName").SetAsString("Bo");  // a key change moves the record in the order
    table.Post();
    EXPECT_EQ(current(), "Bo Dahl");
    table.Next();
    EXPECT_EQ(current(), "Eva ");

    // Cancelling an append adds no record, so the count stays four.
    table.Append();
    table.FieldByName("FirstName").SetAsString("Dora");
    table.Cancel();
    EXPECT_EQ(current(), "Eva ");  // the record before the append is current again
    EXPECT_EQ(table.RecordCount(), 4);

    table.Edit();
    // Anna Alm already exists, so Post fails on the duplicate key.
    table.FieldByName("FirstName").SetAsString("Anna");
    table.FieldByName("LastName").SetAsString("Alm");
    EXPECT_THROW(table.Post(), EDatabaseError);
    EXPECT_EQ(table.State(), dsEdit);  // the edit is kept for the caller to mend or cancel
    table.Cancel();
    EXPECT_EQ(current(), "Eva ");
}

TEST_F(TableTest, FieldConversionsAndBounds) {
    table.Append();
    // The first twenty characters are ASCII letters, so the cut falls just before the non-ASCII
    // one.
    table.FieldByName("FirstName").SetAsString("Abcdefghijklmnopqrstøvwxyz");  // cut to 20 characters
    // BirthDate is a String field, yet AsInteger reads its digits as the number 19410806.
    table.FieldByName("BirthDate").SetAsString("19410806");
    table.FieldByName("TimeUnknown").SetAsBoolean(true);
    table.FieldByName("Latitude").SetAsString("-5540");
    table.Post();
    EXPECT_EQ(table.FieldByName("FirstName").AsString(), "Abcdefghijklmnopqrst");
    EXPECT_EQ(table.FieldByName("BirthDate").AsInteger(), 19410806);
    EXPECT_TRUE(table.FieldByName("TimeUnknown").AsBoolean());
    EXPECT_EQ(table.FieldByName("Latitude").AsInteger(), -5540);
    // FieldByName matches "latitude" to Latitude whatever the case.
    EXPECT_EQ(table.FieldByName("latitude").AsString(), "-5540");  // names ignore case
    EXPECT_TRUE(table.FieldByName("Notes").IsNull());
    EXPECT_THROW(table.FieldByName("Nothing"), EDatabaseError);

    table.Edit();
    // A String field takes any text; the conversion error comes only when it is read as a number.
    table.FieldByName("BirthDate").SetAsString("1941o806");
    // An Integer field checks text when it is set, so "55N" throws at once while the edit stays
    // open for Post.
    EXPECT_THROW(table.FieldByName("Latitude").SetAsString("55N"), EConvertError);
    table.Post();
    EXPECT_THROW(table.FieldByName("BirthDate").AsInteger(), EConvertError);
}

// A name longer than its field, as another program writes it, was looked for cut to the field's
// size and never found. A longer key still finds the row that the table stored cut.
TEST_F(TableTest, AStoredTextLongerThanItsFieldIsFoundByItsWholeText) {
    add("Anna", "Berg", "Aarhus");
    // Written through TTable, this 26-letter name is stored cut to 20 characters.
    add("Abcdefghijklmnopqrstuvwxyz", "Alm", "Vejle");
    const std::string longer = "Abcdefghijklmnopqrstøvwxyz";
    Sql other(dir / "NAME.DAT");
    // The other connection gets the text collation before writing, and its insert stores the full
    // 26-character name that TTable would have cut.
    RegisterTextCollation(other.Handle());
    ASSERT_EQ(other("insert into NAME (FirstName, LastName, Town) values ('" + longer + "', 'Berg', 'Odense')"), "");
    ASSERT_TRUE(table.FindKey({longer, "Berg"}));
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Odense");
    // The first 20 characters alone are a different key from the full stored text, so no record
    // matches.
    EXPECT_FALSE(table.FindKey({"Abcdefghijklmnopqrst", "Berg"})) << "the cut text is another name";
    ASSERT_TRUE(table.FindKey({"Anna", "Berg"}));
    ASSERT_TRUE(table.Locate("FirstName", longer));
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Odense");

    // The full 26-letter key still finds the row TTable stored cut, as does Locate on the same
    // text.
    ASSERT_TRUE(table.FindKey({"Abcdefghijklmnopqrstuvwxyz", "Alm"})) << "stored cut to 20 characters";
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Vejle");
    ASSERT_TRUE(table.Locate("FirstName", "Abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Vejle");
}

// A stored value beyond int came back cut: 9999999999 read as 1410065407.
TEST_F(TableTest, AnIntegerBeyondIntIsAConversionErrorNamingTheField) {
    // The cases bracket int's range: 2147483647 and -2147483648 fit, while one past either end,
    // and 9999999999, do not.
    Sql sql(dir / "NAME.DAT");
    const struct {
        const char* field;
        const char* stored;  // an SQL literal
        bool fits;
    } cases[] = {
        {"Latitude", "2147483647", true}, {"Latitude", "-2147483648", true}, {"Latitude", "2147483648", false},
        {"Latitude", "-2147483649", false}, {"Latitude", "9999999999", false}, {"Notes", "'9999999999'", false},
    };
    add("A", "B", "Aarhus");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The value is written through a separate connection, bypassing TTable's own checks.
        ASSERT_EQ(sql(std::string("UPDATE NAME SET ") + c.field + " = " + c.stored), "");
        // First re-reads the row so the field holds the value just written.
        table.First();
        TField& field = table.FieldByName(c.field);
        if (c.fits) {
            EXPECT_EQ(std::to_string(field.AsInteger()), c.stored);
            continue;
        }
        try {
            field.AsInteger();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError& e) {
            // The error message must name the field, e.g. "Latitude".
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST_F(TableTest, ATransactionKeepsItsWritesOnlyWhenCommitted) {
    const struct {
        const char* what;
        std::function<void(TTable&)> end;
        int kept;
    } cases[] = {
        {"commit", [](TTable& t) { t.Commit(); }, 2},
        {"rollback", [](TTable& t) { t.Rollback(); }, 0},
        {"close", [](TTable& t) { t.Close(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The close case leaves the table closed, so the next case opens it again.
        if (!table.Active()) table.Open();
        deleteAll();
        table.StartTransaction();
        EXPECT_TRUE(table.InTransaction());
        // Transactions do not nest: a second StartTransaction is refused.
        EXPECT_THROW(table.StartTransaction(), EDatabaseError);
        add("Anna", "Berg", "Aarhus");
        add("Carl", "Dahl", "Odense");
        EXPECT_EQ(table.RecordCount(), 2) << "the table's own reads see its writes";
        c.end(table);
        // After Close the table is reopened to count what the file itself kept.
        if (!table.Active()) table.Open();
        EXPECT_FALSE(table.InTransaction());
        EXPECT_EQ(table.RecordCount(), c.kept);
    }
    // With no transaction open, Commit is refused.
    EXPECT_THROW(table.Commit(), EDatabaseError);
}

// A commit gave up after two seconds behind another process's reader, and its transaction was lost.
TEST_F(TableTest, ACommitWaitsOutAReaderOfTheFile) {
    // A separate connection opens a read transaction on the file and holds it until released.
    THeldLock reader(dir / "NAME.DAT", "BEGIN; SELECT count(*) FROM sqlite_master");
    ASSERT_TRUE(reader.Held());
    table.StartTransaction();
    add("Anna", "Berg", "Aarhus");
    // Past the two seconds, well within the commit's own wait.
    reader.ReleaseAfter(2500);
    EXPECT_NO_THROW(table.Commit());
    EXPECT_EQ(reader.Release(), 0);
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(TableTest, PostOrCancelLeavesNoEditBehindAFailure) {
    add("Anna", "Berg", "Aarhus");
    table.Append();
    table.FieldByName("FirstName").SetAsString("Anna");
    table.FieldByName("LastName").SetAsString("Berg");
    // PostOrCancel differs from Post on failure: it throws and also cancels, so the state is back
    // to browse and no record was added.
    EXPECT_THROW(table.PostOrCancel(), EDatabaseError);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(TableTest, MemoAndBlobKeepEveryByte) {
    // The length 7 is passed so the string takes every byte of the literal rather than stopping at
    // the first zero byte.
    const std::string picture("\x00\x01\xff\r\n\x00z", 7);
    add("Anna", "Berg", "Aarhus");
    table.Edit();
    table.FieldByName("Notes").SetAsString("line 1\r\nlinje 2 æøå");
    table.FieldByName("Picture").SetAsString(picture);
    table.Post();
    // Closing and reopening makes the reads come from the file rather than from the record buffer.
    table.Close();
    table.Open();
    EXPECT_EQ(table.FieldByName("Notes").AsString(), "line 1\r\nlinje 2 æøå");
    EXPECT_EQ(table.FieldByName("Picture").AsString(), picture);
    table.Edit();
    // Clear makes the Blob field null, not an empty value.
    table.FieldByName("Picture").Clear();
    table.Post();
    EXPECT_TRUE(table.FieldByName("Picture").IsNull());
}

TEST_F(TableTest, OpeningNeedsAnExistingFileAndAClosedTableForRenaming) {
    // SetTableName is refused while the table is open.
    EXPECT_THROW(table.SetTableName("OTHER.DAT"), EDatabaseError);
    table.Close();
    EXPECT_FALSE(table.Active());
    // Navigation on a closed table is refused.
    EXPECT_THROW(table.First(), EDatabaseError);
    table.SetTableName("MISSING.DAT");
    EXPECT_THROW(table.Open(), EDatabaseError);
    EXPECT_FALSE(table.Active());
    EXPECT_FALSE(std::filesystem::exists(dir / "MISSING.DAT"));  // never created by opening
}

// A browse read each row by a query of its own; reading rows ahead must neither hide the writes of
// the process's other tables of the file from the next step nor hold the file's lock between steps.
class BrowseTest : public TableTest {
protected:
    // One hundred records named P000 to P099, all with LastName X and town Aarhus.
    static constexpr int Persons = 100;
    // Zero-pads to three digits, e.g. Name(7) is "P007" and Name(42) is "P042", so names sort as
    // their numbers do.
    static std::string Name(int i) { return "P" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i); }
    void SetUp() override {
        TableTest::SetUp();
        // Adding all records inside one transaction writes them in a single commit.
        table.StartTransaction();
        for (int i = 0; i < Persons; ++i) add(Name(i).c_str(), "X", "Aarhus");
        table.Commit();
        // A second TTable on the same file in the same process, whose writes the browsing table
        // must see.
        other.SetDatabaseDirectory(dir.str());
        other.SetTableName("NAME.DAT");
        other.Open();
    }
    // Steps from the first record until the named one is current.
    void browseTo(const std::string& first) {
        // With no record of that name, the loop runs to Eof, which the "read to the end" case
        // uses.
        for (table.First(); !table.Eof() && table.FieldByName("FirstName").AsString() != first;) table.Next();
    }
    TTable other;
};

TEST_F(BrowseTest, TheNextStepSeesWhatAnotherTableOfTheFileWroteAfterTheLastOne) {
    const auto change = [&](const char* first, const char* town) {
        ASSERT_TRUE(other.FindKey({first, "X"}));
        other.Edit();
        other.FieldByName("Town").SetAsString(town);
        other.Post();
    };
    const struct {
        const char* what;
        std::function<void()> write;
        const char* next;  // the record of the next step, its town
        const char* town;
    } cases[] = {
        {"the next record deleted", [&] { ASSERT_TRUE(other.FindKey({"P051", "X"})); other.Delete(); }, "P052 X", "Aarhus"},
        {"a record inserted next", [&] { other.AppendRecord({"P052a", "X", "Odense"}); }, "P052a X", "Odense"},
        {"the next record changed", [&] { change("P053", "Vejle"); }, "P053 X", "Vejle"},
        {"a change rolled back",
         [&] {
             other.StartTransaction();
             change("P054", "Ribe");
             other.Rollback();
         },
         "P054 X", "Aarhus"},
        {"a change committed",
         [&] {
             other.StartTransaction();
             change("P055", "Ribe");
             other.Commit();
         },
         "P055 X", "Ribe"},
    };
    // The cases run in order from P050, each Next moving one record on, so each case depends on
    // where the previous one left the cursor.
    browseTo("P050");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        table.Next();
        EXPECT_EQ(current(), c.next);
        EXPECT_EQ(table.FieldByName("Town").AsString(), c.town);
    }
    // A transaction's writes, not seen by a step made before its commit, are seen by the one after.
    other.StartTransaction();
    change("P056", "Ribe");
    change("P057", "Ribe");
    table.Next();
    // The step onto P056 happens before the commit and so still shows Aarhus.
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Aarhus");
    other.Commit();
    table.Next();
    EXPECT_EQ(current(), "P057 X");
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Ribe");
    // Backwards as well.
    table.Prior();
    change("P055", "Skagen");
    table.Prior();
    EXPECT_EQ(current(), "P055 X");
    EXPECT_EQ(table.FieldByName("Town").AsString(), "Skagen");
}

TEST_F(BrowseTest, NoLockOfTheFileOutlivesAStepAndTheNextBrowseSeesOtherProcessesWrites) {
    const struct {
        const char* what;
        std::function<void()> browse;
    } cases[] = {
        {"stopped on the way forward", [&] { browseTo("P060"); }},
        {"stopped on the way back",
         [&] {
             table.Last();
             // From the last record, forty Prior steps stop at P059.
             for (int i = 0; i < 40; ++i) table.Prior();
         }},
        {"a search and a few steps",
         [&] {
             table.FindNearest({"P07"});
             table.Next();
             table.Next();
         }},
        {"read to the end", [&] { browseTo("none"); }},
        {"by a named index", [&] {
             table.SetIndexName("Town");
             browseTo("P030");
             // Restores the primary-key order so the counting walk below goes by key.
             table.SetIndexName("");
         }},
    };
    // A new value for each case, so a row counted as updated cannot have kept the previous case's
    // value.
    int latitude = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.browse();
        // Another process's connection, which would wait for no reader: a held lock fails it at once.
        EXPECT_EQ(Sql(dir / "NAME.DAT")("UPDATE NAME SET Latitude = " + std::to_string(++latitude)), "");
        int seen = 0;
        // Counts the rows that carry the new Latitude; all 100 must, which shows the update
        // reached every row.
        for (table.First(); !table.Eof(); table.Next()) seen += table.FieldByName("Latitude").AsInteger() == latitude;
        EXPECT_EQ(seen, Persons);
    }
}

// A connection of another program of the system to a table file, which writes through the keys.
class OtherProcess {
public:
    // The handle is opened read-write without the create flag, so a missing file is not made.
    explicit OtherProcess(const std::filesystem::path& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        RegisterTextCollation(db_);
    }
    ~OtherProcess() { sqlite3_close(db_); }
    // Copying is deleted because the destructor closes the handle, and two copies would close it
    // twice.
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;
    void operator()(const std::string& sql) {
        // Every statement is expected to succeed; a failure reports the statement and SQLite's
        // message.
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
    }

private:
    // Owned for the object's lifetime and closed in the destructor.
    sqlite3* db_ = nullptr;
};

// A positioning that landed on the record a stopped browse had read ahead from served the next
// browse the rows another process had meanwhile deleted or changed.
TEST_F(BrowseTest, EveryPositioningStartsABrowseThatReadsAfresh) {
    const struct {
        const char* what;
        std::function<void()> browse;  // stops with rows read ahead
        int deleted, changed;          // by another process, then, in the browse's direction
        std::function<void()> position;  // lands on the record the browse stopped on
        bool forward;
    } cases[] = {
        {"FindKey", [&] { browseTo("P040"); }, 41, 42, [&] { ASSERT_TRUE(table.FindKey({"P040", "X"})); }, true},
        {"FindNearest", [&] { browseTo("P040"); }, 41, 42, [&] { table.FindNearest({"P040"}); }, true},
        {"Locate", [&] { browseTo("P040"); }, 41, 42, [&] { ASSERT_TRUE(table.Locate("FirstName", "P040")); }, true},
        {"SetIndexName", [&] { browseTo("P040"); }, 41, 42, [&] { table.SetIndexName(""); }, true},
        {"Cancel", [&] { browseTo("P040"); }, 41, 42, [&] { table.Edit(); table.Cancel(); }, true},
        {"First", [&] { table.First(); table.Next(); }, 0, 2, [&] { table.First(); }, true},
        {"Last", [&] { table.Last(); table.Prior(); }, 99, 97, [&] { table.Last(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.browse();
        const std::string stoppedOn = current();
        OtherProcess process(dir / "NAME.DAT");
        process("DELETE FROM NAME WHERE FirstName = '" + Name(c.deleted) + "'");
        process("UPDATE NAME SET Town = 'Ribe' WHERE FirstName = '" + Name(c.changed) + "'");
        c.position();
        // Every positioning must land on the record the browse stopped on, so the test compares
        // reads from the same place.
        EXPECT_EQ(current(), stoppedOn);
        const int step = c.forward ? 1 : -1;
        for (int i : {c.changed, c.changed + step}) {
            c.forward ? table.Next() : table.Prior();
            EXPECT_EQ(current(), Name(i) + " X");
            EXPECT_EQ(table.FieldByName("Town").AsString(), i == c.changed ? "Ribe" : "Aarhus");
        }
        // Puts the deleted row back and resets every town so the next case starts from the same
        // 100 Aarhus records.
        process("INSERT INTO NAME (FirstName, LastName, Town) VALUES ('" + Name(c.deleted) + "', 'X', 'Aarhus')");
        process("UPDATE NAME SET Town = 'Aarhus'");
    }
}

// A table without a primary key keeps insertion order and searches by its first index.
TEST(TableWithoutPrimaryKey, KeepsInsertionOrderAndSearchesByItsIndex) {
    TempDir dir;
    // An empty primary key and one index, KeyWord, on its single field.
    CreateTableFile((dir / "KHLP.DAT").string(),
                    {"KHLP", {{"KeyWord", TFieldType::String, 40}, {"HelpNo", TFieldType::Integer, 0}}, {}, {{"KeyWord", {"KeyWord"}}}});
    TTable t;
    t.SetDatabaseDirectory(dir.str());
    t.SetTableName("KHLP.DAT");
    t.Open();
    // Added out of alphabetical order, so insertion order and index order differ.
    for (auto [word, number] : {std::pair{"ZODIAC", 3}, {"ASPECT", 1}, {"HOUSE SYSTEM", 2}}) t.AppendRecord({word, number});
    std::vector<std::string> order;
    for (t.First(); !t.Eof(); t.Next()) order.push_back(t.FieldByName("KeyWord").AsString());
    EXPECT_EQ(order, (std::vector<std::string>{"ZODIAC", "ASPECT", "HOUSE SYSTEM"}));
    // The search goes through the KeyWord index and ignores case.
    ASSERT_TRUE(t.FindKey({"house system"}));
    EXPECT_EQ(t.FieldByName("HelpNo").AsInteger(), 2);
    // HOUSE SYSTEM was added last, so stepping on from it reaches Eof.
    t.Next();  // navigation stays in insertion order
    EXPECT_TRUE(t.Eof());
    // In KeyWord order ASPECT < B < HOUSE SYSTEM < ZODIAC, so the nearest record at or after "B"
    // is HOUSE SYSTEM.
    t.FindNearest({"B"});
    EXPECT_EQ(t.FieldByName("KeyWord").AsString(), "HOUSE SYSTEM");
}

}  // namespace

namespace {

TEST(CreateTableFile, WritesRowsAtOnceOrNothing) {
    TempDir dir;
    const TTableDef def{"GROUPS", {{"GroupName", TFieldType::String, 5}, {"Size", TFieldType::Integer, 0}}, {"GroupName"}, {}};
    // The second row gives only GroupName, so its Size stays null.
    CreateTableFile((dir / "A.DAT").string(), def, {{"Family", "3"}, {"Work"}});
    TTable t;
    t.SetDatabaseDirectory(dir.str());
    t.SetTableName("A.DAT");
    t.Open();
    // "Family" is cut to the five characters of the field.
    EXPECT_EQ(t.FieldByName("GroupName").AsString(), "Famil");  // cut to the field's size
    EXPECT_EQ(t.FieldByName("Size").AsInteger(), 3);
    t.Next();
    EXPECT_TRUE(t.FieldByName("Size").IsNull());
    // CreateTableFile refuses to write over an existing file.
    EXPECT_THROW(CreateTableFile((dir / "A.DAT").string(), def), EDatabaseError);

    // A key violation leaves no file behind.
    EXPECT_THROW(CreateTableFile((dir / "B.DAT").string(), def, {{"Work"}, {"WORK"}}), EDatabaseError);
    EXPECT_FALSE(std::filesystem::exists(dir / "B.DAT"));
    // Neither the file nor a B.DAT.new beside it remains after the failure.
    EXPECT_FALSE(std::filesystem::exists(dir / "B.DAT.new"));
}

}  // namespace

namespace {

// A table file T(A, B) with primary key A, then what a crafted file adds to it.
std::filesystem::path CraftedTableFile(const TempDir& dir, const std::string& addition) {
    // Always the same file name, so each caller needs its own TempDir, since CreateTableFile
    // refuses an existing file.
    const std::filesystem::path path = dir / "CRAFTED.DAT";
    CreateTableFile(path.string(), {"T", {{"A", TFieldType::String, 20}, {"B", TFieldType::Integer, 0}}, {"A"}, {}},
                    {{"one", "1"}});
    Sql sql(path);
    // The addition runs through a separate Sql connection after the table holds its one row
    // ("one", 1).
    EXPECT_EQ(sql(addition), "") << addition;
    return path;
}

// Splits the path into the directory and file name that TTable wants before opening.
void OpenAt(TTable& t, const std::filesystem::path& path) {
    t.SetDatabaseDirectory(path.parent_path().string());
    t.SetTableName(path.filename().string());
    t.Open();
}

// An index on an expression used to be read as column -2, past the start of the field list.
TEST(CraftedTableFile, AnIndexOnAnythingButItsColumnsIsRefusedNamingTheFile) {
    // Three indexes that go beyond plain columns: an expression, an unknown name, and a column
    // followed by an expression.
    for (const char* index : {"CREATE INDEX \"Crafted\" ON T(A || '')", "CREATE INDEX \"Crafted\" ON T(\"Nowhere\")",
                              "CREATE INDEX \"Crafted\" ON T(B, B * 2)"}) {
        // A fresh directory for each case, because CraftedTableFile always writes the same file
        // name.
        TempDir dir;
        const std::filesystem::path path = CraftedTableFile(dir, index);
        TTable t;
        try {
            OpenAt(t, path);
            ADD_FAILURE() << "opened with " << index;
        } catch (const EDatabaseError& e) {
            // The message names the file's full path and the index.
            EXPECT_EQ(std::string(e.what()),
                      "Table file \"" + path.string() + "\": index 'Crafted' is not on columns of its table");
        }
    }
}

// A trigger in the file made Post run an endless query; a view of the file is not read either.
TEST(CraftedTableFile, TriggersAndViewsOfTheFileNeverRun) {
    TempDir dir;
    // The trigger's recursive query never ends, so Post or AppendRecord could finish only if the
    // trigger does not run.
    const std::filesystem::path path = CraftedTableFile(
        dir, "CREATE TRIGGER Endless BEFORE UPDATE ON T BEGIN "
             "SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END");
    TTable t;
    OpenAt(t, path);
    t.Edit();
    t.FieldByName("B").SetAsInteger(2);
    t.Post();
    t.AppendRecord({"two", 3});
    t.Close();
    Sql sql(path);
    // Both writes reached the file: the edited B of 2 and the new row ("two", 3).
    EXPECT_EQ(sql("SELECT group_concat(A || B, ' ') FROM T"), "one2 two3");

    // A view with an endless query is added; opening the table and reading its first row must not
    // touch it.
    EXPECT_EQ(sql("CREATE VIEW V AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c"),
              "");
    OpenAt(t, path);
    EXPECT_EQ(t.FieldByName("A").AsString(), "one");
}

}  // namespace
