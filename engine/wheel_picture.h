#pragma once

#include <functional>

#include "graphic.h"
#include "object.h"

class TCanvas;

using TWheelDrawEvent = std::function<void(TObject* Sender, TCanvas& Canvas, const TRect& Rect)>;

// A graphic through which a chart wheel draws itself onto any canvas (printing, the clipboard),
// stretched into the rectangle given. Its size is only what was stored; it is never empty.
class TWheelPicture : public TObject, public TGraphic {
public:
    void Draw(TCanvas& canvas, const TRect& rect) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return false; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }

    // Set by the owning wheel.
    TWheelDrawEvent OnDraw;

private:
    int width_ = 100;
    int height_ = 100;
};

// True while a wheel picture draws: the wheel then uses the print line widths and may label positions.
bool DrawingForPicture();
