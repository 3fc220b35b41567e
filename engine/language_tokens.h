#pragma once

#include <string_view>

// The token numbers of the interface texts (listed in language_tokens.def).
namespace Tok {
#define TOKEN(name, number, count, kind, arguments) inline constexpr int name = number;
#include "language_tokens.def"
#undef TOKEN

// The ordinal of n is the token OrdinalBase + n.
inline constexpr int OrdinalBase = Ordinal - 1;
} // namespace Tok

// What a token has to hold; see language_tokens.def.
enum class TTokenKind { Text, Format, Letter, Weekdays };

struct TTokenUse {
    std::string_view Name;
    int First;
    int Count;
    TTokenKind Kind;
    std::string_view Arguments;  // of a format: the kinds of its arguments in order
};

// Every token the program uses.
inline constexpr TTokenUse UsedTokens[] = {
#define TOKEN(name, number, count, kind, arguments) {#name, number, count, TTokenKind::kind, arguments},
#include "language_tokens.def"
#undef TOKEN
};
