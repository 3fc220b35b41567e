/*
 * Implements TCanvas drawing on a QPainter: either one bound from outside between BeginPaint and
 * EndPaint, or the canvas's own from OwnPainter. Drawing calls take the painter through
 * RequirePainter and wrap their work in an OperationState. That state saves the painter, turns off
 * antialiasing, aligns brush tiles and sets the pen's mix mode, then restores everything
 * afterwards. On raster surfaces, thin lines, rounded rectangles and ellipses are set pixel by
 * pixel so their outlines are exact and symmetric; on other devices Qt's own line and shape
 * drawing stands in. Reading pixels, as in Pixels, FloodFill and the source of CopyRect, needs a
 * QImage behind the canvas, and does nothing without one.
 */
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "exceptions.h"
#include "graphic.h"
#include "qt_bridge.h"
#include "shape_raster.h"
#include "text_layout.h"

namespace {

// This resolution applies to every surface except PDF and printer output.
constexpr int ScreenPixelsPerInch = 96;
// On and off lengths, in pixels, of the dash-dot pen of width 1.
constexpr std::array<int, 4> DashDotPattern = {8, 3, 2, 3};

// A painter without a paint engine, such as one that is not active, does not count as raster.
bool IsRaster(const QPainter* painter) {
    return painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
}

// TRect excludes its right and bottom edges while QRect includes them. For example, {0, 0, 10, 5}
// becomes a QRect from (0,0) to (9,4), which is 10 wide.
QRect ToQRect(const TRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

// The tile starts transparent, so untouched pixels show what lies below. bsDiagCross, for example,
// inks both (3,3) on the diagonal x == y and (3,4) on the diagonal x + y == 7.
QImage HatchTile(TBrushStyle style, const QColor& color) {
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool horizontal = y == 0;
            const bool vertical = x == 0;
            const bool forward = x == y;
            const bool backward = x + y == 7;
            bool ink = false;
            switch (style) {
            case bsHorizontal: ink = horizontal; break;
            case bsVertical: ink = vertical; break;
            case bsFDiagonal: ink = forward; break;
            case bsBDiagonal: ink = backward; break;
            case bsCross: ink = horizontal || vertical; break;
            case bsDiagCross: ink = forward || backward; break;
            default: break;
            }
            if (ink)
                tile.setPixelColor(x, y, color);
        }
    }
    return tile;
}

// The 2x2 tile alternates the two colours diagonally and ignores the brush colour.
QImage DitherTile() {
    QImage tile(2, 2, QImage::Format_RGB32);
    const QColor face = ToQColor(clBtnFace);
    const QColor light = ToQColor(clBtnHighlight);
    tile.setPixelColor(0, 0, face);
    tile.setPixelColor(1, 1, face);
    tile.setPixelColor(1, 0, light);
    tile.setPixelColor(0, 1, light);
    return tile;
}

QBrush ToQBrush(const TBrush& brush) {
    switch (brush.Style) {
    case bsSolid: return QBrush(ToQColor(brush.Color));
    case bsClear: return QBrush(Qt::NoBrush);
    case bsDither: return QBrush(DitherTile());
    default: return QBrush(HatchTile(brush.Style, ToQColor(brush.Color)));
    }
}

// The painter's state for one operation: aliased drawing with the pen's mix mode, restored after.
class OperationState {
public:
    // Brush origin (0,0) makes hatch and dither tiles line up with the surface whatever origin was
    // set before. The XOR or copy mode is set only on raster painters; elsewhere the painter keeps
    // its current composition mode.
    OperationState(QPainter* painter, TPenMode mode) : painter_(painter) {
        painter_->save();
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setBrushOrigin(0, 0);
        if (IsRaster(painter_))
            painter_->setCompositionMode(mode == pmXor ? QPainter::RasterOp_SourceXorDestination
                                                       : QPainter::CompositionMode_SourceOver);
    }
    ~OperationState() { painter_->restore(); }
    OperationState(const OperationState&) = delete;
    OperationState& operator=(const OperationState&) = delete;

private:
    QPainter* painter_;
};

