#pragma once

#include <vector>

#include <QIcon>

#include "color.h"
#include "component.h"

class TBitmap;

// Pictures of one size, numbered from 0, for the tabs of a page control and the items of a menu.
// It must outlive the controls that show its pictures: create it before them (an owner frees its
// components the last created first).
class TImageList : public TComponent {
public:
    // 16 x 16 pixels until SetSize.
    explicit TImageList(TComponent* owner);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Empties the list when the size changes.
    void SetSize(int width, int height);

    // Cuts the bitmap from its left into pictures of Width (a narrower rest is left out; a bitmap
    // narrower than Width gives one picture) and answers the index of the first.
    int Add(const TBitmap& bitmap);
    // Add with the pixels of maskColor left transparent.
    int AddMasked(const TBitmap& bitmap, TColor maskColor);
    int Count() const { return int(pictures_.size()); }
    void Clear() { pictures_.clear(); }

    // The picture at index; an empty icon outside 0..Count-1.
    QIcon Icon(int index) const;

private:
    int AddPieces(const TBitmap& bitmap, TColor maskColor);

    int width_ = 16;
    int height_ = 16;
    std::vector<QIcon> pictures_;
};
