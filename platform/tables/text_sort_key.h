#pragma once

#include <string>
#include <string_view>

// The text folded as CompareTextNoCase folds it, one code point a character: two keys compare (as
// std::u32string does) as CompareTextNoCase compares their texts. For sorting many texts, whose
// keys are then made once each instead of at every comparison.
std::u32string TextSortKey(std::string_view text);
