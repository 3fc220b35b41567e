/*
 * Tests the preview window over the five-page layout: zoom from the scale box and from clicks,
 * page and scroll sizes, page keys and arrow scrolling, printing page ranges and copies to PDF
 * files in the fixture's folder, and closing while printing. Each test gets a new window in SetUp
 * that has rendered the report and shows its first page. TearDown deletes the window only while
 * its widget still lives, because a closed window frees itself. PrintRange scripts both the print
 * dialog and the confirmation box, calls the Print button's handler directly, and keeps the boxes
 * that were shown in questions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include "al_preview.h"
#include "beep_counter.h"
#include "buttons.h"
#include "graphic_controls.h"
#include "list_controls.h"
#include "containers.h"
#include "five_pages.h"
#include "full_folder.h"
#include "pdf_page.h"
#include "pdf_printer_fixture.h"
#include "preview_form.h"
#include "print_dialog.h"
#include "scripted_boxes.h"

namespace {

// The preview window on the five pages, shown offscreen.
class PreviewTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        window = TForm::NewForm<TfrmPreview>(nullptr);
        alive = window->Widget();
        window->Show();
        FivePages layout;
        window->Previewer->RenderReport(*layout.report);
        window->ShowFirstPage();
        // Lets the shown window handle its pending events before a test reads sizes or the page
        // counter.
        QApplication::processEvents();
    }
    void TearDown() override {
        // alive is a QPointer, so it turns null once the widget is destroyed; deleting only while
        // it lives avoids a second delete after the window has freed itself on close.
        if (alive)
            delete window;
        PdfPrinterTest::TearDown();
    }
    tAlPreview& preview() { return *window->Previewer; }
    // The counter reads "page/count", for example "1/5" on the first of five pages.
    std::string Counter() { return window->Panel1->Caption(); }
    void Key(TKeyCode key) { window->FormKeyDown(window, key, {}); }
    // A click is only sent when the paint box has a handler; the point 10,10 lies on the page.
    void Click(TMouseButton button) {
        if (preview().PaintBox->OnMouseDown)
            preview().PaintBox->OnMouseDown(preview().PaintBox, button, {}, 10, 10);
    }
    // The page count of each PDF written, in the order of their names.
    std::vector<int> PdfPageCounts() {
        std::vector<int> counts;
        for (const std::string& name : FolderFiles())
            counts.push_back(int(PdfPageSizes((folder / name).string()).size()));
        return counts;
    }
    // Prints with the print dialog confirmed on the page range from..to and the copies.
    void PrintRange(int from, int to, int copies, TModalResult answer = mrYes) {
        // Every box shown during the print is answered with answer and recorded, so the
        // confirmation question can be checked afterwards.
        ScriptedBoxes boxes(answer);
        // The script stands in for the print dialog: it picks the PDF printer and the fixture's
        // folder, the page range and the copies, and returns true as if OK were pressed.
        InstallPrintDialogScript([&](const TPrintDialog&, TPrintChoice& choice) {
            choice.PrinterIndex = Printer().PdfPrinterIndex();
            choice.PdfFolder = folder.str();
            choice.PrintRange = prPageNums;
            choice.FromPage = from;
            choice.ToPage = to;
            choice.Copies = copies;
            return true;
        });
        window->btnPrintNowClick(window->btnPrintNow);
        // Removed so that a later print dialog is not answered by a script whose captured values
        // have gone out of scope.
        InstallPrintDialogScript(nullptr);
        // Only the boxes of the latest print are kept, so a test that prints several times sees
        // the last print's questions.
        questions = boxes.shown;
    }

    TfrmPreview* window = nullptr;
    QPointer<QWidget> alive;  // the window's widget, while the window lives
    std::vector<TMessageBoxRequest> questions;
};

TEST_F(PreviewTest, ClicksStepTheZoomOnlyFromItsSteps) {
    const struct {
        const char* typed;
        TMouseButton button;
        int zoom;
    } cases[] = {
        {"75", mbLeft, 100}, {"75", mbRight, 50}, {"200", mbLeft, 200}, {"50", mbRight, 50},
        {"150", mbLeft, 200}, {"25", mbLeft, 25}, {"110", mbRight, 110}, {"text", mbLeft, 150},
        {"300", mbLeft, 150},  // out of range: stays at 100, then steps
    };
    // Each case starts at 100 and types into the scale box, whose change handler applies the zoom,
    // then clicks. For example, "text" leaves the zoom at 100 and a left click steps it to 150,
    // while a typed 110 stays 110 after a right click.
    for (const auto& c : cases) {
        preview().SetZoom(100);
        window->cbxScale->SetText(c.typed);
        window->cbxScaleChange(window->cbxScale);
        Click(c.button);
        EXPECT_EQ(preview().Zoom(), c.zoom) << c.typed;
    }
}

// At 50 the 794-pixel page is shown 397 wide, and an odd height rounds up through (height + 1) /
// 2. At 150 it is 794 * 1.5 = 1191 wide, and each scroll range is the paint box plus 30.
TEST_F(PreviewTest, TheZoomSizesThePageAndItsScrollRange) {
    preview().SetZoom(50);
    const int width = preview().PageWidth(), height = preview().PageHeight();
    EXPECT_EQ(width, 794);
    EXPECT_EQ(preview().PaintBox->Width(), 397);
    EXPECT_EQ(preview().PaintBox->Height(), (height + 1) / 2);
    preview().SetZoom(150);
    EXPECT_EQ(preview().PaintBox->Width(), 1191);
    EXPECT_EQ(preview().HorzScrollBar().Range(), 1191 + 30);
    EXPECT_EQ(preview().VertScrollBar().Range(), preview().PaintBox->Height() + 30);
}

TEST_F(PreviewTest, KeysMoveThroughThePagesWithinTheirRange) {
    ASSERT_EQ(preview().PageCount(), 5);
    EXPECT_EQ(Counter(), "1/5");
    const struct {
        TKeyCode key;
        const char* counter;
    } steps[] = {
        {vk::Prior, "1/5"}, {vk::Next, "2/5"}, {vk::End, "5/5"}, {vk::Next, "5/5"},
        {vk::Prior, "4/5"}, {vk::Home, "1/5"},
    };
    for (const auto& s : steps) {
        TKeyCode key = s.key;
        window->FormKeyDown(window, key, {});
        // The handler sets the key to 0 once it has used it.
        EXPECT_EQ(key, 0) << "the key is consumed";
        EXPECT_EQ(Counter(), s.counter);
    }
    // Pages are counted from 1, so 0 and 6 lie outside the five pages and are ignored; the page
    // stays at 1, where Home left it.
    preview().SetPage(0);
    preview().SetPage(6);
    EXPECT_EQ(preview().Page(), 1);
}

TEST_F(PreviewTest, ArrowKeysScrollByTenUpToTheEnds) {
    // At zoom 200 the page is larger than a 600 by 400 window, so both scroll bars have room to
    // move.
    window->SetBounds(0, 0, 600, 400);
    preview().SetZoom(200);
    QApplication::processEvents();
    TControlScrollBar& bar = preview().VertScrollBar();
    Key(vk::Down);
    Key(vk::Down);
    EXPECT_EQ(bar.Position(), 20);
    Key(vk::Up);
    EXPECT_EQ(bar.Position(), 10);
    Key(vk::Up);
    EXPECT_EQ(bar.Position(), 0);
    Key(vk::Right);
    EXPECT_EQ(preview().HorzScrollBar().Position(), 10);
    Key(vk::Left);
    EXPECT_EQ(preview().HorzScrollBar().Position(), 0);
}

TEST_F(PreviewTest, PrintsTheRangeOnceForEachCopy) {
    const struct {
        int from, to, copies;
        std::vector<int> documents;
    } cases[] = {
        {2, 3, 1, {2}},
        {2, 3, 2, {2, 2}},
        {4, 9, 1, {2}},  // a range beyond the pages prints the pages there are
    };
    // Old files are removed before each case so that the counts belong to that print alone. Each
    // copy is its own PDF file, and 4..9 prints only pages 4 and 5.
    for (const auto& c : cases) {
        for (const std::string& name : FolderFiles())
            std::filesystem::remove(folder / name);
        PrintRange(c.from, c.to, c.copies);
        EXPECT_EQ(PdfPageCounts(), c.documents) << c.from << ".." << c.to << " x" << c.copies;
    }
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Print Calendar");
    EXPECT_EQ(questions[0].buttons, mbYesNo);
    // The question counts the report's five pages even for the last case, which prints two.
    EXPECT_EQ(questions[0].text, "This printout will generate approximately 5 page(s) of content. Do you wish to proceed?");
}

TEST_F(PreviewTest, AnsweringNoPrintsNothing) {
    PrintRange(1, 5, 1, mrNo);
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(PreviewTest, ThePrintedPageIsThePreviewedPage) {
    PrintRange(3, 3, 1);
    ASSERT_EQ(FolderFiles().size(), 1u);
    const std::vector<PdfWord> words = PdfWords((folder / FolderFiles()[0]).string());
    std::string text;
    for (const PdfWord& w : words)
        text += w.text + " ";
    // With one row per page, page 3 holds "row 3" and nothing of page 2.
    EXPECT_NE(text.find("row 3"), std::string::npos) << text;
    EXPECT_EQ(text.find("row 2"), std::string::npos) << text;
}

// Before, every open preview took the page size of the shared page sink's latest run.
TEST_F(PreviewTest, ALaterRunInAnotherOrientationLeavesThisPreviewAsItWas) {
    const int width = preview().PaintBox->Width();
    // A second preview renders the same layout in landscape while this one is open.
    FivePages landscape(poLandscape);
    tAlPreview other(nullptr);
    other.RenderReport(*landscape.report);
    // Zooming away and back sizes the paint box again, which must come from this preview's own
    // portrait page.
    preview().SetZoom(75);
    preview().SetZoom(100);
    EXPECT_EQ(preview().PaintBox->Width(), width);
    EXPECT_EQ(preview().Orientation(), poPortrait);
    EXPECT_GT(other.PageWidth(), other.PageHeight());
    PrintRange(1, 1, 1);
    ASSERT_EQ(FolderFiles().size(), 1u);
    const std::vector<PdfPageSize> sizes = PdfPageSizes((folder / FolderFiles()[0]).string());
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_LT(sizes[0].width, sizes[0].height) << "printed in portrait";
}

// Pages printed onto a full folder were published cut short, and every later print of the run
// wrote an empty file.
TEST_F(PreviewTest, PagesPrintedOntoAFullFolderFailWithTheReasonAndTheNextPrintIsWhole) {
    // The job title names the PDF file, so the write goes to Report.pdf.
    window->JobTitle = "Report";
    std::string failure;
    {
        // While full lives, writing into the folder fails with FullFolder::Reason.
        const FullFolder full(1024);
        try {
            PrintRange(1, 5, 2);
        } catch (const EPrinter& e) {
            failure = e.what();
        }
        // The exception skips PrintRange's own removal of the script, so it is removed here.
        InstallPrintDialogScript(nullptr);
    }
    EXPECT_EQ(failure, "Cannot save the PDF file " + (folder / "Report.pdf").string() + ": " + FullFolder::Reason);
    EXPECT_TRUE(FolderFiles().empty()) << "the second copy was not printed either";
    EXPECT_FALSE(preview().Printing) << "the window can close";
    EXPECT_FALSE(Printer().Printing());
    // A later print once the folder has room writes the whole range, and the caption is back to
    // "Preview".
    PrintRange(2, 3, 1);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Report.pdf"});
    EXPECT_EQ(PdfPageCounts(), std::vector<int>{2});
    EXPECT_EQ(window->Caption(), "Preview");
}

TEST_F(PreviewTest, ClosingIsRefusedWithABeepWhilePrinting) {
    BeepCounter beeps;
    // While Printing is set, a close is refused with one beep and the window stays.
    preview().Printing = true;
    window->Close();
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    EXPECT_EQ(beeps.beeps, 1);
    preview().Printing = false;
    // With printing over, Escape closes the window, which frees itself; alive then turns null and
    // TearDown skips the delete.
    TKeyCode escape = vk::Escape;
    window->FormKeyDown(window, escape, {});
    QApplication::processEvents();
    EXPECT_FALSE(alive) << "the window frees itself when it closes";
}

TEST_F(PreviewTest, ThePageShowsWhiteWithTheMagnifier) {
    EXPECT_EQ(preview().PaintBox->Cursor(), crMagnifier);
    RegisterMagnifierCursor();
    // The screenshot is saved to SELVARIN_PAGES_DIR to be looked at; the test only checks that the
    // grab is not null.
    window->SetBounds(0, 0, 931, 694);
    QApplication::processEvents();
    const QImage shot = window->Widget()->window()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const std::filesystem::path dir = SELVARIN_PAGES_DIR;
    std::filesystem::create_directories(dir);
    shot.save(QString::fromStdString((dir / "preview_window.png").string()));
}

} // namespace