// A wide pen is at least 1 wide and has round caps and joins, so the segments of a polyline meet
// without notches.
QPen WidePen(const TPen& pen) {
    QPen result(ToQColor(pen.Color), std::max(1, pen.Width), pen.Style == psDashDot ? Qt::DashDotLine : Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin);
    return result;
}

// A width of 0 counts as thin, the same as 1.
bool ThinPen(const TPen& pen) { return pen.Width <= 1; }

// Draws the pixels of a line from a up to, not including, b, in drawing order (Bresenham).
// patternPos carries the dash-dot phase from one segment to the next.
void DrawThinSegment(QPainter* painter, const TPen& pen, TPoint a, TPoint b, int& patternPos) {
    const QColor color = ToQColor(pen.Color);
    if (!IsRaster(painter)) {
        // Devices without pixels get a line over the same extent: from the start pixel's leading
        // edge to the end pixel's leading edge.
        const int steps = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
        if (steps == 0)
            return;
        const QPointF d(double(b.X - a.X) / steps, double(b.Y - a.Y) / steps);
        const QPointF start = QPointF(a.X + 0.5, a.Y + 0.5) - d * 0.5;
        const QPointF end = QPointF(b.X + 0.5, b.Y + 0.5) - d * 0.5;
        QPen line(color, 1, pen.Style == psDashDot ? Qt::DashDotLine : Qt::SolidLine, Qt::FlatCap);
        painter->setPen(line);
        painter->drawLine(start, end);
        return;
    }
    // Bresenham with dy taken negative, so err starts at dx + dy. A step moves x when e2 >= dy and
    // y when e2 <= dx, and both on a diagonal step.
    const int dx = std::abs(b.X - a.X);
    const int dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1;
    const int sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    int x = a.X;
    int y = a.Y;
    // The pattern period is 16 pixels.
    constexpr int period = DashDotPattern[0] + DashDotPattern[1] + DashDotPattern[2] + DashDotPattern[3];
    // The loop stops on b without setting it, so joined segments never set their shared point
    // twice; under pmXor a doubled pixel would cancel itself.
    while (x != b.X || y != b.Y) {
        bool on = true;
        if (pen.Style == psDashDot) {
            // Phases 0 to 7 draw the dash, 8 to 10 are a gap, 11 and 12 draw the dot, and 13 to 15
            // are a gap.
            const int phase = patternPos % period;
            on = phase < DashDotPattern[0] ||
                 (phase >= DashDotPattern[0] + DashDotPattern[1] &&
                  phase < DashDotPattern[0] + DashDotPattern[1] + DashDotPattern[2]);
        }
        // Every pixel advances the phase, drawn or not, so gaps keep their length across segment
        // joins.
        ++patternPos;
        if (on)
            painter->fillRect(x, y, 1, 1, color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Outline through the points with the pen; the last point is left out.
void DrawPolyline(QPainter* painter, const TPen& pen, const std::vector<TPoint>& points) {
    if (pen.Style == psClear || points.size() < 2)
        return;
    if (ThinPen(pen)) {
        // One phase runs through the whole polyline.
        int patternPos = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            DrawThinSegment(painter, pen, points[i - 1], points[i], patternPos);
        return;
    }
    QPolygonF polygon;
    for (const TPoint& p : points)
        polygon << QPointF(p.X + 0.5, p.Y + 0.5);
    painter->setPen(WidePen(pen));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(polygon);
}

// The rectangle for Qt's ellipse and arc drawing, whose aliased outline covers its far edges.
QRectF ShapeRect(int left, int top, int right, int bottom) {
    // The corners are put in order first. The size shrinks by 1 because Qt's aliased outline
    // covers both edges: box (0,0,10,10) gives QRectF(0,0,9,9), whose outline covers pixels 0 to
    // 9.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRectF(left, top, right - left - 1, bottom - top - 1);
}

// Qt strokes aliased paths half a pixel up and left of its ellipses; this puts arcs on the ellipse.
QRectF PathRect(const QRectF& shape) { return shape.translated(0.5, 0.5); }

// Any pen other than psClear goes through WidePen, including thin ones.
void SetShapePen(QPainter* painter, const TPen& pen) {
    if (pen.Style == psClear)
        painter->setPen(Qt::NoPen);
    else
        painter->setPen(WidePen(pen));
}

// Puts the corners of a box in order; false when it holds no pixel.
bool OrderBox(int& left, int& top, int& right, int& bottom) {
    // For example, (10,0,0,5) becomes (0,0,10,5), which holds pixels. Zero width or height returns
    // false.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return right != left && bottom != top;
}

// A rounded rectangle (left, top, right, bottom), right and bottom left out, on a surface of pixels:
// Qt's aliased curves are not symmetric, so the shape comes from its own raster.
void DrawRoundedShape(QPainter* painter, const TPen& pen, const TBrush& brush, int left, int top, int right,
                      int bottom, int cornerWidth, int cornerHeight) {
    if (!OrderBox(left, top, right, bottom))
        return;
    const QBrush fill = ToQBrush(brush);
    // The run fills from to to inclusive and skips when from > to, which happens where the pen
    // band meets the interior.
    auto run = [painter](int y, int from, int to, const QBrush& paint) {
        if (from <= to)
            painter->fillRect(QRect(from, y, to - from + 1, 1), paint);
    };
    if (pen.Style == psClear) {
        // Without a pen the shape is one pixel smaller, as a rectangle is.
        if (right - left < 2 || bottom - top < 2)
            return;
        // Without a pen, right and bottom shrink by 2 instead of the pen case's 1, dropping the
        // far pixel of the outline.
        const ShapeRaster shape = RoundedShape(left, top, right - 2, bottom - 2, cornerWidth, cornerHeight);
        for (std::size_t row = 0; row < shape.Rows.size(); ++row)
            run(shape.Top + int(row), shape.Rows[row].Left, shape.Rows[row].Right, fill);
        return;
    }
    // A wide pen is centred on the outline.
    const int width = std::max(pen.Width, 1);
    // For example, width 3 gives grow 1, so the outer shape reaches one pixel beyond the box on
    // every side.
    const int grow = (width - 1) / 2;
    // Corners grow with the box, so the curve stays concentric with the nominal one. A zero corner
    // size keeps square corners square.
    const bool rounded = cornerWidth > 0 && cornerHeight > 0;
    const ShapeRaster shape =
        RoundedShape(left - grow, top - grow, right - 1 + grow, bottom - 1 + grow,
                     rounded ? cornerWidth + 2 * grow : 0, rounded ? cornerHeight + 2 * grow : 0);
    const ShapeRaster inside = ShapeInterior(shape, width);
    const QBrush ink(ToQColor(pen.Color));
    for (std::size_t row = 0; row < shape.Rows.size(); ++row) {
        const int y = shape.Top + int(row);
        const RasterSpan outer = shape.Rows[row];
        const RasterSpan inner = inside.Rows[row];
        // A row with no interior, such as the top or bottom band of the pen, is all ink.
        if (inner.Empty()) {
            run(y, outer.Left, outer.Right, ink);
            continue;
        }
        // The pen goes on the left, the brush in the middle and the pen on the right.
        run(y, outer.Left, inner.Left - 1, ink);
        run(y, inner.Left, inner.Right, fill);
        run(y, inner.Right + 1, outer.Right, ink);
    }
}

// Arc parameters in Qt's terms: start and span in degrees, counter-clockwise on the screen.
struct ArcAngles {
    // start and span are in degrees; the defaults describe a full turn.
    double start = 0;
    double span = 360;
};

ArcAngles ToArcAngles(const QRectF& rect, int x3, int y3, int x4, int y4) {
    const QPointF c = rect.center();
    // Each radius is at least 0.5, so a flat box never divides by zero.
    const double rx = std::max(rect.width() / 2, 0.5);
    const double ry = std::max(rect.height() / 2, 0.5);
    // Qt measures ellipse angles on the circle the ellipse was stretched from.
    auto angle = [&](int x, int y) {
        // y is negated because screen y grows downward while Qt's angles turn counter-clockwise.
        return std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180 / std::numbers::pi;
    };
    ArcAngles result;
    result.start = angle(x3, y3);
    double span = angle(x4, y4) - result.start;
    // The span stays within (0, 360], so equal start and end angles give a full ellipse. For
    // example, start 90 and end 0 give -90, which becomes 270: the arc runs counter-clockwise from
    // top through left and bottom to right.
    while (span <= 0)
        span += 360;
    result.span = span;
    return result;
}

}  // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

// The caller owns the painter and must call EndPaint before it goes away; until then it replaces
// the canvas's own painter.
void TCanvas::BeginPaint(QPainter& painter) { boundPainter_ = &painter; }

void TCanvas::EndPaint() { boundPainter_ = nullptr; }

QPainter* TCanvas::Painter() { return boundPainter_ ? boundPainter_ : OwnPainter(); }

// A bound painter yields an image only when its device is a QImage; widgets and printers give
// nullptr.
const QImage* TCanvas::SurfaceImage() const {
    if (!boundPainter_)
        return OwnImage();
    QPaintDevice* device = boundPainter_->device();
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

QPainter* TCanvas::RequirePainter() {
    QPainter* painter = Painter();
    if (!painter)
        throw Exception("Canvas does not allow drawing");
    return painter;
}

// Only a bound painter on PDF or a printer changes the resolution. A printer at 600 dpi, for
// example, makes fonts scale to 600.
int TCanvas::PixelsPerInch() const {
    // Surfaces of a canvas's own (bitmaps, page pictures) are at screen resolution.
    const QPainter* painter = boundPainter_;
    if (!painter || !painter->device() || !painter->paintEngine())
        return ScreenPixelsPerInch;
    const auto engine = painter->paintEngine()->type();
    const bool paged = engine == QPaintEngine::Pdf || painter->device()->devType() == QInternal::Printer;
    return paged ? painter->device()->logicalDpiY() : ScreenPixelsPerInch;
}

// Moving the pen draws nothing.
void TCanvas::MoveTo(int x, int y) { PenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    QPainter* painter = RequirePainter();
    OperationState state(painter, Pen.Mode);
    // With a thin pen, the end pixel is left out, but it becomes the new PenPos.
    DrawPolyline(painter, Pen, {PenPos, {x, y}});
    PenPos = {x, y};
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    QPainter* painter = RequirePainter();
    OperationState state(painter, Pen.Mode);
    DrawPolyline(painter, Pen, points);
}

// The fill has no pen and uses the odd-even rule, so self-crossing parts alternate between filled
// and empty. The outline then repeats the first point to close the shape, and since DrawPolyline
// leaves out its last point, the start pixel is set once.
void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.empty())
        return;
    QPainter* painter = RequirePainter();
    OperationState state(painter, Pen.Mode);
    QPolygon polygon;
    for (const TPoint& p : points)
        polygon << QPoint(p.X, p.Y);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ToQBrush(Brush));
    painter->drawPolygon(polygon, Qt::OddEvenFill);
    std::vector<TPoint> outline = points;
    outline.push_back(points.front());
    DrawPolyline(painter, Pen, outline);
}

