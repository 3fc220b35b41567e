#pragma once

#include "forms.h"

class TBitBtn;
class TButton;
class TEdit;
class TFontDialog;
class TKivPrinter;
class TKivSetup;
class TLanguage;

// The page layout of printed interpretations, wheel pages and book excerpts: six margins in
// millimetres, the number of columns, the line distance and four fonts. The values live in the
// settings and go into the page printer before every job.
class TPageDlg : public TForm {
public:
    static constexpr int HelpNumber = 20;

    // fontDialog: the main window's, which the font buttons open.
    TPageDlg(TComponent* owner, TLanguage& language, TKivSetup& settings, TKivPrinter& printer,
             TFontDialog& fontDialog);
    ~TPageDlg() override;

    TEdit *EditHdrMargin, *EditTopMargin, *EditLftMargin, *EditRgtMargin, *EditFtrMargin, *EditBtmMargin;
    TEdit *EditColumns, *EditLineSpace;
    // Main title, sub-title, body text, header and footer: each shows its font.
    TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    TButton *ButtonOK, *ButtonCancel, *ButtonHelp, *ButtonPrint, *ButtonSave;

    void DoShow() override;
    // The edits and the fonts of the buttons into the settings; text that is no integer gives 0.
    void SaveSettings();
    // The saved layout into the page printer.
    void ApplySettingsToPrinter();
    // The layout as the dialog shows it into the page printer, with the language and no
    // progress label; the column space stays.
    void ApplyDialogToPrinter();
    // A sample page with the values shown, after which the printer holds the saved ones again.
    void TestPrint();
    // Lets the user choose the font of one of the four buttons.
    void ChooseFont(TBitBtn& button);

private:
    // The buttons' fonts exchanged with the settings' records.
    void ExchangeFonts();

    TLanguage& language_;
    TKivSetup& settings_;
    TKivPrinter& printer_;
    TFontDialog& fontDialog_;
};
