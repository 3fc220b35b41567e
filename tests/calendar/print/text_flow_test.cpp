/*
 * Prints short texts through the printer's text flow into a PDF and reads back the placed lines,
 * checking where lines, columns, titles and pages break. Each flow calls Begin, then the print
 * calls, then End. PrintedLines parses the PDF that End writes into lines, each with its text,
 * page and position in device dots. Parameterised cases cover line breaking and the # codes. The
 * other tests first set margins, columns or a page range, then compare positions with the
 * printer's metrics within a few dots.
 */
#include <QImage>

#include "kiv_printer_fixture.h"

namespace {

// A 50 mm column in a 10 point body font, without header and footer, so that only the text shows.
class TextFlow : public KivPrinterTest {
protected:
    void SetUp() override {
        KivPrinterTest::SetUp();
        // On A4, 210 − 80 − 80 leaves the 50 mm column.
        printer.LeftMargin = 80;
        printer.RgtMargin = 80;
        printer.BodyFont.SetSize(10);
        printer.PrintContent = 8;
        // The #1 code prints this name in capitals.
        printer.PersonName = "Søren Ærø";
    }
    std::vector<PrintedLine> Flow(const std::string& text) {
        // Each call starts a new document, so one test can flow several texts.
        Begin();
        printer.PrintText(text);
        return PrintedLines(End());
    }
};

struct FlowCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

class FlowCases : public TextFlow, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowCases, LinesBreakAsTheTextAsks) {
    EXPECT_EQ(LineTexts(Flow(GetParam().text)), GetParam().lines);
}

// Of the codes in these cases, only #1 is replaced. #12, #0 and a lone # print as written, and #3
// and #4 are tested below. When the name from #1 does not fit, it moves whole to the next line.
INSTANTIATE_TEST_SUITE_P(
    KivPrinter, FlowCases,
    ::testing::Values(
        FlowCase{"HyphenatedWordBreaksAfterItsHyphen", "abcdefghijklmn-opqrstuvwxyzabcdefgh",
                 {"abcdefghijklmn-", "opqrstuvwxyzabcdefgh"}},
        FlowCase{"CarriageReturnEndsALine", "one\r\ntwo\rthree", {"one", "two", "three"}},
        FlowCase{"LeadingBlanksAndHyphensAreSkipped", "  --dash", {"dash"}},
        FlowCase{"NameFitsOnTheLine", "Dear #1, hi", {"Dear SØREN ÆRØ, hi"}},
        FlowCase{"NameGoesToTheNextLine", "Dear reader of this #1", {"Dear reader of this", "SØREN ÆRØ"}},
        FlowCase{"OtherCodesAreText", "Code #12, #0 and # too", {"Code #12, #0 and # too"}},
        FlowCase{"EmptyLinesAtTheTopOfAColumnAreDropped", "\r\r\rtop\r\rnext", {"top", "next"}}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(TextFlow, AWordWiderThanTheColumnIsCutAtTheColumnWidth) {
    // Sixty capital Ms cannot fit in 50 mm at 10 points, so the word must be cut.
    const std::string word(60, 'M');
    const std::vector<PrintedLine> lines = Flow(word);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const PrintedLine& line : lines) {
        joined += line.text;
        EXPECT_LE(line.right, printer.Metrics().RightX + 4) << line.text;
    }
    EXPECT_EQ(joined, word);
    // Equal lengths for the first two lines show that each cut falls at the column width.
    EXPECT_EQ(lines[0].text.size(), lines[1].text.size());
}

// Before, a character wider than the column gave an empty line and the flow never ended.
TEST_F(TextFlow, ACharacterWiderThanTheColumnTakesALineOfItsOwn) {
    // 210 − 100 − 108 leaves a 2 mm column, narrower than one W.
    printer.LeftMargin = 100;
    printer.RgtMargin = 108;
    EXPECT_EQ(LineTexts(Flow("WW")), (std::vector<std::string>{"W", "W"}));
}

TEST_F(TextFlow, ColumnBreakCodeMovesTheTextToTheTopOfTheNextColumn) {
    // Margins of 15 and 10 leave 185 mm for the two columns.
    printer.LeftMargin = 15;
    printer.RgtMargin = 10;
    printer.Columns = 2;
    const std::vector<PrintedLine> lines = Flow("left#4right");
    ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"left", "right"}));
    // Both lines have the same top within 2 dots, so the text went to the top of the next column
    // rather than further down.
    EXPECT_NEAR(lines[0].top, lines[1].top, 2);
    EXPECT_NEAR(lines[1].left, printer.ColumnLeft(1), 4);
}

