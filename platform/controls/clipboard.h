#pragma once

class TBitmap;

// The system clipboard, for pictures.
class TClipboard {
public:
    // Whether it holds a picture or a bitmap.
    bool HasPicture() const;
    // Copies the clipboard's picture into bitmap; false (bitmap unchanged) when it holds none.
    bool GetBitmap(TBitmap& bitmap) const;
    void SetBitmap(const TBitmap& bitmap);
};

// The one clipboard of the program.
TClipboard& Clipboard();
