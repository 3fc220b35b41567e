#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>

#include "al_preview.h"
#include "application.h"
#include "buttons.h"
#include "five_pages.h"
#include "pdf_page.h"
#include "preview_form.h"
#include "print_dialog.h"
#include "printer.h"
#include "scripted_boxes.h"
#include "test_spooler.h"

namespace {

constexpr const char* Queue = "Desk";

// The preview of five pages, printed with its Print button to a queue of the test's own spooler.
class PreviewToSpooler : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Before the program's printer lists the system's printers.
        spooler_ = std::make_unique<TestSpooler>(Queue);
    }
    static void TearDownTestSuite() { spooler_.reset(); }

    void SetUp() override {
        queueIndex_ = IndexOf(Printer().Printers(), Queue);
        ASSERT_GE(queueIndex_, 0);
        window = TForm::NewForm<TfrmPreview>(nullptr);
        alive = window->Widget();
        window->JobTitle = "Calendar";
        window->Show();
        FivePages layout;
        window->Previewer->RenderReport(*layout.report);
        window->ShowFirstPage();
        earlierJobs_ = spooler_->Jobs(Queue).size();
    }
    void TearDown() override {
        if (alive)
            delete window;
        Printer().Abort();
        Printer().SetPrinterIndex(Printer().PdfPrinterIndex());
    }

    // Pages 2 to 3 in two copies, confirmed, with the click handled as the program handles it:
    // from the event loop, with a failure told by the application.
    std::vector<TMessageBoxRequest> PrintTwoCopies() {
        ScriptedBoxes boxes(mrYes);
        InstallPrintDialogScript([&](const TPrintDialog&, TPrintChoice& choice) {
            choice.PrinterIndex = queueIndex_;
            choice.PrintRange = prPageNums;
            choice.FromPage = 2;
            choice.ToPage = 3;
            choice.Copies = 2;
            return true;
        });
        Application->QueueIdleWork([this] { window->btnPrintNowClick(window->btnPrintNow); });
        while (Application->PendingIdleWork() > 0)
            Application->ProcessMessages();
        InstallPrintDialogScript(nullptr);
        return boxes.shown;
    }
    // The jobs of the queue since the test began.
    std::vector<TestSpooler::Job> NewJobs() const { return spooler_->Jobs(Queue, earlierJobs_); }

    static inline std::unique_ptr<TestSpooler> spooler_;
    TfrmPreview* window = nullptr;
    QPointer<QWidget> alive;

private:
    int queueIndex_ = -1;
    std::size_t earlierJobs_ = 0;
};

// Before, the preview came back without a word, as if both copies had been printed.
TEST_F(PreviewToSpooler, ARefusingQueueIsToldOnceAndTheNextPrintSendsEachCopy) {
    spooler_->Reject(Queue);
    const std::vector<TMessageBoxRequest> refused = PrintTwoCopies();
    spooler_->Accept(Queue);
    ASSERT_EQ(refused.size(), 2u) << "the question, then the failure";
    EXPECT_EQ(refused[1].type, mtError);
    EXPECT_NE(refused[1].text.find("not accepting jobs"), std::string::npos) << refused[1].text;
    EXPECT_TRUE(NewJobs().empty());
    EXPECT_FALSE(window->Previewer->Printing) << "the window can close";
    EXPECT_FALSE(Printer().Printing());

    EXPECT_EQ(PrintTwoCopies().size(), 1u) << "the question alone";
    const std::vector<TestSpooler::Job> jobs = NewJobs();
    ASSERT_EQ(jobs.size(), 2u);
    for (const TestSpooler::Job& job : jobs) {
        EXPECT_EQ(job.title, "Calendar");
        EXPECT_EQ(PdfPageSizes(spooler_->DocumentOf(job.id)).size(), 2u);
    }
}

}  // namespace
