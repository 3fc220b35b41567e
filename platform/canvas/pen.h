#pragma once

#include "color.h"

enum TPenStyle : unsigned char { psSolid, psDashDot, psClear };

// pmXor combines the pen's colour with the pixels by exclusive or, so drawing twice restores them.
enum TPenMode : unsigned char { pmCopy, pmXor };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;  // pixels; 0 counts as 1
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    bool operator==(const TPen&) const = default;
};