// For box (0,0,10,10): without a pen, a 9x9 fill covers pixels 0 to 8. With a thin pen, an 8x8
// interior starts at (1,1) and the outline runs through (0,0), (9,0), (9,9) and (0,9).
void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (!OrderBox(left, top, right, bottom))
        return;
    QPainter* painter = RequirePainter();
    OperationState state(painter, Pen.Mode);
    const QBrush brush = ToQBrush(Brush);
    if (Pen.Style == psClear) {
        painter->fillRect(QRect(left, top, right - left - 1, bottom - top - 1), brush);
        return;
    }
    if (!ThinPen(Pen)) {
        painter->setPen(WidePen(Pen));
        painter->setBrush(brush);
        painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        return;
    }
    painter->fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2), brush);
    // A box 1 pixel wide or high has no interior, so the whole box takes the pen colour.
    if (right - left == 1 || bottom - top == 1) {
        painter->fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Pen.Color));
        return;
    }
    DrawPolyline(painter, Pen,
                 {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}});
}

// FillRect always copies, whatever Pen.Mode is, and fills the rectangle without its right and
// bottom edges.
void TCanvas::FillRect(const TRect& rect) {
    QPainter* painter = RequirePainter();
    OperationState state(painter, pmCopy);
    painter->fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ToQBrush(Brush));
}

