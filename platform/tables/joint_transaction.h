#pragma once

#include <string>
#include <vector>

struct sqlite3;
class TTable;

// Writes to several tables, each a file of its own, that are stored together or not at all, also
// when the disk fills or the process is killed. For its lifetime the tables' statements run over
// one connection that holds all their files, and SQLite commits the files as one (a super-journal
// beside the first table's file; the files keep rollback journals). Ends by Commit; otherwise the
// end rolls every write back.
class TJointTransaction {
public:
    // The tables are open, not being edited, in no transaction, and outlive the object. Takes the
    // write lock of every file, waiting as long as any write does; raises EDatabaseError naming
    // the files when that or the joining fails.
    explicit TJointTransaction(const std::vector<TTable*>& tables);
    // Rolls back unless committed and gives every table its own connection back; never raises.
    ~TJointTransaction();
    TJointTransaction(const TJointTransaction&) = delete;
    TJointTransaction& operator=(const TJointTransaction&) = delete;

    // Stores every write; waits longer for the files' readers. A failure raises EDatabaseError
    // and stores nothing.
    void Commit();

private:
    [[noreturn]] void fail(const std::string& what) const;
    void end(bool rolledBack);

    std::vector<TTable*> tables_;
    std::string files_;  // the tables' file names, for messages
    sqlite3* db_ = nullptr;
};
