#pragma once

#include "metafile.h"

// One report page: a page picture whose canvas is open from creation until SetDrawing(false).
class TDrawMetaFile : public TMetafile {
public:
    TDrawMetaFile(int width, int height);
    ~TDrawMetaFile() override;

    bool Drawing() const { return TMetafile::Drawing(); }
    // true opens the canvas anew (dropping what was drawn); false completes the page's picture.
    void SetDrawing(bool drawing);
    // The open canvas; nullptr once the page is complete.
    TCanvas* Canvas() const { return canvas_; }

private:
    TCanvas* canvas_ = nullptr;
};
