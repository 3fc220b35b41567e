#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions.h"
#include "table_def.h"
#include "table_value.h"

struct sqlite3;
struct sqlite3_stmt;
class TJointTransaction;
class TTable;

// Every failure of the table engine: a missing file, a key violation, an operation in the wrong state.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// One field of the current record of a table.
class TField {
public:
    const std::string& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }

    // Null, or an empty text.
    bool IsNull() const;
    std::string AsString() const;
    // A text field is read as a decimal number; null reads 0. EConvertError when the value is no
    // number or lies outside the range of int.
    int AsInteger() const;
    bool AsBoolean() const;

    // Only while the table is in edit or insert mode. A text beyond the field's size is cut.
    void SetAsString(std::string_view value);
    void SetAsInteger(int value);
    void SetAsBoolean(bool value);
    void Clear();

private:
    friend class TTable;
    TField(TTable& table, int index, std::string name, TFieldType type, int size)
        : table_(&table), index_(index), name_(std::move(name)), type_(type), size_(size) {}
    const TValue& value() const;
    // The value as an int, or EConvertError naming the field.
    int fitsInt(long long value) const;
    void assign(TValue value);

    TTable* table_;
    int index_;
    std::string name_;
    TFieldType type_;
    int size_;
    bool required_ = false;  // a key field: null is written as empty text or 0
};

// A navigational cursor over one table file (an SQLite database holding one table): the current
// record, an order given by the primary key or a named index, key searches and editing.
// Eof means past the last record and Bof before the first; there the fields read null.
//
// A browse is a run of Next (or of Prior) steps; every positioning (First, Last, FindKey,
// FindNearest, Locate, SetIndexName, the re-read after Post or Cancel) starts a new one, which
// reads the file afresh. A browse reads rows ahead in batches: a write through any table of this
// process to the same file is seen by the next step; another process's write (or one of this
// process's connections outside these tables) at the latest once the batch read before it is used
// up. No lock of the file is held between calls.
//
// A table, its fields and its connection (opened without SQLite's own locking) are used from one
// thread at a time.
class TTable {
public:
    TTable();
    virtual ~TTable();
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    // The folder of the table file and the file's name; changeable only while closed.
    const std::string& DatabaseDirectory() const { return directory_; }
    void SetDatabaseDirectory(std::string directory);
    const std::string& TableName() const { return tableName_; }
    void SetTableName(std::string name);
    std::string FilePath() const;

    void Open();
    // Also ends the table's part in a joint transaction.
    void Close();
    // Reads the whole open file and raises EDatabaseError with what is wrong when any part of it
    // is damaged, so that a copied file is trusted only once all of it has been read.
    void CheckIntegrity();
    bool Active() const { return db_ != nullptr; }
    void SetActive(bool active);
    TDataSetState State() const { return state_; }

    // "" orders by the primary key (by insertion when there is none), else by the named index.
    // The current record stays current.
    const std::string& IndexName() const { return indexName_; }
    void SetIndexName(const std::string& name);

    // Exact search on the first key.size() fields of the current index; the first match becomes
    // current. When nothing matches the cursor stays where it was and the answer is false.
    // A table without a primary key searches by its first index.
    bool FindKey(const std::vector<TValue>& key);
    // The first record whose leading fields are at least the key; Eof when there is none.
    void FindNearest(const std::vector<TValue>& key);
    // The first record, in the current order, whose field equals the value; the cursor stays when none.
    bool Locate(std::string_view fieldName, const TValue& value);

    // The texts of the named fields of one record, valid during the call that hands them over;
    // a null field reads empty.
    using TFieldTexts = std::vector<std::string_view>;
    // Reads the named fields of every record in the current order, in one pass that makes no
    // record current, from the first record whose leading key fields are at least `from` (as
    // FindNearest finds it; every record when `from` is empty). `record` answers false to stop
    // and must not use this table. The cursor stays where it was.
    void ReadFields(const std::vector<std::string_view>& names, const std::vector<TValue>& from,
                    const std::function<bool(const TFieldTexts&)>& record);

    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty();
    int RecordCount();

