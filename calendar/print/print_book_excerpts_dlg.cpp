/*
 * Builds the book-excerpt dialog, a sorted, owner-drawn, multi-select list of the book table's
 * texts under their translated titles. The user can print the selected texts through the print
 * progress box or show one in the quick-help window. When the dialog shows without a filled list,
 * it clears the list, disables every button and queues FillPendingList for an idle pass.
 * FillPending then keeps the dialog from closing until FillBookList has run and the finish guard
 * has re-enabled the buttons. Each list item points to a TBookItem owned by items_, so ItemKey
 * finds the right key after sorting.
 */
#include "print_book_excerpts_dlg.h"

#include "application.h"
#include "astro_controls.h"
#include "bitmap.h"
#include "book_text_titles.h"
#include "buttons.h"
#include "cursor.h"
#include "form_building.h"
#include "kiv_data.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "main_window_link.h"
#include "page_dlg.h"
#include "print_dialog.h"
#include "print_dialogs.h"
#include "print_progress.h"
#include "quick_help_link.h"
#include "text_controls.h"

namespace {

constexpr std::size_t BookKeyLength = 9;
constexpr int TextPadding = 2;
constexpr unsigned TitleFormat = DT_WORDBREAK | DT_NOPREFIX;

// Only the books' chapters 1 to 15 are read as excerpts, and of chapter 2 only its first part.
bool Listed(int chapter, int code3) {
    // For example, Listed(2, 1) and Listed(7, 4) are true, while Listed(2, 3), Listed(0, 1) and
    // Listed(16, 1) are false.
    return chapter >= 1 && chapter <= 15 && (chapter != 2 || code3 == 1);
}

} // namespace

// What a list item carries: its key, so that the item keeps it wherever the sorted list puts it.
struct TPBookDlg::TBookItem : TObject {
    explicit TBookItem(std::string key) : Key(std::move(key)) {}
    std::string Key;
};

TPBookDlg::TPBookDlg(TComponent* owner, TLanguage& language, TDataCollection& tables,
                     const TKivTranslation& translation, TKivPrinter& printer, TPrintDialog& printDialog,
                     TPrintProgress& progress, TPageDlg& pageDlg)
    : TForm(owner), language_(language), tables_(tables), translation_(translation), printer_(printer),
      printDialog_(printDialog), progress_(progress), pageDlg_(pageDlg), measure_(std::make_unique<TBitmap>()) {
    DesignDialog(*this, "PBookDlg", Tok::BookExcerptsCaption, "Print Book Excerpts", HelpNumber, 520, 420);
    ListBox1 = PlaceControl<TListBox>(this, this, "ListBox1", 0, {10, 10, 400, 380});
    ListBox1->SetStyle(lbOwnerDrawVariable);
    ListBox1->SetMultiSelect(true);
    ListBox1->SetSorted(true);
    ListBox1->SetHelpContext(ListHelpNumber);
    Label1 = PlaceControl<TLabel>(this, this, "Label1", Tok::TextsLabel, {10, 390, 80, 406}, "Texts:");
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 0, {84, 390, 200, 406});
    Button1 = PlaceButton(*this, "Button1", Tok::PrintButton, {410, 10, 510, 35}, "&Print", mrNone);
    Button1->SetDefault(true);
    Button2 = PlaceButton(*this, "Button2", Tok::BookCancel, {410, 42, 510, 67}, "&Cancel", mrCancel);
    Button2->SetCancel(true);
    Button3 = PlaceButton(*this, "Button3", Tok::BookHelp, {410, 74, 510, 99}, "&Help", mrNone);
    Button4 = PlaceButton(*this, "Button4", Tok::ShowButton, {410, 122, 510, 147}, "&Show", mrNone);
    Button5 = PlaceButton(*this, "Button5", Tok::BookLayout, {410, 154, 510, 179}, "&Layout...", mrNone);

    ListBox1->OnClick = [this](TObject*) { Button1->SetEnabled(ListBox1->SelCount() > 0); };
    ListBox1->OnMeasureItem = [this](TObject*, int index, int& height) { MeasureItem(index, height); };
    ListBox1->OnDrawItem = [this](TObject*, int index, TRect rect, TOwnerDrawState) { DrawItem(index, rect); };
    Button1->OnClick = [this](TObject*) { PrintClick(); };
    Button3->OnClick = [](TObject*) { ShowQuickHelp(HelpNumber); };
    Button4->OnClick = [this](TObject*) { ShowClick(); };
    Button5->OnClick = [this](TObject*) { pageDlg_.ShowModal(); };

    if (language_.Active())
        language_.TranslateForm(*this);
}

TPBookDlg::~TPBookDlg() {
    *alive_ = false;
    // Once the global is cleared, the idle hook and the print commands no longer reach this
    // dialog.
    if (PBookDlg == this)
        PBookDlg = nullptr;
}

const std::string& TPBookDlg::ItemKey(int i) const {
    // The object was set by FillBookList and is owned by items_, so it is valid only until the
    // next clear.
    return static_cast<const TBookItem*>(ListBox1->Items().Objects(i))->Key;
}

void TPBookDlg::EnableButtons(bool enabled) {
    for (TButton* button : {Button1, Button2, Button3, Button4, Button5})
        button->SetEnabled(enabled);
}

