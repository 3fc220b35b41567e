#pragma once

#include <memory>
#include <string>

#include "bitmap.h"
#include "controls.h"

// A picture of any kind of graphic, kept by a control.
class TPicture {
public:
    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // The picture as a bitmap; an empty one is made when it holds none or another kind of graphic.
    TBitmap& Bitmap();
    // Reads a picture file into a bitmap; the picture stays as it was when the file cannot be read.
    void LoadFromFile(const std::string& fileName);
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Fires after every change of the picture.
    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> graphic_;
};

// A control painted by its OnPaint handler on its Canvas.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

// Shows a picture: at its own size from the top-left corner, centred, or stretched to the control.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    TPicture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Center() const { return center_; }
    void SetCenter(bool center);

protected:
    void Paint() override;

private:
    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
};
