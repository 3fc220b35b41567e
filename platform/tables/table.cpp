/*
 * Gives record-at-a-time access to the single table in an SQLite file. Open reads the table's
 * columns and indexes; the browse methods then move a current record through the selected index's
 * order with keyset queries on the index columns plus rowid. Edit and Append switch to an edit
 * state in which the TField setters change the record buffer, and Post writes that buffer back and
 * reads the row again. Rows read ahead are cached per table and dropped through a write counter
 * that every table on the same file shares. A joint transaction can lend the table a shared
 * connection through joinConnection and leaveConnection.
 */
#include "table.h"

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <mutex>
#include <sqlite3.h>

#include "field_binding.h"
#include "text_collation.h"

namespace {

// Field and index names match without regard to case, so FieldByName("NAME") finds a column
// declared as name.
bool sameName(std::string_view a, std::string_view b) { return CompareTextNoCase(a, b) == 0; }

// How long a statement waits for another connection's lock before it fails.
constexpr int LockWaitMs = 2000;
// A commit waits for every reader of the file to finish; readers hold their locks only briefly,
// and giving up loses the whole transaction.
constexpr int CommitLockWaitMs = 10000;
// A browse reads this many rows after a step of its own, twice as many each time it goes on; a
// loop that writes between steps thus reads little more than the record it needs.
constexpr std::size_t FirstReadAhead = 2;
// Doubling from 2 stops here: a run asks for 2, 4, 8 and so on up to 128 rows, and every later
// query asks for 128.
constexpr std::size_t MostReadAhead = 128;
// Pictures and notes: a read ahead stops once its texts hold this many bytes.
constexpr std::size_t ReadAheadBytes = 512 * 1024;

// The declared types that table files use: TEXT or TEXT(n), INTEGER, BOOLEAN, MEMO TEXT, BLOB.
void parseDeclaredType(std::string declared, TFieldType& type, int& size) {
    // The order of tests matters: MEMO is tested before the text types and BOOL before INT, and
    // any type containing INT (BIGINT, for example) is an Integer. Anything else, an empty
    // declaration included, is a String. For TEXT(40), atoi reads 40 after the parenthesis; no
    // number gives 0, which means no limit.
    declared = UpperCaseText(declared);
    size = 0;
    if (declared.starts_with("MEMO")) {
        type = TFieldType::Memo;
    } else if (declared.starts_with("BLOB")) {
        type = TFieldType::Blob;
    } else if (declared.starts_with("BOOL")) {
        type = TFieldType::Boolean;
    } else if (declared.find("INT") != std::string::npos) {
        type = TFieldType::Integer;
    } else {
        type = TFieldType::String;
        auto open = declared.find('(');
        if (open != std::string::npos) size = std::atoi(declared.c_str() + open + 1);
    }
}

}  // namespace

// The writes made to one table file through any table of the process.
struct TTable::FileWrites {
    // Atomic, so tables of one file on different threads can raise and read it without the
    // registry lock.
    std::atomic<std::uint64_t> count{0};

    // The count of the file at path, shared by every table that has it open, also through a link.
    static std::shared_ptr<FileWrites> Of(const std::string& path) {
        // A file that stat cannot read gets a counter of its own, shared with no other table.
        struct stat file {};
        if (stat(path.c_str(), &file) != 0) return std::make_shared<FileWrites>();
        static std::mutex lock;
        // Never freed, so the map stays usable even when tables close during static destruction.
        // It is keyed by device and inode, so a link and its target share one entry.
        static auto* files = new std::map<std::pair<dev_t, ino_t>, std::weak_ptr<FileWrites>>;
        const std::lock_guard<std::mutex> guard(lock);
        // operator[] inserts an empty weak_ptr for a file not yet seen, and lock() turns that into
        // null.
        std::weak_ptr<FileWrites>& slot = (*files)[{file.st_dev, file.st_ino}];
        std::shared_ptr<FileWrites> writes = slot.lock();
        if (!writes) {
            // Expired entries are purged only when a new counter is made. The purge can erase the
            // slot obtained above, so the new counter is stored by a fresh lookup rather than
            // through that reference.
            std::erase_if(*files, [](const auto& entry) { return entry.second.expired(); });
            writes = std::make_shared<FileWrites>();
            (*files)[{file.st_dev, file.st_ino}] = writes;
        }
        return writes;
    }
};

// ---- TField

const TValue& TField::value() const {
    static const TValue null;
    const TTable& t = *table_;
    // While inserting, the buffer holds the new values even with no current row. A closed table,
    // or one off its records, reads every field as null.
    if (t.state_ == dsInsert || (t.Active() && t.onRecord())) return t.record_[index_];
    return null;
}

