#pragma once

#include "color.h"
#include "control_types.h"
#include "geometry.h"

class TCanvas;

// The face of a styled speed button: a gradient from startColor to endColor in the direction
// given, over rect from (0, 0), with a border in borderColor (two pixels wide while the mouse is
// inside, none when hideBorder) and a sunken frame while down.
void DrawGradientFace(TCanvas& canvas, const TRect& rect, bool down, TColor startColor, TColor endColor,
                      TGradientDirection direction, bool hideBorder, TColor borderColor, bool mouseInside);

// The shaded elliptic rim of a round button of width x height inside (1, 1)-(width - 2, height - 2),
// in greys lit from the upper left when raised and from the lower right when sunken. Buttons
// too small for a rim get none.
void DrawRoundRim(TCanvas& canvas, int width, int height, bool raised);