    void Edit();
    // A new, empty record; it takes its place in the order when posted.
    void Append();
    void Insert();
    // Writes the edited or new record, which then is current. A duplicate key raises EDatabaseError
    // and keeps the edit.
    void Post();
    // Post; when that fails the edit is cancelled and the error raised again.
    void PostOrCancel();
    void Cancel();
    // Removes the current record; the next one becomes current (Eof when it was the last).
    void Delete();
    // Append, the values in field order (missing trailing values stay null), Post.
    void AppendRecord(const std::vector<TValue>& values);
    void InsertRecord(const std::vector<TValue>& values);

    // Writes made until Commit reach the file at once; Rollback (or Close) drops them. The
    // transaction takes the file's write lock at its start, waiting as long as any write does;
    // Commit waits longer for the file's readers to finish.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    int FieldCount() const { return int(fields_.size()); }
    TField& Fields(int index);
    // Names compare without regard to case; an unknown name raises EDatabaseError.
    TField& FieldByName(std::string_view name);
    TField* FindField(std::string_view name);

private:
    friend class TField;
    friend class TJointTransaction;
    struct Index {
        std::string name;
        std::vector<int> columns;
    };

    void requireActive() const;
    void requireBrowse() const;
    void requireRecord() const;
    sqlite3_stmt* statement(const std::string& sql);
    std::string selectList() const;
    std::string orderBy(bool descending) const;
    std::string searchOrder(const std::vector<int>& columns) const;
    const std::vector<int>& orderColumns() const;
    const std::vector<int>& searchColumns() const;
    void bindAs(sqlite3_stmt* stmt, int slot, int column, const TValue& value);
    void bindStored(sqlite3_stmt* stmt, int slot, const TValue& value);
    // Runs a query of selectList() rows; true when one row came and became current. A positioning
    // starts a new browse, also when it lands on the record the rows read ahead follow.
    bool fetch(sqlite3_stmt* stmt);
    // The next step reads afresh.
    void startBrowse();
    // The next record in the order (or the one before), from the rows read ahead when they still
    // follow the current record; true when there was one.
    bool step(bool forward);
    void readRow(sqlite3_stmt* stmt, std::vector<TValue>& values) const;
    void loadRecord(sqlite3_stmt* stmt);
    void clearRecord();
    void leaveRecord(bool atEnd);
    bool onRecord() const { return !eof_ && !bof_; }
    void positionOnRowid(long long rowid);
    [[noreturn]] void fail(const std::string& what) const;
    // Every table of the file then reads again what it had read ahead.
    void noteWrite();
    const Index* findIndex(std::string_view name) const;
    // A connection to the file as every table has it: the collation registered, no triggers.
    static sqlite3* openConnection(const std::string& path);
    // COMMIT, waiting longer for the file's readers; answers SQLite's result.
    static int commitConnection(sqlite3* db);
    // Runs the statements over the shared connection, which has this table's file as schema.
    void joinConnection(sqlite3* shared, const std::string& schema);
    // Back to the table's own connection; rolledBack: the current record is read again (Eof
    // when it is gone).
    void leaveConnection(bool rolledBack);
    bool joined() const { return ownDb_ != nullptr; }

    std::string directory_;
    std::string tableName_;
    std::string indexName_;
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::string quotedTable_;
    // The table's own connection, statements and name while they are a joint transaction's.
    sqlite3* ownDb_ = nullptr;
    std::map<std::string, sqlite3_stmt*> ownStatements_;
    std::string ownQuotedTable_;
    std::vector<TField> fields_;
    std::vector<Index> indexes_;
    const Index* primary_ = nullptr;
    const Index* current_ = nullptr;
    std::vector<TValue> record_;
    long long rowid_ = 0;
    // Rows that follow the record `from` in the order `order` and direction, read by one statement
    // that is reset before the read returns, so that no lock of the file outlives a call. They
    // serve while nothing was written to the file through any table of the process since.
    struct ReadAhead {
        bool valid = false;
        bool forward = true;
        bool toEnd = false;  // the read met the end of the order
        long long from = 0;
        const Index* order = nullptr;
        std::uint64_t writes = 0;  // the file's write count before the read
        std::size_t asked = 0;     // rows the read asked for
        std::size_t next = 0;      // the first row not yet served
        std::vector<std::pair<long long, std::vector<TValue>>> rows;
    };
    struct FileWrites;
    ReadAhead ahead_;
    std::shared_ptr<FileWrites> fileWrites_;
    bool eof_ = true;
    bool bof_ = true;
    TDataSetState state_ = dsInactive;
};
