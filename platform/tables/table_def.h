#pragma once

#include <string>
#include <vector>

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

// Creates a new, empty table file (the shipped files are made this way; the program creates none).
// Fails with EDatabaseError when the file exists or the definition is unusable.
void CreateTableFile(const std::string& path, const TTableDef& def);
