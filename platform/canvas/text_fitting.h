#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TCanvas;

// The width of a text in dots, in the font that will draw it.
using TTextWidth = std::function<int(std::string_view text)>;

// The widths of texts in the canvas's font at the time of each call.
TTextWidth WidthsIn(const TCanvas& canvas);

// The lines of text within width: broken at blanks, a word wider than width cut between
// characters (at least one character a line); a text that fits stays as it is.
std::vector<std::string> WrapToWidth(std::string_view text, int width, const TTextWidth& measure);

// The text when it fits width; otherwise as many of its first characters as fit with "..."
// after them, and nothing when not even "..." fits.
std::string CutToWidth(std::string_view text, int width, const TTextWidth& measure);
