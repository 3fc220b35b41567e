#pragma once

#include <string>
#include <string_view>

class TBitmap;

// The system clipboard, for pictures and text.
class TClipboard {
public:
    // Whether it holds a picture or a bitmap.
    bool HasPicture() const;
    // Copies the clipboard's picture into bitmap; false (bitmap unchanged) when it holds none.
    bool GetBitmap(TBitmap& bitmap) const;
    void SetBitmap(const TBitmap& bitmap);
    // The clipboard's text (UTF-8); empty when it holds none.
    std::string AsText() const;
    void SetAsText(std::string_view text);
};

// The one clipboard of the program.
TClipboard& Clipboard();
