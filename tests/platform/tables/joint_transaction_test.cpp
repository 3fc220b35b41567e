/*
 * Checks TJointTransaction, which joins several open tables in one SQLite transaction spanning
 * their separate files. Each fixture table is its own .DAT file, and Count reads it through a
 * separate Sql connection, so it only sees committed rows. The tests cover a commit storing every
 * table's writes and a rollback when no commit comes. They also cover a browse through another
 * table and the cleanup of super-journals left by failed commits, including beside linked files.
 * Finally, they check refusals naming the files when the tables cannot be joined.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "file_text.h"
#include "held_lock.h"
#include "joint_transaction.h"
#include "sql.h"
#include "table.h"
#include "temp_dir.h"

using testing::HasSubstr;

namespace {

// A person table and a group table, each a file of its own.
class JointTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each pass creates a file DIR/NAME.DAT (or GROUPS.DAT) whose one 20-character string
        // field is the primary key, then opens the matching table on it.
        for (auto [table, name, field] : {std::tuple{&names, "NAME", "FirstName"}, {&groups, "GROUPS", "GroupName"}}) {
            TTableDef def;
            def.Name = name;
            def.Fields = {{field, TFieldType::String, 20}};
            def.PrimaryKey = {field};
            CreateTableFile((dir / (std::string(name) + ".DAT")).string(), def);
            table->SetDatabaseDirectory(dir.str());
            table->SetTableName(std::string(name) + ".DAT");
            table->Open();
        }
    }
    // The rows of a table as another connection sees them.
    std::string Count(const char* table) {
        // The count comes back as text, so a table with one row answers "1".
        return Sql(dir / (std::string(table) + ".DAT"))("SELECT count(*) FROM " + std::string(table));
    }

    TempDir dir;
    TTable names, groups;
};

TEST_F(JointTransactionTest, ACommitStoresTheWritesOfEveryTableAndEachGoesOnAlone) {
    {
        TJointTransaction write({&names, &groups});
        // Inside the transaction a new record is current at once, yet the other connection still
        // counts 0.
        names.AppendRecord({"Anna"});
        groups.AppendRecord({"Friends"});
        EXPECT_TRUE(names.InTransaction());
        EXPECT_EQ(names.FieldByName("FirstName").AsString(), "Anna");
        EXPECT_EQ(Count("NAME"), "0") << "nothing stored before the commit";
        write.Commit();
        EXPECT_FALSE(names.InTransaction());
    }
    EXPECT_EQ(Count("NAME"), "1");
    EXPECT_EQ(Count("GROUPS"), "1");
    EXPECT_EQ(names.FieldByName("FirstName").AsString(), "Anna") << "the written record stays current";
    // After the commit each table writes alone again: names stores Carl at once, and groups runs
    // its own transaction.
    names.AppendRecord({"Carl"});
    groups.StartTransaction();
    groups.AppendRecord({"Family"});
    groups.Commit();
    EXPECT_EQ(Count("NAME"), "2");
    EXPECT_EQ(Count("GROUPS"), "2");
}

// A browse of the file through another table read ahead while the transaction's writes were not
// yet stored; the next step after the commit must not serve those rows.
TEST_F(JointTransactionTest, ABrowseOfTheFileSeesTheCommittedWritesAtItsNextStep) {
    for (const char* name : {"A0", "A1", "A2", "A3", "A4", "A5"})
        names.AppendRecord({name});
    TTable browse;
    browse.SetDatabaseDirectory(dir.str());
    browse.SetTableName("NAME.DAT");
    browse.Open();
    // browse starts at A0, and this step moves it to A1.
    browse.Next();
    TJointTransaction write({&names, &groups});
    ASSERT_TRUE(names.FindKey({"A3"}));
    names.Delete();
    groups.AppendRecord({"Friends"});
    // With A3 deleted only inside the transaction, the next step still reaches A2.
    browse.Next();
    EXPECT_EQ(browse.FieldByName("FirstName").AsString(), "A2") << "nothing stored before the commit";
    write.Commit();
    // After the commit the deleted A3 is gone from the file, so the step after A2 lands on A4.
    browse.Next();
    EXPECT_EQ(browse.FieldByName("FirstName").AsString(), "A4");
}

TEST_F(JointTransactionTest, WithoutACommitNoTableKeepsItsWritesNorADroppedRecordAsCurrent) {
    // Friends is stored before the transaction, so appending it again inside violates the key.
    groups.AppendRecord({"Friends"});
    {
        TJointTransaction write({&names, &groups});
        names.AppendRecord({"Anna"});
        EXPECT_THROW(groups.AppendRecord({"Friends"}), EDatabaseError) << "key violation";
    }
    EXPECT_EQ(Count("NAME"), "0");
    EXPECT_EQ(Count("GROUPS"), "1");
    // The dropped Anna must not stay current: names is at its end and the field reads empty.
    EXPECT_TRUE(names.Eof());
    EXPECT_EQ(names.FieldByName("FirstName").AsString(), "");
    names.AppendRecord({"Carl"});
    EXPECT_EQ(Count("NAME"), "1");
}

// A commit that found the disk full left a super-journal beside the first file for good.
TEST_F(JointTransactionTest, RemovesTheSuperJournalsThatFailedCommitsOfItsFilesLeft) {
    // A super-journal lists journal paths, each ended by a NUL byte.
    const auto journal = [&](const char* file) { return (dir / file).string() + "-journal" + std::string(1, '\0'); };
    const struct {
        const char* name;
        std::string journals;
        bool removed;
    } cases[] = {
        {"NAME.DAT-mj0A1B2C3D4", journal("NAME.DAT") + journal("GROUPS.DAT"), true},
        {"NAME.DAT-mj0A1B2C3D5", journal("GROUPS.DAT"), true},
        {"NAME.DAT-mj0A1B2C3D6", "", true},
        {"NAME.DAT-mj0A1B2C3D7", journal("NAME.DAT") + journal("OTHER.DAT"), false},
        {"GROUPS.DAT-mj0A1B2C3D8", journal("GROUPS.DAT"), false},
    };
    for (const auto& c : cases)
        WriteFileText(dir / c.name, c.journals);
    // Joining the tables is enough for the cleanup; no write or commit is needed.
    TJointTransaction write({&names, &groups});
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
}

// With the table files links to files in another folder, SQLite writes its journals and
// super-journal beside the files it resolves, named after them; the leftover was looked for
// beside the link and stayed for good.
TEST(JointTransactionOfLinkedFiles, RemovesTheLeftSuperJournalBesideTheLinkedFile) {
    TempDir links, files;
    TTable names, groups;
    for (auto [table, name] : {std::pair{&names, "NAME"}, {&groups, "GROUPS"}}) {
        const std::string file = std::string(name) + ".DAT";
        // Both table files live in files, and the tables open them through symlinks in links.
        CreateTableFile((files / file).string(), {name, {{"Name", TFieldType::String, 20}}, {"Name"}, {}});
        std::filesystem::create_symlink(files / file, links / file);
        table->SetDatabaseDirectory(links.str());
        table->SetTableName(file);
        table->Open();
    }
    // Journal paths name the resolved files, not the links.
    const auto journal = [&](const char* file) { return (files / file).string() + "-journal" + std::string(1, '\0'); };
    WriteFileText(files / "NAME.DAT-mj0A1B2C3D4", journal("NAME.DAT") + journal("GROUPS.DAT"));
    WriteFileText(files / "NAME.DAT-mj0A1B2C3D5", journal("NAME.DAT") + journal("OTHER.DAT"));
    {
        TJointTransaction write({&names, &groups});
        names.AppendRecord({"Anna"});
        EXPECT_TRUE(std::filesystem::exists(files / "NAME.DAT-journal")) << "SQLite writes beside the file";
        EXPECT_FALSE(std::filesystem::exists(links / "NAME.DAT-journal"));
        write.Commit();
    }
    EXPECT_FALSE(std::filesystem::exists(files / "NAME.DAT-mj0A1B2C3D4"));
    // A super-journal listing OTHER.DAT's journal stays even beside the resolved file.
    EXPECT_TRUE(std::filesystem::exists(files / "NAME.DAT-mj0A1B2C3D5")) << "it names another file's journal";
    EXPECT_EQ(Sql(files / "NAME.DAT")("SELECT count(*) FROM NAME"), "1");
}

TEST_F(JointTransactionTest, WhatCannotBeWrittenTogetherIsRefusedNamingTheFiles) {
    const struct {
        const char* what;
        // hinder sets up the obstacle and returns the function that removes it.
        std::function<std::function<void()>()> hinder;  // answers how to end the hindrance
        const char* message;
    } cases[] = {
        {"a file another process writes",
         [&] {
             // The shared holder keeps GROUPS.DAT locked by another connection until the returned
             // function releases it.
             auto holder = std::make_shared<THeldLock>(dir / "GROUPS.DAT", "BEGIN IMMEDIATE");
             EXPECT_TRUE(holder->Held());
             return std::function<void()>([holder] { EXPECT_EQ(holder->Release(), 0); });
         },
         "NAME.DAT, GROUPS.DAT: cannot start a transaction (database is locked)"},
        {"a file in WAL mode",
         [&] {
             // After this switch GROUPS.DAT stays in WAL mode for the rest of the test.
             EXPECT_EQ(Sql(dir / "GROUPS.DAT")("PRAGMA journal_mode = WAL"), "wal");
             return std::function<void()>([] {});
         },
         "GROUPS.DAT: a file in journal mode wal cannot be written together with other tables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::function<void()> release = c.hinder();
        try {
            TJointTransaction write({&names, &groups});
            ADD_FAILURE() << "joined";
        } catch (const EDatabaseError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // The hindrance is removed before writing, and a refused join must leave names outside any
        // transaction.
        release();
        EXPECT_FALSE(names.InTransaction());
        // Each case writes one row per table on its own, so two cases end with a count of 2 in
        // both.
        names.AppendRecord({c.what});
        groups.AppendRecord({c.what});
    }
    EXPECT_EQ(Count("NAME"), "2");
    EXPECT_EQ(Count("GROUPS"), "2");
}

} // namespace
