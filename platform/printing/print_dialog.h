#pragma once

#include <functional>
#include <string>

#include "component.h"

enum TPrintRange { prAllPages, prPageNums };

// What the user chooses in the print dialog.
struct TPrintChoice {
    int PrinterIndex = -1;  // in Printer().Printers(); -1 none
    std::string PdfFolder;  // where the PDF file printer writes
    TPrintRange PrintRange = prAllPages;
    int FromPage = 0;
    int ToPage = 0;
    int Copies = 1;
};

// The print dialog: the printer (the PDF file printer with its folder among them), the pages and
// the number of copies. The printer and folder chosen go into Printer(); the pages and copies
// stay in the dialog for the caller, who prints each copy itself.
class TPrintDialog : public TComponent {
public:
    explicit TPrintDialog(TComponent* owner) : TComponent(owner) {}

    // Shows the dialog; answers whether it was confirmed. Only a confirmed choice is taken.
    bool Execute();

    // The pages that may be chosen; a MaxPage of 0 sets no upper bound.
    int MinPage = 0;
    int MaxPage = 0;
    int FromPage = 0;
    int ToPage = 0;
    TPrintRange PrintRange = prAllPages;
    // Whether a range of pages may be chosen; otherwise every page is printed.
    bool PageNumbersEnabled = false;
    int Copies = 1;
};

// While a script is installed no dialog is shown: the script sees the dialog and the choice it
// starts with, changes the choice as a user would and answers whether it confirms (tests).
using TPrintDialogScript = std::function<bool(const TPrintDialog& dialog, TPrintChoice& choice)>;
void InstallPrintDialogScript(TPrintDialogScript script);
