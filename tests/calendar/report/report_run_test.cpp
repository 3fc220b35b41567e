/*
 * Tests how a report run lays bands onto pages, using ReportFixture to place bands at given tops
 * and heights and to add fields to them. Each field keeps a printed list of page, rectangle and
 * text, which the tests read after Run. The tests cover page breaks between page header and
 * footer, expanding bands, a row taller than a page, detail footers, bands with equal tops,
 * alternating fill and group links. The first test also renders each page through a PDF and counts
 * dark pixels in given rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QImage>

#include "bitmap.h"
#include "canvas.h"
#include "pdf_page.h"
#include "report_fixture.h"

namespace {

// A trend text of one to five lines in a 300-pixel column.
std::string RowText(int n) {
    std::string text = "Row " + std::to_string(n);
    // (n % 3) * 12 extra words: n = 3 adds none, n = 1 adds 12, n = 2 adds 24, so the rows wrap to
    // different heights.
    for (int i = 0; i < (n % 3) * 12; ++i)
        text += " transit";
    return text;
}

TEST(ReportRunTest, FortyRowsRunOverPagesBetweenHeadersAndFootersAndNeverIntoTheFooter) {
    ReportFixture fx;
    tAlBand* header = fx.Band(alr_PageHeader, 0, 40);
    auto* headerText = fx.Add(header, "headerText", {40, 10, 400, 26}, {"Calendar"});
    tAlBand* columns = fx.Band(alr_DetailHeader, 40, 24);
    auto* columnText = fx.Add(columns, "columnText", {40, 4, 300, 20}, {"Time and trend"});
    tAlBand* detail = fx.Band(alr_Detail, 64, 24, cm_Expand);
    std::vector<std::string> rows;
    for (int n = 1; n <= 40; ++n)
        rows.push_back(RowText(n));
    // One field in the detail band prints all 40 texts, one per drawing of the band.
    auto* row = fx.Add(detail, "row", {40, 4, 300, 20}, rows);
    row->SetWordWrap(true);
    // The footer's first 24 pixels stay empty: any ink there came from a row.
    tAlBand* footer = fx.Band(alr_PageFooter, 88, 60);
    auto* footerText = fx.Add(footer, "footerText", {40, 28, 200, 20}, {"Footer"});
    fx.Add<TAlSysField>(footer, "page", {700, 28, 40, 20})->SetDataType(alr_PageNum);

    TReportPages pages = fx.Run();
    // The lowest row a detail band may reach above the 60-pixel footer. The ink checks below
    // measure the footer from this value.
    const int pageBottom = ReportFixture::PageBottom(60);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(row->Texts(), rows) << "every row once, in order";
    for (const PrintedText& p : row->printed)
        EXPECT_LE(p.rect.Bottom, pageBottom) << p.text << " on page " << p.page;
    // Page header, detail header and footer must each print exactly once on every page, in page
    // order.
    for (auto* probe : {headerText, columnText, footerText}) {
        ASSERT_EQ(probe->printed.size(), pages.size()) << probe->Name() << " once on every page";
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(probe->printed[i].page, int(i) + 1) << probe->Name();
    }
    // Page 2 shows that the detail header is drawn again after a page break.
    EXPECT_GT(columnText->printed[1].rect.Top, headerText->printed[1].rect.Top)
        << "the detail header comes again below the page header";
    // A row that does not fit moves to the next page whole, right below the detail header.
    for (std::size_t i = 1; i < row->printed.size(); ++i)
        if (row->printed[i].page != row->printed[i - 1].page)
            EXPECT_EQ(row->printed[i].rect.Top, 40 + 24 + 4) << row->printed[i].text;

    const std::string folder = SELVARIN_PAGES_DIR;
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const std::string base = folder + "/forty_rows_" + std::to_string(i + 1);
        DrawPdfPage(base + ".pdf", [&](TCanvas& canvas, int width, int height) {
            canvas.StretchDraw({0, 0, width, height}, *pages[i]);
        });
        const std::string raster = RasterisePdfPage(base + ".pdf", base);
        ASSERT_FALSE(raster.empty());
        QImage image(QString::fromStdString(raster));
        ASSERT_FALSE(image.isNull());
        image.save(QString::fromStdString(base + ".png"));
        // Converts page pixels to image rows, because the rasterised image need not match the
        // printer's page height.
        const double scale = image.height() / double(AlPrinterInstance().PageHeight());
        auto inkIn = [&](int top, int bottom) {
            int ink = 0;
            // Counts pixels darker than mid-grey across the full width of rows top to bottom,
            // excluding bottom.
            for (int y = int(top * scale); y < int(bottom * scale); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            return ink;
        };
        // Row 68 is where the first row's field begins: 40 + 24 + 4.
        EXPECT_GT(inkIn(68, pageBottom), 0) << "rows on the page";
        // The footer's text starts 28 pixels into its band, so its first 24 pixels must stay
        // blank.
        EXPECT_EQ(inkIn(pageBottom + 1, pageBottom + 24), 0) << "no row reaches into the footer";
        EXPECT_GT(inkIn(pageBottom + 24, pageBottom + 60), 0) << "the footer itself";
    }
}

TEST(ReportRunTest, AnExpandedBandPushesTheNextBandBelowIt) {
    ReportFixture fx;
    tAlBand* first = fx.Band(alr_Title, 0, 20, cm_Expand);
    auto* wrapped = fx.Add(first, "wrapped", {10, 2, 120, 16}, {"a long text that wraps over several lines of the band"});
    wrapped->SetWordWrap(true);
    tAlBand* second = fx.Band(alr_Title, 20, 20);
    auto* next = fx.Add(second, "next", {10, 2, 100, 16}, {"next"});
    fx.Run();
    ASSERT_EQ(wrapped->printed.size(), 1u);
    ASSERT_EQ(next->printed.size(), 1u);
    EXPECT_GT(wrapped->printed[0].rect.Height(), 2 * 16) << "more than two lines";
    // The next band starts one pixel below the bottom of the wrapped text, and its field sits 2
    // pixels into that band.
    EXPECT_EQ(next->printed[0].rect.Top, wrapped->printed[0].rect.Bottom + 1 + 2);
}

TEST(ReportRunTest, ARowTallerThanAPageGoesOntoAFreshPageOnceAndIsCut) {
    ReportFixture fx;
    fx.Band(alr_PageHeader, 0, 30);
    tAlBand* detail = fx.Band(alr_Detail, 30, 20, cm_Expand);
    std::string huge;
    // 120 lines of 16 pixels each are more than the room between a 30-pixel header and a 40-pixel
    // footer.
    for (int i = 0; i < 120; ++i)
        huge += "line\r";
    auto* row = fx.Add(detail, "row", {10, 0, 300, 16}, {"short", huge, "after"});
    fx.Band(alr_PageFooter, 50, 40);
    const TReportPages pages = fx.Run();
    ASSERT_EQ(pages.size(), 3u) << "short, then the tall row alone, then the rest";
    ASSERT_EQ(row->printed.size(), 3u);
    EXPECT_EQ(row->printed[1].page, 2);
    // The tall row starts on a new page right below the 30-pixel page header, since its field's
    // top offset is 0.
    EXPECT_EQ(row->printed[1].rect.Top, 30);
    EXPECT_EQ(row->printed[2].page, 3);
}

TEST(ReportRunTest, DetailFootersFollowTheirDetailAlsoWithoutADetailHeader) {
    ReportFixture fx;
    tAlBand* detail = fx.Band(alr_Detail, 0, 20);
    auto* row = fx.Add(detail, "row", {10, 2, 100, 16}, {"1", "2", "3"});
    tAlBand* footer = fx.Band(alr_DetailFooter, 20, 20);
    auto* total = fx.Add(footer, "total", {10, 2, 100, 16}, {"total"});
    fx.Run();
    ASSERT_EQ(row->printed.size(), 3u);
    ASSERT_EQ(total->printed.size(), 1u) << "before, a header-less detail never printed its footer";
    // The footer prints once, below the last of the three rows.
    EXPECT_GT(total->printed[0].rect.Top, row->printed[2].rect.Top);
}

TEST(ReportRunTest, BandsOfEqualTopPrintInTheirOrder) {
    ReportFixture fx;
    auto* a = fx.Add(fx.Band(alr_Title, 10, 20), "a", {0, 0, 50, 16}, {"a"});
    auto* b = fx.Add(fx.Band(alr_Title, 10, 20), "b", {0, 0, 50, 16}, {"b"});
    // c has the smallest top and prints first. a and b share top 10 and print in the order they
    // were created.
    auto* c = fx.Add(fx.Band(alr_Title, 0, 20), "c", {0, 0, 50, 16}, {"c"});
    fx.Run();
    EXPECT_LT(c->printed[0].rect.Top, a->printed[0].rect.Top);
    EXPECT_LT(a->printed[0].rect.Top, b->printed[0].rect.Top);
}

TEST(ReportRunTest, AnAltColorBandIsFilledOnItsSecondAndFourthDrawing) {
    ReportFixture fx;
    tAlBand* detail = fx.Band(alr_Detail, 0, 20);
    detail->SetAltColor(true);
    detail->SetColor(clRed);
    auto* row = fx.Add(detail, "row", {300, 2, 40, 16}, {"1", "2", "3", "4"});
    const TReportPages pages = fx.Run();
    TBitmap picture(pages[0]->Width(), pages[0]->Height());
    picture.Canvas().StretchDraw({0, 0, picture.Width(), picture.Height()}, *pages[0]);
    ASSERT_EQ(row->printed.size(), 4u);
    // x = 100 lies left of the field at 300, so only the band's fill shows. Drawings 2 and 4 (i =
    // 1 and 3) are red, and drawings 1 and 3 stay white.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(picture.Canvas().Pixels(100, row->printed[std::size_t(i)].rect.Top + 5), i % 2 ? clRed : clWhite)
            << "drawing " << i + 1;
}

}  // namespace

namespace {

// A link of band to the values of source, printing header and footer (either may be nullptr).
TAlDetailLink* Link(ReportFixture& fx, tAlBand* band, tAlBand* header, tAlBand* footer, TAlField* source) {
    auto* link = new TAlDetailLink(fx.form.get());
    link->GroupHeader = header;
    link->GroupFooter = footer;
    link->DataSource = source;
    link->SetGroupBand(band);
    return link;
}

TEST(ReportRunTest, AGroupLinkPrintsItsHeaderAndFooterAroundEachRunOfEqualValues) {
    ReportFixture fx;
    tAlBand* groupHeader = fx.Band(alr_GroupHeader, 0, 20);
    tAlBand* detail = fx.Band(alr_Detail, 20, 20);
    tAlBand* groupFooter = fx.Band(alr_GroupFooter, 40, 20);
    auto* group = fx.Add(detail, "group", {10, 2, 100, 16}, {"A", "A", "B"});
    auto* head = fx.Add(groupHeader, "head", {10, 2, 100, 16}, {"head"});
    auto* foot = fx.Add(groupFooter, "foot", {10, 2, 100, 16}, {"foot"});
    EXPECT_EQ(detail->Link, Link(fx, detail, groupHeader, groupFooter, group));
    fx.Run();
    // Sorting every printed text by its top gives the order in which the bands printed down the
    // page.
    std::vector<std::pair<int, std::string>> order;
    for (auto* probe : {group, head, foot})
        for (const PrintedText& p : probe->printed)
            order.emplace_back(p.rect.Top, p.text);
    std::sort(order.begin(), order.end());
    std::vector<std::string> texts;
    for (const auto& [top, text] : order)
        texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"head", "A", "A", "foot", "head", "B", "foot"}));
}

// A layout built in code passes no reader: such a link overflowed the stack.
TEST(ReportRunTest, ALinkLeadingBackToABandBeingPrintedDoesNotPrintItAgain) {
    ReportFixture fx;
    tAlBand* detail = fx.Band(alr_Detail, 0, 20);
    tAlBand* other = fx.Band(alr_GroupFooter, 20, 20);
    auto* group = fx.Add(detail, "group", {10, 2, 100, 16}, {"A", "B", "C"});
    auto* foot = fx.Add(other, "foot", {10, 2, 100, 16}, {"foot"});
    // The detail's own header is the detail itself, and the two links name each other's bands as
    // footers, so the links form a cycle.
    Link(fx, detail, detail, other, group);
    Link(fx, other, nullptr, detail, foot);
    fx.Run();
    // Each value prints once and the footer once per row, instead of the run re-entering the
    // detail it is printing.
    EXPECT_EQ(group->Texts(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(foot->Texts(), (std::vector<std::string>{"foot", "foot", "foot"}));
}

}  // namespace
