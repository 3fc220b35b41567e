#include "table_def.h"

#include <algorithm>
#include <filesystem>
#include <sqlite3.h>

#include "table.h"
#include "text_collation.h"

namespace {

std::string sqlName(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string columnList(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields) out += (out.empty() ? "" : ", ") + sqlName(f);
    return out;
}

}  // namespace

void CreateTableFile(const std::string& path, const TTableDef& def) {
    if (std::filesystem::exists(path)) throw EDatabaseError("Table file \"" + path + "\" exists already");
    if (def.Fields.empty()) throw EDatabaseError(def.Name + ": a table needs fields");

    std::vector<std::string> keyed = def.PrimaryKey;
    for (const TIndexDef& index : def.Indexes) keyed.insert(keyed.end(), index.Fields.begin(), index.Fields.end());
    const auto isKeyed = [&](const std::string& name) { return std::find(keyed.begin(), keyed.end(), name) != keyed.end(); };

    std::string sql = "CREATE TABLE " + sqlName(def.Name) + " (";
    for (std::size_t i = 0; i < def.Fields.size(); ++i) {
        const TFieldDef& f = def.Fields[i];
        sql += (i ? ", " : "") + sqlName(f.Name) + " ";
        switch (f.Type) {
        case TFieldType::String:
            sql += f.Size > 0 ? "TEXT(" + std::to_string(f.Size) + ")" : std::string("TEXT");
            sql += std::string(" COLLATE ") + TextCollationName;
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
        sql += "CREATE UNIQUE INDEX " + sqlName(PrimaryIndexName) + " ON " + sqlName(def.Name) + " (" + columnList(def.PrimaryKey) + ");\n";
    for (const TIndexDef& index : def.Indexes)
        sql += "CREATE INDEX " + sqlName(index.Name) + " ON " + sqlName(def.Name) + " (" + columnList(index.Fields) + ");\n";

    std::filesystem::path temporary = path + ".new";
    std::filesystem::remove(temporary);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        RegisterTextCollation(db);
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        std::filesystem::remove(temporary);
        throw EDatabaseError("Cannot create table file \"" + path + "\": " + message);
    }
    std::filesystem::rename(temporary, path);
}
