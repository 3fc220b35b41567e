#pragma once

#include "color.h"

// Hatch styles draw lines of the brush colour 8 pixels apart and leave the pixels between
// them untouched. bsDither is the checkerboard of clBtnFace and clBtnHighlight that marks a
// latched button; it ignores Color.
enum TBrushStyle : unsigned char {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross, bsDither
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    bool operator==(const TBrush&) const = default;
};
