#pragma once

#include <algorithm>

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const TSize&) const = default;
};

// A rectangle whose right and bottom edges lie outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TPoint Point(int x, int y) { return {x, y}; }

// The rectangle cut to the area where it is larger (but not below the least width and height)
// and moved so that it lies within the area; one larger than the area keeps the area's corner.
inline TRect FitRect(const TRect& rect, const TRect& area, int minWidth = 0, int minHeight = 0) {
    const auto fit = [](int start, int extent, int low, int high, int minimum) {
        extent = std::clamp(extent, minimum, std::max(minimum, high - low));
        start = std::clamp(start, low, std::max(low, high - extent));
        return TRect{start, 0, start + extent, 0};
    };
    const TRect across = fit(rect.Left, rect.Width(), area.Left, area.Right, minWidth);
    const TRect down = fit(rect.Top, rect.Height(), area.Top, area.Bottom, minHeight);
    return {across.Left, down.Left, across.Right, down.Right};
}
