/*
 * Tests the four chart child windows of the main window: planet positions, house cusps, the aspect
 * grid and the symbol legend. Each window is opened through the main window. The tests then change
 * the shared horoscope and check both the row texts the windows expose and the pixels of a grab of
 * their client area. Grabs are cut into equal cells (Cell) or into columns ending at proportional
 * stops (StopCell), and each part is searched for ink, meaning any pixel that is neither the
 * window colour nor clBtnFace. SetUp installs the four window factories, loads the "Medium" orbs
 * into both horoscopes and fills in the first chart; TearDown clears the same factories and the
 * dialog script so nothing reaches the next test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "application.h"
#include "aspect_grid_window.h"
#include "astro_utils.h"
#include "chart_table_form.h"
#include "common_dialogs.h"
#include "control_translators.h"
#include "cusp_positions_window.h"
#include "file_text.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "menus.h"
#include "planet_positions_window.h"
#include "symbol_legend_window.h"
#include "temp_dir.h"

namespace {

// Anything drawn: neither the window's colour nor the grid lines.
bool IsInk(const QImage& image, int x, int y, TColor background) {
    // The pixel is rebuilt as a TColor from its three channels, dropping alpha, so it can be
    // compared with the RGB form of the named colours.
    const QRgb p = image.pixel(x, y);
    const TColor c = RGB(qRed(p), qGreen(p), qBlue(p));
    return c != ColorToRGB(background) && c != ColorToRGB(clBtnFace);
}

// The first pixel of ink in a part of the image, row by row; (-1, -1) when there is none.
QPoint FirstInk(const QImage& image, const TRect& r, TColor background = clWhite) {
    // Both ranges are clipped to the image, and Right and Bottom are exclusive. The scan runs row
    // by row, so the hit returned is the topmost and, within that row, the leftmost.
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
            if (IsInk(image, x, y, background))
                return {x, y};
    return {-1, -1};
}

// An empty rectangle, or one wholly outside the image, finds nothing and gives false.
bool HasInk(const QImage& image, const TRect& r, TColor background = clWhite) {
    return FirstInk(image, r, background).x() >= 0;
}

// Whether a part of the image holds a pixel of nearly pure red or pure blue.
bool HasPixel(const QImage& image, const TRect& r, const std::function<bool(int red, int green, int blue)>& is) {
    // Unlike FirstInk, the rectangle is not clipped here, so callers pass rectangles that lie
    // inside the image.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const QRgb p = image.pixel(x, y);
            if (is(qRed(p), qGreen(p), qBlue(p)))
                return true;
        }
    return false;
}
bool IsBlue(int r, int g, int b) { return b > 220 && r < 60 && g < 60; }
bool IsRed(int r, int g, int b) { return r > 220 && g < 60 && b < 60; }
// IsNavy's blue range of 91 to 169 never meets IsBlue's range above 220, so the navy text colour
// and bright blue ink are told apart.
bool IsNavy(int r, int g, int b) { return r < 60 && g < 60 && b > 90 && b < 170; }

// Cell (row, column) of a table of equal cells over the image.
TRect Cell(const QImage& image, int row, int column, int rows, int columns) {
    // The cell's edges come from CellEdge at index and index + 1. Neighbouring cells therefore
    // share a boundary, and with the exclusive right and bottom of the scans, no pixel is counted
    // in two cells.
    return {CellEdge(column, image.width(), columns), CellEdge(row, image.height(), rows),
            CellEdge(column + 1, image.width(), columns), CellEdge(row + 1, image.height(), rows)};
}

// Cell of a 12-row table whose columns end at the stops.
TRect StopCell(const QImage& image, int row, int column, std::initializer_list<int> stops) {
    // Stops are column ends in units where the last stop is the full width. For example, stops {7,
    // 16, 23, 30, 37} on a 231-pixel grab give column 3 the span 23*231/37 = 143 to 30*231/37 =
    // 187.
    const std::vector<int> s(stops);
    const int w = image.width();
    return {column == 0 ? 0 : s[std::size_t(column - 1)] * w / s.back(), CellEdge(row, image.height(), 12),
            s[std::size_t(column)] * w / s.back(), CellEdge(row + 1, image.height(), 12)};
}

// The window's client area as it shows now.
QImage ClientGrab(TForm& form) {
    // Pending events are handled first, so a resize or a chart change made just before is painted
    // when the grab is taken.
    QCoreApplication::processEvents();
    return form.Widget()->grab().toImage();
}

// The window with its frame and caption, to be looked at.
void SaveFramedGrab(TForm& form, const std::string& name) {
    QWidget* frame = form.Widget();
    // Walks up the parents to the QMdiSubWindow that holds the form, so the saved picture includes
    // the frame and caption.
    while (frame && !qobject_cast<QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    ASSERT_NE(frame, nullptr);
    std::filesystem::create_directories(SELVARIN_GRAB_DIR);
    EXPECT_TRUE(frame->grab().toImage().save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR "/") + name)));
}

// The points of every aspect of a chart.
std::set<std::pair<int, int>> AspectPairs(const THoroscope& h) {
    std::set<std::pair<int, int>> pairs;
    // The aspect list is 1-based. Pairs are kept in the order PointA, PointB that the entries
    // store, and ExpectAspectInk looks them up in exactly that order.
    for (int k = 1; k <= h.Aspects().Count(); ++k)
        pairs.insert({h.Aspects().Entry(k).PointA, h.Aspects().Entry(k).PointB});
    return pairs;
}

class ChartWindowsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // The main window must exist before the factories are installed and before hub is used
        // below.
        CreateMainWindow(1000, 760);
        InstallAspectsWindow();
        InstallSymbolsWindow();
        InstallPlanetPosWindow();
        InstallHouseCuspWindow();

        // The main window's own chart of 6 August 1941, 4.16, at Copenhagen.
        settings.OrbisName = "Medium";
        for (THoroscope* h : {hub->KIV_Horoscope_1, hub->KIV_Horoscope_2}) {
            h->SetCalcOptions(coAspects);
            settings.LoadOrbs(collection.ORBISDEF(), *h);
        }
        THoroscope& h = Chart();
        // The chart is switched inactive while its fields change and active again afterwards, the
        // same bracket the tests below use before the windows read it.
        h.SetActive(false);
        h.SetFirstName("Ann");
        h.SetLastName("Berg");
        h.SetPlaceName("Copenhagen");
        h.SetStateName("Denmark");
        h.SetLatitude(55.41);
        h.SetLongitude(-12.35);
        h.SetZoneTime(-1);
        h.SetActive(true);
    }

    void TearDown() override {
        DestroyMainWindow();
        // These are the same four kinds installed in SetUp.
        for (TChildWindowKind kind : {cwPlanetPos, cwHouseCusp, cwAspects, cwSymbols})
            SetChildWindowFactory(kind, nullptr);
        InstallCommonDialogScript(nullptr);
    }

    THoroscope& Chart() const { return *hub->KIV_Horoscope_1; }

    template <class Window>
    Window& Open(void (TForm_KIV_Main::*opener)(), TWindowSlot TForm_KIV_Main::*slot) {
        (hub->*opener)();
        // Calling an opener again for a window that is already open gives back the same form, as
        // the test of one window per kind checks.
        auto* window = dynamic_cast<Window*>((hub->*slot).Form());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    TWinppos& OpenPlanets() { return Open<TWinppos>(&TForm_KIV_Main::OpenPlanetPosWindow, &TForm_KIV_Main::FPlanetPosWin); }
    TWinCPos& OpenCusps() { return Open<TWinCPos>(&TForm_KIV_Main::OpenHouseCuspWindow, &TForm_KIV_Main::FHouseCuspWin); }
    TWinAspects& OpenAspects() { return Open<TWinAspects>(&TForm_KIV_Main::OpenAspectsWindow, &TForm_KIV_Main::FAspectsWin); }
    TWinSymbols& OpenSymbols() { return Open<TWinSymbols>(&TForm_KIV_Main::OpenSymbolsWindow, &TForm_KIV_Main::FSymbolsWin); }

    // The planet and cusp texts are those of the chart now.
    void ExpectChartTexts(const TWinppos& planets, const TWinCPos& cusps) const {
        const THoroscope& h = Chart();
        // Planet rows and cusp rows are 1-based, while the sign and house lookups take TPlanet(i -
        // 1), which is zero-based. The text is the degrees within the sign, so a position of
        // 123.45 is expected as "3.45".
        for (int i = 1; i <= 12; ++i) {
            const double p = h.GetPlanetPos(i);
            const TWinppos::TPlanetRow& row = planets.Row(i);
            EXPECT_EQ(row.Degrees, FormatTwoDecimals(std::fmod(p, 30))) << "planet " << i << " at " << p;
            EXPECT_EQ(row.SignGlyph, GlyphText(TLanguageTexts::GetSignGlyph(h.GetPlanetSign(TPlanet(i - 1)))));
            EXPECT_EQ(row.House, std::to_string(h.GetPlanetHouse(TPlanet(i - 1)))) << "planet " << i;
            EXPECT_EQ(row.Retrograde, h.GetRetrograde(i)) << "planet " << i;
            EXPECT_EQ(row.Glyph, GlyphText(TLanguageTexts::GetPlanetGlyph(i - 1)));
            const double c = h.GetCuspPos(i);
            EXPECT_EQ(cusps.Row(i).Degrees, FormatTwoDecimals(std::fmod(c, 30))) << "cusp " << i << " at " << c;
            // The cusp's sign is the whole number of 30-degree steps, so a cusp at 240.01 is sign
            // 8.
            EXPECT_EQ(cusps.Row(i).SignGlyph, GlyphText(TLanguageTexts::GetSignGlyph(int(c / 30))));
            EXPECT_EQ(cusps.Row(i).Label, TLanguageTexts::GetCuspLabel(i));
        }
    }

    // Every aspect of the chart has ink in both bands of its cell, and no other cell of the
    // points has any.
    static void ExpectAspectInk(const QImage& grab, const THoroscope& h, const std::string& what) {
        const std::set<std::pair<int, int>> pairs = AspectPairs(h);
        ASSERT_FALSE(pairs.empty());
        // Row 0 and column 0 hold the headings, so only cells 1 to 14 are checked. The glyph band
        // is the top two thirds of a row and the deviation band is its last third plus 2 pixels; a
        // 606-pixel grab gives rows of 40, an upper band of 26 and a lower band of 15.
        const int rowHeight = grab.height() / 15;
        for (int a = 1; a <= 14; ++a)
            for (int b = 1; b <= 14; ++b) {
                const TRect c = Cell(grab, a, b, 15, 15);
                const TRect upper{c.Left, c.Top, c.Right, c.Top + rowHeight * 2 / 3};
                const TRect lower{c.Left, c.Bottom - (rowHeight / 3 + 2), c.Right, c.Bottom};
                const bool aspect = pairs.count({a, b}) > 0;
                EXPECT_EQ(HasInk(grab, upper), aspect) << what << ": glyph of " << a << "-" << b;
                EXPECT_EQ(HasInk(grab, lower), aspect) << what << ": deviation of " << a << "-" << b;
            }
    }
};

TEST(SignPosition, IsTheSignAndTheDegreesWithinIt) {
    struct Case {
        double longitude;
        int sign;
        const char* degrees;
    };
    // Sign numbers are zero-based and degrees are the remainder within the sign: 59.59 is sign 1
    // at "29.59", and 359.59 is the last sign, 11.
    for (const Case& c : {Case{59.59, 1, "29.59"}, {30.00, 1, "0.00"}, {0.00, 0, "0.00"}, {12.05, 0, "12.05"},
                          {359.59, 11, "29.59"}, {123.45, 4, "3.45"}, {240.01, 8, "0.01"}}) {
        const TSignPosition position = SignPositionOf(c.longitude);
        EXPECT_EQ(position.Sign, c.sign) << c.longitude;
        EXPECT_EQ(position.Degrees, c.degrees) << c.longitude;
    }
}

TEST(AspectGrid, TheDeviationReadsDegreesAndMinutes) {
    struct Case {
        double arcMinutes;
        const char* text;
    };
    // Arc minutes become degrees and minutes: 90 reads "1.30". 359.9 reads "5.59", so the
    // fractional minute is dropped rather than rounded up.
    for (const Case& c : {Case{90, "1.30"}, {0, "0.00"}, {59, "0.59"}, {61, "1.01"}, {359.9, "5.59"}, {600, "10.00"}})
        EXPECT_EQ(DeviationText(c.arcMinutes), c.text) << c.arcMinutes;
}

TEST(SymbolLegend, TakesItsFontHeightFromTheRowsOrFromHalfTheWidth) {
    struct Case {
        int width, height, fontHeight;
    };
    // With the legend's 38 rows, 306 / 38 gives 8 while half of 191 is larger. For 20 x 760, half
    // the width, 10, is below 760 / 38 = 20, and a height of 37 gives 0.
    for (const Case& c : {Case{191, 306, 8}, {382, 612, 16}, {20, 760, 10}, {400, 200, 5}, {400, 37, 0}})
        EXPECT_EQ(TWinSymbols::FontHeight(c.width, c.height), c.fontHeight) << c.width << " x " << c.height;
}

TEST_F(ChartWindowsTest, ThePositionWindowsShowTheChartsTexts) {
    ExpectChartTexts(OpenPlanets(), OpenCusps());
    // Opening the cusps window a second time returns the same window checked above.
    EXPECT_EQ(OpenCusps().Row(1).Label, "|");
}

TEST_F(ChartWindowsTest, TheRetrogradeSignStandsForTheFlaggedPlanetsAndNeverForTheSunOrTheMoon) {
    TWinppos& planets = OpenPlanets();
    int retrograde = 0;
    // The chart stays active while only its birth date changes, so the already open window must
    // follow without being reopened.
    for (double date : {1941.0806, 1970.1231, 1999.0311, 2024.0405, 1650.0101}) {
        Chart().SetBirthDate(date);
        // Rows 1 and 2 are the Sun and the Moon.
        EXPECT_FALSE(planets.Row(1).Retrograde) << date;
        EXPECT_FALSE(planets.Row(2).Retrograde) << date;
        const QImage grab = ClientGrab(planets);
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(planets.Row(i).Retrograde, Chart().GetRetrograde(i)) << date << " planet " << i;
            // Column 3 of the five stops is the retrograde column; it holds ink exactly when the
            // chart flags the planet.
            EXPECT_EQ(HasInk(grab, StopCell(grab, i - 1, 3, {7, 16, 23, 30, 37})), Chart().GetRetrograde(i))
                << date << " planet " << i;
            // The sum across all dates makes sure at least one date exercised a retrograde sign at
            // all.
            retrograde += Chart().GetRetrograde(i);
        }
        // The date times 10000, rounded, gives a file name without a decimal point.
        SaveFramedGrab(planets, "WinPpos_" + std::to_string(std::lround(date * 10000)) + ".png");
    }
    EXPECT_GT(retrograde, 0) << "no chart had a retrograde planet";
}

// Each window at its design size and at twice that, in English and Danish; the PNGs are looked at.
TEST_F(ChartWindowsTest, EveryTableShowsAtDesignSizeAndTwiceThat) {
    // The windows are opened afresh in each language, because all four are closed at the end of
    // each round.
    for (const char* code : {"UK", "DK"}) {
        hub->KIV_Language->SetCountry(code);
        TWinppos& planets = OpenPlanets();
        TWinCPos& cusps = OpenCusps();
        TWinAspects& aspects = OpenAspects();
        TWinSymbols& symbols = OpenSymbols();
        EXPECT_EQ(symbols.Name(1), std::string(code) == "UK" ? "Sun" : "Sol");
        EXPECT_EQ(aspects.BackgroundColor->Caption(),
                  std::string(code) == "UK" ? "&Background Colour..." : "&Baggrundsfarve...");
        for (int factor : {1, 2}) {
            const std::string suffix = std::string("_") + code + "_x" + std::to_string(factor) + ".png";
            // Design widths and heights of the four windows; factor 2 doubles both.
            for (auto [form, width, height] : {std::tuple<TForm*, int, int>{&planets, 231, 299},
                                               {&cusps, 178, 300}, {&aspects, 419, 303}, {&symbols, 191, 306}}) {
                form->SetBounds(form->Left(), form->Top(), width * factor, height * factor);
                SaveFramedGrab(*form, form->Name() + suffix);
            }

            const QImage p = ClientGrab(planets);
            for (int r = 0; r < 12; ++r) {
                // Columns 0, 1, 2 and 4 always carry text; column 3 is checked against the
                // retrograde flag instead.
                for (int c : {0, 1, 2, 4})
                    EXPECT_TRUE(HasInk(p, StopCell(p, r, c, {7, 16, 23, 30, 37}))) << suffix << " planet row " << r << " column " << c;
                EXPECT_EQ(HasInk(p, StopCell(p, r, 3, {7, 16, 23, 30, 37})), Chart().GetRetrograde(r + 1))
                    << suffix << " retrograde sign of planet " << r + 1;
            }

            const QImage c = ClientGrab(cusps);
            for (int r = 0; r < 12; ++r)
                for (int column = 0; column < 3; ++column)
                    EXPECT_TRUE(HasInk(c, StopCell(c, r, column, {7, 16, 23}))) << suffix << " cusp row " << r;

            const QImage a = ClientGrab(aspects);
            for (int point = 1; point <= 14; ++point) {
                // Each of the 14 points heads both a column and a row, and the corner cell stays
                // empty.
                EXPECT_TRUE(HasInk(a, Cell(a, 0, point, 15, 15))) << suffix << " heading of column " << point;
                EXPECT_TRUE(HasInk(a, Cell(a, point, 0, 15, 15))) << suffix << " heading of row " << point;
            }
            EXPECT_FALSE(HasInk(a, Cell(a, 0, 0, 15, 15)));
            ExpectAspectInk(a, Chart(), suffix);

            const QImage s = ClientGrab(symbols);
            // The glyph area is four row heights wide: a 306-pixel grab gives rows of 8 and a line
            // at 32. The gap checked after it is 9 pixels wide while the name is looked for from
            // line + 10, so pixel line + 9 is left unchecked for the smoothed edge.
            const int line = 4 * (s.height() / 38);
            for (int r = 0; r < 38; ++r) {
                const TRect row = Cell(s, r, 0, 38, 1);
                EXPECT_TRUE(HasInk(s, {0, row.Top, line, row.Bottom})) << suffix << " glyph of item " << r + 1;
                // The smoothed left edge of a letter may reach one pixel further.
                const QPoint ink = FirstInk(s, {line, row.Top, line + 9, row.Bottom});
                EXPECT_EQ(ink.x(), -1) << suffix << " between the line and the name of item " << r + 1 << " at "
                                       << ink.x() << ", " << ink.y();
                EXPECT_TRUE(HasInk(s, {line + 10, row.Top, s.width(), row.Bottom})) << suffix << " name of item " << r + 1;
            }
        }
        // Closing and handling events frees the forms before the next language opens new ones.
        for (TForm* form : std::initializer_list<TForm*>{&planets, &cusps, &aspects, &symbols})
            form->Close();
        QCoreApplication::processEvents();
    }
}

// Was: the legend kept the names of the language it was opened in.
TEST_F(ChartWindowsTest, TheLegendTakesTheNamesOfANewLanguage) {
    TWinSymbols& symbols = OpenSymbols();
    symbols.Show();
    ASSERT_EQ(symbols.Name(1), "Sun");
    const QImage english = ClientGrab(symbols);
    // The already open legend must change its names without being reopened, and its grab must
    // differ from the English one.
    SwitchLanguage("DK");
    for (int item = 1; item <= TWinSymbols::Items; ++item)
        EXPECT_EQ(symbols.Name(item), hub->KIV_Language->GetSymbolName(item - 1)) << item;
    EXPECT_EQ(symbols.Name(1), "Sol");
    EXPECT_NE(ClientGrab(symbols), english);
    SwitchLanguage("UK");
    EXPECT_EQ(symbols.Name(1), "Sun");
}

TEST_F(ChartWindowsTest, APartnersAspectsStandTransposedInRedBelowTheBlueOnes) {
    TWinAspects& window = OpenAspects();
    // At twice the design size the cells are large enough for the colour tests.
    window.SetBounds(0, 0, 838, 606);
    QImage grab = ClientGrab(window);
    const TRect everything{0, 0, grab.width(), grab.height()};
    // With one chart the grid has navy ink but neither bright blue nor red.
    EXPECT_TRUE(HasPixel(grab, everything, IsNavy));
    EXPECT_FALSE(HasPixel(grab, everything, IsBlue));
    EXPECT_FALSE(HasPixel(grab, everything, IsRed));

    THoroscope& partner = *hub->KIV_Horoscope_2;
    partner.SetActive(false);
    partner.SetBirthDate(1970.1231);
    partner.SetBirthTime(23.59);
    partner.SetLatitude(56.09);
    partner.SetLongitude(-10.13);
    partner.SetZoneTime(-1);
    // Each horoscope points to the other, and the partner is activated last, after both links are
    // set.
    Chart().SetRelationHoroscope(&partner);
    partner.SetRelationHoroscope(&Chart());
    partner.SetActive(true);
    grab = ClientGrab(window);

    const std::set<std::pair<int, int>> own = AspectPairs(Chart()), other = AspectPairs(partner);
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(other.empty());
    for (int row = 1; row <= 14; ++row)
        for (int column = 1; column <= 14; ++column) {
            const TRect cell = Cell(grab, row, column, 15, 15);
            // The chart's own aspects appear in blue above the diagonal at (row, column). The
            // partner's aspect (column, row) appears in red at the transposed cell below it, and
            // every other cell stays empty.
            const bool ownAspect = row < column && own.count({row, column});
            const bool otherAspect = row > column && other.count({column, row});
            EXPECT_EQ(HasPixel(grab, cell, IsBlue), ownAspect) << row << "-" << column;
            EXPECT_EQ(HasPixel(grab, cell, IsRed), otherAspect) << row << "-" << column;
            EXPECT_EQ(HasInk(grab, cell), ownAspect || otherAspect) << row << "-" << column;
        }
    SaveFramedGrab(window, "WinAspects_partner.png");
}

TEST_F(ChartWindowsTest, AnotherPersonsBirthDataReachesTheOpenWindows) {
    TWinppos& planets = OpenPlanets();
    TWinCPos& cusps = OpenCusps();
    TWinAspects& aspects = OpenAspects();
    const std::string before = planets.Row(2).Degrees + cusps.Row(1).Degrees;
    const std::set<std::pair<int, int>> aspectsBefore = AspectPairs(Chart());

    THoroscope& h = Chart();
    h.SetActive(false);
    h.SetFirstName("Bo");
    h.SetLastName("Lund");
    h.SetBirthDate(1970.1231);
    h.SetBirthTime(23.59);
    h.SetLatitude(56.09);
    h.SetLongitude(-10.13);
    h.SetActive(true);

    // The concatenated texts of the Moon row and the first cusp must change with the new birth
    // data.
    EXPECT_NE(planets.Row(2).Degrees + cusps.Row(1).Degrees, before);
    ExpectChartTexts(planets, cusps);
    EXPECT_NE(AspectPairs(h), aspectsBefore);
    aspects.SetBounds(0, 0, 838, 606);
    ExpectAspectInk(ClientGrab(aspects), h, "the new chart");
    // The caption follows the new first and last name.
    EXPECT_EQ(planets.Caption(), "Bo Lund");
}

TEST_F(ChartWindowsTest, WithoutAnActiveChartThePositionWindowsDrawOnlyTheGrid) {
    Chart().SetActive(false);
    TWinppos& planets = OpenPlanets();
    TWinCPos& cusps = OpenCusps();
    TWinAspects& aspects = OpenAspects();
    for (TForm* form : std::initializer_list<TForm*>{&planets, &cusps}) {
        const QImage grab = ClientGrab(*form);
        // An inactive chart leaves only clBtnFace grid lines on the white background in the two
        // position windows.
        EXPECT_FALSE(HasInk(grab, {0, 0, grab.width(), grab.height()})) << form->Name();
        EXPECT_TRUE(HasPixel(grab, {0, 0, grab.width(), grab.height()}, [](int r, int g, int b) {
            return RGB(r, g, b) == ColorToRGB(clBtnFace);
        })) << form->Name();
    }
    const QImage grab = ClientGrab(aspects);
    // Column heading 1 must still be drawn.
    EXPECT_TRUE(HasInk(grab, Cell(grab, 0, 1, 15, 15))) << "the points are drawn in any case";
}

TEST_F(ChartWindowsTest, EachWindowExistsOnceFreesItselfOnCloseAndReopensWhereItWas) {
    struct Case {
        // open and slot name the window under test, placement is its field in the stored window
        // placements, and openAnother opens a different window to take the focus away.
        void (TForm_KIV_Main::*open)();
        TWindowSlot TForm_KIV_Main::*slot;
        TWindowPlacementRec TWindowPlacements::*placement;
        int helpNumber;
        void (TForm_KIV_Main::*openAnother)();
    };
    for (const Case& c : {Case{&TForm_KIV_Main::OpenAspectsWindow, &TForm_KIV_Main::FAspectsWin,
                               &TWindowPlacements::Aspects, 1, &TForm_KIV_Main::OpenSymbolsWindow},
                          {&TForm_KIV_Main::OpenSymbolsWindow, &TForm_KIV_Main::FSymbolsWin,
                           &TWindowPlacements::Symbols, 455, &TForm_KIV_Main::OpenAspectsWindow},
                          {&TForm_KIV_Main::OpenPlanetPosWindow, &TForm_KIV_Main::FPlanetPosWin,
                           &TWindowPlacements::Planets, 330, &TForm_KIV_Main::OpenHouseCuspWindow},
                          {&TForm_KIV_Main::OpenHouseCuspWindow, &TForm_KIV_Main::FHouseCuspWin,
                           &TWindowPlacements::HouseCusps, 320, &TForm_KIV_Main::OpenPlanetPosWindow}}) {
        (hub->*c.open)();
        TForm* window = (hub->*c.slot).Form();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Caption(), "Ann Berg");
        EXPECT_EQ(window->HelpContext(), c.helpNumber);
        EXPECT_EQ(window->Color(), clWhite);
        EXPECT_EQ(window->Font().Color, clNavy);
        EXPECT_FALSE((settings.Windows.*c.placement).Valid) << "nothing moved yet";

        (hub->*c.openAnother)();
        // Reopening an existing window must bring it to the front rather than create a second one.
        ASSERT_NE(hub->ActiveMDIChild(), window);
        (hub->*c.open)();
        EXPECT_EQ((hub->*c.slot).Form(), window);
        EXPECT_EQ(hub->ActiveMDIChild(), window);

        window->SetBounds(30, 40, 300, 250);
        // The placement holds Top before Left: SetBounds(30, 40, ...) is stored as {true, 40, 30,
        // 300, 250}.
        EXPECT_EQ(settings.Windows.*c.placement, (TWindowPlacementRec{true, 40, 30, 300, 250, wsNormal}))
            << window->Name() << ": stored on resize";
        window->SetBounds(50, 60, 300, 250);
        // A QPointer becomes null once the widget is deleted, which shows whether closing freed
        // the window after events were handled.
        const QPointer<QWidget> widget = window->Widget();
        window->Close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget.isNull()) << "freed on close";
        EXPECT_FALSE(hub->*c.slot);
        EXPECT_EQ(settings.Windows.*c.placement, (TWindowPlacementRec{true, 60, 50, 300, 250, wsNormal}))
            << window->Name() << ": stored on close";

        (hub->*c.open)();
        ASSERT_TRUE(hub->*c.slot);
        // Reopening restores the placement stored on close: left 50 and top 60, plus 300 by 250,
        // gives right 350 and bottom 310.
        EXPECT_EQ((hub->*c.slot).Form()->BoundsRect(), (TRect{50, 60, 350, 310}));
    }
}

TEST_F(ChartWindowsTest, TheRightClickOpensThePopupAndTheColourChosenThereIsNotStored) {
    TWinAspects& window = OpenAspects();
    QTest::mouseClick(window.Widget(), Qt::RightButton, {}, QPoint(50, 60));
    QMenu* menu = window.PopupMenu1->Menu();
    ASSERT_TRUE(menu->isVisible());
    // The popup must open at the click point mapped to screen coordinates.
    const TPoint at = window.ClientToScreen({50, 60});
    EXPECT_EQ(menu->pos(), QPoint(at.X, at.Y));
    menu->hide();

    TColor shown = clNone;
    // The script answers only the colour dialog. It records the colour the dialog starts with,
    // then picks yellow; returning false leaves any other dialog to run normally.
    InstallCommonDialogScript([&](TCommonDialog& dialog) {
        auto* colours = dynamic_cast<TColorDialog*>(&dialog);
        if (!colours)
            return false;
        shown = colours->Color();
        colours->SetColor(clYellow);
        return true;
    });
    window.BackgroundColor->Click();
    EXPECT_EQ(shown, clWhite) << "the dialog starts on the window's colour";
    EXPECT_EQ(window.Color(), clYellow);
    const QImage grab = ClientGrab(window);
    EXPECT_EQ(grab.pixel(1, 1), qRgb(255, 255, 0));

    window.Close();
    QCoreApplication::processEvents();
    // After the window closes and the settings are saved, the number of clYellow must not appear
    // anywhere in the INI text, and a reopened window starts white again.
    settings.SaveToIni(settings.GetIniFileName(), true, settings.Startup);
    EXPECT_EQ(ReadFileText(settings.GetIniFileName()).find(std::to_string(clYellow)), std::string::npos);
    EXPECT_EQ(OpenAspects().Color(), clWhite);
}

} // namespace
