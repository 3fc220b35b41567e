#pragma once

#include <string>
#include <string_view>

struct sqlite3;

// The collation of every text key: Unicode letters compare without regard to case
// ("Søren" equals "SØREN"), everything else by code point. Independent of the process locale.
int CompareTextNoCase(std::string_view a, std::string_view b);

// The same folding as CompareTextNoCase, for callers that match prefixes or keep folded keys.
std::string UpperCaseText(std::string_view text);

// The collation's name inside table files.
inline constexpr const char* TextCollationName = "UNICODE_NOCASE";

// Makes the collation known to a connection; a table file cannot be used without it.
void RegisterTextCollation(sqlite3* db);
