/*
 * Colour arithmetic on plain RGB bytes (shade ramps, shifts, contrast) and colour-keyed bitmap
 * drawing for the owner-drawn controls. DrawBitmapTransparent passes the whole bitmap to
 * DrawBitmapRectTransparent. That function fills in default sizes, then either copies plainly or
 * calls StretchWithMask. StretchWithMask clears the key pixels and stretches the rest through
 * QPainter. DrawFrame3D builds a button frame from edge calls.
 */
#include "drawing_routines.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>

#include "bitmap.h"
#include "canvas.h"
#include "edges.h"
#include "exceptions.h"

TShadeRamp BuildShadeRamp(TColor base) {
    TShadeRamp ramp{};
    for (int k = 0; k < int(ramp.size()); ++k)
        ramp[std::size_t(k)] = ShiftColor(base, 17 * k - 119);
    return ramp;
}

TColor ShiftColor(TColor color, int amount) {
    // Each channel is clamped separately. Example: (250, 10, 0) shifted by -20 gives (230, 0, 0).
    auto shift = [amount](int channel) { return std::clamp(channel + amount, 0, 255); };
    return RGB(shift(GetRValue(color)), shift(GetGValue(color)), shift(GetBValue(color)));
}

double ContrastRatio(TColor a, TColor b) {
    const auto luminance = [](TColor c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            // The usual sRGB linearisation per channel. The weighted sum below gives relative
            // luminance, 0 for black and 1 for white.
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    // Example: black against white gives (1 + 0.05) / (0 + 0.05) = 21; a colour against itself
    // gives 1. The order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void StretchWithMask(TCanvas& dest, const TRect& destRect, const TCanvas& source, const TRect& sourceRect,
                     TColor transparent) {
    const QImage* from = source.SurfaceImage();
    // A source without an image, or any empty rectangle, draws nothing. A destination without a
    // painter throws instead.
    if (!from || destRect.Width() <= 0 || destRect.Height() <= 0 || sourceRect.Width() <= 0 ||
        sourceRect.Height() <= 0)
        return;
    QPainter* painter = dest.Painter();
    if (!painter)
        throw Exception("Canvas does not allow drawing");
    // The masked pixels become fully transparent, so the destination shows through them on any
    // device, also one whose pixels cannot be read back.
    QImage part = from->copy(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height())
                      .convertToFormat(QImage::Format_ARGB32);
    const TColor key = ColorToRGB(transparent);
    // Only the red, green and blue bytes are compared; alpha is masked out of both the key and the
    // pixels.
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFFu;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            line[x] = (line[x] & 0xFFFFFFu) == keyRgb ? 0u : (line[x] | 0xFF000000u);
    }
    const QSize size(destRect.Width(), destRect.Height());
    if (part.size() != size)
        part = part.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // save and restore give the canvas back its own render hints and composition mode.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(QPoint(destRect.Left, destRect.Top), part);
    painter->restore();
}

void DrawBitmapRectTransparent(TCanvas& canvas, int left, int top, int width, int height, const TBitmap& bitmap,
                               int sourceLeft, int sourceTop, int sourceWidth, int sourceHeight,
                               TColor transparent) {
    // Example: a width of 0 with a bitmap 16 pixels wide draws 16 pixels wide.
    if (width < 1)
        width = bitmap.Width();
    if (height < 1)
        height = bitmap.Height();
    // Either source size below 1 resets the whole source rectangle, including any left or top
    // given.
    if (sourceWidth < 1 || sourceHeight < 1) {
        sourceLeft = 0;
        sourceTop = 0;
        sourceWidth = bitmap.Width();
        sourceHeight = bitmap.Height();
    }
    const TRect destRect{left, top, left + width, top + height};
    const TRect sourceRect{sourceLeft, sourceTop, sourceLeft + sourceWidth, sourceTop + sourceHeight};
    if (transparent == clNone) {
        canvas.CopyRect(destRect, bitmap.Canvas(), sourceRect);
        return;
    }
    StretchWithMask(canvas, destRect, bitmap.Canvas(), sourceRect, bitmap.Monochrome() ? clWhite : transparent);
}

void DrawBitmapTransparent(TCanvas& canvas, int left, int top, int width, int height, TColor transparent,
                           const TBitmap& bitmap) {
    // The bitmap's own size is passed as the source, so the source-default branch is never needed
    // here.
    DrawBitmapRectTransparent(canvas, left, top, width, height, bitmap, 0, 0, bitmap.Width(), bitmap.Height(),
                              transparent);
}

void DrawFrame3D(TCanvas& canvas, const TRect& rect, bool down) {
    canvas.Brush.Style = bsClear;
    TRect r = rect;
    // Down: sunken edges on the outer ring, then one more sunken top-left edge one pixel inside
    // it.
    if (down) {
        DrawEdge(canvas, r, BDR_SUNKENINNER, BF_TOP | BF_LEFT);
        DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_BOTTOM | BF_RIGHT);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_TOP | BF_LEFT);
        return;
    }
    // Raised: the outer bottom-right edge on the full rectangle, then the inner edges on the
    // rectangle shrunk from the right and bottom, and then also from the top and left.
    DrawEdge(canvas, r, BDR_RAISEDOUTER, BF_BOTTOM | BF_RIGHT);
    --r.Right;
    --r.Bottom;
    DrawEdge(canvas, r, BDR_RAISEDINNER, BF_TOP | BF_LEFT);
    ++r.Top;
    ++r.Left;
    DrawEdge(canvas, r, BDR_RAISEDINNER, BF_BOTTOM | BF_RIGHT);
}
