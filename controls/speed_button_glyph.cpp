/*
 * Prepares, lays out and draws the glyph and caption of the styled speed button. A process-wide
 * TGlyphCache holds one glyph list per image size. It is made on the first Instance call and
 * destroyed by ReturnList once its last list is empty. Each TButtonGlyph adds its prepared image
 * to the list for its size on the first draw and keeps the list and index. Invalidate deletes that
 * image and returns the list. CalcLayout only computes positions, for DrawGlyph and DrawCaption to
 * use.
 */
#include "speed_button_glyph.h"

#include <algorithm>

#include <QImage>
#include <QPainter>

#include "bitmap.h"
#include "canvas.h"
#include "drawing_routines.h"
#include "glyph_list.h"

namespace sfSpeedButton {

namespace {

// Instance, Existing and ReturnList all share this one slot; resetting it destroys the cache.
std::unique_ptr<TGlyphCache>& CacheSlot() {
    static std::unique_ptr<TGlyphCache> cache;
    return cache;
}

}  // namespace

TGlyphCache& TGlyphCache::Instance() {
    if (!CacheSlot())
        CacheSlot() = std::make_unique<TGlyphCache>();
    return *CacheSlot();
}

TGlyphCache* TGlyphCache::Existing() { return CacheSlot().get(); }

TGlyphList& TGlyphCache::GetList(int width, int height) {
    // Each size gets at most one list, so at most one match exists.
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
        if ((*it)->Width() == width && (*it)->Height() == height)
            return **it;
    lists_.push_back(std::make_unique<TGlyphList>(width, height));
    return *lists_.back();
}

void TGlyphCache::ReturnList(TGlyphList& list) {
    TGlyphCache* cache = Existing();
    // A list that still holds images stays in the cache.
    if (!cache || list.Count() > 0)
        return;
    std::erase_if(cache->lists_, [&](const auto& held) { return held.get() == &list; });
    if (cache->lists_.empty())
        CacheSlot().reset();
}

TButtonGlyph::~TButtonGlyph() { Invalidate(); }

void TButtonGlyph::Invalidate() {
    if (!list_)
        return;
    // The image is deleted first so that ReturnList sees the lower Count.
    list_->Delete(upIndex_);
    TGlyphCache::ReturnList(*list_);
    list_ = nullptr;
    upIndex_ = -1;
}

TSize TButtonGlyph::CellSize(const ::TButtonGlyph& glyph) {
    if (glyph.Empty())
        return {};
    // A bitmap 64 pixels wide with 4 glyphs gives 16-pixel cells.
    return {glyph.Bitmap().Width() / glyph.NumGlyphs(), glyph.Bitmap().Height()};
}

TGlyphLayout TButtonGlyph::CalcLayout(TCanvas& canvas, const TRect& client, TSize glyphSize,
                                      std::string_view caption, TButtonLayout layout, int margin,
                                      int spacing) const {
    // With a client 40 pixels high, a 48 x 48 glyph is laid out as 32 x 32.
    if (glyphSize.cy > 20) {
        const int side = client.Height() > 34 ? 32 : 24;
        glyphSize = {side, side};
    }
    TSize text;
    if (!caption.empty()) {
        canvas.Font = Font;
        TRect measured{0, 0, client.Width(), 0};
        // DT_CALCRECT only measures: the caption wraps to the client's width and the rectangle
        // grows to its height.
        canvas.DrawText(caption, measured, DT_CALCRECT | DT_WORDBREAK);
        text = {measured.Width(), measured.Height()};
    }
    const bool hasGlyph = glyphSize.cx > 0 && glyphSize.cy > 0;
    // With only one of glyph and caption present there is nothing to separate.
    if (caption.empty() || !hasGlyph)
        spacing = 0;
    const bool across = layout == blGlyphLeft || layout == blGlyphRight;
    const int room = across ? client.Width() : client.Height();
    const int glyphAlong = across ? glyphSize.cx : glyphSize.cy;
    const int textAlong = across ? text.cx : text.cy;
    // With room 100, a 16-pixel glyph and 40 pixels of text, margin and spacing are both 44 / 3 =
    // 14.
    if (margin == -1 && spacing == -1) {
        margin = (room - glyphAlong - textAlong) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // The pair is centred, with an odd pixel rounded up: room 100 and 16 + 4 + 40 = 60 give
        // margin 20.
        margin = (room - (glyphAlong + spacing + textAlong) + 1) / 2;
    } else if (spacing == -1) {
        spacing = (room - margin - glyphAlong - textAlong) / 2;
    }
    const bool glyphFirst = layout == blGlyphLeft || layout == blGlyphTop;
    // When the glyph comes second, it is placed margin pixels from the far end and the text goes
    // before it.
    const int glyphAt = glyphFirst ? margin : room - margin - glyphAlong;
    const int textAt = glyphFirst ? glyphAt + glyphAlong + spacing : glyphAt - spacing - textAlong;
    // Across the layout direction both are centred.
    const int side = across ? client.Height() : client.Width();
    // An odd leftover is rounded up: a side of 25 and a 16-pixel glyph give an offset of 5.
    const int glyphAcross = ((side - (across ? glyphSize.cy : glyphSize.cx)) + 1) / 2;
    const int textAcross = ((side - (across ? text.cy : text.cx)) + 1) / 2;
    TGlyphLayout result;
    TPoint textPos;
    if (across) {
        result.glyph = {client.Left + glyphAt, client.Top + glyphAcross};
        textPos = {client.Left + textAt, client.Top + textAcross};
    } else {
        result.glyph = {client.Left + glyphAcross, client.Top + glyphAt};
        textPos = {client.Left + textAcross, client.Top + textAt};
    }
    result.caption = {textPos.X, textPos.Y, textPos.X + text.cx, textPos.Y + text.cy};
    return result;
}

void TButtonGlyph::MakeImage(const ::TButtonGlyph& glyph) {
    const TSize size = CellSize(glyph);
    TBitmap image(size.cx, size.cy);
    // DrawGlyph treats the image's top-left pixel colour as transparent, so this background
    // becomes see-through wherever it reaches that corner.
    image.Canvas().Brush = {clBtnFace, bsSolid};
    image.Canvas().FillRect({0, 0, size.cx, size.cy});
    // The cell's transparent pixels let the button face through.
    if (QPainter* painter = image.Canvas().Painter())
        painter->drawImage(0, 0, glyph.FirstCell());
    list_ = &TGlyphCache::Instance().GetList(size.cx, size.cy);
    upIndex_ = list_->Add(image, nullptr);
}

void TButtonGlyph::DrawGlyph(TCanvas& canvas, const ::TButtonGlyph& glyph, TPoint at) {
    if (glyph.Empty())
        return;
    if (!list_)
        MakeImage(glyph);
    const TBitmap& image = list_->Image(upIndex_);
    DrawBitmapTransparent(canvas, at.X, at.Y, 0, 0, image.Canvas().Pixels(0, 0), image);
}

void TButtonGlyph::DrawCaption(TCanvas& canvas, std::string_view caption, const TRect& bounds, bool enabled) const {
    if (caption.empty())
        return;
    constexpr unsigned flags = DT_CENTER | DT_WORDBREAK | DT_NOCLIP;
    canvas.Font = Font;
    canvas.Brush.Style = bsClear;
    TRect r = bounds;
    if (!enabled) {
        // A disabled caption draws a white copy offset by one pixel, then the text in black over
        // it. An enabled caption keeps the font's colour.
        TRect shadow{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
        canvas.Font.Color = clWhite;
        canvas.DrawText(caption, shadow, flags);
        canvas.Font.Color = clBlack;
    }
    canvas.DrawText(caption, r, flags);
}

}  // namespace sfSpeedButton
