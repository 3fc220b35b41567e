/*
 * Draw raises a file-wide flag for the span of the OnDraw call, and DrawingForPicture reports that
 * flag.
 */
#include "wheel_picture.h"

namespace {

bool drawingForPicture = false;

class PictureDrawingScope {
public:
    PictureDrawingScope() { drawingForPicture = true; }
    // The destructor lowers the flag, so it is cleared even when OnDraw throws.
    ~PictureDrawingScope() { drawingForPicture = false; }
    PictureDrawingScope(const PictureDrawingScope&) = delete;
    PictureDrawingScope& operator=(const PictureDrawingScope&) = delete;
};

} // namespace

bool DrawingForPicture() { return drawingForPicture; }

void TWheelPicture::Draw(TCanvas& canvas, const TRect& rect) {
    PictureDrawingScope scope;
    if (OnDraw)
        OnDraw(this, canvas, rect);
}
