#pragma once

#include <QImage>

#include "color.h"
#include "controls.h"

// What a control shows now: its widget rendered as the screen would.
inline QImage Shown(const TControl& control) { return control.Widget()->grab().toImage(); }

inline TColor PixelOf(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// The smallest rectangle (inclusive corners) of the pixels of one colour in a part of the image.
struct ColourBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool operator==(const ColourBox&) const = default;
};

inline ColourBox BoxOf(const QImage& image, TColor colour, int fromX = 0, int toX = -1) {
    if (toX < 0)
        toX = image.width();
    ColourBox box{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            if (PixelOf(image, x, y) == colour) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box.right < 0 ? ColourBox{} : box;
}

// The smallest rectangle (inclusive corners) of the pixels in rect (right and bottom excluded)
// that differ from the background: where something is drawn.
inline ColourBox InkBoxOf(const QImage& image, TColor background, const TRect& rect) {
    ColourBox box{rect.Right, rect.Bottom, -1, -1};
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (PixelOf(image, x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box.right < 0 ? ColourBox{} : box;
}
