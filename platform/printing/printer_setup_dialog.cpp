/*
 * Lets the user pick a printer, paper and orientation, and writes a confirmed choice back into
 * Printer(). An installed script stands in for the modal window, which opens over the active
 * window; a refusal leaves the printer unchanged.
 */
#include "printer_setup_dialog.h"

#include <QApplication>

#include "print_dialog_windows.h"

namespace {

TPrinterSetupDialogScript& Script() {
    // A function-local static, so the script exists on first use and is empty until one is
    // installed.
    static TPrinterSetupDialogScript script;
    return script;
}

} // namespace

bool TPrinterSetupDialog::Execute() {
    TPrinter& printer = Printer();
    TPrinterSetupChoice choice{printer.PrinterIndex(), printer.PaperSize(), printer.Orientation()};
    if (Script()) {
        if (!Script()(choice))
            return false;
    } else {
        PrinterSetupWindow window(choice, QApplication::activeWindow());
        if (window.exec() != QDialog::Accepted)
            return false;
        choice = window.Choice();
    }
    printer.SetPrinterIndex(choice.PrinterIndex);
    printer.SetPaperSize(choice.Paper);
    printer.SetOrientation(choice.Orientation);
    return true;
}

void InstallPrinterSetupDialogScript(TPrinterSetupDialogScript script) { Script() = std::move(script); }
