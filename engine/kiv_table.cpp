/*
 * Sets a collection table up on the collection's database folder with the file name base + ".DAT".
 * It also ends an index scope by cancelling any unposted edit and then restoring the previous
 * index.
 */
#include "kiv_table.h"

#include <iostream>

#include "kiv_data.h"

TKivTable::TKivTable(TDataCollection& owner, std::string baseName) : owner_(owner) {
    SetDatabaseDirectory(owner.DatabaseDirectory());
    SetBaseName(baseName);
}

void TKivTable::SetBaseName(const std::string& baseName) { SetTableName(baseName + ".DAT"); }

TIndexScope::~TIndexScope() {
    // Nothing may escape the destructor, so failures are caught and printed.
    try {
        if (table_.State() == dsEdit || table_.State() == dsInsert)
            table_.Cancel();
        table_.SetIndexName(previous_);
    } catch (const std::exception& e) {
        std::cerr << table_.TableName() << ": the index '" << previous_ << "' was not restored: " << e.what() << '\n';
    } catch (...) {
        std::cerr << table_.TableName() << ": the index '" << previous_ << "' was not restored\n";
    }
}
