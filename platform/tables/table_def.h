#pragma once

#include <string>
#include <vector>

#include "table_value.h"

// The kinds of fields a table file holds.
enum class TFieldType { String, Integer, Boolean, Memo, Blob };

struct TFieldDef {
    std::string Name;
    TFieldType Type = TFieldType::String;
    int Size = 0;  // String: at most this many characters; 0 = no bound
};

struct TIndexDef {
    std::string Name;
    std::vector<std::string> Fields;
};

// The structure of one table file. Without a primary key the table keeps insertion order.
struct TTableDef {
    std::string Name;
    std::vector<TFieldDef> Fields;
    std::vector<std::string> PrimaryKey;
    std::vector<TIndexDef> Indexes;
};

// The name of the primary key's index inside a table file.
inline constexpr const char* PrimaryIndexName = "Primary";

// Creates a new table file holding the rows (values in field order, missing trailing ones null);
// the shipped files are made this way, the program creates none. Fails with EDatabaseError when
// the file exists, the definition is unusable or a row breaks a key; no file is left then.
void CreateTableFile(const std::string& path, const TTableDef& def, const std::vector<std::vector<TValue>>& rows = {});
