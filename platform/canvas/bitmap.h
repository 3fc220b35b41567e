#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "canvas.h"
#include "color.h"
#include "graphic.h"

class QImage;

// A picture of pixels with a canvas of its own. A new or resized bitmap is white.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    TCanvas& Canvas();
    const TCanvas& Canvas() const;

    int Width() const override;
    int Height() const override;
    // Resizing keeps the pixels of the common part.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Switching on reduces the pixels to black and white: white stays white, all else turns black.
    bool Monochrome() const { return monochrome_; }
    void SetMonochrome(bool monochrome);

    // With Transparent, Draw leaves the pixels of TransparentColor out. TransparentColor is the
    // bottom-left pixel until it is set.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color) { transparentColor_ = color; }

    // Reads a BMP, PNG or JPEG file (by its contents). EFOpenError when the file cannot be
    // opened, EInvalidGraphic when it holds no readable picture; the bitmap is unchanged then.
    void LoadFromFile(const std::string& fileName);
    // Writes PNG or JPEG when the name ends so (any case), BMP otherwise; EFOpenError on failure.
    void SaveToFile(const std::string& fileName) const;
    // The picture as PNG bytes; empty for an empty bitmap.
    std::string SaveToBytes() const;
    // Reads BMP, PNG or JPEG bytes, told apart by their content; false (the bitmap unchanged)
    // when they are no picture.
    bool LoadFromBytes(std::string_view bytes);

    // Draws stretched into rect with the canvas's CopyMode (or leaving out TransparentColor).
    void Draw(TCanvas& canvas, const TRect& rect) override;

    // The pixels, for the platform's own Qt code.
    const QImage& Image() const;
    void Assign(const QImage& image);

private:
    class BitmapCanvas;
    void Reshape(int width, int height);

    std::unique_ptr<QImage> image_;
    std::unique_ptr<BitmapCanvas> canvas_;
    bool monochrome_ = false;
    bool transparent_ = false;
    TColor transparentColor_ = clNone;
};
