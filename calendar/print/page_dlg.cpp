/*
 * Builds and runs the page-layout dialog of the interpretation print: six margin edits, the column
 * count, the line distance and four font buttons. DoShow fills the edits from the settings each
 * time the dialog appears, and OK or Save writes the edits and the button fonts back into the
 * settings, so Cancel leaves the settings as they were. The page printer gets the dialog's values
 * only for a test print; afterwards it is given the saved settings again.
 */
#include "page_dlg.h"

#include "astro_utils.h"
#include "buttons.h"
#include "common_dialogs.h"
#include "form_building.h"
#include "kiv_printer.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "layout_controls.h"
#include "print_dialogs.h"
#include "quick_help_link.h"
#include "text_controls.h"

namespace {

// Margin edits accept at most three characters.
constexpr int MarginDigits = 3;

// An edit under its label, which gives it the focus by its accelerator.
TEdit* PlaceEdit(TForm& form, const char* name, int labelTag, const char* caption, int top, int editLeft) {
    // The label runs from x 20 to four units left of the edit and sits 3 units lower than the
    // edit. For example, editLeft 100 gives a label from 20 to 96 and an edit from 100 to 144, 22
    // high.
    auto* label = PlaceControl<TLabel>(&form, &form, std::string(name) + "Label", labelTag,
                                       {20, top + 3, editLeft - 4, top + 19}, caption);
    auto* edit = PlaceControl<TEdit>(&form, &form, name, 0, {editLeft, top, editLeft + 44, top + 22});
    label->SetFocusControl(edit);
    return edit;
}

// The eight values as the edits show them into the fields of the same names, which the settings
// and the page printer share.
template <class Target> void StoreEdits(const TPageDlg& dialog, Target& target) {
    // Serves both the settings and the printer because both have fields with these names. The edit
    // named EditFtrMargin carries the bottom margin and EditBtmMargin carries the footer margin,
    // matching their labels and DoShow. ColumnSpace and the fonts are not among the eight.
    target.HeaderMargin = StrToIntOrZero(dialog.EditHdrMargin->Text());
    target.TopMargin = StrToIntOrZero(dialog.EditTopMargin->Text());
    target.LeftMargin = StrToIntOrZero(dialog.EditLftMargin->Text());
    target.RgtMargin = StrToIntOrZero(dialog.EditRgtMargin->Text());
    target.BottomMargin = StrToIntOrZero(dialog.EditFtrMargin->Text());
    target.FooterMargin = StrToIntOrZero(dialog.EditBtmMargin->Text());
    target.Columns = StrToIntOrZero(dialog.EditColumns->Text());
    target.LineSpace = StrToIntOrZero(dialog.EditLineSpace->Text());
}

} // namespace

