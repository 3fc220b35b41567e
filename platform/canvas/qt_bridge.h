#pragma once

#include <string_view>

#include <QColor>
#include <QFont>
#include <QString>

#include "color.h"
#include "font.h"

// Conversions between the canvas's values and Qt's, private to the canvas library.

inline QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

inline TColor FromQRgb(unsigned rgb) { return RGB(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF); }

// The Qt font for font on a device of pixelsPerInch; always sized in pixels, so that recorded
// page pictures scale it like any other drawing.
QFont ToQFont(const TFont& font, int pixelsPerInch);

// The characters drawn for text in font: symbol-font codes replaced by their symbols.
QString DisplayText(const TFont& font, std::string_view text);
QString DisplayText(const TFont& font, const QString& text);
