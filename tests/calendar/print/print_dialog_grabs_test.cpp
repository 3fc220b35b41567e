/*
 * Saves pictures of the page layout dialog, the progress box during a job, and the book excerpts
 * dialog with a row chosen, for each language the suite runs with, so they can be looked at by
 * eye. Each file is named by the dialog and the language code, so the UK and DK runs keep separate
 * pictures.
 */
#include "print_dialogs_fixture.h"

#include <filesystem>

#include <QTest>

#include "book_text_titles.h"
#include "form_grab.h"
#include "list_controls.h"
#include "print_book_excerpts_dlg.h"
#include "print_dialog.h"

namespace {

// The dialogs as they show in each language, kept as pictures to be looked at.
class PrintDialogGrabs : public PrintDialogsTest, public ::testing::WithParamInterface<const char*> {
protected:
    void Grab(TForm& form, const std::string& name) {
        // The only check is that SaveFormGrab succeeds; the book dialog's Danish picture, for
        // example, goes to PBookDlgDK.png in the grab folder.
        EXPECT_TRUE(SaveFormGrab(form, std::filesystem::path(SELVARIN_GRAB_DIR) / (name + GetParam() + ".png")))
            << name;
    }
};

TEST_P(PrintDialogGrabs, PageLayoutProgressAndBookExcerpts) {
    SwitchTo(GetParam());
    language.TranslateForm(*pageDlg);
    language.TranslateForm(*progress);
    TKivTranslation translation;
    translation.Language = &language;
    TPrintDialog printDialog{nullptr};
    TPBookDlg book(nullptr, language, tables, translation, printer, printDialog, *progress, *pageDlg);

    RunModal(*pageDlg, [&] { Grab(*pageDlg, "PageDlg"); });
    AddBookText("0920 0101", 400);
    // The grab runs from the progress box's modal loop before its queued job starts; the 20 ms
    // wait lets the box paint.
    BeforeTheJob([&] { return progress->ExecuteBookTexts({{"0920 0101", "Text"}}); },
                 [&] {
                     QTest::qWait(20);
                     Grab(*progress, "PrintProgress");
                 });
    RunModal(book, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !book.FillPending; }));
        // Row 1 is chosen after the fill, so the picture shows a highlighted row.
        book.ListBox1->SetSelected(1, true);
        QTest::qWait(20);
        Grab(book, "PBookDlg");
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintDialogGrabs, ::testing::Values("UK", "DK"));

} // namespace
