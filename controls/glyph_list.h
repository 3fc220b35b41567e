#pragma once

#include <memory>
#include <vector>

#include "color.h"

class TBitmap;

// Images of one fixed size in numbered slots. A deleted slot keeps its image until the next
// allocation hands the slot out again, so indexes of the other images never move.
class TGlyphList {
public:
    TGlyphList(int width, int height);
    ~TGlyphList();
    TGlyphList(const TGlyphList&) = delete;
    TGlyphList& operator=(const TGlyphList&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The lowest free slot, marked as used; a blank image is appended when every slot is used.
    int AllocateIndex();
    // Stores the top-left Width x Height part of image in a newly allocated slot and answers the
    // slot. The mask is white where the image is transparent; none makes the image opaque.
    int Add(const TBitmap& image, const TBitmap* mask);
    // Add with the mask made of the pixels of maskColor.
    int AddMasked(const TBitmap& image, TColor maskColor);
    // Frees a used slot; other indexes are ignored.
    void Delete(int index);

    // The number of used slots.
    int Count() const { return count_; }
    // The number of images held, used or free.
    int ImageCount() const { return int(images_.size()); }
    const TBitmap& Image(int index) const;
    const TBitmap& Mask(int index) const;

private:
    struct Slot;
    void Store(int index, const TBitmap& image, const TBitmap* mask);

    int width_;
    int height_;
    std::vector<std::unique_ptr<Slot>> images_;
    std::vector<bool> used_;
    int count_ = 0;
};
