/*
 * Drives the layout sample and the page metrics of the page printer on the PDF file printer, then
 * checks the result in two ways. The sample's PDF page is rasterised at half the device resolution
 * and probed pixel by pixel for the blue page and column frames, the black margin ticks and the
 * header and footer rules. The same PDF is read back as lines of words to find where the title,
 * the page number, the footer and the book text lie. Further tests cover clamping of spacings and
 * columns, readiness without a printer or language, mending of the page range and the cancel
 * check.
 */
#include <QImage>
#include <QTimer>

#include "kiv_printer_fixture.h"
#include "text_controls.h"

namespace {

constexpr const char* SampleText = "Transformation at work: the sample text of the layout flows in columns.";
constexpr const char* SampleKeyWords = "Depth, Renewal";

// A raster pixel of the 300 dpi picture of a device dot of the 600 dpi PDF page.
int Raster(int dots) { return dots / 2; }

// Whether a pixel within one raster pixel of (x, y) passes the test: thin lines spread over two.
template <class Test> bool NearPixel(const QImage& image, int x, int y, Test test) {
    // Probes the 3 by 3 block around (x, y); image.valid drops the pixels off the picture, so
    // probing at column or row 0 cannot read outside it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && test(QColor(image.pixel(x + dx, y + dy)))) return true;
    return false;
}
// Blue means blue exceeds both red and green by more than 60, and black means all three channels
// under 110, so anti-aliased grey edges of thin lines still count.
bool Blue(const QColor& c) { return c.blue() - c.red() > 60 && c.blue() - c.green() > 60; }
bool Black(const QColor& c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }

// Matches on a substring and returns the first such line, or nullptr when none holds the text,
// since a printed line can join the wanted words with neighbouring ones.
const PrintedLine* LineWith(const std::vector<PrintedLine>& lines, const std::string& text) {
    for (const PrintedLine& line : lines)
        if (line.text.find(text) != std::string::npos) return &line;
    return nullptr;
}

// The parameter is the country code that the test switches language and tables to.
class LayoutSample : public KivPrinterTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The key splits as Book "09", Chapter "12", Code3 "01" and Code4 "10", the place the sample
    // looks for its book text.
    void AddSampleBookText() { AddBookRecord("0912 0110", SampleKeyWords, SampleText); }
};