// Places the controls and binds the buttons first, then translates the form, so every control
// placed with a token exists when TranslateForm runs.
TPageDlg::TPageDlg(TComponent* owner, TLanguage& language, TKivSetup& settings, TKivPrinter& printer,
                   TFontDialog& fontDialog)
    : TForm(owner), language_(language), settings_(settings), printer_(printer), fontDialog_(fontDialog) {
    DesignDialog(*this, "PageDlg", Tok::PageLayoutCaption, "Interpretation Page Layout", HelpNumber, 470, 300);
    PlaceControl<TLabel>(this, this, "Label7", Tok::MarginsLabel, {10, 10, 220, 26}, "Margins in millimetres:");
    EditHdrMargin = PlaceEdit(*this, "EditHdrMargin", Tok::HeaderMarginLabel, "H&eader", 32, 100);
    EditTopMargin = PlaceEdit(*this, "EditTopMargin", Tok::TopMarginLabel, "&Top", 58, 100);
    EditLftMargin = PlaceEdit(*this, "EditLftMargin", Tok::LeftMarginLabel, "&Left", 84, 100);
    EditRgtMargin = PlaceEdit(*this, "EditRgtMargin", Tok::RightMarginLabel, "&Right", 110, 100);
    EditFtrMargin = PlaceEdit(*this, "EditFtrMargin", Tok::BottomMarginLabel, "&Bottom", 136, 100);
    EditBtmMargin = PlaceEdit(*this, "EditBtmMargin", Tok::FooterMarginLabel, "&Footer", 162, 100);
    // Only the six margin edits get this limit; the column count and the line distance do not.
    for (TEdit* edit : {EditHdrMargin, EditTopMargin, EditLftMargin, EditRgtMargin, EditFtrMargin, EditBtmMargin})
        edit->SetMaxLength(MarginDigits);
    EditColumns = PlaceEdit(*this, "EditColumns", Tok::ColumnsLabel, "&Number of columns:", 196, 160);
    EditLineSpace = PlaceEdit(*this, "EditLineSpace", Tok::LineDistanceLabel, "&Distance", 222, 160);
    PlaceControl<TLabel>(this, this, "Label10", Tok::PercentOfFontSize, {208, 225, 240, 241}, "% of font size.");

    auto* fontsLabel = PlaceControl<TLabel>(this, this, "Label8", Tok::FontsLabel, {240, 6, 460, 38},
                                            "Fonts (click on the text to change):");
    // Some languages need two lines.
    fontsLabel->SetAutoSize(false);
    fontsLabel->SetWordWrap(true);
    const std::pair<int, const char*> fonts[] = {{Tok::MainTitleFont, "&Main Title"},
                                                 {Tok::SubTitleFont, "&Sub Title"},
                                                 {Tok::BodyTextFont, "B&ody Text"},
                                                 {Tok::HeaderFooterFont, "Header and Footer"}};
    std::array<TBitBtn*, 4> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The buttons stand 44 apart and are 38 high: the first spans 42 to 80, the fourth 174 to
        // 212.
        const int top = 42 + int(i) * 44;
        buttons[i] = PlaceControl<TBitBtn>(this, this, "BitBtn" + std::to_string(i + 1), fonts[i].first,
                                           {240, top, 460, top + 38}, fonts[i].second);
        // Each handler captures its own button by value, so a click opens the font dialog for that
        // button only.
        buttons[i]->OnClick = [this, button = buttons[i]](TObject*) { ChooseFont(*button); };
    }
    BitBtn1 = buttons[0];
    BitBtn2 = buttons[1];
    BitBtn3 = buttons[2];
    BitBtn4 = buttons[3];

    ButtonOK = PlaceButton(*this, "ButtonOK", Tok::Ok, {10, 262, 90, 287}, "O&K", mrOk);
    ButtonOK->SetDefault(true);
    ButtonCancel = PlaceButton(*this, "ButtonCancel", Tok::CancelButton, {100, 262, 180, 287}, "&Cancel", mrCancel);
    ButtonCancel->SetCancel(true);
    ButtonHelp = PlaceButton(*this, "ButtonHelp", Tok::HelpButton, {190, 262, 270, 287}, "&Help", mrNone);
    ButtonPrint = PlaceButton(*this, "ButtonPrint", Tok::TestPrint, {280, 262, 370, 287}, "Test Print", mrNone);
    ButtonSave = PlaceButton(*this, "ButtonSave", Tok::SaveButton, {380, 262, 460, 287}, "&Save", mrNone);

    // OK only writes into the settings. Save does the same and then has the settings save the
    // print layout; its modal result is mrNone.
    ButtonOK->OnClick = [this](TObject*) { SaveSettings(); };
    ButtonSave->OnClick = [this](TObject*) {
        SaveSettings();
        settings_.SavePrintLayout();
    };
    ButtonPrint->OnClick = [this](TObject*) { TestPrint(); };
    ButtonHelp->OnClick = [](TObject*) { ShowQuickHelp(HelpNumber); };

    ExchangeFonts();
    language_.TranslateForm(*this);
}

TPageDlg::~TPageDlg() {
    // The global is cleared only when it points at this dialog, so destroying another instance
    // leaves it alone.
    if (PageDlg == this)
        PageDlg = nullptr;
}

void TPageDlg::ExchangeFonts() {
    // Each settings font is replaced by what ExchangeControlFont returns for its button. This runs
    // at construction and on every show.
    settings_.TitleFont = ExchangeControlFont(*BitBtn1, settings_.TitleFont);
    settings_.SubTitleFont = ExchangeControlFont(*BitBtn2, settings_.SubTitleFont);
    settings_.BodyFont = ExchangeControlFont(*BitBtn3, settings_.BodyFont);
    settings_.HeaderFont = ExchangeControlFont(*BitBtn4, settings_.HeaderFont);
}

