/*
 * Opens a page picture's canvas on creation and completes the picture on SetDrawing(false) or
 * destruction.
 */
#include "draw_meta_file.h"

TDrawMetaFile::TDrawMetaFile(int width, int height) : TMetafile(width, height) { SetDrawing(true); }

TDrawMetaFile::~TDrawMetaFile() { SetDrawing(false); }

void TDrawMetaFile::SetDrawing(bool drawing) {
    if (drawing) {
        canvas_ = &BeginDrawing();
        return;
    }
    EndDrawing();
    canvas_ = nullptr;
}
