#include "shape_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Whether the pixel at doubled offsets (e, f) from a corner's centre, into its quadrant, lies on
// the quarter ellipse of doubled radii (a, b): within half a pixel of the curve across a row or
// down a column, or inside it. The row and the column test mirror each other, which keeps a
// circle symmetric across its diagonal.
bool InCorner(std::int64_t e, std::int64_t f, std::int64_t a, std::int64_t b) {
    const std::int64_t limit = a * a * b * b;
    const bool acrossRow = f <= b && (e <= 1 || (e - 1) * (e - 1) * b * b + f * f * a * a <= limit);
    const bool downColumn = e <= a && (f <= 1 || e * e * b * b + (f - 1) * (f - 1) * a * a <= limit);
    return acrossRow || downColumn;
}

}  // namespace

ShapeRaster RoundedShape(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // Doubled coordinates keep the half-pixel centres of even boxes in whole numbers.
    std::int64_t a = std::clamp(cornerWidth, 0, right - left);
    std::int64_t b = std::clamp(cornerHeight, 0, bottom - top);
    if (a == 0 || b == 0)
        a = b = 0;
    const std::int64_t centreX = std::int64_t(left) + right;
    const std::int64_t centreY = std::int64_t(top) + bottom;
    const std::int64_t straightX = right - left - a;
    const std::int64_t straightY = bottom - top - b;

    ShapeRaster shape;
    shape.Top = top;
    shape.Rows.reserve(std::size_t(bottom - top + 1));
    for (int y = top; y <= bottom; ++y) {
        const std::int64_t f = std::max<std::int64_t>(0, std::abs(2 * y - centreY) - straightY);
        // Rows are symmetric about the centre: find the half width, then mirror it.
        int reach = left;
        for (int x = left; 2 * std::int64_t(x) <= centreX; ++x) {
            const std::int64_t e = std::max<std::int64_t>(0, std::abs(2 * x - centreX) - straightX);
            if (a == 0 || InCorner(e, f, a, b)) {
                reach = x;
                break;
            }
            reach = x + 1;
        }
        RasterSpan span;
        if (2 * std::int64_t(reach) <= centreX) {
            span.Left = reach;
            span.Right = int(centreX - reach);
        }
        shape.Rows.push_back(span);
    }
    return shape;
}

ShapeRaster ShapeInterior(const ShapeRaster& shape, int penWidth) {
    ShapeRaster inside;
    inside.Top = shape.Top;
    const int rows = int(shape.Rows.size());
    const int reach = std::max(penWidth, 0);
    inside.Rows.resize(shape.Rows.size());
    for (int y = 0; y < rows; ++y) {
        RasterSpan span = shape.Rows[std::size_t(y)];
        for (int dy = -reach; dy <= reach && !span.Empty(); ++dy) {
            const int row = y + dy;
            if (row < 0 || row >= rows) {
                span = {};
                break;
            }
            // The farthest step sideways that still lies within the pen's reach of this row.
            const int side = int(std::floor(std::sqrt(double(reach * reach - dy * dy))));
            const RasterSpan& other = shape.Rows[std::size_t(row)];
            span.Left = std::max(span.Left, other.Left + side);
            span.Right = std::min(span.Right, other.Right - side);
        }
        inside.Rows[std::size_t(y)] = span.Empty() ? RasterSpan{} : span;
    }
    return inside;
}
