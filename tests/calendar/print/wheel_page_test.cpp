/*
 * Prints the wheel page of a chart to a PDF and checks it in two ways. A raster picture of the
 * page shows frame lines and ink; the PDF's words and their positions show the text in each box.
 * Load builds a horoscope and a wheel that draws it, and hands both to the printer. Expected turns
 * a box's millimetre settings into the device rectangle it should cover, and WordsIn picks the
 * words whose middle lies inside such a rectangle. Some pictures are also saved to the grab folder
 * to be looked at.
 */
#include <QImage>

#include <memory>

#include "birth_charts.h"
#include "kiv_printer_fixture.h"
#include "symbol_font.h"
#include "wheel.h"

namespace {

// A raster pixel of the 300 dpi picture of a device dot of the 600 dpi PDF page.
int Raster(int dots) { return dots / 2; }

// Looks at the 3 by 3 pixels around the point, so a line one pixel off still counts; valid() skips
// pixels off the image. Grey below 110 counts as dark.
bool DarkNear(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < 110) return true;
    return false;
}

const BirthData& Copenhagen() { return SampleCharts[0]; }

// The wheel page of a sample chart with the default boxes, on A4 portrait at the default margins.
class WheelPage : public KivPrinterTest {
protected:
    void SetUp() override {
        KivPrinterTest::SetUp();
        printer.PrintContent = 9;
        // Footer page numbers are this token followed by the number, as the test with every box
        // hidden checks.
        printer.PageWord = language.GetToken(100);
    }
    void Load(const BirthData& birth) {
        // The wheel of an earlier chart goes before the horoscope it shows.
        wheel.reset();
        horoscope = std::make_unique<THoroscope>(nullptr);
        SetBirthData(*horoscope, birth);
        horoscope->SetLastName("Lind");
        horoscope->SetPlaceName("Copenhagen");
        horoscope->SetStateName("Denmark");
        horoscope->SetCalcOptions(coAspects);
        settings.OrbisName = "Medium";
        // Orbs come from the Medium set of the orb table and are loaded before the horoscope is
        // made active.
        settings.LoadOrbs(tables.ORBISDEF(), *horoscope);
        horoscope->SetActive(true);
        // The symbol font, as the language component gives it to the print dialog's wheel.
        wheel = std::make_unique<TWheel>(nullptr);
        TFont font = wheel->Font();
        font.Name = SymbolFontName;
        wheel->SetFont(font);
        wheel->SetHoroscope(horoscope.get());
        // The printer draws through these pointers; the fixture keeps ownership of both.
        printer.Horoscope = horoscope.get();
        printer.Wheel = wheel.get();
    }
    std::string PrintPage() {
        Begin("Wheel page");
        printer.PrintWheelPage();
        return End();
    }
    QImage Picture(const std::string& pdf, const std::string& name) {
        const std::string ppm = RasterisePdfPage(pdf, (folder / name).string());
        QImage image(QString::fromStdString(ppm));
        // A copy of the picture is saved to the grab folder under the same name.
        image.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/" + name + ".png"));
        return image;
    }
    // The device rectangle of a box: millimetres from the text area's corner, each truncated.
    TRect Expected(const TPrintBoxRec& box) const {
        // A4 is 210 by 297 mm, so a millimetre is width/210 dots across and height/297 dots down.
        // With a width of 2100 dots, a 15 mm margin and an X of 10 give 150 + 100 = 250. Each term
        // is truncated on its own.
        const int width = Printer().PageWidth(), height = Printer().PageHeight();
        const auto across = [&](int mm) { return int(mm * (double(width) / 210)); };
        const auto down = [&](int mm) { return int(mm * (double(height) / 297)); };
        const int left = across(printer.LeftMargin) + across(box.X);
        const int top = down(printer.TopMargin) + down(box.Y);
        return {left, top, left + across(box.Width), top + down(box.Height)};
    }
    // The words of the PDF whose middle lies in the rectangle (device dots).
    std::vector<std::string> WordsIn(const std::string& pdf, const TRect& r) {
        std::vector<std::string> found;
        for (const PdfWord& w : PdfWords(pdf)) {
            // PDF word boxes are in points, and DeviceDotsPerPoint turns their middle into device
            // dots. The left and top edges count as inside, the right and bottom edges as outside.
            const double x = (w.xMin + w.xMax) / 2 * DeviceDotsPerPoint, y = (w.yMin + w.yMax) / 2 * DeviceDotsPerPoint;
            if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) found.push_back(w.text);
        }
        return found;
    }
    static bool Has(const std::vector<std::string>& words, const std::string& word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    }

    std::unique_ptr<THoroscope> horoscope;
    std::unique_ptr<TWheel> wheel;
};

