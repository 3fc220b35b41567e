#pragma once

#include <memory>

#include "canvas.h"
#include "graphic.h"

class QPicture;

// A page picture: drawing recorded at 96 pixels per inch in a Width x Height area, played back
// stretched into any rectangle of any device, at the same physical size whatever its resolution.
class TMetafile : public TGraphic {
public:
    TMetafile();
    TMetafile(int width, int height);
    ~TMetafile() override;
    TMetafile(const TMetafile&) = delete;
    TMetafile& operator=(const TMetafile&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height);

    // Starts recording anew (dropping what was recorded) and answers the canvas to draw on.
    TCanvas& BeginDrawing();
    // Completes the picture; nothing happens when it is not recording.
    void EndDrawing();
    bool Drawing() const;

    // Plays the completed picture into rect; nothing while it is still recording.
    void Draw(TCanvas& canvas, const TRect& rect) override;

private:
    class RecordingCanvas;

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<QPicture> picture_;
    std::unique_ptr<RecordingCanvas> canvas_;
};
