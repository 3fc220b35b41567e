#pragma once

#include <span>
#include <string>
#include <string_view>

// The chart symbol font. Its texts are strings of 8-bit glyph codes; in UTF-8 a code n travels as
// the code point U+00nn. A canvas whose font has this name draws each code of the table as its
// Unicode symbol (DejaVu Sans, else Symbola) and every other character as itself.
inline constexpr std::string_view SymbolFontName = "KIV Sans Serif";

// Whether a font name selects the symbol font (ASCII case ignored).
bool IsSymbolFont(std::string_view fontName);

struct SymbolGlyph {
    unsigned char code;
    const char* text;  // UTF-8
};

// Every code of the symbol font with the text drawn for it.
std::span<const SymbolGlyph> SymbolFontTable();

// The text drawn for a glyph code: its symbol, or the code's own character when the table has none.
std::string SymbolText(unsigned char code);

// The UTF-8 text of the single glyph code n (U+00nn).
std::string GlyphChar(unsigned char code);
