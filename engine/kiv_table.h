#pragma once

#include <string>

#include "table.h"

class TDataCollection;

// One table of the table collection: its file is the base name + ".DAT" in the collection's
// database folder ("KivInt", the user data folder + "Data/").
class TKivTable : public TTable {
public:
    TKivTable(TDataCollection& owner, std::string baseName);

    TDataCollection& Owner() const { return owner_; }
    // The database the table belongs to.
    static constexpr const char* DatabaseName = "KivInt";
    // The file is then baseName + ".DAT"; only while closed.
    void SetBaseName(const std::string& baseName);

private:
    TDataCollection& owner_;
};

// Restores a table's index when a lookup that needed another one ends, also by an exception.
// An edit begun within the scope and not posted by its end (a Post that failed) is cancelled
// first. The end never raises: what cannot be restored is reported on standard error.
class TIndexScope {
public:
    TIndexScope(TTable& table, const std::string& index) : table_(table), previous_(table.IndexName()) {
        table_.SetIndexName(index);
    }
    ~TIndexScope();
    TIndexScope(const TIndexScope&) = delete;
    TIndexScope& operator=(const TIndexScope&) = delete;

private:
    TTable& table_;
    std::string previous_;
};
