#pragma once

#include <string_view>
#include <vector>

#include "table_def.h"

// The structures of the fifteen table files that the program reads and writes, by table name
// ("NAME", "PLACES", ...; the language-dependent ones without their language code).
const std::vector<TTableDef>& KivTableDefs();
// Raises EDatabaseError for a name that is none of them.
const TTableDef& KivTableDef(std::string_view name);