// The frame is 1 pixel wide and takes Brush.Color, not the pen.
void TCanvas::FrameRect(const TRect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const QColor color = ToQColor(Brush.Color);
    QPainter* painter = RequirePainter();
    OperationState state(painter, pmCopy);
    const QRect r = ToQRect(rect);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    QPainter* painter = RequirePainter();
    OperationState state(painter, Pen.Mode);
    // Off raster, Qt's rounded rectangle takes radii of half the corner sizes.
    if (IsRaster(painter)) {
        DrawRoundedShape(painter, Pen, Brush, left, top, right, bottom, cornerWidth, cornerHeight);
        return;
    }
    SetShapePen(painter, Pen);
    painter->setBrush(ToQBrush(Brush));
    painter->drawRoundedRect(ShapeRect(left, top, right, bottom), cornerWidth / 2.0, cornerHeight / 2.0,
                             Qt::AbsoluteSize);
}

// On raster, corner sizes equal to the box make the ellipse.
void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    QPainter* painter = RequirePainter();
    OperationState state(painter, Pen.Mode);
    if (IsRaster(painter)) {
        // Corners as large as the box make the ellipse.
        DrawRoundedShape(painter, Pen, Brush, left, top, right, bottom, std::abs(right - left),
                         std::abs(bottom - top));
        return;
    }
    SetShapePen(painter, Pen);
    painter->setBrush(ToQBrush(Brush));
    painter->drawEllipse(ShapeRect(left, top, right, bottom));
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (Pen.Style == psClear)
        return;
    QPainter* painter = RequirePainter();
    OperationState state(painter, Pen.Mode);
    // The arc is an open path with no brush, so only the outline is drawn.
    const QRectF rect = ShapeRect(x1, y1, x2, y2);
    const ArcAngles angles = ToArcAngles(rect, x3, y3, x4, y4);
    QPainterPath path;
    path.arcMoveTo(PathRect(rect), angles.start);
    path.arcTo(PathRect(rect), angles.start, angles.span);
    SetShapePen(painter, Pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    QPainter* painter = RequirePainter();
    OperationState state(painter, Pen.Mode);
    const QRectF rect = ShapeRect(x1, y1, x2, y2);
    const ArcAngles angles = ToArcAngles(rect, x3, y3, x4, y4);
    QPainterPath path;
    // The path runs from the centre out along the arc and closes back, so the brush fills the
    // slice.
    path.moveTo(PathRect(rect).center());
    path.arcTo(PathRect(rect), angles.start, angles.span);
    path.closeSubpath();
    SetShapePen(painter, Pen);
    painter->setBrush(ToQBrush(Brush));
    painter->drawPath(path);
}

