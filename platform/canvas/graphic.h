#pragma once

#include "exceptions.h"
#include "geometry.h"

class TCanvas;

// A picture that can draw itself into a rectangle of any canvas.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    // Draws the picture stretched into rect.
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
};

// A picture file whose contents cannot be read as a picture.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
