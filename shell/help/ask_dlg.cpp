/*
 * A yes/no/cancel question box laid out in code. FitMessage measures the wrapped message and then
 * sets the label's height, the row of visible buttons centred beneath it and the size of the form.
 * Ask translates the form again, sets the caption, the message and whether Cancel is visible, and
 * then fits the layout once more before the modal run.
 */
#include "ask_dlg.h"

#include "buttons.h"
#include "canvas.h"
#include "form_building.h"
#include "language.h"
#include "text_controls.h"

namespace {
constexpr int QuestionToken = 26;
constexpr int MessageWidth = 336;
constexpr int MinMessageHeight = 40;
} // namespace

TAskDlg::TAskDlg(TComponent* owner, TLanguage& language) : TForm(owner), language_(language) {
    DesignDialog(*this, "AskDlg", 0, "", 0, 360, 120);
    Label1 = PlaceControl<TLabel>(this, this, "Label1", 0, {12, 12, 12 + MessageWidth, 12 + MinMessageHeight});
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    Button1 = PlaceButton(*this, "Button1", 27, {0, 0, 80, 26}, "&Yes", mrYes);
    Button2 = PlaceButton(*this, "Button2", 28, {0, 0, 80, 26}, "&No", mrNo);
    Button3 = PlaceButton(*this, "Button3", 799, {0, 0, 80, 26}, "Cancel", mrCancel);
    Button1->SetDefault(true);
    Button3->SetCancel(true);
    language_.TranslateForm(*this);
    FitMessage();
}

void TAskDlg::FitMessage() {
    TCanvas& canvas = Canvas();
    canvas.Font = Label1->Font();
    TRect rect{0, 0, MessageWidth, 0};
    // DT_CALCRECT only measures: the width stays at MessageWidth and the height grows to fit the
    // wrapped text. DT_NOPREFIX keeps any '&' in the message literal.
    canvas.DrawText(Label1->Caption(), rect, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    const int messageHeight = std::max(MinMessageHeight, rect.Height() + 4);
    Label1->SetBounds(12, 12, MessageWidth, messageHeight);
    const int buttonsTop = 12 + messageHeight + 12;
    TButton* shown[] = {Button1, Button2, Button3};
    // Cancel comes last in the array, so when it is hidden the first two buttons are the ones
    // placed.
    const int count = Button3->Visible() ? 3 : 2;
    // For three buttons the form is 336 + 24 = 360 wide and the row is 3*80 + 2*8 = 256, so left =
    // 52 and the buttons sit at 52, 140 and 228; for two, left = (360 - 168) / 2 = 96.
    int left = (MessageWidth + 24 - (count * 80 + (count - 1) * 8)) / 2;
    for (int i = 0; i < count; ++i, left += 88)
        shown[i]->SetBounds(left, buttonsTop, 80, 26);
    SetBounds(Left(), Top(), MessageWidth + 24, buttonsTop + 26 + 12);
}

int TAskDlg::Ask(const std::string& caption, const std::string& message, bool withCancel) {
    language_.TranslateForm(*this);
    SetCaption(caption.empty() ? language_.GetToken(QuestionToken) : caption);
    Label1->SetCaption(message);
    Button3->SetVisible(withCancel);
    FitMessage();
    Button1->SetFocus();
    return ShowModal();
}

bool TAskDlg::AskYesNo(const std::string& message) {
    return Ask("", message, false) == mrYes;
}
