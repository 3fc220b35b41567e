#pragma once

#include <cstdint>
#include <string>

#include "color.h"

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// A combination of TFontStyle bits.
using TFontStyles = std::uint8_t;

// A font as the drawing code asks for it. The size is kept as given: in points (resolved with
// the resolution of the device drawn on) or as a pixel height (negative: the character height
// without internal leading; positive: the whole cell height).
class TFont {
public:
    std::string Name = "DejaVu Sans";
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    // Rotation of the text about its origin, in tenths of a degree counter-clockwise.
    int Escapement = 0;
    // Kept for the callers that set it; text is Unicode whatever the character set.
    std::uint8_t Charset = 1;

    int Size() const;  // points, at 96 pixels per inch when the font was given in pixels
    void SetSize(int points);
    int Height() const;  // pixels, at 96 pixels per inch when the font was given in points
    void SetHeight(int pixels);
    bool SizeInPoints() const { return inPoints_; }

    bool operator==(const TFont&) const = default;

private:
    int size_ = 8;
    bool inPoints_ = true;
};
