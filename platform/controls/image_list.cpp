/*
 * Keeps a list of same-sized icons cut from bitmaps. Add and AddMasked both go through AddPieces,
 * which slices a bitmap from the left into Width-wide pieces and stores each as a QIcon. SetSize
 * empties the list, so every stored picture has the current size.
 */
#include "image_list.h"

#include <algorithm>

#include <QImage>
#include <QPixmap>

#include "bitmap.h"
#include "qt_bridge.h"

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

void TImageList::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    Clear();
}

int TImageList::Add(const TBitmap& bitmap) {
    return AddPieces(bitmap, clNone);
}

int TImageList::AddMasked(const TBitmap& bitmap, TColor maskColor) {
    return AddPieces(bitmap, maskColor);
}

int TImageList::AddPieces(const TBitmap& bitmap, TColor maskColor) {
    const int first = Count();
    // Beyond the bitmap a piece stays transparent.
    const QImage image = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    // Whole pieces only: a 40-pixel bitmap with Width 16 gives 2 pieces and drops the last 8
    // columns, and a 10-pixel one still gives 1.
    const int pieces = std::max(1, image.width() / width_);
    const QRgb mask = ToQColor(maskColor).rgb();
    for (int i = 0; i < pieces; ++i) {
        QImage piece = image.copy(i * width_, 0, width_, height_);
        // With clNone no pixel is cleared; otherwise each exact match of the mask colour becomes
        // fully transparent.
        if (maskColor != clNone)
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x)
                    if (piece.pixel(x, y) == mask)
                        piece.setPixel(x, y, 0);
        pictures_.emplace_back(QPixmap::fromImage(piece));
    }
    return first;
}

QIcon TImageList::Icon(int index) const {
    return index >= 0 && index < Count() ? pictures_[std::size_t(index)] : QIcon();
}