TEST_P(LayoutSample, FrameTicksRulesTitleAndFooterLieWhereTheMarginsPutThem) {
    SwitchTo(GetParam());
    AddSampleBookText();
    TLabel status(nullptr);
    printer.StatusLabel = &status;
    ASSERT_TRUE(printer.PrintLayoutSample());
    // After printing, the status label carries token 516 of the active language.
    EXPECT_EQ(status.Caption(), language.GetToken(516));
    const std::string pdf = Printer().LastDocumentPath();
    const std::vector<PdfPageSize> pages = PdfPageSizes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // 595 by 842 points is A4.
    EXPECT_EQ(std::lround(pages[0].width), 595);
    EXPECT_EQ(std::lround(pages[0].height), 842);

    // The defaults' margins as truncated products of millimetres and dots per millimetre.
    const int width = Printer().PageWidth(), height = Printer().PageHeight();
    // Each margin is millimetres times dots per millimetre, truncated: for a page 4960 dots wide,
    // across(15) is int(15 × 23.619) = 354.
    const auto across = [&](int mm) { return int(mm * (double(width) / 210)); };
    const auto down = [&](int mm) { return int(mm * (double(height) / 297)); };
    // The right, bottom and footer positions count back from the far edge and one more dot, so
    // they name the last dot inside the margin.
    const int left = across(15), right = width - (across(10) + 1);
    const int header = down(10), top = down(20), bottom = height - (down(20) + 1), footer = height - (down(10) + 1);
    const int tick = across(2);
    const int headerLine = printer.Metrics().HeaderLine;
    ASSERT_GT(headerLine, 0);

    const std::string ppm = RasterisePdfPage(pdf, (folder / "sample").string(), true);
    ASSERT_FALSE(ppm.empty());
    const QImage image(QString::fromStdString(ppm));
    ASSERT_FALSE(image.isNull());
    // The picture is kept per country in the grab folder so a failing run can be looked at.
    image.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/layout_sample_" + GetParam() + ".png"));

    // Raster halves device dots, since the picture is 300 dpi and the PDF page 600 dpi.
    const int midX = Raster(width / 2), midY = Raster(height / 2);
    EXPECT_TRUE(NearPixel(image, 0, midY, Blue)) << "page frame, left edge";
    // The far edges are probed a few dots in from the width and height, where the frame's last
    // pixel still lies on the picture.
    EXPECT_TRUE(NearPixel(image, Raster(width - 2), midY, Blue)) << "page frame, right edge";
    EXPECT_TRUE(NearPixel(image, midX, 0, Blue)) << "page frame, top edge";
    EXPECT_TRUE(NearPixel(image, midX, Raster(height - 3), Blue)) << "page frame, bottom edge";
    // The column frame is probed on the left margin, 20 raster pixels above the bottom margin.
    EXPECT_TRUE(NearPixel(image, Raster(left), Raster(bottom) - 20, Blue)) << "column frame";
    // Each horizontal margin has a tick at both page edges, and just past the tick's length on the
    // left no black may show.
    for (const int y : {header, top, bottom, footer}) {
        EXPECT_TRUE(NearPixel(image, Raster(tick / 2), Raster(y), Black)) << "left tick at " << y;
        EXPECT_TRUE(NearPixel(image, Raster(width - tick / 2), Raster(y), Black)) << "right tick at " << y;
        EXPECT_FALSE(NearPixel(image, Raster(tick) + 3, Raster(y), Black)) << "left tick ends at " << y;
    }
    for (const int x : {left, right}) {
        EXPECT_TRUE(NearPixel(image, Raster(x), Raster(tick / 2), Black)) << "top tick at " << x;
        EXPECT_TRUE(NearPixel(image, Raster(x), Raster(height - tick / 2), Black)) << "bottom tick at " << x;
    }
    // The rules lie one header line below the header and one above the footer, and run only
    // between the left and right margins.
    for (const int y : {header + headerLine, footer - headerLine}) {
        for (const int x : {left + 4, width / 2, right - 4})
            EXPECT_TRUE(NearPixel(image, Raster(x), Raster(y), Black)) << "rule at " << x << ", " << y;
        EXPECT_FALSE(NearPixel(image, Raster(left) - 4, Raster(y), Black)) << "rule starts at the left margin";
        EXPECT_FALSE(NearPixel(image, Raster(right) + 4, Raster(y), Black)) << "rule ends at the right margin";
    }

    const std::vector<PrintedLine> lines = PrintedLines(pdf);
    const PrintedLine* title = LineWith(lines, "Tarnwick - Print Layout");
    ASSERT_NE(title, nullptr);
    // The title must be centred between the margins within 12 dots and start within half a header
    // line of the header position.
    EXPECT_NEAR((title->left + title->right) / 2, (left + right) / 2, 12);
    EXPECT_NEAR(title->top, header, headerLine / 2);
    // The page number is token 100 with the page number 1 appended, ending at the right margin.
    const std::string pageText = language.GetToken(100) + "1";
    const PrintedLine* page = LineWith(lines, pageText);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->right, right, 12);
    EXPECT_NEAR(page->top, footer - headerLine, headerLine / 2);
    EXPECT_NE(LineWith(lines, settings.FooterText), nullptr);
    // Token 135 heads the book text at the left and top margins.
    const PrintedLine* bookTitle = LineWith(lines, language.GetToken(135));
    ASSERT_NE(bookTitle, nullptr);
    EXPECT_NEAR(bookTitle->left, left, 4);
    EXPECT_NEAR(bookTitle->top, top, printer.Metrics().SubTitleLine / 2);
    EXPECT_NE(LineWith(lines, SampleKeyWords), nullptr);
    EXPECT_NE(LineWith(lines, "Transformation"), nullptr);
}

// Each test of the suite runs once in English and once in Danish.
INSTANTIATE_TEST_SUITE_P(KivPrinter, LayoutSample, ::testing::Values("UK", "DK"));