bool TField::IsNull() const {
    const TValue& v = value();
    // An empty text counts as null, like a field that was never set.
    return v.isNull() || (v.kind() == TValue::Kind::Text && v.text().empty());
}

std::string TField::AsString() const {
    const TValue& v = value();
    switch (v.kind()) {
    case TValue::Kind::Null: return {};
    case TValue::Kind::Integer: return std::to_string(v.integer());
    case TValue::Kind::Text: return v.text();
    }
    return {};
}

int TField::AsInteger() const {
    const TValue& v = value();
    switch (v.kind()) {
    case TValue::Kind::Null: return 0;
    // Values outside the int range raise EConvertError instead of wrapping.
    case TValue::Kind::Integer: return fitsInt(v.integer());
    // A stored text is parsed, so " 12 " reads as 12 and a non-number raises EConvertError.
    case TValue::Kind::Text: return fitsInt(ParseFieldInteger(v.text()));
    }
    return 0;
}

int TField::fitsInt(long long value) const {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError(name_ + ": " + std::to_string(value) + " is not within the range of an integer");
    return int(value);
}

bool TField::AsBoolean() const { return AsInteger() != 0; }

void TField::assign(TValue v) {
    TTable& t = *table_;
    // Only Edit and Append/Insert allow assignment; the value stays in the buffer until Post
    // writes it.
    if (t.state_ != dsEdit && t.state_ != dsInsert) t.fail("Dataset not in edit or insert mode");
    t.record_[index_] = std::move(v);
}

void TField::SetAsString(std::string_view v) {
    switch (type_) {
    case TFieldType::Integer:
    // Integer and Boolean fields parse the text, so SetAsString("x") raises before the record
    // changes.
    case TFieldType::Boolean: assign(ParseFieldInteger(std::string(v))); break;
    // A sized String field keeps at most size characters: size 5 turns "Kilometre" into "Kilom".
    case TFieldType::String: assign(size_ > 0 ? CutToFieldSize(v, size_) : std::string(v)); break;
    default: assign(std::string(v));
    }
}

void TField::SetAsInteger(int v) {
    // Other field types receive the decimal text, so SetAsInteger(7) on a TEXT(1) field stores
    // "7".
    if (type_ == TFieldType::Integer || type_ == TFieldType::Boolean)
        assign(v);
    else
        SetAsString(std::to_string(v));
}

void TField::SetAsBoolean(bool v) { SetAsInteger(v ? 1 : 0); }

void TField::Clear() { assign(TValue()); }

// ---- TTable

TTable::TTable() = default;

// Close also leaves a joint connection, finalizes the cached statements and closes the table's own
// connection.
TTable::~TTable() { Close(); }

void TTable::SetDatabaseDirectory(std::string directory) {
    // Open is the only place that reads the path, so the folder and table name change only while
    // the table is closed.
    if (Active()) fail("Cannot perform this operation on an open dataset");
    directory_ = std::move(directory);
}

void TTable::SetTableName(std::string name) {
    if (Active()) fail("Cannot perform this operation on an open dataset");
    tableName_ = std::move(name);
}

std::string TTable::FilePath() const { return (std::filesystem::path(directory_) / tableName_).string(); }

void TTable::fail(const std::string& what) const {
    std::string where = tableName_.empty() ? std::string("table") : tableName_;
    // SQLite's message is added only while its last code is an error; ROW and DONE are step
    // results, not failures.
    if (db_ && sqlite3_errcode(db_) != SQLITE_OK && sqlite3_errcode(db_) != SQLITE_ROW &&
        sqlite3_errcode(db_) != SQLITE_DONE)
        throw EDatabaseError(where + ": " + what + " (" + sqlite3_errmsg(db_) + ")");
    throw EDatabaseError(where + ": " + what);
}

void TTable::CheckIntegrity() {
    requireActive();
    // integrity_check answers a single "ok" row for a sound file and one row per problem
    // otherwise; the problems are joined with "; " into the message.
    sqlite3_stmt* s = statement("PRAGMA integrity_check");
    std::string problems;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::string line = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
    }
    // A step that fails partway is also reported as damage, and fail adds SQLite's message.
    if (rc != SQLITE_DONE) fail("the file is damaged");
    if (!problems.empty()) fail("the file is damaged: " + problems);
}

void TTable::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

sqlite3* TTable::openConnection(const std::string& path) {
    sqlite3* db = nullptr;
    // A table and its connection belong to one thread at a time: no lock around each call.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can fail and still return a handle that must be closed; a null handle
        // means SQLite had no memory for one.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw EDatabaseError("Cannot open table file \"" + path + "\": " + message);
    }
    RegisterTextCollation(db);
    // Statements wait up to LockWaitMs for another connection's lock before they answer
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, LockWaitMs);
    // A table file is data, also one from another folder: none of its triggers or views runs.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    return db;
}

