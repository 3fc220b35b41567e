#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brush.h"
#include "color.h"
#include "font.h"
#include "geometry.h"
#include "pen.h"

class QImage;
class QPainter;
class TGraphic;

// How CopyRect combines the source pixels with the destination.
enum TCopyMode : unsigned char {
    cmSrcCopy,     // source
    cmSrcAnd,      // source AND destination
    cmSrcPaint,    // source OR destination
    cmNotSrcCopy,  // NOT source
};

// DrawText format flags (they combine; left and top are 0).
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;  // with DT_SINGLELINE only
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
// With DT_WORDBREAK: a word wider than the rectangle is broken between characters, as a multi-line
// edit box breaks it; without it such a word keeps a line of its own and runs over the edge.
constexpr unsigned DT_EDITCONTROL = 0x2000;

// A drawing surface with the pixel rules the drawing code was written for: lines leave out their
// end point, shapes leave out their right and bottom edges, text is placed by its top-left corner.
// Coordinates are device pixels. A canvas draws either on a surface of its own (a bitmap's or a
// page picture's) or, between BeginPaint and EndPaint, through a painter that the caller keeps
// active, such as the painter of a widget's paint event. Drawing without a surface throws
// Exception; measuring text works at any time.
class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Read at every operation; change them freely between operations.
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = cmSrcCopy;
    TPoint PenPos;

    // Draws through painter until EndPaint; the painter stays the caller's. A surface of the
    // canvas's own is set aside meanwhile.
    void BeginPaint(QPainter& painter);
    void EndPaint();

    void MoveTo(int x, int y);
    // Draws from PenPos up to, not including, (x, y); PenPos becomes (x, y).
    void LineTo(int x, int y);
    // Lines through the points; the last point is not drawn.
    void Polyline(const std::vector<TPoint>& points);
    // Filled with the brush and outlined with the pen (alternate fill).
    void Polygon(const std::vector<TPoint>& points);
    // Outline with the pen, inside with the brush; right and bottom edges excluded. With a clear
    // pen the filled area is one pixel narrower and lower.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // Fills with the brush only.
    void FillRect(const TRect& rect);
    // A one-pixel frame in the brush's colour.
    void FrameRect(const TRect& rect);
    // Corner ellipses cornerWidth x cornerHeight.
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // The part of the ellipse in (x1, y1, x2, y2) from the radial through (x3, y3) counter-clockwise
    // to the radial through (x4, y4); equal radials give the whole ellipse. Pie also draws both
    // radii and fills the slice.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // clNone outside the surface or when its pixels cannot be read (a page picture, a printer).
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);
    // Fills with the brush the area of pixels of colour `color` connected to (x, y) (4-connected).
    // Only surfaces whose pixels can be read are filled.
    void FloodFill(int x, int y, TColor color);

    // Text with its top-left corner at (x, y), rotated by Font.Escapement about that corner; a
    // solid brush fills the text's cell first. PenPos moves to the end of the text.
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    TSize TextExtent(std::string_view text) const;
    // Formatted text in rect (DT_ flags). CR, LF and CR LF each break a line unless DT_SINGLELINE;
    // "&" underlines the next character and "&&" gives one "&" unless DT_NOPREFIX. With
    // DT_CALCRECT nothing is drawn and rect's right and bottom are set to the text's extent.
    // Answers the height of the text.
    int DrawText(std::string_view text, TRect& rect, unsigned flags);

    // Copies the source canvas's pixels in sourceRect into destRect (stretching when the sizes
    // differ) combined by CopyMode. Nothing is copied from a source whose pixels cannot be read;
    // onto a surface whose pixels cannot be read, AND and OR copy plainly.
    void CopyRect(const TRect& destRect, const TCanvas& source, const TRect& sourceRect);
    // The graphic at its own size with its top-left corner at (x, y).
    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const TRect& rect, TGraphic& graphic);

    // The resolution that point sizes of Font are resolved with: the device's for printers and
    // PDF pages painted through BeginPaint, 96 otherwise.
    int PixelsPerInch() const;

    // The painter of the current surface, or nullptr; for graphics drawing themselves.
    QPainter* Painter();
    // The pixels of the current surface when they can be read, or nullptr.
    const QImage* SurfaceImage() const;

protected:
    // A surface of the canvas's own, opened on demand; nullptr when it has none.
    virtual QPainter* OwnPainter() { return nullptr; }
    virtual const QImage* OwnImage() const { return nullptr; }

private:
    QPainter* RequirePainter();

    QPainter* boundPainter_ = nullptr;
};

// Binds a canvas to a painter for one scope, such as a widget's paint event.
class TCanvasPaintScope {
public:
    TCanvasPaintScope(TCanvas& canvas, QPainter& painter) : canvas_(canvas) { canvas_.BeginPaint(painter); }
    ~TCanvasPaintScope() { canvas_.EndPaint(); }
    TCanvasPaintScope(const TCanvasPaintScope&) = delete;
    TCanvasPaintScope& operator=(const TCanvasPaintScope&) = delete;

private:
    TCanvas& canvas_;
};

// Puts back the canvas's pen, brush, font and pen position at the end of a scope, for drawing
// helpers that work on a canvas their caller goes on using.
class TCanvasStateScope {
public:
    explicit TCanvasStateScope(TCanvas& canvas)
        : canvas_(canvas), pen_(canvas.Pen), brush_(canvas.Brush), font_(canvas.Font), penPos_(canvas.PenPos) {}
    ~TCanvasStateScope() {
        canvas_.Pen = pen_;
        canvas_.Brush = brush_;
        canvas_.Font = font_;
        canvas_.PenPos = penPos_;
    }
    TCanvasStateScope(const TCanvasStateScope&) = delete;
    TCanvasStateScope& operator=(const TCanvasStateScope&) = delete;

private:
    TCanvas& canvas_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_;
};
