/*
 * The quick-help window stays on top and shows either a numbered help text in the memo or a book
 * text in the rich-text box; ShowMemo switches which of the two is visible. The constructor
 * registers the window in QHelpWin and installs a lookup that returns it while QuickHelpAvailable
 * is true. lastHelpNumber_ and lastLanguage_ let a repeated ShowHelp skip reloading. The caption
 * of a registered blink control is saved at each show, toggled by the timer and restored when the
 * window hides. Clicks on fixed rows of the rich text open the site.
 */
#include "quick_help_window.h"

#include <QEvent>
#include <QString>

#include "application.h"
#include "astro_utils.h"
#include "beep.h"
#include "key_word_window.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "layout_controls.h"
#include "memory_stream.h"
#include "screen.h"
#include "shell_open.h"
#include "text_controls.h"
#include "timer.h"
#include "utf8_text.h"

namespace {

constexpr int CaptionToken = 167;
constexpr std::size_t MaxLanguageChars = 10;
constexpr std::size_t MaxBookKeyChars = 12;
constexpr int RichEditLeft = 10;

struct Band {
    int top;
    int bottom;
};
// Pixel rows, counted from the top of the rich-text box and inclusive at both ends; for example, y
// = 55 lies in the first band.
constexpr Band LinkBands[] = {{50, 60}, {168, 178}, {184, 194}};

std::string UpperCase(const std::string& text) {
    return QString::fromStdString(text).toUpper().toStdString();
}

} // namespace

bool QuickHelpAvailable = false;
TQHelpWin* QHelpWin = nullptr;

TQHelpWin::TQHelpWin(TComponent* owner, TLanguage& language, TDataCollection& tables, TKivSetup& settings)
    : TForm(owner), language_(language), tables_(tables), settings_(settings) {
    SetName("QHelpWin");
    SetTag(CaptionToken);
    SetHelpContext(HelpNumber);
    SetCaption("Quick Help");
    SetFormStyle(fsStayOnTop);
    // The window is 420 wide and starts 440 pixels from the screen's right edge, which leaves a
    // 20-pixel gap on the right.
    SetBounds(Screen->Width() - 440, 60, 420, 320);

    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical);
    Memo1->SetAlign(alClient);
    Memo1->SetVisible(false);
    Memo1->OnDblClick = [this](TObject*) { ShowKeywordHelp(); };
    // Moving the mouse over the memo hides the keyword popup.
    Memo1->OnMouseMove = [this](TObject*, TShiftState, int, int) { Popup->HidePopup(); };

    RichEdit_KIV = new TRichEdit(this);
    RichEdit_KIV->SetName("RichEdit_KIV");
    RichEdit_KIV->SetParent(this);
    RichEdit_KIV->OnMouseMove = [this](TObject*, TShiftState, int, int y) { LinkMouseMove(y); };
    RichEdit_KIV->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int y) { LinkMouseDown(y); };

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(750);
    Timer1->SetEnabled(false);
    // Each 750 ms while the timer is enabled, BlinkTick toggles the blink control's caption.
    Timer1->OnTimer = [this](TObject*) { BlinkTick(); };

    QuickHelpAvailable = true;
    QHelpWin = this;
    // The lookup reads the globals at each call, so after this window is destroyed it returns
    // nullptr.
    SetQuickHelpLookup([]() -> TQuickHelpLink* { return QuickHelpAvailable ? QHelpWin : nullptr; });
    Popup = new TKeyWordWindow(this);
    Popup->MaxWidth = 250;
    language_.TranslateForm(*this);
    // Resize lays out the rich-text box before the first show.
    Resize();
}

TQHelpWin::~TQHelpWin() {
    RichEdit_KIV->Hide();
    QuickHelpAvailable = false;
    // The global is cleared only while it still points at this window.
    if (QHelpWin == this)
        QHelpWin = nullptr;
}

