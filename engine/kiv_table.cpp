#include "kiv_table.h"

#include "kiv_data.h"

TKivTable::TKivTable(TDataCollection& owner, std::string baseName) : owner_(owner) {
    SetDatabaseDirectory(owner.DatabaseDirectory());
    SetBaseName(baseName);
}

void TKivTable::SetBaseName(const std::string& baseName) { SetTableName(baseName + ".DAT"); }