void TPBookDlg::DoShow() {
    language_.TranslateForm(*this);
    // A filled list is kept across showings until BookListStale resets ListFilled on a language
    // change.
    if (ListFilled) {
        ListBox1->SetFocus();
    } else {
        FillPending = true;
        // The list is cleared before items_ because its items point into items_.
        ListBox1->Items().Clear();
        items_.clear();
        Label2->SetCaption("");
        // Cancel is also disabled, so nothing can be clicked until the fill ends.
        EnableButtons(false);
        // The dialog shows at once; its list follows on the next idle pass, the main window's
        // when this is its dialog.
        QueueDialogIdleWork(PBookDlg == this, alive_, [this] { FillPendingList(); });
    }
    TForm::DoShow();
}

bool TPBookDlg::CloseQuery() {
    return !FillPending && TForm::CloseQuery();
}

void TPBookDlg::FillPendingList() {
    // The list stays pending while it fills, so that the dialog cannot close meanwhile; the
    // running flag keeps a fill that processes events from starting again.
    if (!FillPending || filling_)
        return;
    // TFinish runs on every exit from this function, including an exception thrown by
    // FillBookList. It re-enables all buttons except Print, which follows the selection.
    filling_ = true;
    struct TFinish {
        TPBookDlg& dialog;
        ~TFinish() {
            dialog.filling_ = false;
            dialog.FillPending = false;
            for (TButton* button : {dialog.Button2, dialog.Button3, dialog.Button4, dialog.Button5})
                button->SetEnabled(true);
        }
    } finish{*this};
    FillBookList();
}

void TPBookDlg::FillBookList() {
    const THourglass hourglass;
    TStringList& list = ListBox1->Items();
    list.Clear();
    items_.clear();
    TKivTable& book = tables_.BOOK();
    // Collected first and handed to the list at once, which sorts them in one go.
    TStringList titles;
    int count = 0;
    // count includes only texts that pass Listed, so at most MaxListed titles get in however long
    // the table is.
    for (book.First(); !book.Eof() && count < MaxListed; book.Next()) {
        std::string key = book.FieldByName("Book").AsString() + book.FieldByName("Chapter").AsString() + " " +
                          book.FieldByName("Code3").AsString() + book.FieldByName("Code4").AsString();
        int b = 0, chapter = 0, code3 = 0, code4 = 0;
        TKivTranslation::SplitCode(key, b, chapter, code3, code4);
        if (!Listed(chapter, code3))
            continue;
        std::string title;
        translation_.GetTopicTitle(b, chapter, title, code4, code3);
        // SplitCode has already read the full key; only the stored copy is cut, and a key of nine
        // characters or fewer stays as it is.
        key.resize(std::min(key.size(), BookKeyLength));
        // items_ owns each item, and the title list holds only a raw pointer to it.
        items_.push_back(std::make_unique<TBookItem>(std::move(key)));
        titles.AddObject(title, items_.back().get());
        ++count;
    }
    list = titles;
    ListFilled = true;
    // Print stays off until a click in the list leaves at least one item selected.
    Button1->SetEnabled(false);
    Label2->SetCaption(std::to_string(count));
}

void TPBookDlg::MeasureItem(int index, int& height) {
    TCanvas& canvas = measure_->Canvas();
    canvas.Font = ListBox1->Font();
    // The height is measured on an offscreen bitmap, with the list's font and its client width
    // minus the padding on both sides. DT_CALCRECT gives the wrapped height without drawing
    // anything.
    TRect rect{0, 0, ListBox1->ClientWidth() - 2 * TextPadding, 0};
    canvas.DrawText(ListBox1->Items()[index], rect, TitleFormat | DT_CALCRECT);
    // For example, a title that wraps to 30 pixels gets 32, unless the height passed in is already
    // larger.
    height = std::max(height, rect.Height() + TextPadding);
}

void TPBookDlg::DrawItem(int index, TRect rect) {
    TCanvas& canvas = ListBox1->Canvas();
    canvas.FillRect(rect);
    // The text is inset by the padding on the left and right and by half of it at the top. This
    // matches the padding added when the height was measured.
    TRect text{rect.Left + TextPadding, rect.Top + TextPadding / 2, rect.Right - TextPadding, rect.Bottom};
    canvas.DrawText(ListBox1->Items()[index], text, TitleFormat);
}

void TPBookDlg::ShowClick() {
    const int index = ListBox1->ItemIndex();
    TQuickHelpLink* help = RunningQuickHelp();
    // Nothing happens without a current item or a running quick-help window.
    if (index < 0 || !help)
        return;
    help->ShowTitledBookText(ListBox1->Items()[index], ItemKey(index));
}

void TPBookDlg::PrintClick() {
    if (!printDialog_.Execute())
        return;
    printer_.PageWord = language_.GetToken(Tok::PageWord);
    printer_.DocumentTitle = language_.GetToken(Tok::BookExcerptsTitle);
    printer_.HeaderTitle = printer_.DocumentTitle;
    std::vector<TBookChoice> chosen;
    // The selected keys are collected with their titles in the list's sorted order.
    for (int i = 0; i < ListBox1->Items().Count(); ++i)
        if (ListBox1->Selected(i))
            chosen.push_back({ItemKey(i), ListBox1->Items()[i]});
    if (progress_.ExecuteBookTexts(std::move(chosen)) == mrOk)
        ShowInfo(language_.GetToken(Tok::PrintDone));
    // The dialog closes as soon as the print dialog was confirmed, whether or not the job
    // finished.
    SetModalResult(mrOk);
}
