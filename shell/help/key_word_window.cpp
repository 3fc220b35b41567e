/*
 * A yellow help popup. ShowStream cuts the text to MaxTextBytes, and UpdateBounds measures it
 * wrapped at MaxWidth, places it at OffsetX/OffsetY pulled back onto the screen and shows it.
 * PaintContent draws with the same flags, so the drawing matches the measurement. ShowHelpPopup
 * looks up a help number and feeds its blob through this path.
 */
#include "key_word_window.h"

#include <algorithm>

#include "canvas.h"
#include "kiv_data.h"
#include "memory_stream.h"
#include "screen.h"
#include "utf8_text.h"

namespace {
constexpr unsigned TextFlags = DT_NOPREFIX | DT_WORDBREAK;
}

TKeyWordWindow::TKeyWordWindow(TComponent* owner) : TPopupWindow(owner) {
    SetColor(clYellow);
    TFont font;
    font.Name = "MS Sans Serif";
    font.SetSize(8);
    font.Color = clBlack;
    SetFont(font);
}

TKeyWordWindow::~TKeyWordWindow() {
    HidePopup();
}

void TKeyWordWindow::ShowStream(const TMemoryStream* stream) {
    if (!stream)
        return;
    SetText(CutToBytes(stream->View(), MaxTextBytes));
    UpdateBounds();
}

void TKeyWordWindow::UpdateBounds() {
    TCanvas& canvas = Canvas();
    canvas.Font = Font();
    TRect rect{0, 0, MaxWidth, 0};
    canvas.DrawText(Text(), rect, TextFlags | DT_CALCRECT);
    // A margin of 6 pixels in width and 2 in height surrounds the text; PaintContent shifts the
    // text right by 1.
    const int width = rect.Width() + 6;
    const int height = rect.Height() + 2;
    int left = OffsetX;
    int top = OffsetY;
    // With a screen height of 768, a top of 700 and a height of 100, the top becomes 668; the
    // max(0, ...) below keeps a text taller than the screen starting at 0.
    if (top + height > Screen->Height())
        top = Screen->Height() - height;
    if (left + width > Screen->Width())
        left = Screen->Width() - width;
    SetBounds(std::max(0, left), std::max(0, top), width, height);
    Show();
    Invalidate();
}

void TKeyWordWindow::HidePopup() {
    Hide();
}

void TKeyWordWindow::PaintContent() {
    TCanvas& canvas = Canvas();
    canvas.Font = Font();
    canvas.Brush.Style = bsClear;
    TRect rect = ClientRect();
    rect.Left += 1;
    canvas.DrawText(Text(), rect, TextFlags);
}

bool ShowHelpPopup(TKivTable& help, int helpNo, TKeyWordWindow& popup, int x, int y) {
    // On a miss the popup's offsets and text stay untouched.
    if (!help.FindKey({helpNo}))
        return false;
    popup.OffsetX = x;
    popup.OffsetY = y;
    TMemoryStream text;
    TDataCollection::BlobToStream(help.FieldByName("HelpText"), text);
    popup.ShowStream(&text);
    return true;
}
