/*
 * Creates a new table file: an SQLite database holding one table with its columns, a unique index
 * over the primary key, plain indexes and, optionally, initial rows. CreateTableFile builds the
 * schema SQL, runs it on a temporary file beside the target, has insertRows add the rows in the
 * same transaction, and renames the file into place only after COMMIT succeeds. A failure
 * therefore leaves nothing at the path.
 */
#include "table_def.h"

#include <algorithm>
#include <filesystem>
#include <sqlite3.h>

#include "field_binding.h"
#include "table.h"
#include "text_collation.h"

namespace {

std::string columnList(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields) out += (out.empty() ? "" : ", ") + SqlName(f);
    return out;
}

// One transaction for all rows: the shipped files hold tens of thousands.
int insertRows(sqlite3* db, const TTableDef& def, const std::vector<std::vector<TValue>>& rows) {
    // One placeholder per defined field, so each row binds every field in definition order.
    std::string names, params;
    for (const TFieldDef& f : def.Fields) {
        names += (names.empty() ? "" : ", ") + SqlName(f.Name);
        params += params.empty() ? "?" : ", ?";
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, ("INSERT INTO " + SqlName(def.Name) + " (" + names + ") VALUES (" + params + ")").c_str(),
                                -1, &stmt, nullptr);
    // A failed prepare leaves rc not OK, so no row is inserted and that code is returned.
    for (std::size_t r = 0; rc == SQLITE_OK && r < rows.size(); ++r) {
        const std::vector<TValue>& row = rows[r];
        if (row.size() > def.Fields.size()) {
            sqlite3_finalize(stmt);
            throw EDatabaseError(def.Name + ": a row has more values than the table has fields");
        }
        for (std::size_t i = 0; i < def.Fields.size(); ++i) {
            const TFieldDef& f = def.Fields[i];
            // A missing or null value becomes empty text for a String field and null for any other
            // type.
            const TValue none = f.Type == TFieldType::String ? TValue("") : TValue();
            BindFieldValue(stmt, int(i) + 1, f.Type, f.Size, i < row.size() && !row[i].isNull() ? row[i] : none);
        }
        rc = sqlite3_step(stmt);
        // DONE is success for an INSERT; any other result ends the loop and is returned.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

void CreateTableFile(const std::string& path, const TTableDef& def, const std::vector<std::vector<TValue>>& rows) {
    if (std::filesystem::exists(path)) throw EDatabaseError("Table file \"" + path + "\" exists already");
    if (def.Fields.empty()) throw EDatabaseError(def.Name + ": a table needs fields");

    // Fields named by the primary key or by any index; a field listed twice changes nothing.
    std::vector<std::string> keyed = def.PrimaryKey;
    for (const TIndexDef& index : def.Indexes) keyed.insert(keyed.end(), index.Fields.begin(), index.Fields.end());
    const auto isKeyed = [&](const std::string& name) { return std::find(keyed.begin(), keyed.end(), name) != keyed.end(); };

    std::string sql = "CREATE TABLE " + SqlName(def.Name) + " (";
    for (std::size_t i = 0; i < def.Fields.size(); ++i) {
        const TFieldDef& f = def.Fields[i];
        sql += (i ? ", " : "") + SqlName(f.Name) + " ";
        switch (f.Type) {
        case TFieldType::String:
            sql += f.Size > 0 ? "TEXT(" + std::to_string(f.Size) + ")" : std::string("TEXT");
            sql += std::string(" COLLATE ") + TextCollationName;
            // Key text columns never hold null, so searches on them compare empty texts instead.
            if (isKeyed(f.Name)) sql += " NOT NULL DEFAULT ''";
            break;
        case TFieldType::Integer: sql += isKeyed(f.Name) ? "INTEGER NOT NULL DEFAULT 0" : "INTEGER"; break;
        case TFieldType::Boolean: sql += "BOOLEAN"; break;
        case TFieldType::Memo: sql += "MEMO TEXT"; break;
        case TFieldType::Blob: sql += "BLOB"; break;
        }
    }
    sql += ");\n";
    if (!def.PrimaryKey.empty())
        sql += "CREATE UNIQUE INDEX " + SqlName(PrimaryIndexName) + " ON " + SqlName(def.Name) + " (" + columnList(def.PrimaryKey) + ");\n";
    for (const TIndexDef& index : def.Indexes)
        sql += "CREATE INDEX " + SqlName(index.Name) + " ON " + SqlName(def.Name) + " (" + columnList(index.Fields) + ");\n";

    std::filesystem::path temporary = path + ".new";
    // Removes a leftover from an earlier failed attempt, so the open always starts with an empty
    // file.
    std::filesystem::remove(temporary);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // The columns declare this collation, so the CREATE statements need it registered first.
        RegisterTextCollation(db);
        rc = sqlite3_exec(db, ("BEGIN;\n" + sql).c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && !rows.empty()) rc = insertRows(db, def, rows);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The message is read before closing, since the handle is gone afterwards.
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    // Closing without COMMIT drops the schema and rows written so far.
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        std::filesystem::remove(temporary);
        throw EDatabaseError("Cannot create table file \"" + path + "\": " + message);
    }
    std::filesystem::rename(temporary, path);
}
