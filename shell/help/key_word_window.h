#pragma once

#include <string>

#include "popup_window.h"

class TKivTable;
class TMemoryStream;

// The yellow popup that shows a short help text near the mouse, wrapped at MaxWidth, without
// taking the focus from the window under it.
class TKeyWordWindow : public TPopupWindow {
public:
    explicit TKeyWordWindow(TComponent* owner);
    ~TKeyWordWindow() override;

    // The wrap width in pixels.
    int MaxWidth = 250;
    // The screen position of the top-left corner; the owners set it before showing a text.
    int OffsetX = 10;
    int OffsetY = 20;

    // Text holds at most MaxTextBytes bytes, cut on a character boundary.
    static constexpr std::size_t MaxTextBytes = 1024;

    // Shows the stream's bytes (up to MaxTextBytes) as the text; nothing for nullptr.
    void ShowStream(const TMemoryStream* stream);
    // Sizes the window to the text at (OffsetX, OffsetY), keeps it on the screen and shows it.
    void UpdateBounds();
    void HidePopup();

protected:
    void PaintContent() override;
};

// Shows help text helpNo of the HELP table in the popup with its top-left corner at (x, y) on the
// screen; false, and nothing shown, when the table has no such text.
bool ShowHelpPopup(TKivTable& help, int helpNo, TKeyWordWindow& popup, int x, int y);