// Points off the surface, and canvases without an image, read as clNone.
TColor TCanvas::Pixels(int x, int y) const {
    const QImage* image = SurfaceImage();
    if (!image || !image->valid(x, y))
        return clNone;
    return FromQRgb(image->pixel(x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    QPainter* painter = RequirePainter();
    OperationState state(painter, pmCopy);
    painter->fillRect(x, y, 1, 1, ToQColor(color));
}

// FloodFill fills the 4-connected area of pixels equal to color, comparing them without alpha. All
// spans are gathered from the image before any painting, so the fill never changes the pixels it
// is still testing.
void TCanvas::FloodFill(int x, int y, TColor color) {
    const QImage* image = SurfaceImage();
    if (!image || !image->valid(x, y))
        return;
    QPainter* painter = RequirePainter();
    const QRgb target = ToQColor(color).rgb() & 0xFFFFFF;
    const int w = image->width();
    const int h = image->height();
    auto matches = [&](int px, int py) { return (image->pixel(px, py) & 0xFFFFFF) == target; };
    if (!matches(x, y))
        return;
    // Span fill: each span is marked in `seen` and painted once.
    std::vector<bool> seen(std::size_t(w) * std::size_t(h), false);
    std::vector<QPoint> pending{{x, y}};
    std::vector<QRect> spans;
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // The same point may be queued more than once; seen skips the repeats.
        if (seen[std::size_t(p.y()) * w + p.x()] || !matches(p.x(), p.y()))
            continue;
        int l = p.x();
        int r = p.x();
        while (l > 0 && !seen[std::size_t(p.y()) * w + l - 1] && matches(l - 1, p.y()))
            --l;
        while (r + 1 < w && !seen[std::size_t(p.y()) * w + r + 1] && matches(r + 1, p.y()))
            ++r;
        for (int i = l; i <= r; ++i)
            seen[std::size_t(p.y()) * w + i] = true;
        spans.emplace_back(l, p.y(), r - l + 1, 1);
        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            for (int i = l; i <= r; ++i)
                if (!seen[std::size_t(ny) * w + i] && matches(i, ny))
                    pending.emplace_back(i, ny);
        }
    }
    // The fill always copies and uses the brush, whatever its style.
    OperationState state(painter, pmCopy);
    const QBrush brush = ToQBrush(Brush);
    for (const QRect& span : spans)
        painter->fillRect(span, brush);
}

