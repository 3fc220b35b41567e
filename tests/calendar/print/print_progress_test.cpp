/*
 * Runs print jobs of book texts through the progress box. It checks what the box shows, when the
 * box may close, what ExecuteBookTexts answers and which PDF files are left in the test folder.
 * Steps that must happen inside the box's modal loop are queued through BeforeTheJob, so they run
 * before the queued job starts. Failures are caused by removing the printer, pointing the PDF
 * folder below a plain file, or filling the folder.
 */
#include "print_dialogs_fixture.h"

#include <filesystem>

#include "beep_counter.h"
#include "full_folder.h"
#include "scripted_boxes.h"

namespace {

class PrintProgressTest : public PrintDialogsTest {
protected:
    void SetUp() override {
        PrintDialogsTest::SetUp();
        // The PDF file is named after this title; the full-folder test expects Excerpts.pdf.
        printer.DocumentTitle = "Excerpts";
        for (int code = 1; code <= 2; ++code)
            AddBookText(BookKey(code), 300);
    }
    TModalResult PrintTwoTexts() {
        // Each choice pairs a key with the title printed above its text.
        return progress->ExecuteBookTexts({{BookKey(1), "First"}, {BookKey(2), "Second"}});
    }
    std::vector<std::string> Pdfs() const {
        std::vector<std::string> pdfs;
        for (const std::string& name : FolderFiles())
            if (name.ends_with(".pdf"))
                pdfs.push_back(name);
        return pdfs;
    }
};

TEST_F(PrintProgressTest, TheBoxNamesThePrinterAndRefusesToCloseUntilTheJobHasRun) {
    std::string named;
    bool busyWhenShown = false, closable = true;
    const TModalResult result = BeforeTheJob([&] { return PrintTwoTexts(); }, [&] {
        named = progress->LabelPrinter->Caption();
        busyWhenShown = progress->Busy() && progress->Pending();
        closable = progress->CloseQuery();
        // Close is tried while the job is still queued. The box must stay open and still end with
        // mrOk once the job has run.
        progress->Close();
    });
    EXPECT_EQ(named, " to PDF file");
    EXPECT_TRUE(busyWhenShown);
    EXPECT_FALSE(closable);
    EXPECT_EQ(result, mrOk) << "the refused close did not end the box";
    EXPECT_EQ(progress->Caption(), "Printing");
    EXPECT_FALSE(progress->Busy() || progress->Pending());
    ASSERT_EQ(Pdfs().size(), 1u);
    EXPECT_NE(ReadFileText(folder / Pdfs()[0]).size(), 0u);
    // After the job the printer no longer holds a status label.
    EXPECT_EQ(printer.StatusLabel, nullptr);
}

// Before, a job that could not start was answered as printed.
TEST_F(PrintProgressTest, WithoutAPrinterTheBoxSaysSoAndTheJobIsNotReportedAsPrinted) {
    // Index -1 selects no printer at all.
    Printer().SetPrinterIndex(-1);
    std::string named;
    const TModalResult result =
        BeforeTheJob([&] { return PrintTwoTexts(); }, [&] { named = progress->LabelPrinter->Caption(); });
    EXPECT_EQ(named, " to <missing printer>");
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(Pdfs().empty());
}

TEST_F(PrintProgressTest, CancelBeforeTheFirstPageEndsTheJobAtItsNextPoll) {
    const BeepCounter beeps;
    std::string message;
    const TModalResult result = BeforeTheJob([&] { return PrintTwoTexts(); }, [&] {
        // The click lands before the first page. The message and the disabled button are read at
        // once, and the job stops at its next poll with a single beep.
        progress->buttonCancel->Click();
        message = progress->LabelMessage->Caption();
        EXPECT_FALSE(progress->buttonCancel->Enabled());
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(message, "Cancelling...");
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_TRUE(FolderFiles().empty()) << "a cancelled document leaves no file";
    // The next job starts afresh, not cancelled.
    EXPECT_EQ(PrintTwoTexts(), mrOk);
}

// Before, an idle pass that came while the printer handled events started the job again.
TEST_F(PrintProgressTest, IdlePassesDuringTheJobNeitherStartItAgainNorCloseTheBox) {
    // With twelve texts, the job runs long enough to process events many times.
    for (int code = 3; code <= 12; ++code)
        AddBookText(BookKey(code), 20);
    std::vector<TBookChoice> chosen;
    for (int code = 1; code <= 12; ++code)
        chosen.push_back({BookKey(code), "Text " + std::to_string(code)});
    int passes = 0;
    bool closableDuringJob = false;
    QTimer idle;
    idle.setInterval(0);
    // A zero-interval timer fires on each pass of the event loop and acts as an idle pass. Passes
    // are skipped while the job is still queued. After that, each pass asks whether the box may
    // close, tries to start the job again and closes the box.
    QObject::connect(&idle, &QTimer::timeout, [&] {
        if (progress->Pending())
            return;
        ++passes;
        closableDuringJob = closableDuringJob || progress->CloseQuery();
        progress->RunPendingJob();
        progress->Close();
    });
    idle.start();
    const TModalResult result = progress->ExecuteBookTexts(chosen);
    idle.stop();
    EXPECT_EQ(result, mrOk);
    // More than five passes show that the job let the event loop run; a single PDF shows that the
    // job ran only once.
    EXPECT_GT(passes, 5);
    EXPECT_FALSE(closableDuringJob);
    EXPECT_EQ(Pdfs().size(), 1u);
}

// Before, a failed job left the box busy, and it could never close.
TEST_F(PrintProgressTest, AJobThatFailsShowsOneErrorAndTheBoxCloses) {
    // A plain file where a folder is needed means the PDF folder below it can never be created.
    WriteFileText(folder / "blocked", "a file, not a folder");
    Printer().SetPdfFolder((folder / "blocked" / "pdf").string());
    const ScriptedBoxes boxes;
    EXPECT_EQ(PrintTwoTexts(), mrCancel);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(progress->Busy());
    EXPECT_TRUE(progress->CloseQuery());
}

// Book excerpts printed onto a full folder were answered as printed, in a file cut short, and
// every later job of the run wrote an empty file.
TEST_F(PrintProgressTest, AFullFolderIsNamedInTheErrorAndTheNextJobPrintsWhole) {
    {
        // The folder is full only inside this scope; after it, the same folder takes the next job.
        const FullFolder full(2048);
        const ScriptedBoxes boxes;
        EXPECT_EQ(PrintTwoTexts(), mrCancel);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].type, mtError);
        EXPECT_EQ(boxes.shown[0].text,
                  "Cannot save the PDF file " + (folder / "Excerpts.pdf").string() + ": " + FullFolder::Reason);
    }
    // The failed job leaves no partial file behind.
    EXPECT_TRUE(FolderFiles().empty());
    EXPECT_EQ(PrintTwoTexts(), mrOk);
    ASSERT_EQ(Pdfs(), std::vector<std::string>{"Excerpts.pdf"});
    const std::vector<PrintedLine> lines = PrintedLines((folder / "Excerpts.pdf").string());
    const std::vector<std::string> texts = LineTexts(lines);
    // Each of the two titles prints as a line of its own.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "First"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Second"), texts.end());
}

} // namespace