TEST_F(TextFlow, ContentsCodeListsEveryContentsLineWithItsPageAtTheTab) {
    printer.LeftMargin = 15;
    printer.RgtMargin = 10;
    // AddContents records each entry with the current page, so the pages printed are 3 and 12.
    printer.CurrentPage = 3;
    printer.AddContents("Sun in Aries");
    printer.CurrentPage = 12;
    printer.AddContents("Moon");
    const std::vector<PrintedLine> lines = Flow("#3End");
    ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"Sun in Aries", "3", "Moon", "12", "End"}));
    // Page numbers start at ContentsTab from the column's left edge, on the same line as their
    // entry.
    const int tabX = printer.ColumnLeft(0) + printer.ContentsTab;
    EXPECT_GT(printer.ContentsTab, 0);
    EXPECT_NEAR(lines[1].left, tabX, 4);
    EXPECT_NEAR(lines[3].left, tabX, 4);
    EXPECT_NEAR(lines[0].top, lines[1].top, 2);
    EXPECT_EQ(printer.ContentsIndex, 2);
}

TEST_F(TextFlow, AMainTitleIsCentredInItsBarAndTheTextFollowsBelowIt) {
    Begin();
    printer.PrintMainTitle("Sun");
    printer.PrintText("body");
    const std::string pdf = End();
    const std::vector<PrintedLine> lines = PrintedLines(pdf);
    ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"Sun", "body"}));
    const TPageMetrics& m = printer.Metrics();
    // The middle of the title lies within 8 dots of the middle of the column.
    EXPECT_NEAR((lines[0].left + lines[0].right) / 2, printer.ColumnLeft(0) + m.ColumnWidth / 2, 8);
    // The first body line sits one title line plus one body line below the top, within half a body
    // line.
    EXPECT_NEAR(lines[1].top, m.TopY + m.TitleLine + m.BodyLine, m.BodyLine / 2);
    // The bar's inside in the title-box colour, light grey by default.
    const std::string raster = RasterisePdfPage(pdf, (folder / "title").string());
    const QImage image(QString::fromStdString(raster));
    ASSERT_FALSE(image.isNull());
    // Raster pixels are half the device dots. The point sampled is 20 dots into the column and
    // halfway down the title bar.
    const int grey = qGray(image.pixel((printer.ColumnLeft(0) + 20) / 2, (m.TopY + m.TitleLine / 2) / 2));
    EXPECT_NEAR(grey, 224, 8);
}

TEST_F(TextFlow, ALongSubTitleSplitsAfterItsFirstComma) {
    Begin();
    // The first sub-title is too long for one line, so it breaks after its comma; the short one
    // stays whole.
    printer.PrintSubTitle("Jupiter in the tenth house, a long sub-title");
    printer.PrintSubTitle("Short, one line");
    EXPECT_EQ(LineTexts(PrintedLines(End())),
              (std::vector<std::string>{"Jupiter in the tenth house,", "a long sub-title", "Short, one line"}));
}

// A part still too wide after the comma ran over the column into the next one and off the paper.
TEST_F(TextFlow, ASubTitleWiderThanItsColumnWrapsAtBlanksAndStaysInside) {
    // At 14-point bold, even the parts after the comma are too wide for the column.
    printer.SubTitleFont.SetSize(14);
    printer.SubTitleFont.Style = fsBold;
    Begin();
    printer.PrintSubTitle("Transiting Jupiter Sextile natal South Node");
    printer.PrintSubTitle("Transiting Neptune Conjunction natal South Node, orb 0.5");
    printer.PrintSubTitle("Unbreakable-Planetary-Conjunction-Of-Many-Words");
    const int left = printer.ColumnLeft(0);
    const int right = left + printer.Metrics().ColumnWidth;
    const std::vector<PrintedLine> lines = PrintedLines(End());
    std::string words;
    for (const PrintedLine& line : lines) {
        EXPECT_GE(line.left, left - 2) << line.text;
        EXPECT_LE(line.right, right + 2) << line.text;
        words += line.text + " ";
    }
    EXPECT_GT(lines.size(), 6u) << "each sub-title takes several lines";
    const std::string wrapped = "Transiting Jupiter Sextile natal South Node Transiting Neptune Conjunction natal South Node, orb 0.5 ";
    // The first two sub-titles wrap only at blanks, so their lines rejoined with blanks match the
    // titles exactly.
    ASSERT_EQ(words.substr(0, wrapped.size()), wrapped);
    std::string cut = words.substr(wrapped.size());
    // Blanks are removed so that the third title's pieces can be compared with the title itself.
    std::erase(cut, ' ');
    EXPECT_EQ(cut, "Unbreakable-Planetary-Conjunction-Of-Many-Words") << "cut between characters, none lost";
    const std::vector<std::string> texts = LineTexts(lines);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "orb 0.5"), texts.end()) << "the part after the comma starts a line";
}