TEST_F(WheelPage, FramesLieAtThePrintOptionsMeasuredFromTheMargins) {
    Load(Copenhagen());
    const std::string pdf = PrintPage();
    const QImage image = Picture(pdf, "wheel_page");
    ASSERT_FALSE(image.isNull());
    const TPrintBoxes& boxes = settings.PrintBoxes;
    const struct {
        const char* name;
        const TPrintBoxRec& box;
    } framed[] = {{"Information", boxes.Information}, {"Symbol", boxes.Symbol}, {"Houses", boxes.Houses},
                  {"Aspects", boxes.Aspects},         {"Planets", boxes.Planets}};
    for (const auto& [name, box] : framed) {
        const TRect r = Expected(box);
        // Each edge is sampled at one, three, five and seven eighths of its length, away from the
        // corners.
        for (const int eighth : {1, 3, 5, 7}) {
            const int x = r.Left + r.Width() * eighth / 8, y = r.Top + r.Height() * eighth / 8;
            EXPECT_TRUE(DarkNear(image, Raster(r.Left), Raster(y))) << name << " left edge at " << y;
            // Right and bottom are exclusive, so the frame's last dot is one less.
            EXPECT_TRUE(DarkNear(image, Raster(r.Right - 1), Raster(y))) << name << " right edge at " << y;
            EXPECT_TRUE(DarkNear(image, Raster(x), Raster(r.Top))) << name << " top edge at " << x;
            EXPECT_TRUE(DarkNear(image, Raster(x), Raster(r.Bottom - 1))) << name << " bottom edge at " << x;
        }
    }
    // The wheel has no frame of its own: its corner stays blank, its middle holds the chart.
    const TRect w = Expected(boxes.Wheel);
    EXPECT_FALSE(DarkNear(image, Raster(w.Left + 4), Raster(w.Top + 4)));
    int inked = 0;
    // Every eighth dot of the wheel box is sampled; more than 200 samples darker than grey 200
    // count as a drawn wheel.
    for (int y = w.Top; y < w.Bottom; y += 8)
        for (int x = w.Left; x < w.Right; x += 8) inked += qGray(image.pixel(Raster(x), Raster(y))) < 200;
    EXPECT_GT(inked, 200) << "the wheel is drawn";
}

