/*
 * Runs the print dialog by seeding a choice from Printer() and the dialog's fields, letting an
 * installed script or the dialog window change it, and taking it only when confirmed. The printer
 * and a non-empty folder then go into Printer(), and the pages and copies come back into the
 * dialog, clamped to its bounds.
 */
#include "print_dialog.h"

#include <algorithm>
#include <climits>

#include <QApplication>

#include "print_dialog_windows.h"
#include "printer.h"

namespace {

TPrintDialogScript& Script() {
    static TPrintDialogScript script;
    return script;
}

} // namespace

bool TPrintDialog::Execute() {
    TPrinter& printer = Printer();
    TPrintChoice choice{printer.PrinterIndex(), printer.PdfFolder(), PageNumbersEnabled ? PrintRange : prAllPages,
                        FromPage, ToPage, std::max(1, Copies)};
    if (Script()) {
        if (!Script()(*this, choice))
            return false;
    } else {
        PrintDialogWindow window(*this, choice, QApplication::activeWindow());
        if (window.exec() != QDialog::Accepted)
            return false;
        choice = window.Choice();
    }
    printer.SetPrinterIndex(choice.PrinterIndex);
    if (!choice.PdfFolder.empty())
        printer.SetPdfFolder(choice.PdfFolder);
    PrintRange = PageNumbersEnabled ? choice.PrintRange : prAllPages;
    if (PrintRange == prPageNums) {
        // std::clamp needs its low end at or below its high end, hence the max. With MinPage 1 and
        // MaxPage 0, a choice of 0 to 5 becomes 1 to 5. With MinPage 1 and MaxPage 3, a choice of
        // 4 to 2 becomes 3 to 3, since ToPage is never below FromPage.
        const int highest = MaxPage > 0 ? std::max(MaxPage, MinPage) : INT_MAX;
        FromPage = std::clamp(choice.FromPage, MinPage, highest);
        ToPage = std::clamp(choice.ToPage, FromPage, highest);
    }
    Copies = std::max(1, choice.Copies);
    return true;
}

void InstallPrintDialogScript(TPrintDialogScript script) { Script() = std::move(script); }
