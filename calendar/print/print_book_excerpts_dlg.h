#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms.h"
#include "kiv_printer.h"

class TBitmap;
class TButton;
class TDataCollection;
class TKivTranslation;
class TLabel;
class TLanguage;
class TListBox;
class TPageDlg;
class TPrintDialog;
class TPrintProgress;

// Lists the texts of the book table of the current language under readable titles, prints the
// ones chosen or shows one in the quick-help window. The list is filled on the first idle pass
// after the dialog shows, and kept until the language changes.
class TPBookDlg : public TForm {
public:
    static constexpr int HelpNumber = 380;
    static constexpr int ListHelpNumber = 381;
    // At most this many texts are listed.
    static constexpr int MaxListed = 2000;

    TPBookDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, const TKivTranslation& translation,
              TKivPrinter& printer, TPrintDialog& printDialog, TPrintProgress& progress, TPageDlg& pageDlg);
    ~TPBookDlg() override;

    // The list is to be filled on the next idle pass, or is filling; the dialog cannot close meanwhile.
    bool FillPending = false;
    // The list holds the texts of the current language; a language change clears it.
    bool ListFilled = false;

    TListBox* ListBox1;
    TLabel *Label1, *Label2;
    // Print, cancel, help, show, page layout.
    TButton *Button1, *Button2, *Button3, *Button4, *Button5;

    // Fills the list when it is pending. Called on every idle pass.
    void FillPendingList();
    void FillBookList();
    // The key of list item i (Book, Chapter, a blank, Code3, Code4).
    const std::string& ItemKey(int i) const;

    void DoShow() override;
    bool CloseQuery() override;
    void PrintClick();
    void ShowClick();

private:
    struct TBookItem;

    void EnableButtons(bool enabled);
    void MeasureItem(int index, int& height);
    void DrawItem(int index, TRect rect);

    TLanguage& language_;
    TDataCollection& tables_;
    const TKivTranslation& translation_;
    TKivPrinter& printer_;
    TPrintDialog& printDialog_;
    TPrintProgress& progress_;
    TPageDlg& pageDlg_;
    bool filling_ = false;
    std::vector<std::unique_ptr<TBookItem>> items_;
    // Measures the titles' heights outside painting.
    std::unique_ptr<TBitmap> measure_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