// With no book record, the title still prints but no line carries token 135, and the PDF keeps a
// single page.
TEST_F(KivPrinterTest, TheLayoutSampleWithoutItsBookTextPrintsTheFrameHeaderAndFooter) {
    ASSERT_TRUE(printer.PrintLayoutSample());
    const std::vector<std::string> texts = LineTexts(PrintedLines(Printer().LastDocumentPath()));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Tarnwick - Print Layout"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), language.GetToken(135)), texts.end());
    EXPECT_EQ(PdfPageSizes(Printer().LastDocumentPath()).size(), 1u);
}

// Values under 100 rise to 100 and 7 columns fall to 4, while 350 and 250 come back as 105 and 0
// columns as 1; 300, 200 and 110 pass unchanged.
TEST_F(KivPrinterTest, SpacingsAndColumnsAreClampedBeforeTheMetrics) {
    struct Case {
        int lineSpace, columnSpace, columns;
        int expectedLineSpace, expectedColumnSpace, expectedColumns;
    };
    const Case cases[] = {
        {350, 250, 0, 105, 105, 1},
        {90, 90, 7, 100, 100, 4},
        {300, 200, 4, 300, 200, 4},
        {110, 110, 2, 110, 110, 2},
    };
    // The document is begun once so that each PageMetrics call measures the started print job.
    Begin();
    for (const Case& c : cases) {
        printer.LineSpace = c.lineSpace;
        printer.ColumnSpace = c.columnSpace;
        printer.Columns = c.columns;
        printer.PageMetrics();
        EXPECT_EQ(printer.LineSpace, c.expectedLineSpace) << c.lineSpace;
        EXPECT_EQ(printer.ColumnSpace, c.expectedColumnSpace) << c.columnSpace;
        EXPECT_EQ(printer.Columns, c.expectedColumns) << c.columns;
        // The last column ends inside the right margin, at most a dot per column short of it.
        const TPageMetrics& m = printer.Metrics();
        // The last column's right end is its left plus the column width; the check allows up to
        // two dots per column short of the right margin.
        const int lastRight = printer.ColumnLeft(printer.Columns - 1) + m.ColumnWidth;
        EXPECT_LE(lastRight, m.RightX) << c.columns << " columns at " << c.columnSpace;
        EXPECT_GE(lastRight, m.RightX - 2 * printer.Columns) << c.columns << " columns at " << c.columnSpace;
    }
    // The document was never ended, so the job is aborted rather than written.
    Printer().Abort();
}

// With the PDF printer selected it is ready; index -1 yields the missing-printer name, and with
// the printer restored a null Language alone also makes it not ready.
TEST_F(KivPrinterTest, WithoutAPrinterTheNameIsMissingAndNothingIsReady) {
    EXPECT_TRUE(printer.CheckReady());
    EXPECT_EQ(printer.GetPrinterName(), PdfPrinterName);
    Printer().SetPrinterIndex(-1);
    EXPECT_EQ(printer.GetPrinterName(), "<missing printer>");
    EXPECT_FALSE(printer.CheckReady());
    EXPECT_FALSE(printer.PrintLayoutSample());
    Printer().SetPrinterIndex(Printer().PdfPrinterIndex());
    printer.Language = nullptr;
    EXPECT_FALSE(printer.CheckReady());
}

// A negative first page becomes 0 and a negative last page 9999.
TEST_F(KivPrinterTest, CheckReadyMendsThePageRange) {
    printer.FromPage = -2;
    printer.ToPage = -5;
    printer.CheckReady();
    EXPECT_EQ(printer.FromPage, 0);
    EXPECT_EQ(printer.ToPage, 9999);
}

// A zero-delay single shot runs only once waiting events are handled, so a true result shows that
// IsCancelled handles them before reading the flag.
TEST_F(KivPrinterTest, IsCancelledHandlesTheWaitingEventsThatMaySetTheFlag) {
    bool cancel = false;
    QTimer::singleShot(0, [&] { cancel = true; });
    EXPECT_TRUE(printer.IsCancelled(cancel));
}

} // namespace