TEST_F(WheelPage, TheInformationBoxShowsTheBirthDataWithTheWeekday) {
    Load(Copenhagen());
    const std::string pdf = PrintPage();
    const TRect info = Expected(settings.PrintBoxes.Information);
    // Splits the information box into four columns and three rows; cell(1, 2), for example, is the
    // third column of the middle row.
    const auto cell = [&](int row, int column) {
        return TRect{info.Left + info.Width() * column / 4, info.Top + info.Height() * row / 3,
                     info.Left + info.Width() * (column + 1) / 4, info.Top + info.Height() * (row + 1) / 3};
    };
    struct Case {
        int row, column;
        std::string word;
    };
    const Case cases[] = {
        {0, 0, "Copenhagen"}, {0, 2, language.GetHouseSystemName(0)}, {1, 0, "Lind"},
        {1, 1, "06/08/1941"}, {1, 1, "04:16:00"}, {2, 1, "Copenhagen"}, {2, 2, "Denmark"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Has(WordsIn(pdf, cell(c.row, c.column)), c.word)) << c.word << " in row " << c.row << ", column " << c.column;
    const std::vector<std::string> zone = WordsIn(pdf, cell(1, 2));
    EXPECT_TRUE(Has(zone, "Zone")) << "zone cell";
}

// Before, the slots were counted in bytes: after the Danish "ø" of Sunday a weekday began with the
// blank of the slot before it and stood off the cell's centre.
TEST_F(WheelPage, TheWeekdayComesFromItsSlotOfTenCharactersInEveryLanguage) {
    struct Case {
        const char* language;
        BirthData birth;
        const char* weekday;
    };
    const Case cases[] = {
        {"UK", Copenhagen(), "Wednesday"},
        {"DK", Copenhagen(), "Onsdag"},
        {"DK", {"Nine", 1941.0809, 12.00, -1.00, 0, 55.4100, -12.3400}, "Lørdag"},
        {"DK", {"Ten", 1941.0810, 12.00, -1.00, 0, 55.4100, -12.3400}, "Søndag"},
    };
    for (const Case& c : cases) {
        SwitchTo(c.language);
        Load(c.birth);
        const std::string pdf = PrintPage();
        const TRect info = Expected(settings.PrintBoxes.Information);
        // Row 0, second of the four columns.
        const TRect weekdayCell{info.Left + info.Width() / 4, info.Top, info.Left + info.Width() / 2,
                                info.Top + info.Height() / 3};
        // Exactly one word is expected, so no stray blank or text from a neighbouring slot may
        // land in the cell.
        EXPECT_EQ(WordsIn(pdf, weekdayCell), std::vector<std::string>{c.weekday}) << c.language << " " << c.birth.date;
        // Centred without a leading blank from the slot before.
        for (const PdfWord& w : PdfWords(pdf))
            if (w.text == c.weekday)
                EXPECT_NEAR((w.xMin + w.xMax) / 2 * DeviceDotsPerPoint, (weekdayCell.Left + weekdayCell.Right) / 2.0, 6)
                    << c.language << " " << c.weekday;
        // The Danish picture of the first sample chart is saved to be looked at.
        if (std::string(c.language) == "DK" && c.birth.date == Copenhagen().date) Picture(pdf, "wheel_page_DK");
    }
}

// Before, a long name ran over the weekday and date cells and off the paper's left edge.
TEST_F(WheelPage, NamesWiderThanTheirCellsAreCutWithAnEllipsisInsideTheCell) {
    Load(Copenhagen());
    const std::string first = "Ærøskøbingfjordsøstbredsgårdejerenssønnesønnesøn";
    const std::string last = "Østergaard Bækgårdsløkkeholm Vængetsfruentimmerø";
    horoscope->SetFirstName(first);
    horoscope->SetLastName(last);
    ASSERT_EQ(std::string(horoscope->LastName()), last) << "48 characters are kept";
    const std::string pdf = PrintPage();
    const TRect info = Expected(settings.PrintBoxes.Information);
    const double pageWidth = Printer().PageWidth();
    for (const PdfWord& w : PdfWords(pdf))
        EXPECT_TRUE(w.xMin >= 0 && w.xMax * DeviceDotsPerPoint <= pageWidth) << w.text << " beyond the paper";
    // The name cells are the first quarter of the box.
    const int cellRight = info.Left + info.Width() / 4;
    for (const auto& [row, name] : {std::pair{0, first}, std::pair{1, last}}) {
        const int top = info.Top + info.Height() * row / 3, bottom = info.Top + info.Height() * (row + 1) / 3;
        std::string shown;
        double left = 1e9, right = 0;
        for (const PdfWord& w : PdfWords(pdf)) {
            const double y = (w.yMin + w.yMax) / 2 * DeviceDotsPerPoint;
            // Only words within this row's band that start inside the first column are kept.
            if (y < top || y >= bottom || w.xMin * DeviceDotsPerPoint >= cellRight)
                continue;
            shown += (shown.empty() ? "" : " ") + w.text;
            left = std::min(left, w.xMin * DeviceDotsPerPoint);
            right = std::max(right, w.xMax * DeviceDotsPerPoint);
        }
        // What comes before the dots must begin the full name, and the shown text must be longer
        // than 12 characters.
        ASSERT_TRUE(shown.ends_with("...")) << shown;
        EXPECT_TRUE(name.starts_with(shown.substr(0, shown.size() - 3))) << shown;
        EXPECT_GT(shown.size(), 12u) << shown;
        EXPECT_GE(left, info.Left) << shown;
        EXPECT_LE(right, cellRight + 2) << shown;
    }
}

TEST_F(WheelPage, ARetrogradeMercuryShowsTheRetrogradeSignInItsRowAndTheSunNever) {
    // Mercury was retrograde from 17 February to 10 March 2020.
    Load({"Oslo 2020", 2020.0301, 12.00, -1.00, 0, 59.5500, -10.4500});
    // Index 3, called Mercury in the messages below, is retrograde; index 1, the Sun, is not.
    ASSERT_TRUE(horoscope->GetRetrograde(3));
    ASSERT_FALSE(horoscope->GetRetrograde(1));
    const std::string pdf = PrintPage();
    const TRect planets = Expected(settings.PrintBoxes.Planets);
    // Splits the planets box into 37 parts across and 12 rows; the fourth column spans parts 23 to
    // 30.
    const auto fourthColumn = [&](int row) {
        return TRect{planets.Left + planets.Width() * 23 / 37, planets.Top + planets.Height() * row / 12,
                     planets.Left + planets.Width() * 30 / 37, planets.Top + planets.Height() * (row + 1) / 12};
    };
    // U+211E is the sign the page prints for retrograde.
    EXPECT_TRUE(Has(WordsIn(pdf, fourthColumn(2)), "\u211E")) << "Mercury";
    EXPECT_FALSE(Has(WordsIn(pdf, fourthColumn(0)), "\u211E")) << "Sun";
}

TEST_F(WheelPage, WithEveryBoxOffThePageKeepsItsFooterNumberAndContentsLine) {
    Load(Copenhagen());
    for (TPrintBoxRec* box : {&settings.PrintBoxes.Wheel, &settings.PrintBoxes.Planets, &settings.PrintBoxes.Houses,
                              &settings.PrintBoxes.Aspects, &settings.PrintBoxes.Information, &settings.PrintBoxes.Symbol})
        box->Visible = false;
    const std::string pdf = PrintPage();
    // Only the footer text and the page word followed by 1 remain.
    EXPECT_EQ(LineTexts(PrintedLines(pdf)), (std::vector<std::string>{settings.FooterText, language.GetToken(100) + "1"}));
    ASSERT_EQ(printer.ContentsList.Count(), 1);
    // The single contents line is language token 41, recorded on page 1.
    EXPECT_EQ(printer.ContentsList[0], language.GetToken(41));
    EXPECT_EQ(printer.ContentsPages, (std::vector<int>{1}));
}

TEST_F(WheelPage, WithTheTitlePageTheWheelPageIsPageTwo) {
    Load(Copenhagen());
    printer.PrintContent = 15;
    Begin("Wheel page");
    printer.PrintWheelPage();
    EXPECT_EQ(printer.CurrentPage, 2);
    EXPECT_EQ(printer.ContentsPages, (std::vector<int>{2}));
    // The document is discarded; only the page counters are checked.
    Printer().Abort();
}

TEST_F(WheelPage, ABoxReachingOverThePaperEdgeIsDrawnUpToTheEdge) {
    Load(Copenhagen());
    // The boxes are reset to their defaults first, so only the Houses box differs.
    settings.PrintBoxes = TPrintBoxes();
    // At 170 mm across and 240 mm down, a box 60 mm square reaches 230 by 300 mm past the margins,
    // beyond A4's 210 by 297.
    settings.PrintBoxes.Houses = {true, 170, 240, 60, 60};
    const std::string pdf = PrintPage();
    const QImage image = Picture(pdf, "wheel_page_overhang");
    const TRect r = Expected(settings.PrintBoxes.Houses);
    const int width = Printer().PageWidth(), height = Printer().PageHeight();
    ASSERT_GT(r.Right, width);
    ASSERT_GT(r.Bottom, height);
    const TPageMetrics& m = printer.Metrics();
    // Past the right margin and below the bottom margin: not clipped to the text area.
    EXPECT_TRUE(DarkNear(image, Raster((m.RightX + width) / 2), Raster(r.Top)));
    EXPECT_TRUE(DarkNear(image, Raster(r.Left), Raster((m.BottomY + height) / 2)));
}

} // namespace