void TTable::Open() {
    if (Active()) return;
    const std::string path = FilePath();
    // is_regular_file also rejects a directory, and the message names the full path.
    if (!std::filesystem::is_regular_file(path)) throw EDatabaseError("Table file \"" + path + "\" does not exist");
    db_ = openConnection(path);
    // Every table on the same file shares this counter; step compares it to tell whether its
    // cached rows are stale.
    fileWrites_ = FileWrites::Of(path);
    try {
        std::string table;
        sqlite3_stmt* s = statement("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        while (sqlite3_step(s) == SQLITE_ROW) {
            // A second user table makes the file invalid; the query leaves out SQLite's internal
            // tables.
            if (!table.empty()) fail("a table file holds exactly one table");
            table = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        if (table.empty()) fail("the file holds no table");
        // Quoted once here; joinConnection later puts a schema name in front of it.
        quotedTable_ = SqlName(table);

        s = statement("SELECT name, type, \"notnull\" FROM pragma_table_info(?)");
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const unsigned char* declared = sqlite3_column_text(s, 1);
            TFieldType type;
            int size;
            parseDeclaredType(declared ? reinterpret_cast<const char*>(declared) : "", type, size);
            fields_.push_back(TField(*this, int(fields_.size()), name, type, size));
            // A not-null column marks a required field; Post stores an empty text or 0 for it in
            // place of a null.
            fields_.back().required_ = sqlite3_column_int(s, 2) != 0;
        }

        // Origin 'c' keeps only indexes made by CREATE INDEX, leaving out those of UNIQUE and
        // PRIMARY KEY constraints.
        s = statement("SELECT name FROM pragma_index_list(?) WHERE origin = 'c'");
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<std::string> indexNames;
        while (sqlite3_step(s) == SQLITE_ROW) indexNames.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        for (const std::string& name : indexNames) {
            Index index{name, {}};
            // One cached statement serves every index; statement() resets it and clears its
            // bindings each time.
            sqlite3_stmt* info = statement("SELECT cid FROM pragma_index_info(?) ORDER BY seqno");
            sqlite3_bind_text(info, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(info) == SQLITE_ROW) {
                // An expression (or an unknown name, which SQLite reads as a text) has no column.
                const int column = sqlite3_column_int(info, 0);
                // cid is -1 for the rowid and -2 for an expression, and both are refused, like any
                // cid past the fields.
                if (column < 0 || column >= int(fields_.size()))
                    throw EDatabaseError("Table file \"" + path + "\": index '" + name +
                                         "' is not on columns of its table");
                index.columns.push_back(column);
            }
            indexes_.push_back(std::move(index));
        }
        // Without a primary index, primary_ stays null and the browse order is rowid alone.
        primary_ = findIndex(PrimaryIndexName);
        // An IndexName set while closed is only looked up now; an unknown name fails, and the
        // catch below closes the table again.
        current_ = indexName_.empty() ? primary_ : findIndex(indexName_);
        if (!indexName_.empty() && !current_) fail("Index '" + indexName_ + "' not found");
        // One null value per field; First then fills the buffer, or leaves it cleared for an empty
        // table.
        record_.assign(fields_.size(), TValue());
        state_ = dsBrowse;
        First();
    } catch (...) {
        // Close undoes a partial open by finalizing statements and releasing the connection, so a
        // failed Open leaves the table inactive.
        Close();
        throw;
    }
}

void TTable::Close() {
    // A table inside a joint transaction first gets its own connection back, so only that
    // connection is closed below and the shared one stays with the transaction.
    if (joined()) leaveConnection(false);
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    fields_.clear();
    indexes_.clear();
    primary_ = current_ = nullptr;
    record_.clear();
    // Resetting the read-ahead drops the cached rows of the closed file.
    ahead_ = ReadAhead();
    fileWrites_.reset();
    eof_ = bof_ = true;
    state_ = dsInactive;
}

// The table's own connection and statement cache are set aside, not closed, and leaveConnection
// restores them; statements prepared in the meantime belong to the shared connection.
void TTable::joinConnection(sqlite3* shared, const std::string& schema) {
    requireBrowse();
    if (joined() || InTransaction()) fail("A transaction is already active");
    ownDb_ = db_;
    ownStatements_.swap(statements_);
    ownQuotedTable_ = quotedTable_;
    db_ = shared;
    // Every statement built from quotedTable_ now names the attached schema, for example
    // "joined1"."t".
    quotedTable_ = SqlName(schema) + "." + quotedTable_;
}

