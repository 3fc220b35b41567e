#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
class CDatabaseError;

// Prints a database failure as three lines on standard output: the code as eight hexadecimal
// digits, its message and the reporting component.
void PrintDatabaseError(const CDatabaseError& error);

// One prepared statement; its parameters are bound in order, its rows read by column name.
// Every failure throws CDatabaseError.
class CStatement {
public:
    CStatement(sqlite3* db, std::string_view sql);
    ~CStatement();
    CStatement(CStatement&& other) noexcept;
    CStatement& operator=(CStatement&&) = delete;

    // Binds the next parameter.
    CStatement& Bind(std::string_view text);
    CStatement& Bind(int value);
    // Moves to the next row: false when there is none.
    bool Step();
    // The value of a column of the current row as text; nothing for NULL.
    std::optional<std::string> Text(std::string_view column) const;
    std::int64_t Integer(std::string_view column) const;

private:
    int ColumnIndex(std::string_view column) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int nextParameter_ = 1;
};

// One connection to an existing database file; it never creates the file. The connection knows
// the collation TIMEOFDAY, which orders hour:minute:second texts by time ("9:5:0" before "10:0:0"),
// waits up to BusyTimeoutMs for another process's lock and runs no trigger and no view of the file.
class CDbConnection {
public:
    // Throws CDatabaseError when the file cannot be opened.
    explicit CDbConnection(const std::string& path);
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    CStatement Prepare(std::string_view sql) const { return CStatement(db_, sql); }
    // Runs a statement that answers no rows.
    void Execute(std::string_view sql) const;
    // Rows changed by the last change statement.
    int Changes() const;
    // The rowid of the row that the last insert stored.
    std::int64_t LastInsertId() const;
    // Throws CDatabaseError unless the file holds a table of that name (a view is refused).
    void RequireTable(std::string_view name) const;

    static constexpr int BusyTimeoutMs = 2000;

private:
    sqlite3* db_ = nullptr;
    // When the current wait for another process's lock began.
    std::chrono::steady_clock::time_point waitStart_;
};

// BEGIN at construction; ROLLBACK at destruction unless committed.
class CTransaction {
public:
    explicit CTransaction(const CDbConnection& connection);
    ~CTransaction();
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;

    void Commit();

private:
    const CDbConnection& connection_;
    bool open_ = true;
};
