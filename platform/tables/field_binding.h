#pragma once

#include <string>
#include <string_view>

#include "table_def.h"
#include "table_value.h"

struct sqlite3_stmt;

// Inside the table layer: values converted to a field's type as a field assignment converts them.

// A decimal integer with optional blanks and sign; EConvertError otherwise.
long long ParseFieldInteger(const std::string& text);
// At most maxChars characters of a UTF-8 text, cut on a character boundary.
std::string CutToFieldSize(std::string_view text, int maxChars);
// Binds value to a statement slot in the storage form of a field of that type and size.
void BindFieldValue(sqlite3_stmt* stmt, int slot, TFieldType type, int size, const TValue& value);
// Binds a value to look for in a field of that type, converted alike but never cut: a stored text
// longer than the field (written by another program) is found by its whole text. Answers whether
// BindFieldValue would cut it.
bool BindFieldKey(sqlite3_stmt* stmt, int slot, TFieldType type, int size, const TValue& value);
// The identifier in double quotes, inner quotes doubled.
std::string SqlName(std::string_view identifier);
