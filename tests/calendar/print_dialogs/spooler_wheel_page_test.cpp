#include <memory>

#include "buttons.h"
#include "current_chart.h"
#include "language.h"
#include "modal_run.h"
#include "pdf_page.h"
#include "print_dialogs_hub_fixture.h"
#include "print_progress.h"
#include "test_spooler.h"

namespace {

constexpr const char* Queue = "Desk";

// The wheel page printed from its layout dialog through the print progress box, as Ctrl+W and
// OK do, to a queue of the test's own spooler.
class WheelPageToSpooler : public PrintDialogsHubTest {
protected:
    static void SetUpTestSuite() {
        // Before the program's printer lists the system's printers.
        spooler_ = std::make_unique<TestSpooler>(Queue);
        PrintDialogsHubTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        PrintDialogsHubTest::TearDownTestSuite();
        spooler_.reset();
    }
    void SetUp() override {
        PrintDialogsHubTest::SetUp();
        ASSERT_GE(IndexOf(Printer().Printers(), Queue), 0);
        Printer().SetPrinterIndex(IndexOf(Printer().Printers(), Queue));
        PrintDialogLinks.ExecutePrintJob = [] { return PrintProgress->ExecutePrintJob(); };
        GiveChart(*hub->KIV_Horoscope_1, AnnaBerg, settings, collection);
        PWhlDlg->PrintMode = true;
        earlierJobs_ = spooler_->Jobs(Queue).size();
    }
    void TearDown() override {
        Printer().SetPrinterIndex(Printer().PdfPrinterIndex());
        PrintDialogsHubTest::TearDown();
    }

    void PrintWheelPage() {
        RunModal(*PWhlDlg, [&] { PWhlDlg->ButtonOK->Click(); });
    }
    std::string Done() const { return hub->KIV_Language->GetToken(694); }
    // The jobs of the queue since the test began.
    std::vector<TestSpooler::Job> NewJobs() const { return spooler_->Jobs(Queue, earlierJobs_); }

    static inline std::unique_ptr<TestSpooler> spooler_;

private:
    std::size_t earlierJobs_ = 0;
};

// Before, "The printout has been sent to the printer." followed a job that the queue refused.
TEST_F(WheelPageToSpooler, ARefusingQueueIsToldAndTheWheelPageIsNotReportedSent) {
    spooler_->Reject(Queue);
    PrintWheelPage();
    spooler_->Accept(Queue);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].type, mtError);
    EXPECT_NE(boxes.shown[0].text.find("not accepting jobs"), std::string::npos) << boxes.shown[0].text;
    EXPECT_TRUE(NewJobs().empty());
    EXPECT_FALSE(Printer().Printing());

    PrintWheelPage();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, Done());
    const std::vector<TestSpooler::Job> jobs = NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(PdfPageSizes(spooler_->DocumentOf(jobs[0].id)).size(), 1u);
}

TEST_F(WheelPageToSpooler, AStoppedQueueKeepsTheWheelPageAndItIsReportedSent) {
    spooler_->Disable(Queue);
    PrintWheelPage();
    const std::vector<TestSpooler::Job> jobs = NewJobs();
    spooler_->Enable(Queue);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, Done());
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(PdfPageSizes(spooler_->DocumentOf(jobs[0].id)).size(), 1u);
}

} // namespace
