#include "database.h"

#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <thread>
#include <tuple>

#include "database_error.h"
#include "same_text.h"
#include "time_of_day.h"

namespace {

[[noreturn]] void Fail(sqlite3* db) {
    throw CDatabaseError(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

int CompareTimesOfDay(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const std::string_view textA(static_cast<const char*>(a), lengthA);
    const std::string_view textB(static_cast<const char*>(b), lengthB);
    const CTimeOfDay timeA = CTimeOfDay::Parse(textA);
    const CTimeOfDay timeB = CTimeOfDay::Parse(textB);
    const auto keyA = std::make_tuple(timeA.GetHour(), timeA.GetMinute(), timeA.GetSecond(), textA);
    const auto keyB = std::make_tuple(timeB.GetHour(), timeB.GetMinute(), timeB.GetSecond(), textB);
    return keyA < keyB ? -1 : (keyB < keyA ? 1 : 0);
}

// Tries again every millisecond until BusyTimeoutMs have passed since the first try. SQLite's own
// timeout sleeps up to 100 ms between tries, and another process that writes again at once takes
// the lock back in between: a writer could then wait out the whole timeout without its turn.
int WaitForLock(void* waitStart, int tries) {
    auto& start = *static_cast<std::chrono::steady_clock::time_point*>(waitStart);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) start = now;
    if (now - start >= std::chrono::milliseconds(CDbConnection::BusyTimeoutMs)) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

} // namespace

void PrintDatabaseError(const CDatabaseError& error) {
    std::printf("\tcode=%08lx\n", static_cast<unsigned long>(static_cast<unsigned int>(error.Code())));
    std::printf("\tcode meaning= %s\n", error.Message().c_str());
    std::printf("\tSource =%s\n", error.Source().c_str());
    std::fflush(stdout);
}

CStatement::CStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        Fail(db_);
}

CStatement::CStatement(CStatement&& other) noexcept
    : db_(other.db_), statement_(other.statement_), nextParameter_(other.nextParameter_) {
    other.statement_ = nullptr;
}

CStatement::~CStatement() { sqlite3_finalize(statement_); }

CStatement& CStatement::Bind(std::string_view text) {
    if (sqlite3_bind_text(statement_, nextParameter_++, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db_);
    return *this;
}

CStatement& CStatement::Bind(int value) {
    if (sqlite3_bind_int(statement_, nextParameter_++, value) != SQLITE_OK) Fail(db_);
    return *this;
}

bool CStatement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(db_);
}

int CStatement::ColumnIndex(std::string_view column) const {
    const int count = sqlite3_column_count(statement_);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement_, i);
        if (name && SameText(name, column)) return i;
    }
    throw CDatabaseError(SQLITE_ERROR, "no such column: " + std::string(column));
}

std::optional<std::string> CStatement::Text(std::string_view column) const {
    const int index = ColumnIndex(column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    if (!text) return std::nullopt;
    return std::string(text, sqlite3_column_bytes(statement_, index));
}

std::int64_t CStatement::Integer(std::string_view column) const {
    return sqlite3_column_int64(statement_, ColumnIndex(column));
}

CDbConnection::CDbConnection(const std::string& path) {
    const int result = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        const CDatabaseError error(db_ ? sqlite3_extended_errcode(db_) : result,
                                   db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result));
        sqlite3_close_v2(db_);
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
    // The file is data: a trigger or a view in it could make a plain read or write run for ever.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // Another process may be writing: wait for its lock as the table files do.
    sqlite3_busy_handler(db_, WaitForLock, &waitStart_);
    sqlite3_create_collation(db_, "TIMEOFDAY", SQLITE_UTF8, nullptr, CompareTimesOfDay);
}

CDbConnection::~CDbConnection() { sqlite3_close_v2(db_); }

void CDbConnection::Execute(std::string_view sql) const {
    CStatement statement(db_, sql);
    while (statement.Step()) {
    }
}

int CDbConnection::Changes() const { return sqlite3_changes(db_); }

std::int64_t CDbConnection::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

void CDbConnection::RequireTable(std::string_view name) const {
    CStatement query = Prepare("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE");
    query.Bind(name);
    const std::string type = query.Step() ? query.Text("type").value_or("") : "";
    if (type != "table") throw CDatabaseError(SQLITE_ERROR, std::string(name) + " is not a table");
}

CTransaction::CTransaction(const CDbConnection& connection) : connection_(connection) {
    // Immediate: a writer that first read could otherwise meet another writer's lock without waiting.
    connection_.Execute("BEGIN IMMEDIATE");
}

CTransaction::~CTransaction() {
    if (!open_) return;
    try {
        connection_.Execute("ROLLBACK");
    } catch (const CDatabaseError&) {
        // A failed statement may already have ended the transaction.
    }
}

void CTransaction::Commit() {
    connection_.Execute("COMMIT");
    open_ = false;
}
