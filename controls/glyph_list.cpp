/*
 * Keeps fixed-size images and their monochrome masks in slots reused by index. AllocateIndex finds
 * or appends a slot, and Store copies the image and mask into it. Add joins the two and counts the
 * slot. AddMasked first builds a mask from a key colour. Delete only marks a slot free, and Image
 * and Mask read any slot held, whether used or not.
 */
#include "glyph_list.h"

#include <algorithm>

#include <QImage>

#include "bitmap.h"

struct TGlyphList::Slot {
    TBitmap image;
    TBitmap mask;
};

// Negative sizes become 0.
TGlyphList::TGlyphList(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {}

TGlyphList::~TGlyphList() = default;

int TGlyphList::AllocateIndex() {
    // When every slot is in use, the index comes out as used_.size(). Both vectors grow only here
    // and to the same length, so that index also appends an image.
    const auto free = std::ranges::find(used_, false);
    const int index = int(free - used_.begin());
    if (index >= int(images_.size())) {
        auto slot = std::make_unique<Slot>();
        slot->image.SetSize(width_, height_);
        slot->mask.SetSize(width_, height_);
        images_.push_back(std::move(slot));
    }
    if (index >= int(used_.size()))
        used_.resize(std::size_t(index) + 1, false);
    used_[std::size_t(index)] = true;
    return index;
}

void TGlyphList::Store(int index, const TBitmap& image, const TBitmap* mask) {
    Slot& slot = *images_[std::size_t(index)];
    // A larger image is cut to its top-left part. A smaller one sits on white. Example: a 20x10
    // image in a 16x16 slot copies 16x10 and leaves the bottom 6 rows white.
    const TRect part{0, 0, std::min(width_, image.Width()), std::min(height_, image.Height())};
    slot.image.Canvas().Brush = {clWhite, bsSolid};
    slot.image.Canvas().FillRect({0, 0, width_, height_});
    slot.image.Canvas().CopyRect(part, image.Canvas(), part);
    // The mask starts black, which is opaque. With no mask, or where a smaller mask does not
    // reach, the glyph stays opaque.
    slot.mask.Canvas().Brush = {clBlack, bsSolid};
    slot.mask.Canvas().FillRect({0, 0, width_, height_});
    if (mask) {
        const TRect maskPart{0, 0, std::min(width_, mask->Width()), std::min(height_, mask->Height())};
        slot.mask.Canvas().CopyRect(maskPart, mask->Canvas(), maskPart);
    }
    slot.mask.SetMonochrome(true);
}

int TGlyphList::Add(const TBitmap& image, const TBitmap* mask) {
    const int index = AllocateIndex();
    Store(index, image, mask);
    ++count_;
    return index;
}

int TGlyphList::AddMasked(const TBitmap& image, TColor maskColor) {
    const TColor key = ColorToRGB(maskColor);
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFFu;
    QImage pixels = image.Image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = (line[x] & 0xFFFFFFu) == keyRgb ? 0xFFFFFFFFu : 0xFF000000u;
    }
    TBitmap mask;
    mask.Assign(pixels);
    return Add(image, &mask);
}

void TGlyphList::Delete(int index) {
    // Out-of-range or already freed indexes are ignored, so a second Delete does not lower the
    // count again.
    if (index < 0 || index >= int(used_.size()) || !used_[std::size_t(index)])
        return;
    used_[std::size_t(index)] = false;
    --count_;
}

// at() throws for an index beyond the images held. A freed slot still answers its old image.
const TBitmap& TGlyphList::Image(int index) const { return images_.at(std::size_t(index))->image; }

const TBitmap& TGlyphList::Mask(int index) const { return images_.at(std::size_t(index))->mask; }