void TTable::leaveConnection(bool rolledBack) {
    // Statements prepared on the shared connection are finalized here, before that connection
    // closes; the set-aside cache is then swapped back.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    statements_.swap(ownStatements_);
    db_ = ownDb_;
    ownDb_ = nullptr;
    quotedTable_ = ownQuotedTable_;
    // Committed or rolled back, the file differs from what the other connections read ahead.
    noteWrite();
    // After a rollback the buffer may no longer match the file, so the row is read again by rowid;
    // a row that was rolled away leaves the table at Eof.
    if (rolledBack && state_ == dsBrowse && onRecord()) positionOnRowid(rowid_);
}

const TTable::Index* TTable::findIndex(std::string_view name) const {
    for (const Index& index : indexes_)
        if (sameName(index.name, name)) return &index;
    return nullptr;
}

// While closed, the name is only kept for Open. While open it must resolve, and the read-ahead is
// dropped because it followed the old order; the current record stays where it is.
void TTable::SetIndexName(const std::string& name) {
    if (!Active()) {
        indexName_ = name;
        return;
    }
    requireBrowse();
    const Index* index = name.empty() ? primary_ : findIndex(name);
    if (!name.empty() && !index) fail("Index '" + name + "' not found");
    indexName_ = name;
    current_ = index;
    startBrowse();
}

void TTable::requireActive() const {
    if (!Active()) throw EDatabaseError((tableName_.empty() ? std::string("table") : tableName_) + ": Cannot perform this operation on a closed dataset");
}

void TTable::requireBrowse() const {
    requireActive();
    if (state_ != dsBrowse) fail("Dataset is being edited");
}

void TTable::requireRecord() const {
    if (!onRecord()) fail("No current record");
}

// Statements are cached by their SQL text. A cached one is reset and its bindings cleared, so each
// caller binds it afresh.
sqlite3_stmt* TTable::statement(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* stmt = nullptr;
    // From here the cache owns the statement; Close or leaveConnection finalizes it.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) fail("cannot prepare a statement");
    statements_.emplace(sql, stmt);
    return stmt;
}

const std::vector<int>& TTable::orderColumns() const {
    static const std::vector<int> none;
    return current_ ? current_->columns : none;
}

// A search uses the current index, or else the first index read at Open; a table with no index
// cannot be searched.
const std::vector<int>& TTable::searchColumns() const {
    if (current_) return current_->columns;
    if (!indexes_.empty()) return indexes_.front().columns;
    fail("The table has no index to search");
}

std::string TTable::selectList() const {
    std::string list = "rowid";
    for (const TField& f : fields_) list += ", " + SqlName(f.name_);
    return list;
}

// Sorts ascending by the given columns with rowid last, so equal keys keep a fixed order: columns
// {2} give ORDER BY "c", rowid when field 2 is c.
std::string TTable::searchOrder(const std::vector<int>& columns) const {
    std::string out = " ORDER BY ";
    for (int c : columns) out += SqlName(fields_[c].name_) + ", ";
    return out + "rowid";
}

// descending turns every column and the rowid around, as Last and backward steps need.
std::string TTable::orderBy(bool descending) const {
    std::string out = " ORDER BY ";
    for (int c : orderColumns()) out += SqlName(fields_[c].name_) + (descending ? " DESC, " : ", ");
    return out + (descending ? "rowid DESC" : "rowid");
}

// Binds a value already in storage form, without conversion, as for keys taken from the record
// buffer.
void TTable::bindStored(sqlite3_stmt* stmt, int slot, const TValue& value) {
    switch (value.kind()) {
    case TValue::Kind::Null: sqlite3_bind_null(stmt, slot); break;
    case TValue::Kind::Integer: sqlite3_bind_int64(stmt, slot, value.integer()); break;
    case TValue::Kind::Text: sqlite3_bind_text(stmt, slot, value.text().data(), int(value.text().size()), SQLITE_TRANSIENT); break;
    }
}

// Converts a caller's value to the column's type, as a field assignment would.
void TTable::bindAs(sqlite3_stmt* stmt, int slot, int column, const TValue& value) {
    BindFieldValue(stmt, slot, fields_[column].type_, fields_[column].size_, value);
}

// Column 0 of the select list is rowid, so field i comes from column i + 1.
void TTable::readRow(sqlite3_stmt* stmt, std::vector<TValue>& values) const {
    values.resize(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        int col = int(i) + 1;
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_NULL: values[i] = TValue(); break;
        case SQLITE_INTEGER: values[i] = TValue(static_cast<long long>(sqlite3_column_int64(stmt, col))); break;
        // A blob is kept as a text value of its byte length, so zero bytes inside it survive; a
        // null data pointer gives an empty string.
        case SQLITE_BLOB: {
            const char* data = static_cast<const char*>(sqlite3_column_blob(stmt, col));
            values[i] = TValue(std::string(data ? data : "", std::size_t(sqlite3_column_bytes(stmt, col))));
            break;
        }
        // Text and REAL values are both read as text, so a REAL arrives in SQLite's text form.
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            values[i] = TValue(std::string(text ? text : "", std::size_t(sqlite3_column_bytes(stmt, col))));
        }
        }
    }
}

