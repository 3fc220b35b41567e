#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "buttons.h"
#include "font.h"
#include "geometry.h"

class TCanvas;
class TGlyphList;

// The glyph painter of the styled speed button and the cache of its prepared images; the
// platform's TButtonGlyph holds the glyph bitmap itself.
namespace sfSpeedButton {

// The glyph lists of every image size, shared by all glyph painters of the process.
class TGlyphCache {
public:
    // The cache, made when first needed.
    static TGlyphCache& Instance();
    // The cache, or nullptr while there is none.
    static TGlyphCache* Existing();

    // The list for images of width x height; a new size adds a list.
    TGlyphList& GetList(int width, int height);
    // A painter lets go of the list: it is freed once no image of it is used, and the cache
    // once it holds no list.
    static void ReturnList(TGlyphList& list);
    int ListCount() const { return int(lists_.size()); }

private:
    std::vector<std::unique_ptr<TGlyphList>> lists_;
};

// Where a glyph and a caption go in a button.
struct TGlyphLayout {
    TPoint glyph;
    TRect caption;
};

// Lays out and draws a speed button's glyph and caption. Only the glyph's first cell is shown,
// in every state, prepared once on a button-face background.
class TButtonGlyph {
public:
    TButtonGlyph() = default;
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    // The caption's font: the platform's default font, in the button's character set.
    TFont Font;

    // Drops the prepared image (the glyph changed).
    void Invalidate();

    // The size of one cell of the glyph; 0 x 0 without a glyph.
    static TSize CellSize(const ::TButtonGlyph& glyph);
    // Glyph and caption centred across the layout direction in client, along it by margin and
    // spacing (-1: shared out evenly). A glyph taller than 20 pixels takes the room of a 32 x 32
    // one in a client taller than 34 pixels, else of a 24 x 24 one.
    TGlyphLayout CalcLayout(TCanvas& canvas, const TRect& client, TSize glyphSize, std::string_view caption,
                            TButtonLayout layout, int margin, int spacing) const;
    // The glyph's first cell at its own size, with the colour of its top-left pixel transparent.
    void DrawGlyph(TCanvas& canvas, const ::TButtonGlyph& glyph, TPoint at);
    // Word-wrapped, not clipped; disabled: white one pixel down and right under black.
    void DrawCaption(TCanvas& canvas, std::string_view caption, const TRect& bounds, bool enabled) const;

private:
    void MakeImage(const ::TButtonGlyph& glyph);

    TGlyphList* list_ = nullptr;
    int upIndex_ = -1;
};

}  // namespace sfSpeedButton
