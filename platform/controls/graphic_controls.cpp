/*
 * TPicture owns one graphic and fires OnChange whenever it is replaced. TImage hooks that event to
 * Invalidate, so setting, loading or converting its picture repaints the control. TPaintBox leaves
 * all drawing to its OnPaint handler.
 */
#include "graphic_controls.h"

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (OnChange)
        OnChange();
}

TBitmap& TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get()))
        return *bitmap;
    SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*graphic_);
}

// The file is read into a fresh bitmap first, so the held graphic and OnChange are untouched until
// the read returns.
void TPicture::LoadFromFile(const std::string& fileName) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromFile(fileName);
    SetGraphic(std::move(bitmap));
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {}

void TPaintBox::Paint() {
    if (OnPaint)
        OnPaint(this);
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    picture_.OnChange = [this] { Invalidate(); };
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void TImage::SetCenter(bool center) {
    center_ = center;
    Invalidate();
}

void TImage::Paint() {
    TGraphic* graphic = picture_.Graphic();
    if (!graphic || graphic->Empty())
        return;
    if (stretch_) {
        Canvas().StretchDraw(ClientRect(), *graphic);
        return;
    }
    // A graphic wider than the control gets a negative offset and is cut on both sides: client
    // 100, graphic 140 gives x = -20.
    const int x = center_ ? (ClientWidth() - graphic->Width()) / 2 : 0;
    const int y = center_ ? (ClientHeight() - graphic->Height()) / 2 : 0;
    Canvas().Draw(x, y, *graphic);
}