void TTable::loadRecord(sqlite3_stmt* stmt) {
    rowid_ = sqlite3_column_int64(stmt, 0);
    readRow(stmt, record_);
    eof_ = bof_ = false;
}

// Clearing valid is enough; the next step then starts a fresh query.
void TTable::startBrowse() { ahead_.valid = false; }

void TTable::noteWrite() {
    // fileWrites_ is null while the table is closed.
    if (fileWrites_) ++fileWrites_->count;
}

void TTable::clearRecord() {
    for (TValue& v : record_) v = TValue();
}

// Off the records: past the end or before the beginning; an empty table is both.
void TTable::leaveRecord(bool atEnd) {
    clearRecord();
    // At the end Eof is set, and Bof only for an empty table; before the beginning it is the other
    // way round.
    bool empty = RecordCount() == 0;
    eof_ = atEnd || empty;
    bof_ = !atEnd || empty;
}

// Runs a one-row query. A found row becomes current, and the statement is reset at once so its
// read lock ends; with no row the record is left unchanged for the caller to handle.
bool TTable::fetch(sqlite3_stmt* stmt) {
    startBrowse();
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        loadRecord(stmt);
        sqlite3_reset(stmt);
        return true;
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) fail("cannot read the table");
    return false;
}

void TTable::First() {
    requireBrowse();
    // No first row means an empty table, which leaveRecord marks as both Eof and Bof.
    if (!fetch(statement("SELECT " + selectList() + " FROM " + quotedTable_ + orderBy(false) + " LIMIT 1")))
        leaveRecord(true);
}

void TTable::Last() {
    requireBrowse();
    if (!fetch(statement("SELECT " + selectList() + " FROM " + quotedTable_ + orderBy(true) + " LIMIT 1")))
        leaveRecord(false);
}

// The record after (or before) the current one in the current order: the order's columns and
// the rowid as a tuple, so that equal keys of a named index still have one sequence.
bool TTable::step(bool forward) {
    // Cached rows go on only if they were read in the same direction, from the current row, in the
    // same order and with no write to the file since; otherwise a new query starts.
    ReadAhead& ahead = ahead_;
    const bool follows = ahead.valid && ahead.forward == forward && ahead.from == rowid_ && ahead.order == current_ &&
                         ahead.writes == fileWrites_->count.load();
    // A cached row becomes current by swapping buffers; the previous record's storage moves into
    // the cache slot, and a later refill reuses it.
    if (follows && ahead.next < ahead.rows.size()) {
        auto& [rowid, values] = ahead.rows[ahead.next++];
        rowid_ = ahead.from = rowid;
        record_.swap(values);
        eof_ = bof_ = false;
        return true;
    }
    // The last query reached the end and the cache is used up, so there is no further row and no
    // query is needed.
    if (follows && ahead.toEnd) {
        ahead = ReadAhead();
        return false;
    }
    // Each query that continues a run asks for twice as many rows, up to MostReadAhead: 2, 4, 8
    // and so on to 128. A broken run starts again at 2.
    const std::size_t asked = follows ? std::min(ahead.asked * 2, MostReadAhead) : FirstReadAhead;
    // The rows' storage serves again.
    std::vector<std::pair<long long, std::vector<TValue>>> rows = std::move(ahead.rows);
    ahead = ReadAhead();
    ahead.writes = fileWrites_->count.load();

    // Keyset condition: for order columns a and b, a forward step gives ("a", "b", rowid) > (?, ?,
    // ?) ordered by a, b, rowid, compared as a row value.
    std::string tuple = "(";
    std::string params = "(";
    for (int c : orderColumns()) {
        tuple += SqlName(fields_[c].name_) + ", ";
        params += "?, ";
    }
    tuple += "rowid)";
    params += "?)";
    sqlite3_stmt* s = statement("SELECT " + selectList() + " FROM " + quotedTable_ + " WHERE " + tuple +
                                (forward ? " > " : " < ") + params + orderBy(!forward) + " LIMIT ?");
    int slot = 1;
    // The key is bound from the current record exactly as stored, so it compares against the
    // stored values unchanged.
    for (int c : orderColumns()) bindStored(s, slot++, record_[c]);
    sqlite3_bind_int64(s, slot++, rowid_);
    sqlite3_bind_int64(s, slot, static_cast<sqlite3_int64>(asked));
    // The first row becomes current, the others wait; the reset ends the read and its lock.
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) loadRecord(s);
    const bool found = rc == SQLITE_ROW;
    std::size_t bytes = 0, count = 0;
    // Reads until asked rows in total, the current one included, or until the rows ahead hold
    // ReadAheadBytes of text, whichever comes first.
    while (rc == SQLITE_ROW && count + 1 < asked && bytes < ReadAheadBytes) {
        rc = sqlite3_step(s);
        if (rc != SQLITE_ROW) break;
        if (count == rows.size()) rows.emplace_back();
        auto& [rowid, values] = rows[count++];
        rowid = sqlite3_column_int64(s, 0);
        readRow(s, values);
        for (const TValue& v : values) bytes += v.text().size();
    }
    sqlite3_reset(s);
    rows.resize(count);
    ahead.rows = std::move(rows);
    // An error before any row fails here. An error after the first row only shortens the cache,
    // and toEnd stays false, so the next step queries again.
    if (!found && rc != SQLITE_DONE) fail("cannot read the table");
    // A row ahead that could not be read is read again, and fails, when its step comes.
    if (!found) return false;
    ahead.valid = true;
    ahead.forward = forward;
    // toEnd is set only when the query ran out of rows, not when the count or byte limit stopped
    // it.
    ahead.toEnd = rc == SQLITE_DONE;
    ahead.from = rowid_;
    ahead.order = current_;
    ahead.asked = asked;
    return true;
}