namespace {

// Escapement is in tenths of a degree counter-clockwise; 900 rotates by -90, so the text runs
// upward. The background box is filled only for a solid brush, in the rotated frame. Drawing at
// the ascent puts topLeft at the top of the text, not its baseline.
void PaintText(QPainter* painter, const QFont& font, TColor color, const TBrush& brush, QPoint topLeft,
               const QString& shown, int escapement) {
    const QFontMetrics metrics(font);
    painter->save();
    painter->setFont(font);
    painter->setPen(ToQColor(color));
    painter->translate(topLeft);
    if (escapement != 0)
        painter->rotate(-escapement / 10.0);
    if (brush.Style == bsSolid)
        painter->fillRect(QRect(0, 0, metrics.horizontalAdvance(shown), metrics.height()), ToQColor(brush.Color));
    painter->drawText(QPoint(0, metrics.ascent()), shown);
    painter->restore();
}

}  // namespace

void TCanvas::TextOut(int x, int y, std::string_view text) {
    QPainter* painter = RequirePainter();
    OperationState state(painter, pmCopy);
    const QFont font = ToQFont(Font, PixelsPerInch());
    const QString shown = DisplayText(Font, text);
    PaintText(painter, font, Font.Color, Brush, {x, y}, shown, Font.Escapement);
    // The pen ends at the right end of the text, ready for the next TextOut.
    PenPos = {x + QFontMetrics(font).horizontalAdvance(shown), y};
}

TSize TCanvas::TextExtent(std::string_view text) const {
    const QFontMetrics metrics(ToQFont(Font, PixelsPerInch()));
    return {metrics.horizontalAdvance(DisplayText(Font, text)), metrics.height()};
}

int TCanvas::TextWidth(std::string_view text) const { return TextExtent(text).cx; }

int TCanvas::TextHeight(std::string_view text) const { return TextExtent(text).cy; }

