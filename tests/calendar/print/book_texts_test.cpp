/*
 * Tests the printer's book-text job on a fixture printer that writes PDFs into a test folder. Four
 * long texts are stored as book records, a chosen subset is printed, and the PDF is read back as
 * positioned lines to check which texts, titles and page numbers reached the paper. A status sink
 * and a cancel flag go into each print call, so progress messages and cancelling are checked as
 * well. Two tab-field helpers are tested at the end.
 */
#include "kiv_printer_fixture.h"

namespace {

// Book texts of our own under book 9, chapter 20, long enough together for more than one page.
class BookTexts : public KivPrinterTest {
protected:
    // The base fixture runs first so the printer exists; the page word and title are set before
    // the four texts with codes 1 to 4 are stored for every test.
    void SetUp() override {
        KivPrinterTest::SetUp();
        printer.PageWord = "Page ";
        printer.DocumentTitle = "Book excerpts";
        for (int code = 1; code <= 4; ++code) AddText(code);
    }
    // Key(3) gives "0920 0301"; the chosen list below also uses "0920 01", a shorter key that
    // matches no stored text.
    static std::string Key(int code) { return "0920 0" + std::to_string(code) + "01"; }
    static std::string Word(int code) { return "Word" + std::to_string(code); }
    void AddText(int code) {
        std::string text;
        // 1500 copies of the word make each text long; the closing "LastN" shows whether a text
        // was printed to its end.
        for (int i = 0; i < 1500; ++i) text += Word(code) + " ";
        text += "Last" + std::to_string(code);
        AddBookRecord(Key(code), "Keys of text " + std::to_string(code), text);
    }
    // Each text is followed by a newline, so a search never joins the end of one line to the start
    // of the next.
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts) all += t + "\n";
        return all;
    }
};

// Before, the range of the last job stayed: after a test print only page 1 reached the paper.
TEST_F(BookTexts, ChosenTextsPrintWithTitlesAndKeyWordsOnEveryPageAlsoAfterATestPrint) {
    // A test print first leaves the printer's range at page 1; the book texts that follow must
    // still print on all their pages.
    ASSERT_TRUE(printer.PrintLayoutSample());
    ASSERT_EQ(printer.ToPage, 1);
    const std::vector<TBookChoice> chosen = {
        {Key(1), "First chosen"}, {Key(3), "Third chosen"}, {Key(4), "Fourth chosen"}, {"0920 01", "Too short"}};
    std::vector<std::string> statuses;
    const bool cancel = false;
    ASSERT_TRUE(printer.PrintBookTexts(chosen, [&](std::string_view s) { statuses.emplace_back(s); }, cancel));
    const std::string pdf = Printer().LastDocumentPath();
    EXPECT_NE(pdf.find("Book excerpts"), std::string::npos) << pdf;
    const std::vector<PrintedLine> lines = PrintedLines(pdf);
    const std::string all = Joined(LineTexts(lines));
    ASSERT_GE(PdfPageSizes(pdf).size(), 3u);
    for (const char* expected : {"First chosen", "Keys of text 1", "Last1", "Third chosen", "Keys of text 3", "Last3",
                                 "Fourth chosen", "Keys of text 4", "Last4"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
    // Text 2 was not chosen and the short key matches no record, so none of their titles or words
    // may appear.
    for (const char* absent : {"Word2", "Keys of text 2", "Too short"})
        EXPECT_EQ(all.find(absent), std::string::npos) << absent;
    // The last line stands on the last PDF page and carries the page word with that page's number.
    EXPECT_EQ(lines.back().page, int(PdfPageSizes(pdf).size()));
    EXPECT_NE(lines.back().text.find("Page " + std::to_string(lines.back().page)), std::string::npos);
    ASSERT_FALSE(statuses.empty());
    // The first status names page 1 and the last one is token 516.
    EXPECT_EQ(statuses.front(), language.GetToken(101) + language.GetToken(100) + "1");
    EXPECT_EQ(statuses.back(), language.GetToken(516));
}

// Before, the texts printed until Cancel came out as a document under the job's title.
TEST_F(BookTexts, ACancelledJobLeavesNoDocumentWhetherCancelledAtOnceOrAfterItsFirstPages) {
    const std::vector<TBookChoice> chosen = {{Key(1), "First chosen"}, {Key(2), "Second chosen"}};
    // The job runs twice: once with cancel already set, once with cancel set by the status sink
    // when page 2 is announced.
    for (const bool atOnce : {true, false}) {
        bool cancel = atOnce;
        // The sink writes the flag the job reads by reference, so the job sees it change between
        // pages.
        const TStatusSink cancelOnPageTwo = [&](std::string_view status) {
            cancel = cancel || status.ends_with(language.GetToken(100) + "2");
        };
        // The job answers true even when cancelled; the check that matters is the empty folder.
        ASSERT_TRUE(printer.PrintBookTexts(chosen, cancelOnPageTwo, cancel));
        EXPECT_TRUE(cancel);
        EXPECT_FALSE(Printer().Printing());
        EXPECT_TRUE(FolderFiles().empty()) << (atOnce ? "at once" : "after the first pages");
    }
}

TEST_F(BookTexts, WithoutAPrinterNothingStarts) {
    // Index -1 selects no printer, so the job answers false with empty choices and an empty sink.
    Printer().SetPrinterIndex(-1);
    const bool cancel = false;
    EXPECT_FALSE(printer.PrintBookTexts({}, {}, cancel));
}

TEST(TabFields, FieldsBetweenTabs) {
    struct Case {
        const char* text;
        int n;
        const char* field;
    };
    // An index past the last field or below zero answers "?"; two tabs in a row give an empty
    // field, as does the part after a trailing tab.
    const Case cases[] = {
        {"a\tbc\t\td", 0, "a"}, {"a\tbc\t\td", 1, "bc"}, {"a\tbc\t\td", 2, ""}, {"a\tbc\t\td", 3, "d"},
        {"a\tbc\t\td", 4, "?"}, {"a\tbc", -1, "?"},      {"", 0, ""},           {"x\t", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextField(c.text, c.n), c.field) << c.text << " field " << c.n;
    // The doubled tab counts twice, giving three.
    EXPECT_EQ(TabCount("a\tbc\t\td"), 3);
    EXPECT_EQ(TabCount("none"), 0);
}

} // namespace
