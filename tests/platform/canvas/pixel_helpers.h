/*
 * Reduces a TBitmap to what the pixel tests compare: the bounding box of pixels that differ from a
 * background, the set of coordinates that hold one exact colour, and every pixel value in
 * row-major order. Each helper reads every pixel through Canvas().Pixels.
 */
#pragma once

#include <ostream>
#include <set>
#include <utility>

#include "bitmap.h"

// What the pixel tests look at on a bitmap.

// The smallest rectangle (inclusive corners) holding every pixel that differs from background.
struct InkBox {
    // The defaults describe an empty box, because right -1 is less than left 0. InkBounds returns
    // exactly this when it finds nothing.
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
    // Member-wise equality lets tests compare expected boxes with EXPECT_EQ.
    bool operator==(const InkBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const InkBox& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The background defaults to white, the colour of a fresh bitmap in these tests.
inline InkBox InkBounds(const TBitmap& bitmap, TColor background = clWhite) {
    // Left and top start at the far edge and right and bottom start at -1, so the first differing
    // pixel sets all four.
    InkBox box{bitmap.Width(), bitmap.Height(), -1, -1};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas().Pixels(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    // No hit leaves right at -1. Returning the default box then makes every empty result compare
    // equal.
    return box.right < 0 ? InkBox{} : box;
}

using PixelSet = std::set<std::pair<int, int>>;

// Matches the colour exactly, so a system colour must be passed as its ColorToRGB value.
inline PixelSet PixelsOf(const TBitmap& bitmap, TColor color) {
    PixelSet pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas().Pixels(x, y) == color)
                pixels.insert({x, y});
    return pixels;
}

// Every pixel of the bitmap, for comparing two drawings.
inline std::vector<TColor> Snapshot(const TBitmap& bitmap) {
    // Pixels go in row-major order, so two snapshots of equally sized bitmaps compare position by
    // position.
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Canvas().Pixels(x, y));
    return pixels;
}
