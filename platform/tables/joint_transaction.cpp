#include "joint_transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "table.h"

namespace {

namespace fs = std::filesystem;

// The journals with which SQLite commits attached files as one; a WAL file commits alone.
bool JournalJoinsFiles(const std::string& mode) { return mode == "delete" || mode == "persist" || mode == "truncate"; }

// A commit that fails in its first phase (a full disk) or is killed leaves its super-journal, named
// after the first file, which no journal needs once the files' journals are rolled back. With the
// write locks of the files held (no commit of them is under way) and their journals rolled back,
// such a super-journal that lists only journals of these files is a leftover. first: the first
// file as SQLite names it, a link resolved, since the super-journal lies beside that.
void RemoveLeftSuperJournals(const std::vector<TTable*>& tables, const fs::path& first) {
    const std::string prefix = first.filename().string() + "-mj";
    const auto ours = [&](const std::string& journal) {
        constexpr std::string_view suffix = "-journal";
        return journal.ends_with(suffix) && std::any_of(tables.begin(), tables.end(), [&](const TTable* table) {
                   std::error_code error;
                   return fs::equivalent(journal.substr(0, journal.size() - suffix.size()), table->FilePath(), error);
               });
    };
    std::error_code error;
    for (fs::directory_iterator it(first.parent_path(), error), end; !error && it != end; it.increment(error)) {
        if (!it->path().filename().string().starts_with(prefix))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        bool left = in.is_open();
        for (std::string journal; left && std::getline(in, journal, '\0');)
            left = ours(journal);
        std::error_code ignored;
        if (left && in.eof())
            fs::remove(it->path(), ignored);
    }
}

} // namespace

TJointTransaction::TJointTransaction(const std::vector<TTable*>& tables) : tables_(tables) {
    if (tables_.empty()) throw EDatabaseError("A joint transaction needs a table");
    for (const TTable* table : tables_) {
        table->requireBrowse();
        files_ += (files_.empty() ? "" : ", ") + table->TableName();
    }
    db_ = TTable::openConnection(tables_.front()->FilePath());
    std::size_t joined = 0;
    try {
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            TTable& table = *tables_[i];
            const std::string schema = i == 0 ? "main" : "joined" + std::to_string(i);
            sqlite3_stmt* s = nullptr;
            if (i > 0) {
                if (sqlite3_prepare_v2(db_, ("ATTACH DATABASE ? AS " + schema).c_str(), -1, &s, nullptr) != SQLITE_OK)
                    fail("cannot prepare a statement");
                const std::string path = table.FilePath();
                sqlite3_bind_text(s, 1, path.c_str(), -1, SQLITE_TRANSIENT);
                const int rc = sqlite3_step(s);
                sqlite3_finalize(s);
                if (rc != SQLITE_DONE) fail("cannot open " + path);
            }
            if (tables_.size() > 1) {
                if (sqlite3_prepare_v2(db_, ("PRAGMA " + schema + ".journal_mode").c_str(), -1, &s, nullptr) != SQLITE_OK)
                    fail("cannot prepare a statement");
                const bool read = sqlite3_step(s) == SQLITE_ROW;
                const std::string mode = read ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
                sqlite3_finalize(s);
                if (!read) fail("cannot read " + table.TableName());
                if (!JournalJoinsFiles(mode))
                    throw EDatabaseError(table.TableName() + ": a file in journal mode " + mode +
                                         " cannot be written together with other tables");
            }
            table.joinConnection(db_, schema);
            ++joined;
        }
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            fail("cannot start a transaction");
        if (tables_.size() > 1)
            RemoveLeftSuperJournals(tables_, sqlite3_db_filename(db_, "main"));
    } catch (...) {
        for (std::size_t i = 0; i < joined; ++i)
            tables_[i]->leaveConnection(false);
        sqlite3_close(db_);
        throw;
    }
}

TJointTransaction::~TJointTransaction() {
    if (!db_)
        return;
    // A rollback that fails is done by closing the connection.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    end(true);
}

void TJointTransaction::Commit() {
    if (!db_)
        throw EDatabaseError(files_ + ": the joint transaction has ended");
    if (TTable::commitConnection(db_) != SQLITE_OK)
        fail("cannot commit the transaction");
    end(false);
}

void TJointTransaction::fail(const std::string& what) const {
    throw EDatabaseError(files_ + ": " + what + " (" + sqlite3_errmsg(db_) + ")");
}

void TJointTransaction::end(bool rolledBack) {
    for (TTable* table : tables_) {
        if (table->db_ != db_)
            continue;  // closed meanwhile
        try {
            table->leaveConnection(rolledBack);
        } catch (const std::exception& e) {
            std::cerr << table->TableName() << ": the current record was not read again: " << e.what() << '\n';
        }
    }
    sqlite3_close(db_);
    db_ = nullptr;
}