// Passes chosen fields of each row, in the current order, to record, starting at the first row
// whose search key is at least from, and stops when record answers false. The views point into
// SQLite's row buffer and are valid only during that call.
void TTable::ReadFields(const std::vector<std::string_view>& names, const std::vector<TValue>& from,
                        const std::function<bool(const TFieldTexts&)>& record) {
    requireBrowse();
    std::string list;
    for (std::string_view name : names)
        list += (list.empty() ? "" : ", ") + SqlName(FieldByName(name).name_);
    std::string where;
    // Without a start key the current order decides; with one, the search columns do, which are
    // the current index whenever one is selected.
    const std::vector<int>& columns = from.empty() ? orderColumns() : searchColumns();
    // A start key may cover the leading columns of the index, but no more columns than it has.
    if (from.size() > columns.size()) fail("ReadFields: the key does not fit the index");
    if (!from.empty()) {
        std::string tuple, params;
        for (std::size_t i = 0; i < from.size(); ++i) {
            tuple += (i ? ", " : "") + SqlName(fields_[columns[i]].name_);
            params += i ? ", ?" : "?";
        }
        where = " WHERE (" + tuple + ") >= (" + params + ")";
    }
    sqlite3_stmt* s = statement("SELECT " + list + " FROM " + quotedTable_ + where + orderBy(false));
    for (std::size_t i = 0; i < from.size(); ++i) bindAs(s, int(i) + 1, columns[i], from[i]);
    // The read and its lock end with the call, also when `record` raises.
    struct Reset {
        sqlite3_stmt* stmt;
        ~Reset() { sqlite3_reset(stmt); }
    } reset{s};
    TFieldTexts texts(names.size());
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, int(i)));
            // A NULL column gives an empty view, the same as an empty text.
            texts[i] = text ? std::string_view(text, std::size_t(sqlite3_column_bytes(s, int(i)))) : std::string_view();
        }
        if (!record(texts)) return;
    }
    if (rc != SQLITE_DONE) fail("cannot read the table");
}

// Off the records, Next from Bof moves to the first record, while at Eof it stays.
void TTable::Next() {
    requireBrowse();
    if (onRecord()) {
        if (!step(true)) leaveRecord(true);
    } else if (!eof_) {
        First();
    }
}

// Off the records, Prior from Eof moves to the last record, while at Bof it stays.
void TTable::Prior() {
    requireBrowse();
    if (onRecord()) {
        if (!step(false)) leaveRecord(false);
    } else if (!bof_) {
        Last();
    }
}

bool TTable::Eof() const { return eof_; }

bool TTable::Bof() const { return bof_; }

bool TTable::IsEmpty() {
    requireActive();
    return RecordCount() == 0;
}

// Counted anew on each call; a failing step gives 0 instead of raising.
int TTable::RecordCount() {
    requireActive();
    sqlite3_stmt* s = statement("SELECT count(*) FROM " + quotedTable_);
    int count = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_reset(s);
    return count;
}

// Reads the buffer again after a write, cancel or rollback; a row that no longer exists leaves the
// table at Eof.
void TTable::positionOnRowid(long long rowid) {
    sqlite3_stmt* s = statement("SELECT " + selectList() + " FROM " + quotedTable_ + " WHERE rowid = ?");
    sqlite3_bind_int64(s, 1, rowid);
    if (!fetch(s)) leaveRecord(true);
}

