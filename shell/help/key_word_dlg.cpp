/*
 * Lists the help keywords of the KHLP table and shows a keyword's help text in a popup. Each
 * activation refills the list and helpNumbers_, which stay in step by position, so a clicked index
 * maps directly to its help number. While the dialog is active, deactivation_ hooks the
 * application's deactivation so that the popup hides when the program loses focus. Deactivating
 * the dialog unhooks that handler and hides the popup.
 */
#include "key_word_dlg.h"

#include "application.h"
#include "form_building.h"
#include "key_word_window.h"
#include "kiv_data.h"
#include "language.h"
#include "list_controls.h"
#include "screen.h"
#include "text_controls.h"

namespace {
constexpr int CaptionToken = 684;
constexpr int CountToken = 458;
} // namespace

TKeyWordDlg::TKeyWordDlg(TComponent* owner, TLanguage& language, TDataCollection& tables)
    : TForm(owner), language_(language), tables_(tables) {
    DesignDialog(*this, "KeyWordDlg", CaptionToken, "Search For Help On...", HelpNumber, 280, 340);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(10, 10, 260, 16);

    ListBox1 = new TListBox(this);
    ListBox1->SetName("ListBox1");
    ListBox1->SetParent(this);
    ListBox1->SetBounds(10, 32, 260, 298);
    ListBox1->OnClick = [this](TObject*) { ItemClicked(); };

    // deactivation_ holds a reference to this Popup member, so it sees the pointer assigned here
    // even though it was constructed earlier.
    Popup = new TKeyWordWindow(this);
    Popup->MaxWidth = 250;
    TFont font = Popup->Font();
    font.Charset = language_.Charset();
    if (!language_.GetFontName().empty())
        font.Name = language_.GetFontName();
    Popup->SetFont(font);
    language_.TranslateForm(*this);
}

void TKeyWordDlg::Activate() {
    deactivation_.Attach();
    FillList();
    TForm::Activate();
}

void TKeyWordDlg::Deactivate() {
    deactivation_.Detach();
    Popup->HidePopup();
    TForm::Deactivate();
}

void TKeyWordDlg::FillList() {
    ListBox1->Items().Clear();
    helpNumbers_.clear();
    TKivTable& keywords = tables_.KHLP();
    // The loop stops at the end of the table or at MaxKeywords entries, whichever comes first.
    for (keywords.First(); !keywords.Eof() && helpNumbers_.size() < MaxKeywords; keywords.Next()) {
        ListBox1->Items().Add(keywords.FieldByName("KeyWord").AsString());
        helpNumbers_.push_back(keywords.FieldByName("HelpNo").AsInteger());
    }
    // The label shows the count token's text followed directly by the number, for example the
    // token and then "37".
    Label1->SetCaption(language_.GetToken(CountToken) + std::to_string(helpNumbers_.size()));
    ListBox1->SetItemIndex(-1);
}

void TKeyWordDlg::ItemClicked() {
    const int index = ListBox1->ItemIndex();
    // The guard covers -1, when nothing is selected.
    if (index < 0 || index >= int(helpNumbers_.size()))
        return;
    // The popup's left edge is the list's right edge in screen coordinates minus 10, so the popup
    // overlaps the list slightly; its top is 10 pixels above the mouse.
    const TPoint listRight = ClientToScreen({ListBox1->Left() + ListBox1->Width(), 0});
    const TPoint mouse = Screen->CursorPos();
    // When there is no text, any popup from an earlier click is hidden.
    if (!ShowHelpPopup(tables_.HELP(), helpNumbers_[std::size_t(index)], *Popup, listRight.X - 10, mouse.Y - 10))
        Popup->HidePopup();
}
