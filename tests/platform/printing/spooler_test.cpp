/*
 * Prints through TPrinter to a test spooler queue and checks the spooled result, comparing it
 * where possible with the job Qt's QPrinter sends for the same drawing. One TestSpooler is shared
 * by the whole suite, and each test selects its queue in SetUp. PrintTwoPages drives BeginDoc,
 * NewPage and EndDoc and turns an EPrinter into a returned message. The tests then look up jobs by
 * title and compare page sizes, word positions, a rasterised first page and job attributes. Other
 * tests cover a rejecting queue, a disabled queue, an unreachable server and an aborted document.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include "canvas.h"
#include "pdf_page.h"
#include "printer.h"
#include "test_spooler.h"

namespace {

// Queue the test spooler serves; every test prints to it and looks its jobs up under it.
constexpr const char* Queue = "Desk";

// Two pages, each with its number and a frame, drawn on a canvas bound to the page.
void DrawPage(TCanvas& canvas, int page, int width, int height) {
    // Draws the top and right edges of a frame inset by a tenth, then the label at a fifth, all
    // scaled to the given size so either back end gets the same layout; for example, at width 1000
    // and height 1400 the lines run (100,140)→(900,140)→(900,1260) and the label sits at
    // (200,280).
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(width / 10, height / 10);
    canvas.LineTo(width * 9 / 10, height / 10);
    canvas.LineTo(width * 9 / 10, height * 9 / 10);
    canvas.Font.SetSize(20);
    canvas.TextOut(width / 5, height / 5, "Page " + std::to_string(page));
}

// The job attributes that carry what was printed and how.
const char* const PrintedAttributes[] = {"job-name", "media", "sides", "landscape", "copies", "document-format",
                                         "number-of-documents"};

class SpoolerTest : public ::testing::Test {
protected:
    // The spooler is built once for the suite, because SetUp needs its queue already listed, and
    // it is dropped only after the last test.
    static void SetUpTestSuite() {
        spooler_ = std::make_unique<TestSpooler>(Queue);
    }
    static void TearDownTestSuite() { spooler_.reset(); }

    // An ASSERT here fails the test before anything is printed, so a missing queue never sends a
    // job to some other printer.
    void SetUp() override {
        ASSERT_GE(IndexOf(printer.Printers(), Queue), 0) << "the spooler's queue is listed";
        printer.SetPrinterIndex(IndexOf(printer.Printers(), Queue));
    }

    TestSpooler& spooler() { return *spooler_; }

    // Prints two pages titled title; answers the failure told, or nothing.
    std::optional<std::string> PrintTwoPages(const std::string& title) {
        // The title is set first because Jobs(title) later finds the job by it.
        printer.SetTitle(title);
        // Only EPrinter is turned into a message; any other exception leaves the test.
        try {
            printer.BeginDoc();
            DrawPage(printer.Canvas(), 1, printer.PageWidth(), printer.PageHeight());
            printer.NewPage();
            DrawPage(printer.Canvas(), 2, printer.PageWidth(), printer.PageHeight());
            printer.EndDoc();
        } catch (const EPrinter& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    // The same two pages through the platform's own print back end, which sends them itself.
    void PrintTwoPagesThroughQt(const std::string& title) {
        // Full page, no margins and the paper and orientation copied from printer make Qt draw on
        // the same sheet TPrinter uses; only A5 maps to A5, and every other paper becomes A4.
        QPrinter device(QPrinterInfo::printerInfo(Queue), QPrinter::HighResolution);
        device.setFullPage(true);
        device.setCopyCount(1);
        device.setDocName(QString::fromStdString(title));
        device.setPageLayout(QPageLayout(QPageSize(printer.PaperSize() == ppA5 ? QPageSize::A5 : QPageSize::A4),
                                         printer.Orientation() == poLandscape ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait,
                                         QMarginsF()));
        // The canvas paints through the painter on the device; painter.end() finishes the
        // document, and Qt then sends the job itself.
        QPainter painter(&device);
        TCanvas canvas;
        canvas.BeginPaint(painter);
        DrawPage(canvas, 1, device.width(), device.height());
        device.newPage();
        DrawPage(canvas, 2, device.width(), device.height());
        canvas.EndPaint();
        painter.end();
    }

    // Jobs are filtered by both queue and title, so jobs from other tests do not count.
    std::vector<TestSpooler::Job> Jobs(const std::string& title) const { return spooler_->JobsTitled(Queue, title); }

    TPrinter printer;
    TempDir scratch;

private:
    static inline std::unique_ptr<TestSpooler> spooler_;
};

struct PaperCase {
    TPrinterPaper paper;
    TPrinterOrientation orientation;
    const char* title;
};

class SpooledPapers : public SpoolerTest, public ::testing::WithParamInterface<PaperCase> {};

// Before, every job counted as sent, whatever the spooler answered; the job sent now must be
// the one the platform's own back end sends.
TEST_P(SpooledPapers, AnAcceptedJobHoldsThePagesAndSettingsTheBackEndWouldSend) {
    printer.SetPaperSize(GetParam().paper);
    printer.SetOrientation(GetParam().orientation);
    const std::string title = GetParam().title;
    // TPrinter prints first and Qt second; the test then takes jobs[0] as ours and jobs[1] as
    // Qt's.
    ASSERT_EQ(PrintTwoPages(title), std::nullopt);
    PrintTwoPagesThroughQt(title);

    const std::vector<TestSpooler::Job> jobs = Jobs(title);
    ASSERT_EQ(jobs.size(), 2u) << spooler().Log();
    const std::string ours = spooler().DocumentOf(jobs[0].id);
    const std::string qts = spooler().DocumentOf(jobs[1].id);
    const std::vector<PdfPageSize> pages = PdfPageSizes(ours);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<PdfPageSize> qtPages = PdfPageSizes(qts);
    ASSERT_EQ(qtPages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].width, qtPages[i].width);
        EXPECT_EQ(pages[i].height, qtPages[i].height);
        // A page is wider than tall exactly when landscape was asked for.
        EXPECT_EQ(pages[i].width > pages[i].height, GetParam().orientation == poLandscape);
    }
    const std::vector<PdfWord> words = PdfWords(ours);
    const std::vector<PdfWord> qtWords = PdfWords(qts);
    // Each page's label "Page N" gives two words, so two pages give four.
    ASSERT_EQ(words.size(), 4u);
    ASSERT_EQ(words.size(), qtWords.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].page, qtWords[i].page);
        EXPECT_EQ(words[i].text, qtWords[i].text);
        EXPECT_EQ(words[i].xMin, qtWords[i].xMin);
        EXPECT_EQ(words[i].yMin, qtWords[i].yMin);
    }
    // Each first page is rendered into its own scratch file, and the two images must match pixel
    // for pixel.
    const QImage raster(QString::fromStdString(RasterisePdfPage(ours, (scratch / "ours").string())));
    const QImage qtRaster(QString::fromStdString(RasterisePdfPage(qts, (scratch / "qt").string())));
    ASSERT_FALSE(raster.isNull());
    EXPECT_TRUE(raster == qtRaster) << "the first pages look the same";

    const std::map<std::string, std::string> attributes = spooler().AttributesOf(jobs[0].id);
    const std::map<std::string, std::string> qtAttributes = spooler().AttributesOf(jobs[1].id);
    // media must be present on our job; the other attributes only have to agree, with "(none)"
    // standing in for an attribute missing from a job.
    ASSERT_EQ(attributes.count("media"), 1u) << spooler().Log();
    for (const char* name : PrintedAttributes) {
        const auto at = [name](const std::map<std::string, std::string>& map) {
            const auto found = map.find(name);
            return found == map.end() ? std::string("(none)") : found->second;
        };
        EXPECT_EQ(at(attributes), at(qtAttributes)) << name;

    }
}

// One portrait A4 case and one landscape A5 case cover both branches of the paper and orientation
// mapping.
INSTANTIATE_TEST_SUITE_P(Spooler, SpooledPapers,
                         ::testing::Values(PaperCase{ppA4, poPortrait, "Chart in A4"},
                                           PaperCase{ppA5, poLandscape, "Chart in A5 landscape"}));

// Before, a refused job was reported as sent and no job existed.
TEST_F(SpoolerTest, ARefusedJobFailsWithTheSpoolersReasonAndTheNextOneIsAccepted) {
    // The queue is accepting again before any ASSERT can end the test, so later tests never meet a
    // rejecting queue.
    spooler().Reject(Queue);
    const std::optional<std::string> failure = PrintTwoPages("Refused chart");
    spooler().Accept(Queue);
    ASSERT_TRUE(failure.has_value()) << "reported as sent";
    EXPECT_NE(failure->find(Queue), std::string::npos) << *failure;
    EXPECT_NE(failure->find("not accepting jobs"), std::string::npos) << *failure;
    // A refused job leaves no job and no print in progress, and the next print on the same printer
    // succeeds.
    EXPECT_TRUE(Jobs("Refused chart").empty());
    EXPECT_FALSE(printer.Printing());

    EXPECT_EQ(PrintTwoPages("Accepted chart"), std::nullopt);
    ASSERT_EQ(Jobs("Accepted chart").size(), 1u);
    EXPECT_EQ(PdfPageSizes(spooler().DocumentOf(Jobs("Accepted chart")[0].id)).size(), 2u);
}

TEST_F(SpoolerTest, AStoppedQueueKeepsTheJobAndItCountsAsSent) {
    // Jobs are collected while the queue is still stopped, and the queue is started again before
    // the expectations so a failure cannot leave it disabled.
    spooler().Disable(Queue);
    const std::optional<std::string> failure = PrintTwoPages("Held chart");
    const std::vector<TestSpooler::Job> jobs = Jobs("Held chart");
    spooler().Enable(Queue);
    EXPECT_EQ(failure, std::nullopt);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, int(IPP_JSTATE_PENDING)) << "waits for the queue to start";
    EXPECT_EQ(PdfPageSizes(spooler().DocumentOf(jobs[0].id)).size(), 2u);
}

TEST_F(SpoolerTest, ASpoolerThatCannotBeReachedFailsTheJobWithTheReason) {
    // BeginDoc and drawing happen while the spooler is still reachable, so only EndDoc meets the
    // missing server.
    printer.SetTitle("Unsent chart");
    printer.BeginDoc();
    DrawPage(printer.Canvas(), 1, printer.PageWidth(), printer.PageHeight());
    const std::string gone = (scratch / "gone.sock").string();
    // The server is pointed at a socket path in the scratch folder where nothing listens; it is
    // restored before the expectations.
    cupsSetServer(gone.c_str());
    std::string failure;
    try {
        printer.EndDoc();
    } catch (const EPrinter& e) {
        failure = e.what();
    }
    cupsSetServer(spooler().Socket().c_str());
    // The message names the queue and is followed by the spooler's reason after the colon.
    EXPECT_NE(failure.find("could not be sent to the printer " + std::string(Queue) + ": "), std::string::npos)
        << failure;
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(Jobs("Unsent chart").empty());
}

// Before, the platform's back end sent a dropped document all the same.
TEST_F(SpoolerTest, ADroppedDocumentIsNotPrinted) {
    // Abort after drawing must leave no job under the title and no print in progress.
    printer.SetTitle("Dropped chart");
    printer.BeginDoc();
    DrawPage(printer.Canvas(), 1, printer.PageWidth(), printer.PageHeight());
    printer.Abort();
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(Jobs("Dropped chart").empty());
}

}  // namespace
