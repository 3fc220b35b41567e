#pragma once

#include <string_view>

// Reading the date, time and count texts that the database stores.

// The decimal number at the start of text as the C library's atoi reads it: leading blanks,
// an optional sign, digits up to the first non-digit; 0 when there are none. Values beyond
// the int range saturate.
int ReadInteger(std::string_view text);

// The text before the first separator; text moves past that separator, or to its end when there is none.
std::string_view TakeField(std::string_view& text, char separator);

// At most count characters from the front of text; text moves past them.
std::string_view TakeChars(std::string_view& text, std::size_t count);
