#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kiv_types.h"
#include "token_table.h"

// An 8-bit character code of the symbol font "KIV Sans Serif".
using TGlyphCode = std::uint8_t;

inline constexpr TGlyphCode UnknownGlyph = 63;     // "?"
inline constexpr TGlyphCode RetrogradeGlyph = 182;

// The glyph code as UTF-8 text: code n travels as the code point U+00nn.
std::string GlyphText(TGlyphCode code);

// x (D.MM) as degrees, separator and two-digit minutes, from x · 100 rounded; minutes that
// round to 60 carry into the degrees (4.5996 reads 5:00). A negative value gets a leading "-".
std::string FormatDegMin(std::string_view separator, double x);

// One argument of a format token: a text (%s), an integer (%d) or a floating value (%f).
struct TFormatArgument {
    TFormatArgument(std::string_view text) : Kind('s'), Text(text) {}
    TFormatArgument(const char* text) : Kind('s'), Text(text) {}
    TFormatArgument(const std::string& text) : Kind('s'), Text(text) {}
    TFormatArgument(int value) : Kind('d'), Integer(value) {}
    TFormatArgument(double value) : Kind('f'), Floating(value) {}

    char Kind;
    std::string Text;
    long long Integer = 0;
    double Floating = 0;
};

// The pattern with its conversions filled from the arguments in order. A conversion is "%",
// an optional "-", a width and a "." precision of at most two digits each, and s, d or f (either
// case); "%%" is one "%". Answers nothing unless the conversions name exactly the kinds of the
// arguments, in number and order; no argument is read beyond those given. Widths count characters;
// a text's precision cuts it, an integer's gives its least number of digits, a floating value's
// its decimals (2 without one, with "." as the decimal point).
std::optional<std::string> FillFormat(std::string_view pattern, std::span<const TFormatArgument> arguments);

// The texts of one interface language: its tokens, the names and glyphs of chart elements,
// ordinals and coordinate texts. The language code decides the ordinals and the coordinate layout.
class TLanguageTexts {
public:
    explicit TLanguageTexts(std::string_view country = "XX");

    const TCountry& GetCountry() const { return country_; }
    TTokenTable& Tokens() { return tokens_; }
    const TTokenTable& Tokens() const { return tokens_; }

    // The text of token n; else its built-in text; else empty (always empty outside 0..1500).
    std::string GetToken(int n) const;
    // Token n filled with the arguments (FillFormat), when the program lists n as a format token
    // taking arguments of exactly these kinds and the token's text fits them. Nothing otherwise,
    // also for an empty token: the caller then composes its fallback text.
    std::optional<std::string> FormatToken(int n, std::initializer_list<TFormatArgument> arguments) const;

    // Points: 1..12 planets and nodes, 13 ascendant, 14 midheaven, 101..112 house cusps.
    static TGlyphCode GetPlanetGlyph(int planet);   // planet 0..11
    static TGlyphCode GetSignGlyph(int sign);       // sign 0..11
    static TGlyphCode GetAspectGlyph(int step);     // step 0..12
    static TGlyphCode GetPointGlyph(int point);
    static TGlyphCode GetSymbolGlyph(int item);     // legend item 0..37
    // "|", "]", the glyph 254 and "[" for the cusps 1, 4, 7 and 10; else the number.
    static std::string GetCuspLabel(int cusp);

    std::string GetPlanetName(int planet) const;
    std::string GetSignName(int sign) const;
    std::string GetAspectName(int step) const;
    std::string GetPointName(int point) const;
    std::string GetSymbolName(int item) const;
    std::string GetHouseSystemName(int system) const;
    std::string GetListSeparator() const;
    std::string GetOrdinal(int n) const;

    // Coordinates and offsets in D.MM; latitude north, longitude and zone west are positive.
    std::string FormatLatitude(double x) const;
    std::string FormatLongitude(double x) const;
    static std::string FormatHours(double x);
    std::string FormatZone(double x) const;

protected:
    TCountry country_;
    TTokenTable tokens_;

private:
    std::string FormatCoordinate(double x, int positiveToken, int negativeToken) const;
};
