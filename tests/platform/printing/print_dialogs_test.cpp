/*
 * Tests the print and printer-setup dialogs on the PdfPrinterTest fixture, which puts the shared
 * printer on the PDF printer, A4 portrait, with a fresh folder. Most tests install a script
 * through ScriptScope: Execute passes it the dialog and the choice built from the dialog's fields
 * and the printer, the script may change that choice, and its answer says whether it was
 * confirmed. The tests then check what reached the dialog's fields and the shared Printer(). The
 * last test runs the real windows, with a zero timer that edits and accepts the modal one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QSpinBox>
#include <QTimer>

#include "pdf_printer_fixture.h"
#include "print_dialog.h"
#include "print_dialog_windows.h"
#include "printer_setup_dialog.h"

namespace {

// Installs a dialog script for one scope.
template <class Script, void (*Install)(Script)>
class ScriptScope {
public:
    // Install takes the script by value; the destructor installs nullptr, so a script never
    // outlives its scope or reaches a later test or the real windows.
    explicit ScriptScope(Script script) { Install(std::move(script)); }
    ~ScriptScope() { Install(nullptr); }
    // Copying is deleted so each install is matched by exactly one removal.
    ScriptScope(const ScriptScope&) = delete;
    ScriptScope& operator=(const ScriptScope&) = delete;
};
using PrintScript = ScriptScope<TPrintDialogScript, &InstallPrintDialogScript>;
using SetupScript = ScriptScope<TPrinterSetupDialogScript, &InstallPrinterSetupDialogScript>;

// A dialog as the preview sets it up: pages 1 to 5 of 5.
void SetUpFiveOfFive(TPrintDialog& dialog) {
    // Tests that need other limits change PageNumbersEnabled or MaxPage after this call.
    dialog.PageNumbersEnabled = true;
    dialog.MinPage = 1;
    dialog.MaxPage = 5;
    dialog.FromPage = 1;
    dialog.ToPage = 5;
}

using PrintDialogs = PdfPrinterTest;

TEST_F(PrintDialogs, TheChoiceOfThePrintDialogReachesThePrinterAndTheCaller) {
    TPrintDialog dialog(nullptr);
    SetUpFiveOfFive(dialog);
    const std::string chosenFolder = (folder / "chosen").string();
    // The script first checks that the choice starts from the printer's state and the dialog's
    // fields (fixture folder, all pages, 1 to 5, one copy), then picks pages 2 to 3, two copies
    // and another folder.
    PrintScript script([&](const TPrintDialog& shown, TPrintChoice& choice) {
        EXPECT_EQ(&shown, &dialog);
        EXPECT_EQ(choice.PrinterIndex, Printer().PdfPrinterIndex());
        EXPECT_EQ(choice.PdfFolder, folder.str());
        EXPECT_EQ(choice.PrintRange, prAllPages);
        EXPECT_EQ(choice.FromPage, 1);
        EXPECT_EQ(choice.ToPage, 5);
        EXPECT_EQ(choice.Copies, 1);
        choice.PdfFolder = chosenFolder;
        choice.PrintRange = prPageNums;
        choice.FromPage = 2;
        choice.ToPage = 3;
        choice.Copies = 2;
        return true;
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.PrintRange, prPageNums);
    EXPECT_EQ(dialog.FromPage, 2);
    EXPECT_EQ(dialog.ToPage, 3);
    EXPECT_EQ(dialog.Copies, 2);
    // The chosen folder goes to the shared printer as well as the range and copies going to the
    // dialog.
    EXPECT_EQ(Printer().PdfFolder(), chosenFolder);
    EXPECT_EQ(Printer().PrinterIndex(), Printer().PdfPrinterIndex());
}

TEST_F(PrintDialogs, ACancelledDialogChangesNothing) {
    TPrintDialog dialog(nullptr);
    SetUpFiveOfFive(dialog);
    {
        PrintScript script([](const TPrintDialog&, TPrintChoice& choice) {
            // The fields in order are printer index, folder, range, from, to and copies; answering
            // false must drop all of them, the printer index of -1 included.
            choice = {-1, "/elsewhere", prPageNums, 2, 2, 3};
            return false;
        });
        EXPECT_FALSE(dialog.Execute());
    }
    EXPECT_EQ(dialog.PrintRange, prAllPages);
    EXPECT_EQ(dialog.FromPage, 1);
    EXPECT_EQ(dialog.Copies, 1);
    EXPECT_EQ(Printer().PdfFolder(), folder.str());

    TPrinterSetupDialog setup(nullptr);
    SetupScript setupScript([](TPrinterSetupChoice& choice) {
        // Printer index, paper and orientation; a refused setup must leave A4 portrait on the PDF
        // printer.
        choice = {-1, ppLegal, poLandscape};
        return false;
    });
    EXPECT_FALSE(setup.Execute());
    EXPECT_EQ(Printer().PrinterIndex(), Printer().PdfPrinterIndex());
    EXPECT_EQ(Printer().PaperSize(), ppA4);
    EXPECT_EQ(Printer().Orientation(), poPortrait);
}

TEST_F(PrintDialogs, PagesAndCopiesStayWithinWhatTheDialogAllows) {
    struct Case {
        bool pageNumbers;
        int maxPage;
        TPrintChoice choice;
        TPrintRange range;
        int from, to, copies;
    } cases[] = {
        {true, 5, {0, "", prPageNums, 0, 99, 0}, prPageNums, 1, 5, 1},
        {true, 5, {0, "", prPageNums, 4, 2, 1}, prPageNums, 4, 4, 1},
        {true, 0, {0, "", prPageNums, 7, 120, 3}, prPageNums, 7, 120, 3},
        // Without page numbers every page is printed and the caller's range stays.
        {false, 5, {0, "", prPageNums, 2, 3, 1}, prAllPages, 1, 5, 1},
    };
    for (const Case& c : cases) {
        TPrintDialog dialog(nullptr);
        SetUpFiveOfFive(dialog);
        dialog.PageNumbersEnabled = c.pageNumbers;
        dialog.MaxPage = c.maxPage;
        TPrintChoice choice = c.choice;
        // Keeps every case on the PDF printer, whatever printer index 0 would be.
        choice.PrinterIndex = Printer().PdfPrinterIndex();
        PrintScript script([&](const TPrintDialog&, TPrintChoice& shown) {
            shown = choice;
            return true;
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.PrintRange, c.range) << c.choice.FromPage << "-" << c.choice.ToPage;
        EXPECT_EQ(dialog.FromPage, c.from) << c.choice.FromPage << "-" << c.choice.ToPage;
        EXPECT_EQ(dialog.ToPage, c.to) << c.choice.FromPage << "-" << c.choice.ToPage;
        EXPECT_EQ(dialog.Copies, c.copies) << c.choice.Copies;
    }
}

TEST_F(PrintDialogs, ThePrinterSetupWritesPrinterPaperAndOrientation) {
    // The script sees -1 for no printer; choosing A5 landscape gives 210 by 148 mm.
    Printer().SetPrinterIndex(-1);
    TPrinterSetupDialog setup(nullptr);
    SetupScript script([](TPrinterSetupChoice& choice) {
        EXPECT_EQ(choice.PrinterIndex, -1);
        EXPECT_EQ(choice.Paper, ppA4);
        EXPECT_EQ(choice.Orientation, poPortrait);
        choice = {Printer().PdfPrinterIndex(), ppA5, poLandscape};
        return true;
    });
    ASSERT_TRUE(setup.Execute());
    EXPECT_EQ(Printer().PrinterIndex(), Printer().PdfPrinterIndex());
    EXPECT_EQ(Printer().DeviceCaps(HORZSIZE), 210);
    EXPECT_EQ(Printer().DeviceCaps(VERTSIZE), 148);
}

// Confirms the modal dialog that the event loop shows next, after `edit` has changed it.
void ConfirmNextDialog(std::function<void(QDialog&)> edit) {
    // Execute blocks in the modal loop, so a zero timer runs once that loop starts, when the
    // dialog's window is the active modal widget; ASSERT_NE ends only this lambda.
    QTimer::singleShot(0, [edit] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        edit(*dialog);
        dialog->accept();
    });
}

TEST_F(PrintDialogs, TheWindowsShowTheChoiceAndAnswerWhatIsChangedInThem) {
    TPrintDialog dialog(nullptr);
    SetUpFiveOfFive(dialog);
    ConfirmNextDialog([](QDialog& window) {
        const auto spins = window.findChildren<QSpinBox*>();
        // The spin boxes come in the order from, to, copies; the to box's maximum follows MaxPage.
        ASSERT_EQ(spins.size(), 3);  // from, to, copies
        EXPECT_EQ(spins[0]->value(), 1);
        EXPECT_EQ(spins[1]->value(), 5);
        EXPECT_EQ(spins[1]->maximum(), 5);
        spins[2]->setValue(3);
    });
    // Only copies changed, so the range stays all pages and the folder stays the fixture's.
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Copies, 3);
    EXPECT_EQ(dialog.PrintRange, prAllPages);
    EXPECT_EQ(Printer().PdfFolder(), folder.str());

    for (const TPrinterSetupChoice& choice :
         {TPrinterSetupChoice{Printer().PdfPrinterIndex(), ppLetter, poLandscape},
          TPrinterSetupChoice{Printer().PdfPrinterIndex(), ppA5, poPortrait}}) {
        // The windows are built from a choice and read back through Choice() without being shown;
        // each field must come back as given, for two papers and both orientations.
        const PrinterSetupWindow window(choice, nullptr);
        const TPrinterSetupChoice shown = window.Choice();
        EXPECT_EQ(shown.PrinterIndex, choice.PrinterIndex);
        EXPECT_EQ(shown.Paper, choice.Paper);
        EXPECT_EQ(shown.Orientation, choice.Orientation);
    }
    const TPrintChoice pages{Printer().PdfPrinterIndex(), "/tmp/pdf", prPageNums, 2, 4, 2};
    const TPrintChoice shown = PrintDialogWindow(dialog, pages, nullptr).Choice();
    EXPECT_EQ(shown.PdfFolder, "/tmp/pdf");
    EXPECT_EQ(shown.PrintRange, prPageNums);
    EXPECT_EQ(shown.FromPage, 2);
    EXPECT_EQ(shown.ToPage, 4);
    EXPECT_EQ(shown.Copies, 2);
}

}  // namespace
