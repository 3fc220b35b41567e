#pragma once

// Enumerations of the owner-drawn controls' published properties.

// Only bsRound changes how a speed button paints; the others are kept for the forms that set them.
enum TButtonStyle { bsAutoDetect, bsWin95, bsNew, bsMac, bsOutLook, bsGradient, bsRound, bsActive };

// How many glyphs a speed button's bitmap holds side by side: 1 to 4.
using TNumGlyphs = int;

enum TGradientDirection { gdLeftRight, gdRightLeft, gdUpDown, gdDownUp, gdDownRight, gdUpLeft };

// rsLeftAlign: box at the left, caption to its right; rsRightAlign: caption at the left, box at the right.
enum rsAlignment { rsLeftAlign, rsRightAlign };

// tsFalt: the flat box of the platform; tsMac: the box drawn by the control with 3-D shading.
enum tsStyle { tsFalt, tsMac };