void TPageDlg::DoShow() {
    // Refreshes every edit from the settings on each show, so values typed before a Cancel are
    // gone the next time.
    const std::pair<TEdit*, int> values[] = {
        {EditHdrMargin, settings_.HeaderMargin}, {EditTopMargin, settings_.TopMargin},
        {EditLftMargin, settings_.LeftMargin},   {EditRgtMargin, settings_.RgtMargin},
        {EditFtrMargin, settings_.BottomMargin}, {EditBtmMargin, settings_.FooterMargin},
        {EditColumns, settings_.Columns},        {EditLineSpace, settings_.LineSpace}};
    for (const auto& [edit, value] : values)
        edit->SetText(std::to_string(value));
    ExchangeFonts();
    TForm::DoShow();
}

void TPageDlg::SaveSettings() {
    StoreEdits(*this, settings_);
    // The fonts come from the buttons, where ChooseFont put the user's choice; until this call the
    // settings keep their old fonts.
    settings_.TitleFont = GetControlFont(*BitBtn1, settings_.TitleFont);
    settings_.SubTitleFont = GetControlFont(*BitBtn2, settings_.SubTitleFont);
    settings_.BodyFont = GetControlFont(*BitBtn3, settings_.BodyFont);
    settings_.HeaderFont = GetControlFont(*BitBtn4, settings_.HeaderFont);
}

void TPageDlg::ApplySettingsToPrinter() {
    ApplyFontRec(printer_.TitleFont, settings_.TitleFont);
    ApplyFontRec(printer_.SubTitleFont, settings_.SubTitleFont);
    ApplyFontRec(printer_.BodyFont, settings_.BodyFont);
    ApplyFontRec(printer_.HeaderFont, settings_.HeaderFont);
    printer_.Columns = settings_.Columns;
    printer_.HeaderMargin = settings_.HeaderMargin;
    printer_.TopMargin = settings_.TopMargin;
    printer_.LeftMargin = settings_.LeftMargin;
    printer_.RgtMargin = settings_.RgtMargin;
    printer_.BottomMargin = settings_.BottomMargin;
    printer_.FooterMargin = settings_.FooterMargin;
    printer_.LineSpace = settings_.LineSpace;
    // ColumnSpace comes only from the settings. The dialog has no edit for it, so during a test
    // print the printer keeps the value it already had.
    printer_.ColumnSpace = settings_.ColumnSpace;
}

void TPageDlg::ApplyDialogToPrinter() {
    // Takes the fonts and the eight values straight from the controls and leaves the settings
    // untouched, so a test print shows unsaved changes.
    printer_.TitleFont = BitBtn1->Font();
    printer_.SubTitleFont = BitBtn2->Font();
    printer_.BodyFont = BitBtn3->Font();
    printer_.HeaderFont = BitBtn4->Font();
    StoreEdits(*this, printer_);
    // A language is needed for CheckReady to pass. StatusLabel is cleared so the sample sends its
    // progress to no label.
    printer_.Language = &language_;
    printer_.StatusLabel = nullptr;
}

void TPageDlg::TestPrint() {
    // A sample that fails still leaves the printer with the saved layout and the button usable.
    struct TRestore {
        TPageDlg& dialog;
        // Runs whenever TestPrint leaves, including when the sample throws a printer error. It
        // gives the printer the saved layout back and re-enables the button.
        ~TRestore() {
            dialog.ApplySettingsToPrinter();
            dialog.ButtonPrint->SetEnabled(true);
        }
    };
    ButtonPrint->SetEnabled(false);
    // Repaint draws the greyed button before the sample print runs.
    ButtonPrint->Repaint();
    // The restore object exists before ApplyDialogToPrinter, so the printer is reset even if that
    // call throws.
    const TRestore restore{*this};
    ApplyDialogToPrinter();
    // The answer of PrintLayoutSample, false when not ready, is not used here.
    printer_.PrintLayoutSample();
}

void TPageDlg::ChooseFont(TBitBtn& button) {
    // The font dialog starts from the button's font. Only a confirmed choice changes the button,
    // and the settings change only in SaveSettings.
    fontDialog_.SetFont(button.Font());
    if (fontDialog_.Execute())
        button.SetFont(fontDialog_.Font());
}
