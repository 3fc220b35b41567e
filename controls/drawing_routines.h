#pragma once

#include <array>

#include "color.h"
#include "geometry.h"

class TBitmap;
class TCanvas;

// Sixteen shades of one colour, 0 the darkest and 15 the lightest; shade 7 is the colour itself.
using TShadeRamp = std::array<TColor, 16>;

// Shade k is base + 17 k - 119 in each of red, green and blue. The base is taken as a plain
// RGB value: a system colour is not resolved first.
TShadeRamp BuildShadeRamp(TColor base);

// The colour with amount added to each of its red, green and blue bytes, each clamped to 0..255.
TColor ShiftColor(TColor color, int amount);

// How well two RGB colours read against each other, from 1 (the same) to 21 (black and white):
// the ratio of their relative luminances plus 0.05, the lighter over the darker.
double ContrastRatio(TColor a, TColor b);

// Copies sourceRect of source into destRect of dest, stretched, leaving out the source pixels of
// the transparent colour (those show what dest held before).
void StretchWithMask(TCanvas& dest, const TRect& destRect, const TCanvas& source, const TRect& sourceRect,
                     TColor transparent);

// Draws a part of bitmap at (left, top). A destination width or height below 1 takes the
// bitmap's; a source width or height below 1 takes the whole bitmap from its top-left corner.
// clNone as the transparent colour makes a plain copy with the canvas's CopyMode; a monochrome
// bitmap always keys on white.
void DrawBitmapRectTransparent(TCanvas& canvas, int left, int top, int width, int height, const TBitmap& bitmap,
                               int sourceLeft, int sourceTop, int sourceWidth, int sourceHeight,
                               TColor transparent);

// DrawBitmapRectTransparent with the whole bitmap as source.
void DrawBitmapTransparent(TCanvas& canvas, int left, int top, int width, int height, TColor transparent,
                           const TBitmap& bitmap);

// The two-pixel frame of a button face, sunken when down; leaves the brush clear.
void DrawFrame3D(TCanvas& canvas, const TRect& rect, bool down);
