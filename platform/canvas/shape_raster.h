#pragma once

#include <vector>

// The pixels of ellipses and rounded rectangles, built so that a shape is the same mirrored
// left-right and top-bottom, and a circle the same mirrored across its diagonal.

// The pixels left to right of one row, both ends included; empty when Left > Right.
struct RasterSpan {
    int Left = 0;
    int Right = -1;
    bool Empty() const { return Right < Left; }
};

// One row of pixels from Top down.
struct ShapeRaster {
    int Top = 0;
    std::vector<RasterSpan> Rows;
};

// A rounded rectangle whose outline runs through the centres of the pixels left..right and
// top..bottom, with corner radii of half cornerWidth and cornerHeight (clamped to half the box).
// Corners as large as the box give the ellipse in that box; a zero corner gives a rectangle.
ShapeRaster RoundedShape(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

// The pixels of the shape that lie further than penWidth from every pixel outside it: what a pen
// of that width drawn along the shape's outline leaves inside.
ShapeRaster ShapeInterior(const ShapeRaster& shape, int penWidth);
