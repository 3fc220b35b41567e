#pragma once

#include <functional>

#include "component.h"
#include "printer.h"

// What the user chooses in the printer setup dialog.
struct TPrinterSetupChoice {
    int PrinterIndex = -1;  // in Printer().Printers(); -1 none
    TPrinterPaper Paper = ppA4;
    TPrinterOrientation Orientation = poPortrait;
};

// The printer setup dialog: printer, paper and orientation, written into Printer().
class TPrinterSetupDialog : public TComponent {
public:
    explicit TPrinterSetupDialog(TComponent* owner) : TComponent(owner) {}

    // Shows the dialog; answers whether it was confirmed. Only a confirmed choice is taken.
    bool Execute();
};

// While a script is installed no dialog is shown: the script changes the choice as a user would
// and answers whether it confirms (tests).
using TPrinterSetupDialogScript = std::function<bool(TPrinterSetupChoice& choice)>;
void InstallPrinterSetupDialogScript(TPrinterSetupDialogScript script);
