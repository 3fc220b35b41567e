/*
 * Tests the full interpretation print job against a sample birth chart, through a fixture that
 * wires one horoscope, wheel, transit meter and interpretation into the printer with the "Medium"
 * orbs loaded. Each test sets the printer's content value and the interpretation type, runs the
 * job with a cancel flag, and reads the PDF back as positioned lines, words or a raster image to
 * check page order, headers, footers, contents numbers and layout. Other tests edit stored tables,
 * add people to the name list, wrap or replace the chapter fetch event, or fill the folder, to
 * check how a job ends when a person, a book or the disk fails.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QImage>

#include "birth_charts.h"
#include "full_folder.h"
#include "graphic_controls.h"
#include "interpretation.h"
#include "kiv_printer_fixture.h"
#include "scripted_boxes.h"
#include "sql.h"
#include "text_collation.h"
#include "transit_meters.h"
#include "utf8_text.h"
#include "wheel.h"

namespace {

std::string Upper(const std::string& s) { return UpperCaseText(s); }

// The print dialog's hidden components around a horoscope of Karen Lind, born in Copenhagen on
// 6 August 1941, with the shipped "Medium" orbs, as the interpretation job reads them.
class InterpretationJob : public KivPrinterTest {
protected:
    // Birth data, name and year range are set before the orbs load, since LoadOrbs reads the
    // horoscope; the printer then points at the same four objects the tests inspect afterwards.
    void SetUp() override {
        KivPrinterTest::SetUp();
        SetBirthData(horoscope, SampleCharts[0]);
        horoscope.SetFirstName("Karen");
        horoscope.SetLastName("Lind");
        horoscope.SetFromYear(2020);
        horoscope.SetToYear(2022);
        horoscope.SetCalcOptions(coAspects | coTransits);
        settings.OrbisName = "Medium";
        settings.LoadOrbs(tables.ORBISDEF(), horoscope);
        wheel.SetHoroscope(&horoscope);
        interpretation.SetLanguage(&language);
        interpretation.SetHoroscope(&horoscope);
        interpretation.HardCopy = true;
        // Later tests wrap or replace OnGetChapter on top of this binding.
        BindBookEvents(interpretation, tables);
        printer.Horoscope = &horoscope;
        printer.Wheel = &wheel;
        printer.TransitMeter = &meter;
        printer.Interpretation = &interpretation;
    }
    // Runs the job for the analysis and answers the lines of the document it wrote.
    std::vector<PrintedLine> Print(int content, TInterpType type = itBirthAnalysis, bool done = true) {
        printer.PrintContent = content;
        // Activated before every job because a finished or failed job leaves the horoscope
        // inactive, as later tests check.
        horoscope.SetActive(true);
        interpretation.SetInterptype(type);
        const bool cancel = false;
        // done is false only where a person in the name list cannot be printed.
        EXPECT_EQ(printer.PrintJob(cancel), done);
        EXPECT_FALSE(Printer().Printing());
        // Kept in pdf for tests that count pages or rasterise the file after Print returns.
        pdf = Printer().LastDocumentPath();
        return PrintedLines(pdf);
    }
    // The header line expected on interpretation pages; the wheel page lacks it.
    std::string HeaderTitle() const { return "Selvarin - " + language.GetToken(759) + " for Karen Lind"; }
    static std::vector<std::string> PageTexts(const std::vector<PrintedLine>& lines, int page) {
        std::vector<std::string> texts;
        for (const PrintedLine& l : lines)
            if (l.page == page) texts.push_back(l.text);
        return texts;
    }
    static bool HasLine(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static std::string AllText(const std::vector<PrintedLine>& lines) {
        std::string all;
        for (const PrintedLine& l : lines) all += l.text + " ";
        return all;
    }
    // The page number at the foot of a page.
    std::string Footer(int number) const { return language.GetToken(100) + std::to_string(number); }
    // The page number printed at the contents tab beside the contents line text.
    static std::string ContentsNumber(const std::vector<PrintedLine>& lines, int page, const std::string& text) {
        // i + 1 < size keeps lines[i + 1] in range and an empty list harmless; a number counts as
        // beside its text when the two tops differ by at most 8 units, and "none" never equals a
        // page number.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].page == page && lines[i].text == text && std::abs(lines[i + 1].top - lines[i].top) <= 8)
                return lines[i + 1].text;
        return "none";
    }
    std::vector<std::string> Pdfs() const {
        std::vector<std::string> pdfs;
        for (const std::string& name : FolderFiles())
            if (name.ends_with(".pdf")) pdfs.push_back((folder / name).string());
        return pdfs;
    }

    // Each component is built with a null owner and held by value in the fixture.
    THoroscope horoscope{nullptr};
    TWheel wheel{nullptr};
    TTransitMeter meter{nullptr};
    TInterpretation interpretation{nullptr};
    std::string pdf;
};

TEST_F(InterpretationJob, TheWheelPageComesFirstWithoutHeaderTitleAndTheInterpretationFollows) {
    const std::vector<PrintedLine> lines = Print(9);
    ASSERT_GE(PdfPageSizes(pdf).size(), 2u);
    const std::vector<std::string> first = PageTexts(lines, 1), second = PageTexts(lines, 2);
    EXPECT_TRUE(HasLine(first, Footer(1)));
    EXPECT_TRUE(HasLine(first, "Wednesday"));
    // The wheel page stands first with its footer but without the header title, which starts page
    // 2.
    EXPECT_FALSE(HasLine(first, HeaderTitle()));
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), HeaderTitle());
    EXPECT_TRUE(HasLine(second, language.GetToken(150)));
    EXPECT_TRUE(HasLine(second, Footer(2)));
}

TEST_F(InterpretationJob, TheWheelPageAloneHasNoHeaderFooterOrRules) {
    const std::vector<PrintedLine> lines = Print(8, itNone);
    EXPECT_EQ(PdfPageSizes(pdf).size(), 1u);
    const std::string all = AllText(lines);
    EXPECT_EQ(all.find(language.GetToken(100)), std::string::npos) << all;
    EXPECT_EQ(all.find(settings.FooterText), std::string::npos) << all;
    EXPECT_NE(all.find("Wednesday"), std::string::npos);
    const std::string raster = RasterisePdfPage(pdf, (folder / "wheel_alone").string());
    const QImage image(QString::fromStdString(raster));
    const TPageMetrics& m = printer.Metrics();
    // Halved because the raster holds half the printer's dots: with FooterY 6000 and HeaderLine
    // 100 the checked row is 2950.
    const int ruleY = (m.FooterY - m.HeaderLine) / 2;
    int dark = 0;
    // Every fourth raster column across the text width is sampled; a gray below 128 counts as ink.
    for (int x = m.LeftX / 2; x < m.RightX / 2; x += 4) dark += qGray(image.pixel(x, ruleY)) < 128;
    EXPECT_EQ(dark, 0) << "no footer rule";
}

TEST_F(InterpretationJob, TheTitlePageComesOutLastAsPageOneWithTheContents) {
    const std::vector<PrintedLine> lines = Print(15);
    // Kept to be looked at.
    std::filesystem::copy_file(pdf, std::string(SELVARIN_GRAB_DIR) + "/interpretation_job.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const int pages = int(PdfPageSizes(pdf).size());
    ASSERT_GE(pages, 3);
    // The title page is built last but numbered 1, so the wheel page carries footer 2 and the
    // interpretation footer 3.
    EXPECT_TRUE(HasLine(PageTexts(lines, 1), Footer(2))) << "the wheel page";
    EXPECT_TRUE(HasLine(PageTexts(lines, 2), Footer(3))) << "the interpretation";
    EXPECT_TRUE(HasLine(PageTexts(lines, 2), language.GetToken(150)));
    // The title page is the last PDF page.
    const std::vector<std::string> title = PageTexts(lines, pages);
    EXPECT_TRUE(HasLine(title, Footer(1)));
    EXPECT_TRUE(HasLine(title, HeaderTitle()));
    EXPECT_TRUE(HasLine(title, "The Horoscope of KAREN LIND"));
    EXPECT_EQ(ContentsNumber(lines, pages, language.GetToken(41)), "2");
    EXPECT_EQ(ContentsNumber(lines, pages, language.GetToken(150)), "3");
    // Each of the 13 contents entries must show beside it the page stored for it in ContentsPages.
    ASSERT_EQ(printer.ContentsList.Count(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(ContentsNumber(lines, pages, printer.ContentsList[i]), std::to_string(printer.ContentsPages[std::size_t(i)]))
            << printer.ContentsList[i];
}

TEST_F(InterpretationJob, TheTitlePageShowsThePrintPictureAboveItsText) {
    TPicture picture;
    picture.LoadFromFile(std::string(SELVARIN_DIST_DIR) + "/Art/PrintPicture.png");
    printer.PrintPicture = &picture;
    const std::vector<PrintedLine> lines = Print(4, itNone);
    ASSERT_EQ(PdfPageSizes(pdf).size(), 1u);
    const TPageMetrics& m = printer.Metrics();
    ASSERT_GT(m.PictureHeight, 0);
    // Height follows the picture's aspect: a 1000-dot width and a 400×300 picture give 750.
    EXPECT_EQ(m.PictureHeight, m.PictureWidth * picture.Height() / picture.Width());
    const QImage image(QString::fromStdString(RasterisePdfPage(pdf, (folder / "title_page").string())));
    ASSERT_FALSE(image.isNull());
    // The raster has half the printer's dots.
    int ink = 0;
    for (int y = m.TopY / 2; y < (m.TopY + m.PictureHeight) / 2; ++y)
        for (int x = m.PictureLeft / 2; x < (m.PictureLeft + m.PictureWidth) / 2; ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    // The band holds PictureWidth × PictureHeight / 4 raster pixels and more than a hundredth must
    // be ink: 1000×750 dots give 187500 pixels, so over 1875.
    EXPECT_GT(ink, m.PictureWidth * m.PictureHeight / 4 / 100) << "the picture in its band";
    // Only lines between header and footer are checked; none may start inside the picture's band.
    for (const PrintedLine& line : lines)
        if (line.top > m.HeaderY + m.HeaderLine && line.top < m.FooterY - m.HeaderLine)
            EXPECT_GE(line.top, m.TopY + m.PictureHeight) << line.text << " below the picture";
}

TEST_F(InterpretationJob, ASymbolExplanationOverTwoPagesCarriesItsTitleOnBoth) {
    TKivTable& help = tables.HELP();
    // 60 extra lines appended to this help record push the printed text over two pages.
    ASSERT_TRUE(help.FindKey({11001}));
    std::string text = help.FieldByName("HelpText").AsString();
    // Each added line is "@", one of twelve characters from '1' upward, a tab and "Sign i", so
    // "Sign 59" is the last of them.
    for (int i = 0; i < 60; ++i) text += "\r\n@" + std::string(1, char('1' + i % 12)) + "\tSign " + std::to_string(i);
    // A line places eleven fields; a twelfth is not printed.
    text += "\r\n@1";
    for (int field = 1; field <= 10; ++field) text += "\tF" + std::to_string(field);
    text += "\tDropped";
    help.Edit();
    help.FieldByName("HelpText").SetAsString(text);
    help.Post();
    const std::vector<PrintedLine> lines = Print(17, itNone);
    // Exactly two pages, each with token 16 as its header title and its own page footer.
    ASSERT_EQ(PdfPageSizes(pdf).size(), 2u);
    for (int page : {1, 2}) {
        const std::vector<std::string> texts = PageTexts(lines, page);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), language.GetToken(16)) << "header title of page " << page;
        EXPECT_TRUE(HasLine(texts, Footer(page)));
    }
    const std::string all = AllText(lines);
    // Symbol codes print as glyphs: the Sun, Aries, the conjunction and the quincunx.
    for (const char* glyph : {"\u2609", "\u2648", "\u260C", "\u26BB"}) EXPECT_NE(all.find(glyph), std::string::npos) << glyph;
    // No raw "$:" remains, so every symbol code became its glyph.
    EXPECT_EQ(all.find("$:"), std::string::npos);
    // find equals rfind only when "Sign 59" occurs at most once, so no line repeats across the
    // page break.
    EXPECT_EQ(all.find("Sign 59"), all.rfind("Sign 59"));
    EXPECT_NE(all.find("Sign 59"), std::string::npos);
    EXPECT_NE(all.find("F10"), std::string::npos);
    // F10 is the eleventh field and prints; "Dropped" is the twelfth and does not.
    EXPECT_EQ(all.find("Dropped"), std::string::npos);
}

// The tab stops came from the symbol lines alone, and the heading printed as "SymbName".
TEST_F(InterpretationJob, TheSymbolTableHeadingSetsTheTabStopsToo) {
    const struct {
        const char* code;
        const char* name;
        const char* sun;
    } cases[] = {{"UK", "Name", "Sun"}, {"DK", "Navn", "Sol"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Switching the language changes the heading word and the sun's name looked up below.
        SwitchTo(c.code);
        Print(16, itNone);
        const std::vector<PdfWord> words = PdfWords(pdf);
        // The first word text, on the line at y when y is given.
        const auto word = [&](const std::string& text, std::optional<double> y = std::nullopt) {
            const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
                return w.text == text && (!y || std::abs(w.yMin - *y) <= 1);
            });
            return found == words.end() ? PdfWord{} : *found;
        };
        // "Symbol" is looked up on the line of the name heading, within one unit of its top; a
        // missing word comes back empty.
        const PdfWord name = word(c.name), symbol = word("Symbol", name.yMin), sun = word(c.sun);
        ASSERT_FALSE(symbol.text.empty());
        ASSERT_FALSE(name.text.empty());
        EXPECT_GT(name.xMin, symbol.xMax) << "the names start after the heading";
        // Within half a unit, the names share the heading's tab stop.
        EXPECT_NEAR(sun.xMin, name.xMin, 0.5) << "the names stand under their heading";
    }
}

TEST_F(InterpretationJob, TheDynamicAnalysisHandsEachTransitsCurveToTheMeter) {
    const std::vector<PrintedLine> lines = Print(1, itDynamic);
    ASSERT_GT(horoscope.TransitCount(), 0);
    const std::vector<std::string> first = PageTexts(lines, 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Selvarin - " + language.GetToken(760) + " (2020-2022) for Karen Lind");
    // The meter holds 768 values; indices 0 to 768 inclusive are read, and a peak above 0.5 shows
    // the last transit's curve reached it.
    EXPECT_EQ(meter.MaxValues(), 768);
    double strongest = 0;
    for (int i = 0; i <= 768; ++i) strongest = std::max(strongest, meter.Value(i));
    EXPECT_GT(strongest, 0.5) << "the last curve reached the meter";
}

TEST_F(InterpretationJob, AnAspectUnderTwoPlanetsPrintsInFullOnceThenAsAReference) {
    const std::vector<PrintedLine> lines = Print(1);
    int first = -1, second = -1;
    // Looks for a chapter-5 entry i and a later entry j, at least two further on, with the same
    // aspect and a larger Ix; the outer loop stops once a pair is found.
    for (int i = 0; i < interpretation.EntryCount() && second < 0; ++i) {
        const TInterpEntry& e = interpretation.Entry(i);
        if (e.ChapCode != 5) continue;
        for (int j = i + 2; j < interpretation.EntryCount(); ++j)
            if (interpretation.Entry(j).ChapCode == 5 && interpretation.Entry(j).Aspect == e.Aspect &&
                interpretation.Entry(j).Ix > e.Ix) {
                first = i;
                second = j;
                break;
            }
    }
    ASSERT_GE(second, 0);
    const std::string title = interpretation.GetEntryTitle(first);
    // The page of the first, full entry, which must be positive once printed.
    const int page = interpretation.GetEntryPage(first);
    ASSERT_GT(page, 0);
    const std::string all = AllText(lines);
    // The later entry prints token 11, that page number and the quoted title instead of its full
    // text.
    EXPECT_NE(all.find(language.GetToken(11) + std::to_string(page) + ": \"" + title + "\""), std::string::npos) << title;
    // The page named is where the entry's sub-title stands.
    bool onPage = false;
    // Printed page numbers need not match PDF page indices, so the title must stand on a page
    // whose footer shows the named number.
    for (const PrintedLine& l : lines) onPage |= l.text == title && HasLine(PageTexts(lines, l.page), Footer(page));
    EXPECT_TRUE(onPage) << title << " on page " << page;
}

TEST_F(InterpretationJob, BooksThreeAndAbovePrintWithTheSecondBookOnly) {
    const std::string bookOne = Upper(language.GetToken(116)) + " - ";
    const std::string bookThree = Upper(language.GetToken(118)) + " - ";
    struct Case {
        int content;
        bool one, three;
    };
    // Each case states which of the two book headings the content value brings: 1 only the first,
    // 2 only the third, 3 both.
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        const std::string all = AllText(Print(c.content));
        EXPECT_EQ(all.find(bookOne) != std::string::npos, c.one) << "content " << c.content;
        EXPECT_EQ(all.find(bookThree) != std::string::npos, c.three) << "content " << c.content;
    }
}

TEST_F(InterpretationJob, EachPersonOfTheNameListIsADocumentOfItsOwn) {
    // Entries are "first#last"; each person becomes a separate PDF.
    printer.NameList.Add("Anna#Berg");
    printer.NameList.Add("Seán#O'Brien");
    Print(1);
    const std::vector<std::string> pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 2u);
    for (const char* name : {"Anna Berg", "Seán O'Brien"}) {
        const std::string header = "Selvarin - " + language.GetToken(759) + " for " + name;
        int found = 0;
        // Each person's header must appear in exactly one of the two files.
        for (const std::string& file : pdfs) found += HasLine(LineTexts(PrintedLines(file)), header);
        EXPECT_EQ(found, 1) << name;
    }
    // The job leaves the horoscope inactive after the last person.
    EXPECT_FALSE(horoscope.Active());
}

// A name stored longer than its field was looked for cut: the print stopped at the person with
// "no stored name is spelt so".
TEST_F(InterpretationJob, APersonStoredUnderANameLongerThanItsFieldIsPrinted) {
    // 60 characters, longer than the 48 the chart and the boxes hold.
    const std::string first = "Anna" + std::string(56, 'e');
    Sql names(tables.NAME().FilePath());
    // Registered on this connection so statements on NAME can use the table's text collation.
    RegisterTextCollation(names.Handle());
    // Copies an existing person's row into a temporary table, lengthens its first name and inserts
    // it back, so the full 60-character name is stored.
    ASSERT_EQ(names("create temp table person as select * from NAME where FirstName||''='Anna' and LastName||''='Berg'"), "");
    ASSERT_EQ(names("update person set FirstName='" + first + "'"), "");
    ASSERT_EQ(names("insert into NAME select * from person"), "");
    printer.NameList.Add(first + "#Berg");
    ScriptedBoxes boxes;
    const std::vector<PrintedLine> lines = Print(1);
    // The job must show no message box for this person.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    ASSERT_EQ(Pdfs().size(), 1u);
    // The chart holds a name of 48 characters, as the boxes do.
    EXPECT_NE(AllText(lines).find(" for " + first.substr(0, 48) + " Berg"), std::string::npos) << AllText(lines).substr(0, 200);
}

// Before, a malformed stored zone raised in the middle of the job, and an unknown person only
// beeped while the job counted as printed.
TEST_F(InterpretationJob, AnUnknownOrMalformedPersonIsNamedAndEndsTheJobUndoneAfterThePersonsBefore) {
    // Appends a person whose stored time zone is malformed.
    TKivTable& names = tables.NAME();
    names.Append();
    names.FieldByName("FirstName").SetAsString("Broken");
    names.FieldByName("LastName").SetAsString("Zone");
    names.FieldByName("BirthDate").SetAsString("19620314");
    names.FieldByName("BirthTime").SetAsString("103000");
    names.FieldByName("TimeZone").SetAsString("01x0E");
    names.FieldByName("SummerTime").SetAsString("+0000");
    names.Post();
    // Runs once with a name that matches no stored person and once with the malformed row, each
    // time after a known person.
    for (const char* second : {"Nobody#Known", "Broken#Zone"}) {
        // Earlier PDFs are removed so the count below sees only this run's file.
        for (const std::string& file : Pdfs()) std::filesystem::remove(file);
        printer.NameList.Clear();
        printer.NameList.Add("Anna#Berg");
        printer.NameList.Add(second);
        ScriptedBoxes boxes;
        const std::vector<PrintedLine> lines = Print(1, itBirthAnalysis, false);
        ASSERT_EQ(boxes.shown.size(), 1u) << second;
        std::string name = second;
        name.replace(name.find('#'), 1, " ");
        // The one box is token 1190 filled with the name, its '#' turned into a space.
        EXPECT_EQ(boxes.shown[0].text, language.FormatToken(1190, {name}).value_or("")) << second;
        EXPECT_NE(boxes.shown[0].text.find(name), std::string::npos) << boxes.shown[0].text;
        // Only the first person's document exists, and its last page ends with its own footer, so
        // it was closed whole.
        ASSERT_EQ(Pdfs().size(), 1u) << second;
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(HasLine(PageTexts(lines, lines.back().page), Footer(lines.back().page))) << second;
    }
}

TEST_F(InterpretationJob, ACancelSetBeforeTheJobPrintsNothing) {
    printer.PrintContent = 15;
    horoscope.SetActive(true);
    interpretation.SetInterptype(itBirthAnalysis);
    const bool cancel = true;
    // A job cancelled before it starts still answers true; any PDF it leaves holds no lines.
    EXPECT_TRUE(printer.PrintJob(cancel));
    for (const std::string& file : Pdfs()) EXPECT_TRUE(PrintedLines(file).empty()) << file;
    EXPECT_FALSE(Printer().Printing());
}

// Before, a long name ran the header off both edges of the paper and the title page's heading
// off its right edge.
TEST_F(InterpretationJob, ALongNameIsCutInTheHeaderAndWrappedOnTheTitlePage) {
    // Both names are too long for the header and the title heading.
    const std::string first = "Ærøskøbingfjordsøstbredsgårdejerenssønnesønnesøn";
    const std::string last = "Østergaard Bækgårdsløkkeholm Vængetsfruentimmerø";
    horoscope.SetFirstName(first);
    horoscope.SetLastName(last);
    const std::vector<PrintedLine> lines = Print(1 + 4);
    const TPageMetrics& m = printer.Metrics();
    int headers = 0;
    for (const PrintedLine& l : lines) {
        // Every line must lie on the paper.
        EXPECT_TRUE(l.left >= 0 && l.right <= Printer().PageWidth()) << l.text << " beyond the paper";
        if (!l.text.starts_with("Selvarin - "))
            continue;
        ++headers;
        // Header lines end in "..." and stay between the margins, with two units of slack at the
        // right.
        EXPECT_TRUE(l.text.ends_with("...")) << l.text;
        EXPECT_GE(l.left, m.LeftX) << l.text;
        EXPECT_LE(l.right, m.RightX + 2) << l.text;
    }
    EXPECT_GT(headers, 1);

    // The title page prints last, so its heading is searched on the last page.
    const std::vector<std::string> title = PageTexts(lines, lines.back().page);
    const auto heading = std::find(title.begin(), title.end(), "The Horoscope of");
    ASSERT_NE(heading, title.end());
    const auto contents = std::find(heading, title.end(), "Contents");
    std::string name;
    // The lines between the heading and "Contents" are joined into the wrapped name.
    for (auto line = heading + 1; line != contents; ++line)
        name += *line;
    ASSERT_GT(contents - heading, 2) << "the name takes more than one line";
    const auto withoutBlanks = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    // Blanks are dropped on both sides because wrapping splits the name; the name is expected
    // upper-cased and cut to 80 characters.
    EXPECT_EQ(withoutBlanks(name), withoutBlanks(Upper(CutToCharacters(first + " " + last, 80))));
}

// Before, the person that Cancel broke off was written as a PDF of two pages under the name a
// complete document would have.
TEST_F(InterpretationJob, ACancelDuringAPersonLeavesTheFinishedPersonsDocumentsAndNoFileForIt) {
    printer.NameList.Add("Anna#Berg");
    printer.NameList.Add("Seán#O'Brien");
    printer.NameList.Add("Karen#Lind");
    bool cancel = false;
    int booksOfSean = 0;
    // The bound fetch is kept and called first, so books still load before counting.
    const auto fetch = interpretation.OnGetChapter;
    interpretation.OnGetChapter = [&, fetch](TObject* sender, const TKivCode& book, const TKivCode& chapter,
                                             const TKivCode& code3, const TKivCode& code4, std::string& attitude,
                                             TMemoryStream& text) {
        fetch(sender, book, chapter, code3, code4, attitude, text);
        // Counts only chapter fetches for the second person; the 40th sets cancel in the middle of
        // that person's document.
        if (std::string(horoscope.FirstName()) == "Seán" && ++booksOfSean == 40)
            cancel = true;
    };
    printer.PrintContent = 1 + 4 + 16;
    interpretation.SetInterptype(itBirthAnalysis);
    // A cancelled job still answers true.
    EXPECT_TRUE(printer.PrintJob(cancel));
    EXPECT_FALSE(Printer().Printing());
    ASSERT_GE(booksOfSean, 40) << "the job was cancelled during the second person";
    // Only the first person's PDF remains: no file for the broken-off person or the third one, and
    // no work file.
    ASSERT_EQ(FolderFiles().size(), 1u) << "no work file is left either";
    const std::vector<PrintedLine> lines = PrintedLines(Pdfs()[0]);
    EXPECT_NE(AllText(lines).find("Anna Berg"), std::string::npos);
    // Footer 1 on the last page shows the title page was printed, so the first document is
    // complete.
    EXPECT_TRUE(HasLine(PageTexts(lines, lines.back().page), Footer(1))) << "the title page, printed last";
    EXPECT_TRUE(HasLine(LineTexts(lines), language.GetToken(16))) << "the symbol explanation";
}

// An entry without books would show the missing-book box at every entry, inside the progress box.
TEST_F(InterpretationJob, AnEntryWithoutBooksPrintsNothingAndShowsNoBox) {
    TKivTable& book = tables.BOOK();
    book.First();
    // Delete moves the cursor to the next row itself, so Next runs only when a row stays.
    while (!book.Eof())
        if (book.FieldByName("Chapter").AsString() == "02") book.Delete();
        else book.Next();
    ScriptedBoxes boxes;
    const std::vector<PrintedLine> lines = Print(3);
    // With chapter 02 gone, no missing-book box appears, the first entry's title does not print,
    // and the rest still does.
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_GT(interpretation.EntryCount(), 0);
    ASSERT_EQ(interpretation.Entry(0).ChapCode, 2);
    EXPECT_EQ(AllText(lines).find(interpretation.GetEntryTitle(0)), std::string::npos);
    EXPECT_NE(AllText(lines).find(language.GetToken(150)), std::string::npos);
}

TEST_F(InterpretationJob, AFailingStepEndsTheDocumentAndReachesTheCaller) {
    horoscope.SetActive(true);
    interpretation.SetInterptype(itBirthAnalysis);
    // Every chapter fetch throws, so the job fails once the interpretation starts.
    interpretation.OnGetChapter = [](TObject*, const TKivCode&, const TKivCode&, const TKivCode&, const TKivCode&,
                                     std::string&, TMemoryStream&) { throw std::runtime_error("no books today"); };
    printer.PrintContent = 9;
    const bool cancel = false;
    // The exception reaches the caller, yet printing stops, the horoscope is left inactive and one
    // PDF keeps the wheel page printed before the failure.
    EXPECT_THROW(printer.PrintJob(cancel), std::runtime_error);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_FALSE(horoscope.Active());
    ASSERT_EQ(Pdfs().size(), 1u);
    EXPECT_NE(AllText(PrintedLines(Pdfs()[0])).find("Wednesday"), std::string::npos);
}

// A job onto a full folder was published cut short as printed, and every later job of the run
// wrote an empty file.
TEST_F(InterpretationJob, AJobOntoAFullFolderFailsWithTheReasonAndTheNextOnePrintsWhole) {
    const struct {
        const char* what;
        int content;
        TInterpType type;
        std::string firstPageLine;
    } jobs[] = {
        {"wheel page", 8, itNone, "Wednesday"},
        {"interpretation", 1, itBirthAnalysis, HeaderTitle()},
    };
    // The full folder allows 4096 bytes and lives only inside the try block; once destroyed, the
    // folder has room again.
    constexpr std::size_t Room = 4096;
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.what);
        printer.PrintContent = job.content;
        interpretation.SetInterptype(job.type);
        horoscope.SetActive(true);
        std::string failure;
        try {
            const FullFolder full(Room);
            const bool cancel = false;
            // If the job does not throw, failure stays empty and the check below fails.
            printer.PrintJob(cancel);
        } catch (const EPrinter& e) {
            failure = e.what();
        }
        EXPECT_NE(failure.find(FullFolder::Reason), std::string::npos) << failure;
        EXPECT_FALSE(Printer().Printing());
        // No partial file is kept after the failure.
        EXPECT_TRUE(FolderFiles().empty());

        // The same job then runs normally and must write a file larger than the room the full
        // folder allowed.
        const std::vector<PrintedLine> lines = Print(job.content, job.type);
        ASSERT_EQ(Pdfs().size(), 1u);
        EXPECT_GT(std::filesystem::file_size(pdf), Room);
        EXPECT_TRUE(HasLine(PageTexts(lines, 1), job.firstPageLine));
        // Removed so the next job's file count starts from zero.
        std::filesystem::remove(pdf);
    }
}

} // namespace