std::string TQHelpWin::CurrentLanguage() const {
    return CutToCharacters(language_.GetCountry().str(), MaxLanguageChars);
}

void TQHelpWin::ShowMemo(bool memo) {
    RichEdit_KIV->SetVisible(!memo);
    Memo1->SetVisible(memo);
}

void TQHelpWin::ShowHelp(int N) {
    if (N <= 0) {
        Beep();
        return;
    }
    const std::string current = CurrentLanguage();
    // The same number in the same language, outside debug mode, skips reloading; only the caption
    // is checked and the window shown again.
    const bool same = N == lastHelpNumber_ && lastLanguage_ == current;
    const bool debug = settings_.DebugHelp;
    if (!same || debug) {
        RichEdit_KIV->Clear();
        TKivTable& help = tables_.HELP();
        if (help.FindKey({N})) {
            ShowMemo(true);
            TFont font = Memo1->Font();
            font.Charset = language_.Charset();
            if (!language_.GetFontName().empty())
                font.Name = language_.GetFontName();
            Memo1->SetFont(font);
            TDataCollection::BlobToStrings(help.FieldByName("HelpText"), Memo1->Lines());
            // Only a loaded text counts as shown; a missing one beeps again when asked for again.
            lastHelpNumber_ = N;
            lastLanguage_ = current;
        } else if (!debug) {
            Beep();
            return;
        } else {
            ShowMemo(false);
            RichEdit_KIV->Lines().Add("Help Text not found: help no " + std::to_string(N) + "!");
            Beep();
        }
    }
    const std::string caption = language_.GetToken(CaptionToken);
    if (debug)
        SetCaption(caption + "[" + std::to_string(N) + "]");
    else if (Caption() != caption)
        SetCaption(caption);
    Show();
}

void TQHelpWin::ShowTitledBookText(const std::string& Caption, const std::string& Key) {
    SetCaption(Caption);
    ShowBookText(Key);
}

void TQHelpWin::ShowBookText(const std::string& key) {
    RichEdit_KIV->Clear();
    // part(at) takes two characters at an offset, or an empty string when the key is too short;
    // for "BBCC 3344" the offsets 0, 2, 5 and 7 give "BB", "CC", "33" and "44", skipping the blank
    // at 4.
    auto part = [&](std::size_t at) { return key.size() >= at + 2 ? key.substr(at, 2) : std::string(); };
    TKivTable& book = tables_.BOOK();
    if (book.FindKey({part(0), part(2), part(5), part(7)})) {
        const std::string attitude = book.FieldByName("Attitude").AsString();
        TMemoryStream text;
        // An attitude longer than one character is put before the text, ended by a carriage
        // return.
        if (attitude.size() > 1)
            text.WriteText(attitude + "\r");
        TDataCollection::BlobToStream(book.FieldByName("Text"), text);
        RichEdit_KIV->Lines().SetText(text.View());
    } else {
        RichEdit_KIV->Lines().Add("Book Text Not Found!");
    }
    ShowMemo(false);
    lastBookKey_ = CutToCharacters(key, MaxBookKeyChars);
    // -2 never equals a valid N, so the next ShowHelp always reloads, even for the number shown
    // before the book text.
    lastHelpNumber_ = -2;
    Show();
}

void TQHelpWin::ShowKeywordHelp() {
    const std::string selected = Memo1->SelText();
    // Only a selection of at least two characters that contains '*' is looked up.
    if (selected.size() < 2 || selected.find('*') == std::string::npos)
        return;
    // The mark in front of the word leaves a blank there too.
    const std::string keyword = UpperCase(TrimLeftBlanks(CleanNameText(selected)));
    TKivTable& keywords = tables_.KHLP();
    TIndexScope scope(keywords, "KeyWord");
    bool found = keywords.FindKey({keyword});
    if (!found) {
        // Fallback: the nearest record counts only when its keyword, in upper case, equals the
        // sought one, which also matches table entries that differ from it only in case.
        keywords.FindNearest({keyword});
        found = !keywords.Eof() && !keywords.Bof() && UpperCase(keywords.FieldByName("KeyWord").AsString()) == keyword;
    }
    const TPoint mouse = Screen->CursorPos();
    if (!found ||
        !ShowHelpPopup(tables_.HELP(), keywords.FieldByName("HelpNo").AsInteger(), *Popup, mouse.X - 10, mouse.Y - 10)) {
        Beep();
        Popup->HidePopup();
    }
}