// Matches for equality on the leading columns of the search index and takes the first match in
// that index's order.
bool TTable::FindKey(const std::vector<TValue>& key) {
    requireBrowse();
    const std::vector<int>& columns = searchColumns();
    // The key may hold fewer values than the index has columns: one value for a two-column index
    // matches on the first column only.
    if (key.empty() || key.size() > columns.size()) fail("FindKey: the key does not fit the index");
    std::string where;
    for (std::size_t i = 0; i < key.size(); ++i) where += (i ? " AND " : "") + SqlName(fields_[columns[i]].name_) + " = ?";
    sqlite3_stmt* s = statement("SELECT " + selectList() + " FROM " + quotedTable_ + " WHERE " + where +
                                searchOrder(columns) + " LIMIT 1");
    // The whole texts first, then as the fields store them: a key longer than its field finds a row
    // that another program stored whole as well as the one that stores it cut.
    bool cut = false;
    for (std::size_t i = 0; i < key.size(); ++i)
        cut |= BindFieldKey(s, int(i) + 1, fields_[columns[i]].type_, fields_[columns[i]].size_, key[i]);
    if (fetch(s)) return true;
    if (!cut) return false;
    // Only a key that a field would cut is tried again, in its cut form, with the same statement.
    // "Kilometre" on a TEXT(5) field first looks for the whole text, then for "Kilom".
    for (std::size_t i = 0; i < key.size(); ++i) bindAs(s, int(i) + 1, columns[i], key[i]);
    return fetch(s);
}

// Moves to the first row at or after the key in the search order; with no such row the table ends
// at Eof.
void TTable::FindNearest(const std::vector<TValue>& key) {
    requireBrowse();
    const std::vector<int>& columns = searchColumns();
    if (key.empty() || key.size() > columns.size()) fail("FindNearest: the key does not fit the index");
    std::string tuple, params;
    for (std::size_t i = 0; i < key.size(); ++i) {
        tuple += (i ? ", " : "") + SqlName(fields_[columns[i]].name_);
        params += i ? ", ?" : "?";
    }
    sqlite3_stmt* s = statement("SELECT " + selectList() + " FROM " + quotedTable_ + " WHERE (" + tuple + ") >= (" +
                                params + ")" + searchOrder(columns) + " LIMIT 1");
    // Values are converted and cut as a field assignment would do, so a key that is too long
    // compares as its stored cut form.
    for (std::size_t i = 0; i < key.size(); ++i) bindAs(s, int(i) + 1, columns[i], key[i]);
    if (!fetch(s)) leaveRecord(true);
}

// Unlike FindKey, this searches any field and takes the first match in the current order.
bool TTable::Locate(std::string_view fieldName, const TValue& value) {
    requireBrowse();
    const TField& f = FieldByName(fieldName);
    sqlite3_stmt* s = statement("SELECT " + selectList() + " FROM " + quotedTable_ + " WHERE " + SqlName(f.name_) +
                                " = ?" + orderBy(false) + " LIMIT 1");
    // As FindKey: the whole text first, then as the field stores it.
    const bool cut = BindFieldKey(s, 1, f.type_, f.size_, value);
    if (fetch(s)) return true;
    if (!cut) return false;
    bindAs(s, 1, f.index_, value);
    return fetch(s);
}

// Only the state changes; the buffer already holds the current record.
void TTable::Edit() {
    requireBrowse();
    requireRecord();
    state_ = dsEdit;
}

void TTable::Append() {
    requireBrowse();
    // Every field starts null. Eof, Bof and the rowid stay as they were, so Cancel returns to the
    // earlier record when there was one.
    clearRecord();
    state_ = dsInsert;
}

void TTable::Insert() { Append(); }