// Numbered lines until the flow reaches the next page: the number of lines that fill one page.
int LinesPerPage(TKivPrinter& printer) {
    int count = 0;
    while (printer.CurrentPage == 1) printer.PrintText("line " + std::to_string(++count));
    return count;
}

std::string NumberedLines(int from, int to) {
    std::string text;
    // Each line ends with a carriage return, which the flow treats as a line break.
    for (int n = from; n <= to; ++n) text += "line " + std::to_string(n) + "\r";
    return text;
}

TEST_F(TextFlow, ATextEndingAtTheBottomOfThePageStartsNoFurtherPage) {
    printer.PrintContent = 0;
    printer.PageWord = "Page ";
    Begin();
    // Page 1 is now full, and the next page is pending, not begun.
    const int perPage = LinesPerPage(printer);
    EXPECT_TRUE(printer.PagePending);
    printer.NewPage();  // an empty page is not finished
    EXPECT_EQ(printer.CurrentPage, 2);
    const std::string onePage = End();
    // One sheet only: the pending page never reached the PDF.
    EXPECT_EQ(PdfPageSizes(onePage).size(), 1u);

    Begin();
    // One line more than fits, so the last line and its footer fall on page 2.
    printer.PrintText(NumberedLines(1, perPage + 1));
    const std::string twoPages = End();
    EXPECT_EQ(PdfPageSizes(twoPages).size(), 2u);
    const std::vector<PrintedLine> lines = PrintedLines(twoPages);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().page, 2);
    EXPECT_NE(lines.back().text.find("Page 2"), std::string::npos) << lines.back().text;
}

TEST_F(TextFlow, APageRangePrintsItsPagesButCountsThemAll) {
    printer.PrintContent = 0;
    printer.PageWord = "Page ";
    Begin();
    const int perPage = LinesPerPage(printer);
    // The measuring run is ended without keeping its document.
    Printer().Abort();

    // Only page 2 goes into the PDF.
    printer.FromPage = 2;
    printer.ToPage = 2;
    Begin();
    printer.PrintText(NumberedLines(1, 2 * perPage + 1));
    // 2 * perPage + 1 lines reach page 3, which is counted but not printed.
    EXPECT_EQ(printer.CurrentPage, 3);
    const std::string pdf = End();
    EXPECT_EQ(PdfPageSizes(pdf).size(), 1u);
    const std::vector<std::string> texts = LineTexts(PrintedLines(pdf));
    ASSERT_FALSE(texts.empty());
    // Page 2 begins with the line that follows the first page's lines.
    EXPECT_EQ(texts.front(), "line " + std::to_string(perPage + 1));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "line 1"), 0);
    EXPECT_NE(texts.back().find("Page 2"), std::string::npos) << texts.back();
}

// Before, pages without header and footer never used up the first sheet: they all went on it.
TEST_F(TextFlow, PagesWithoutHeaderAndFooterStillGetSheetsOfTheirOwn) {
    printer.PrintContent = 16;
    Begin();
    const int perPage = LinesPerPage(printer);
    Printer().Abort();
    Begin();
    // One line more than a page holds must take two sheets.
    printer.PrintText(NumberedLines(1, perPage + 1));
    const std::string pdf = End();
    EXPECT_EQ(PdfPageSizes(pdf).size(), 2u);
}

} // namespace