void TQHelpWin::SetBlinkControl(TControl* control) {
    if (Closing)
        return;
    // QPointer becomes null when the widget is destroyed, so a control that is gone reads as none
    // instead of dangling.
    blinkWidget_ = control ? control->Widget() : nullptr;
}

TControl* TQHelpWin::BlinkControl() const {
    return blinkWidget_ ? TControl::ControlOf(blinkWidget_) : nullptr;
}

void TQHelpWin::BlinkTick() {
    TControl* control = BlinkControl();
    if (!control)
        return;
    // The phase starts false, which DoShow sets, so the first tick blanks the caption and the next
    // tick restores it.
    blinkPhase_ = !blinkPhase_;
    control->SetCaption(blinkPhase_ ? std::string() : savedCaption_);
}

void TQHelpWin::Activate() {
    RichEdit_KIV->SetColor(TColor(settings_.InterpBackgroundColor));
    TFont font = RichEdit_KIV->Font();
    font.Name = "TIMES NEW ROMAN";
    font.SetSize(10);
    RichEdit_KIV->SetFont(font);
    settings_.InterpFont = ExchangeControlFont(*RichEdit_KIV, settings_.InterpFont);
    // The form takes the rich-text box's colour, so the 10-pixel strip to its left matches it.
    SetColor(RichEdit_KIV->Color());
    deactivation_.Attach();
    TForm::Activate();
}

void TQHelpWin::Deactivate() {
    deactivation_.Detach();
    Popup->HidePopup();
    TForm::Deactivate();
}

void TQHelpWin::DoShow() {
    if (TControl* control = BlinkControl())
        savedCaption_ = control->Caption();
    blinkPhase_ = false;
    TForm::DoShow();
}

bool TQHelpWin::WidgetEvent(QObject* watched, QEvent* event) {
    // When the top-level window hides, the saved caption is put back so that a blink never leaves
    // the control blank; nothing is restored when the saved caption is empty.
    if (event->type() == QEvent::Hide && Widget() && watched == Widget()->window())
        if (TControl* control = BlinkControl(); control && !savedCaption_.empty())
            control->SetCaption(savedCaption_);
    return TForm::WidgetEvent(watched, event);
}

void TQHelpWin::Resize() {
    // The rich-text box starts 10 pixels in, and its width is clamped to 0 on narrow windows.
    RichEdit_KIV->SetBounds(RichEditLeft, 0, std::max(0, ClientWidth() - RichEditLeft), ClientHeight());
    TForm::Resize();
}

bool TQHelpWin::InLinkBand(int y) {
    for (const Band& band : LinkBands)
        if (y >= band.top && y <= band.bottom)
            return true;
    return false;
}

void TQHelpWin::LinkMouseMove(int y) {
    // The hand cursor appears only when a site is set and the mouse is within a band.
    const bool link = !settings_.Site.empty() && InLinkBand(y);
    RichEdit_KIV->SetCursor(link ? crHandPoint : crIBeam);
}

void TQHelpWin::LinkMouseDown(int y) {
    // The bands act only where the maker's site is known; elsewhere they are plain text.
    if (settings_.Site.empty() || !InLinkBand(y))
        return;
    // The cursor is reset before the window closes and the site is opened.
    RichEdit_KIV->SetCursor(crArrow);
    Close();
    ShellOpenUrl(settings_.Site);
}
