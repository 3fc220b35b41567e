#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lines of the settings' [Languages] section as (key, value), in file order.
using TLanguageLines = std::vector<std::pair<std::string, std::string>>;

// The 1-based position that "Selected" takes for the language code: the index of the first
// line among the "Country" + number lines whose value ("UK=English") carries the code before its
// first "=", compared without regard to case; other keys do not count. 0 when no line does.
int LanguagePosition(const TLanguageLines& lines, std::string_view code);

// Writes the code's position as "Selected" of [Languages] into appDir's "KIV.INI", then into
// stdDir's "KIV.STD", each found without regard to case and created when missing; only that
// key's line changes. A per-user file without country lines of its own takes the standard
// file's position, so that both files choose the same language. An empty folder skips its file;
// a file that cannot be read or written is left as it was.
void SetLanguageSelection(const std::string& appDir, const std::string& stdDir, std::string_view code);
