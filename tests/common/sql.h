#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

// A connection of the test's own to a database file. Tests that include it link SQLite.
class Sql {
public:
    explicit Sql(const std::filesystem::path& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Sql() { sqlite3_close(db_); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    // The connection, for a collation that its tables' schema names.
    sqlite3* Handle() const { return db_; }

    // Runs sql; answers its first value as text ("" for none) or "error" + the result code.
    std::string operator()(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return "error " + std::to_string(sqlite3_errcode(db_));
        const int result = sqlite3_step(statement);
        std::string value;
        if (result == SQLITE_ROW && sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else if (result != SQLITE_ROW && result != SQLITE_DONE)
            value = "error " + std::to_string(result);
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};
