#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry.h"
#include "kiv_types.h"
#include "window_state.h"

// Saved-layout records of the settings and their texts in the settings file.

// Where a window was; a record that is not valid lets the window choose its own place.
struct TWindowPlacementRec {
    bool Valid = false;
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    TWindowState WindowState = wsNormal;
    bool operator==(const TWindowPlacementRec&) const = default;
};

// Font style bits of a TFontRec.
constexpr std::uint8_t FontStyleBold = 1;
constexpr std::uint8_t FontStyleItalic = 2;
constexpr std::uint8_t FontStyleUnderline = 4;
constexpr std::uint8_t FontStyleStrikeOut = 8;
constexpr std::uint8_t FontStyleBits = 15;

struct TFontRec {
    bool Valid = false;
    ShortString<40> Name;
    int Size = 0;  // points
    int Color = 0; // TColor
    std::uint8_t Style = 0;
    bool operator==(const TFontRec&) const = default;
};

// One part of the printed wheel page, in millimetres from the top-left corner of the text area.
struct TPrintBoxRec {
    bool Visible = false;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TPrintBoxRec&) const = default;
};

// The window system's coordinate range: a stored position or extent beyond it is no window's.
constexpr int MaxPlacementCoordinate = 32767;
// The smallest size, in pixels, that a restored window gets.
constexpr int MinPlacementWidth = 100;
constexpr int MinPlacementHeight = 50;

// "Left,Top,Width,Height,State"; a record that is not valid is the empty text.
std::string PlacementToText(const TWindowPlacementRec& placement);
// Exactly five comma-separated fields give a valid record (fields that are not integers read as 0,
// a state outside the three reads as normal); any other text, a negative width or height, or a
// value beyond MaxPlacementCoordinate gives the fallback.
TWindowPlacementRec PlacementFromText(std::string_view text, const TWindowPlacementRec& fallback);
// The placement with its size cut to the desktop (but at least the minimum size) and its
// position moved so that the window lies on the desktop; Valid and the state stay.
TWindowPlacementRec FitPlacement(TWindowPlacementRec placement, const TRect& desktop);

// The largest distance, in millimetres, of a print box's corner from the text area's (boxes dragged
// past the top or left edge keep negative coordinates) and the largest width or height.
constexpr int MaxPrintBoxMillimetres = 1000;
// The largest font size, in points either way, that a stored font text may hold.
constexpr int MaxFontPoints = 200;

// "X,Y,Width,Height,Visible" with Visible 1 or 0.
std::string PrintBoxToText(const TPrintBoxRec& box);
// Exactly five comma-separated fields with X and Y within MaxPrintBoxMillimetres either way and
// the width and height from 1 to MaxPrintBoxMillimetres; any other text gives the fallback.
TPrintBoxRec PrintBoxFromText(std::string_view text, const TPrintBoxRec& fallback);

// The name in double quotes, then ",Size,Color,Style"; a record that is not valid is the empty text.
std::string FontToText(const TFontRec& font);
// Valid when a quoted name is followed by exactly three comma-separated fields and a size that is
// not 0 and within MaxFontPoints either way; any other text gives the fallback.
TFontRec FontFromText(std::string_view text, const TFontRec& fallback);
