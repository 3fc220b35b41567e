/*
 * Records drawing into a QPicture through a canvas whose own painter exists only between
 * BeginDrawing and EndDrawing, then plays the picture back scaled into a caller's rectangle.
 * Stopping the recording canvas ends its painter and so completes the picture; EndDrawing then
 * sets the picture's bounds to Width x Height. Draw skips an empty picture or one still being
 * recorded, and throws when the target canvas has no painter.
 */
#include "metafile.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

// Records into the picture between BeginDrawing and EndDrawing.
class TMetafile::RecordingCanvas : public TCanvas {
public:
    ~RecordingCanvas() override { Stop(); }

    void Start(QPicture& picture) {
        // Ends any earlier painter before a new one opens on the picture.
        Stop();
        painter_ = std::make_unique<QPainter>(&picture);
    }
    void Stop() {
        if (painter_)
            painter_->end();
        painter_.reset();
    }
    bool Recording() const { return painter_ != nullptr; }

protected:
    QPainter* OwnPainter() override { return painter_.get(); }

private:
    std::unique_ptr<QPainter> painter_;
};

TMetafile::TMetafile() : picture_(std::make_unique<QPicture>()), canvas_(std::make_unique<RecordingCanvas>()) {}

TMetafile::TMetafile(int width, int height) : TMetafile() { SetSize(width, height); }

TMetafile::~TMetafile() { canvas_->Stop(); }

void TMetafile::SetSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

TCanvas& TMetafile::BeginDrawing() {
    *picture_ = QPicture();
    canvas_->Start(*picture_);
    return *canvas_;
}

void TMetafile::EndDrawing() {
    if (!canvas_->Recording())
        return;
    canvas_->Stop();
    // Playback bounds are the declared area rather than whatever extent was drawn.
    picture_->setBoundingRect(QRect(0, 0, width_, height_));
}

bool TMetafile::Drawing() const { return canvas_->Recording(); }

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) {
    if (Drawing() || Empty() || rect.Width() == 0 || rect.Height() == 0)
        return;
    QPainter* painter = canvas.Painter();
    if (!painter)
        throw Exception("Canvas does not allow drawing");
    // Playing a picture scales it by the device's resolution over the picture's; the rectangle
    // already gives the size in device pixels, so that factor is taken back out.
    const QPaintDevice* device = painter->device();
    // For a picture at 96 dpi played on a 300 dpi printer, undoX is 0.32, and the
    // rectangle-over-width factor then gives the scale.
    const double undoX = device ? double(picture_->logicalDpiX()) / device->logicalDpiX() : 1.0;
    const double undoY = device ? double(picture_->logicalDpiY()) / device->logicalDpiY() : 1.0;
    painter->save();
    painter->translate(rect.Left, rect.Top);
    // Mapping width_ onto the rectangle's width stretches the picture to fill it.
    painter->scale(undoX * rect.Width() / width_, undoY * rect.Height() / height_);
    painter->drawPicture(0, 0, *picture_);
    painter->restore();
}