// Writes every field, not only the changed ones: an UPDATE by rowid in edit mode, or an INSERT of
// all columns otherwise. It then reads the written row back, so the record shows what the file
// stores.
void TTable::Post() {
    requireActive();
    if (state_ != dsEdit && state_ != dsInsert) fail("Dataset not in edit or insert mode");
    std::string sql;
    if (state_ == dsEdit) {
        sql = "UPDATE " + quotedTable_ + " SET ";
        for (std::size_t i = 0; i < fields_.size(); ++i) sql += (i ? ", " : "") + SqlName(fields_[i].name_) + " = ?";
        sql += " WHERE rowid = ?";
    } else {
        std::string names, params;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            names += (i ? ", " : "") + SqlName(fields_[i].name_);
            params += i ? ", ?" : "?";
        }
        sql = "INSERT INTO " + quotedTable_ + " (" + names + ") VALUES (" + params + ")";
    }
    sqlite3_stmt* s = statement(sql);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const TField& f = fields_[i];
        const TValue& v = record_[i];
        // Key fields are never null, so that every record keeps its place in the order.
        if (v.isNull() && f.required_)
            bindAs(s, int(i) + 1, int(i), f.type_ == TFieldType::String ? TValue("") : TValue(0));
        else
            bindAs(s, int(i) + 1, int(i), v);
    }
    // In edit mode the rowid takes the slot after the fields.
    if (state_ == dsEdit) sqlite3_bind_int64(s, int(fields_.size()) + 1, rowid_);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    // Noted before the result is checked, so other tables on the file drop their cached rows even
    // when the step failed.
    noteWrite();
    // A unique or not-null constraint gives SQLITE_CONSTRAINT. The state is still edit or insert,
    // so the caller can change the record or Cancel.
    if (rc == SQLITE_CONSTRAINT) fail("Key violation");
    if (rc != SQLITE_DONE) fail("cannot write the record");
    // Read before the state changes, since the mode decides it; an insert's rowid comes from the
    // connection.
    long long rowid = state_ == dsEdit ? rowid_ : sqlite3_last_insert_rowid(db_);
    state_ = dsBrowse;
    positionOnRowid(rowid);
}

// On any failure the record is dropped by Cancel, and the first exception is raised again.
void TTable::PostOrCancel() {
    try {
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TTable::Cancel() {
    requireActive();
    // Cancel in browse mode does nothing. Otherwise the buffer is read again from the file, or
    // cleared when there was no current record, such as an insert into an empty table.
    if (state_ == dsBrowse) return;
    state_ = dsBrowse;
    if (onRecord())
        positionOnRowid(rowid_);
    else
        clearRecord();
}

void TTable::Delete() {
    requireBrowse();
    requireRecord();
    sqlite3_stmt* s = statement("DELETE FROM " + quotedTable_ + " WHERE rowid = ?");
    sqlite3_bind_int64(s, 1, rowid_);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    noteWrite();
    if (rc != SQLITE_DONE) fail("cannot delete the record");
    // The deleted record's key still locates its successor.
    if (!step(true)) leaveRecord(true);
}

void TTable::AppendRecord(const std::vector<TValue>& values) {
    // Too many values fail here only while the table is open; a closed table fails in Append's
    // requireBrowse instead.
    if (values.size() > fields_.size() && Active()) fail("AppendRecord: more values than fields");
    Append();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values pass through the field setters, so texts are parsed or cut as an assignment would
        // do.
        TField& f = fields_[i];
        const TValue& v = values[i];
        if (v.isNull())
            f.Clear();
        else if (v.kind() == TValue::Kind::Integer)
            f.SetAsInteger(int(v.integer()));
        else
            f.SetAsString(v.text());
    }
    // A failing Post, such as a key violation, cancels the append and leaves the table in browse
    // mode.
    PostOrCancel();
}

void TTable::InsertRecord(const std::vector<TValue>& values) { AppendRecord(values); }

void TTable::StartTransaction() {
    requireActive();
    if (InTransaction()) fail("A transaction is already active");
    // IMMEDIATE takes the write lock at once, waiting up to LockWaitMs, so later writes in the
    // transaction do not fail on the lock.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail("cannot start a transaction");
}

void TTable::Commit() {
    requireActive();
    if (!InTransaction()) fail("No transaction is active");
    const int rc = commitConnection(db_);
    // Noted whether the commit succeeded or not.
    noteWrite();
    if (rc != SQLITE_OK) fail("cannot commit the transaction");
}

// The longer wait covers only COMMIT; afterwards the normal wait applies again to every statement
// on this connection.
int TTable::commitConnection(sqlite3* db) {
    sqlite3_busy_timeout(db, CommitLockWaitMs);
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, LockWaitMs);
    return rc;
}

void TTable::Rollback() {
    requireActive();
    // Without an active transaction Rollback does nothing, unlike Commit, which fails.
    if (!InTransaction()) return;
    const int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    noteWrite();
    if (rc != SQLITE_OK) fail("cannot roll the transaction back");
}

// Autocommit off means a BEGIN is open on the connection, including the shared one of a joint
// transaction.
bool TTable::InTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

TField& TTable::Fields(int index) {
    requireActive();
    if (index < 0 || index >= FieldCount()) fail("Field index out of range");
    return fields_[std::size_t(index)];
}

// Unlike FieldByName, this answers null for an unknown name and needs no open table; while the
// table is closed, fields_ is empty and nothing is found.
TField* TTable::FindField(std::string_view name) {
    for (TField& f : fields_)
        if (sameName(f.name_, name)) return &f;
    return nullptr;
}

TField& TTable::FieldByName(std::string_view name) {
    requireActive();
    if (TField* f = FindField(name)) return *f;
    fail("Field '" + std::string(name) + "' not found");
}