int TCanvas::DrawText(std::string_view text, TRect& rect, unsigned flags) {
    const QFont font = ToQFont(Font, PixelsPerInch());
    const QFontMetrics metrics(font);
    const std::vector<TextLine> lines =
        LayoutText(QString::fromUtf8(text.data(), qsizetype(text.size())), Font, metrics, rect.Width(), flags);
    const int lineHeight = metrics.height();
    const int height = int(lines.size()) * lineHeight;
    // With DT_CALCRECT nothing is drawn: rect is resized to the widest line and the total height,
    // and that height is returned.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + height;
        return height;
    }
    QPainter* painter = RequirePainter();
    OperationState state(painter, pmCopy);
    // The clip intersects any clip already set, and OperationState restores the previous one.
    if (!(flags & DT_NOCLIP))
        painter->setClipRect(ToQRect(rect), Qt::IntersectClip);
    int y = rect.Top;
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER))
        y = rect.Top + (rect.Height() - lineHeight) / 2;
    const QColor textColor = ToQColor(Font.Color);
    // The underline sits at least 1 pixel below the baseline and is at least 1 pixel thick.
    const int underlineY = metrics.ascent() + std::max(1, metrics.underlinePos());
    const int underlineHeight = std::max(1, metrics.lineWidth());
    // Lines outside the clip are not drawn: a long text would fill a page picture with them.
    const bool clipped = painter->hasClipping();
    const QRectF shown = clipped ? painter->clipBoundingRect() : QRectF();
    for (const TextLine& line : lines) {
        // Skipped lines still advance y, so the returned height counts them.
        if (clipped && (y + lineHeight <= shown.top() || y >= shown.bottom())) {
            y += lineHeight;
            continue;
        }
        int x = rect.Left;
        if (flags & DT_CENTER)
            x = rect.Left + (rect.Width() - line.width) / 2;
        else if (flags & DT_RIGHT)
            x = rect.Right - line.width;
        if (Brush.Style == bsSolid)
            painter->fillRect(QRect(x, y, line.width, lineHeight), ToQColor(Brush.Color));
        for (const TextRun& run : line.runs)
            PaintText(painter, font, Font.Color, TBrush{clWhite, bsClear}, {x + run.x, y}, run.shown, 0);
        for (const TextUnderline& u : line.underlines)
            painter->fillRect(QRect(x + u.x, y + underlineY, u.width, underlineHeight), textColor);
        y += lineHeight;
    }
    // The result is the height of all lines, measured from rect.Top.
    return y - rect.Top;
}

// The source region is stretched to destRect. An empty source, a source canvas without an image,
// or a zero-size target does nothing.
void TCanvas::CopyRect(const TRect& destRect, const TCanvas& source, const TRect& sourceRect) {
    const QImage* from = source.SurfaceImage();
    if (!from || destRect.Width() == 0 || destRect.Height() == 0 || sourceRect.Width() <= 0 ||
        sourceRect.Height() <= 0)
        return;
    QPainter* painter = RequirePainter();
    const QRect dest(destRect.Left, destRect.Top, destRect.Width(), destRect.Height());
    QImage part = from->copy(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height())
                      .convertToFormat(QImage::Format_RGB32);
    if (part.size() != dest.size())
        part = part.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (CopyMode == cmNotSrcCopy)
        part.invertPixels();
    const QImage* to = SurfaceImage();
    // AND and OR need this canvas's own pixels beneath the target. Without an image, these modes
    // copy the source unchanged.
    if (to && (CopyMode == cmSrcAnd || CopyMode == cmSrcPaint)) {
        const QImage under = to->copy(dest).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < part.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
            const auto* below = reinterpret_cast<const QRgb*>(under.constScanLine(y));
            for (int x = 0; x < part.width(); ++x)
                out[x] = 0xFF000000u | (CopyMode == cmSrcAnd ? (out[x] & below[x]) : (out[x] | below[x]));
        }
    }
    OperationState state(painter, pmCopy);
    if (IsRaster(painter))
        painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(dest.topLeft(), part);
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
    // The graphic is drawn at its natural size with its top-left at (x, y).
    graphic.Draw(*this, {x, y, x + graphic.Width(), y + graphic.Height()});
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic) { graphic.Draw(*this, rect); }
