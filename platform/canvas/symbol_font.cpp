#include "symbol_font.h"

#include "utf8_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::array<SymbolGlyph, 39> Table = {{
    // planets and nodes
    {184, "\u2609"},  // Sun
    {155, "\u263D"},  // Moon
    {190, "\u263F"},  // Mercury
    {240, "\u263F"},  // Mercury, as the calendar's point glyphs write it
    {177, "\u2640"},  // Venus
    {161, "\u2642"},  // Mars
    {165, "\u2643"},  // Jupiter
    {151, "\u2644"},  // Saturn
    {134, "\u2645"},  // Uranus
    {135, "\u2646"},  // Neptune
    {136, "\u2647"},  // Pluto
    {168, "\u260A"},  // North Node
    {130, "\u260B"},  // South Node
    // signs
    {247, "\u2648"},
    {154, "\u2649"},
    {208, "\u264A"},
    {152, "\u264B"},
    {172, "\u264C"},
    {170, "\u264D"},
    {171, "\u264E"},
    {133, "\u264F"},
    {125, "\u2650"},
    {131, "\u2651"},
    {139, "\u2652"},
    {138, "\u2653"},
    // aspects
    {180, "\u260C"},  // conjunction
    {222, "\u26BA"},  // semi-sextile
    {188, "\u2220"},  // semi-square
    {181, "\u26B9"},  // sextile
    {185, "\u25A1"},  // square
    {186, "\u25B3"},  // trine
    {164, "\u26BC"},  // sesquiquadrate
    {173, "\u26BB"},  // quincunx
    {175, "\u260D"},  // opposition
    // cusp labels
    {124, "AC"},
    {93, "IC"},
    {254, "DC"},
    {91, "MC"},
    // retrograde
    {182, "\u211E"},
}};

}  // namespace

bool IsSymbolFont(std::string_view fontName) {
    return std::ranges::equal(fontName, SymbolFontName,
                              [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

std::span<const SymbolGlyph> SymbolFontTable() { return Table; }

std::string SymbolText(unsigned char code) {
    const auto* it = std::ranges::find(Table, code, &SymbolGlyph::code);
    return it != Table.end() ? std::string(it->text) : GlyphChar(code);
}

std::string GlyphChar(unsigned char code) { return ByteCodeToUtf8(code); }
