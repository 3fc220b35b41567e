/*
 * Checks the main window's speed bar through a gtest fixture that builds the main window with its
 * wheel and interpretation windows, gives it one chart and fixes the bar's date formats. Each test
 * selects an entry on the bar (a sign, house, cusp, planet or aspect, or the standard page). It
 * then compares the bar's captions, its aspect, transit and house-period lists and the popup items
 * built from them with values worked out directly from the chart and the language. Clicks on
 * buttons and popup items are judged by their effect on the wheel's selection and on the
 * interpretation window's page, transit and curve. The last tests change the language's tokens,
 * font and code, and save grabs of menus and pages as PNG files.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "application.h"
#include "beep_counter.h"
#include "bitmap.h"
#include "buttons.h"
#include "canvas.h"
#include "containers.h"
#include "current_chart.h"
#include "file_text.h"
#include "horoscope.h"
#include "interpretation.h"
#include "interpretation_window.h"
#include "language.h"
#include "language_texts.h"
#include "list_controls.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "menus.h"
#include "message_box.h"
#include "qt_bridge.h"
#include "speed_bar.h"
#include "text_controls.h"
#include "transit_meters.h"
#include "wheel.h"

namespace {

// Degrees and minutes of an arc in arc-minutes, as "D.MM".
std::string DegMinText(double arcMinutes) {
    // Rounds to whole arc-minutes before splitting into degrees and minutes: 90.4 gives 90, so
    // "1.30". The zero pad keeps the minutes at two digits, so 5 gives "0.05".
    const int minutes = int(std::lround(arcMinutes));
    const std::string mm = std::to_string(minutes % 60);
    return std::to_string(minutes / 60) + "." + (mm.size() < 2 ? "0" : "") + mm;
}

// x with two decimals.
std::string TwoDecimals(double x) {
    // Rounding to whole hundredths before the split lets a carry reach the whole part: 3.999 gives
    // 400 hundredths, so "4.00", and 3.07 gives 307, whose "7" is padded to "3.07".
    const long long hundredths = std::llround(x * 100);
    const std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

// Sign and degrees within it of a D.MM longitude.
struct Place {
    // Sign counted from zero: 0 for the first sign, 11 for the last.
    int sign;
    double degrees;
};
// The int conversion truncates, so 75.5 gives sign 2 and 15.5 degrees within it. The wheel counts
// signs from one, which is why later tests compare with sign + 1.
Place PlaceOf(double longitude) {
    const int sign = int(longitude / 30);
    return {sign, longitude - 30.0 * sign};
}

// Every test starts with an 1100 by 700 main window, the interpretation window installed, a wheel
// window factory bound to the fixture's first horoscope, and the fixture's chart given. TearDown
// undoes this in the reverse order.
class SpeedBarTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Every message box is answered OK by script, so no dialog waits for input during a test.
        InstallMessageBoxScript([](const TMessageBoxRequest&) { return mrOk; });
        settings.LoadFromIni(settings.GetIniFileName());
        CreateMainWindow(1100, 700);
        InstallInterpWindow();
        // OpenWheelWindow uses this factory, so the wheel the tests reach is always a WheelWindow
        // over the first horoscope.
        SetChildWindowFactory(cwWheel, [this](TComponent* owner) { return new WheelWindow(owner, hub->KIV_Horoscope_1); });
        bar = &hub->SpeedBar();
        // Fixed formats keep the expected dates independent of the settings. A day prints as ten
        // characters, dd/MM/yyyy, which the house-period test relies on when it cuts lines apart.
        bar->DateFormats = {"dd/MM/yyyy", "HH:mm:ss"};
        // The chart is given only after the bar pointer is set, so the bar sees the chart change.
        GiveChart(chart(), AnnaBerg, settings, collection);
    }

    void TearDown() override {
        // The window is destroyed before the factories and the script are cleared, and clearing
        // them leaves nothing from this test behind for the next.
        DestroyMainWindow();
        SetChildWindowFactory(cwInterpretation, nullptr);
        SetChildWindowFactory(cwWheel, nullptr);
        InstallMessageBoxScript(nullptr);
    }

    THoroscope& chart() const { return *hub->KIV_Horoscope_1; }
    TLanguage& language() const { return *hub->KIV_Language; }

    // Opens the wheel and the interpretation window; answers the wheel.
    TWheel& OpenWindows() {
        // The wheel is opened first and the interpretation window second. EXPECT_NE lets the test
        // go on and report more failures. processEvents lets both windows finish showing before
        // anything is read from them.
        hub->OpenWheelWindow();
        hub->OpenInterpWindow();
        interp = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
        EXPECT_NE(interp, nullptr);
        QApplication::processEvents();
        // The reference cast throws std::bad_cast if the form is not a WheelWindow.
        return *dynamic_cast<WheelWindow&>(*hub->FWheelWin.Form()).wheel;
    }
    void CloseWheelWindow() {
        hub->FWheelWin.Form()->Close();
        QApplication::processEvents();
        // The assertion runs after the events are processed, so it requires the holder to be empty
        // once the close has been handled.
        ASSERT_FALSE(hub->FWheelWin);
    }

    std::string Page() const { return bar->Notebook1->ActivePage(); }

    // Counts the chart's aspects with the point at either end. GetAspect is indexed from 1 and
    // returns false past the last one, which ends the loop. Points are numbered from one, so
    // planet p is point p + 1.
    int AspectsOf(int point) const {
        int n = 0, a = 0, b = 0, step = 0;
        double deviation = 0;
        for (int k = 1; chart().GetAspect(k, a, b, step, deviation); ++k)
            n += a == point || b == point;
        return n;
    }
    // Counts the transits whose target is the given point. Axes are targets 100 + cusp, so 110
    // counts the transits to the Midheaven.
    int TransitsTo(int target) const {
        int n = 0, planet = 0, step = 0, t = 0, start = 0, end = 0;
        for (int k = 1; chart().GetTransit(k, planet, step, t, start, end); ++k)
            n += t == target;
        return n;
    }

    // The items of the popup that a click on the button opened.
    std::vector<TMenuItem*> PopupOf(TSpeedButton& button) {
        // The click opens PMenu2 with the items for this button. The menu is hidden after the
        // items are collected, so the next button's click opens it afresh. The returned pointers
        // are clicked later without the menu being shown.
        button.Click();
        std::vector<TMenuItem*> items;
        for (int i = 0; i < bar->PMenu2->Items()->Count(); ++i)
            items.push_back(bar->PMenu2->Items()->Items(i));
        bar->PMenu2->Menu()->hide();
        return items;
    }

    TSpeedBar* bar = nullptr;
    TInterpWin* interp = nullptr;
};

// Goes through every planet from the Sun to the South Node and checks each caption, and each
// button's enabled state, against the chart.
TEST_F(SpeedBarTest, APlanetShowsItsSignDegreeHouseAndCountsOfAspectsAndTransits) {
    OpenWindows();
    for (int p = plSun; p <= plSouthNode; ++p) {
        SCOPED_TRACE(p);
        // As the wheel, the interpretation window and the calendar ask for it.
        hub->Selection().SelectPlanet(TPlanet(p));
        // GetPlanetPos takes the one-based point number, while GetPlanetHouse takes the planet
        // itself.
        const Place place = PlaceOf(chart().GetPlanetPos(p + 1));
        const int house = chart().GetPlanetHouse(TPlanet(p));
        const int aspects = AspectsOf(p + 1), transits = TransitsTo(p + 1);
        EXPECT_EQ(Page(), "Planets");
        EXPECT_EQ(bar->SpeedButton12->Caption(), language().GetPlanetName(p));
        EXPECT_EQ(bar->Label4->Caption(), TwoDecimals(place.degrees));
        EXPECT_EQ(bar->SpeedButton13->Caption(), "in " + language().GetSignName(place.sign));
        EXPECT_EQ(bar->SpeedButton14->Caption(), "in the " + language().GetOrdinal(house) + " House");
        EXPECT_EQ(bar->SpeedButton15->Caption(), "Aspects: " + std::to_string(aspects));
        EXPECT_EQ(bar->SpeedButton16->Caption(), "Transits: " + std::to_string(transits));
        // The aspect and transit buttons must be enabled exactly when their counts are above zero.
        EXPECT_EQ(bar->SpeedButton15->Enabled(), aspects > 0);
        EXPECT_EQ(bar->SpeedButton16->Enabled(), transits > 0);
        // Selecting through the hub also moves the interpretation window to its Symbol page.
        EXPECT_EQ(interp->Notebook->ActivePage(), "Symbol");
    }
    // Here the bar is called directly rather than through the hub's selection, and is checked
    // against the house this chart puts the Sun in.
    bar->SelectPlanet(plSun);
    EXPECT_EQ(bar->SpeedButton14->Caption(), "in the 10th House") << "Anna Berg's Sun";
}

TEST_F(SpeedBarTest, AHouseShowsItsSpanAndItsPlanets) {
    OpenWindows();
    for (int h = 1; h <= 12; ++h) {
        SCOPED_TRACE(h);
        bar->SelectHouse(h);
        // A house spans from its own cusp to the next one, each given as degrees within a sign and
        // the sign's name.
        const Place from = PlaceOf(chart().GetCuspPos(h)), to = PlaceOf(chart().GetCuspPos(h + 1));
        int planets = 0;
        // Counts the first twelve points by position, so points outside the planets' own house
        // numbering are counted the same way.
        for (int p = 1; p <= 12; ++p)
            planets += chart().GetHouseOfPos(chart().GetPlanetPos(p)) == h;
        EXPECT_EQ(Page(), "Houses");
        EXPECT_EQ(bar->SpeedButton4->Caption(), language().GetOrdinal(h) + " House");
        EXPECT_EQ(bar->Label1->Caption(), "From " + TwoDecimals(from.degrees) + " " + language().GetSignName(from.sign) +
                                              " to " + TwoDecimals(to.degrees) + " " + language().GetSignName(to.sign));
        EXPECT_EQ(bar->SpeedButton5->Caption(), "Planets: " + std::to_string(planets));
        EXPECT_EQ(bar->SpeedButton5->Enabled(), planets > 0);
        // Selecting a house leaves the planet menu's context at zero.
        EXPECT_EQ(bar->PlanetMenuContext, 0);
    }
}

TEST_F(SpeedBarTest, TheFourAxesNameThemselvesAndOfferTheirTransits) {
    OpenWindows();
    const std::vector<std::string> labels{"Ascendant",    "2nd House Cusp",  "3rd House Cusp",  "Lower Heaven",
                                          "5th House Cusp", "6th House Cusp", "Descendant",      "8th House Cusp",
                                          "9th House Cusp", "Midheaven",      "11th House Cusp", "12th House Cusp"};
    for (int c = 1; c <= 12; ++c) {
        SCOPED_TRACE(c);
        bar->SelectHouseCusp(c);
        // Cusps 1, 4, 7 and 10 are the four axes: Ascendant, Lower Heaven, Descendant and
        // Midheaven.
        const bool axis = c % 3 == 1;
        EXPECT_EQ(Page(), "HouseCusps");
        EXPECT_EQ(bar->SpeedButton9->Caption(), labels[std::size_t(c - 1)]);
        EXPECT_EQ(bar->Label3->Caption(), TwoDecimals(PlaceOf(chart().GetCuspPos(c)).degrees));
        EXPECT_EQ(bar->SpeedButton18->Visible(), axis);
        // Only an axis fills the transit list, from targets 100 + c. Every other cusp leaves the
        // list empty and hides the transit button.
        EXPECT_EQ(int(bar->TransitList.size()), axis ? TransitsTo(100 + c) : 0);
        if (axis)
            EXPECT_EQ(bar->SpeedButton18->Caption(), "Transits: " + std::to_string(TransitsTo(100 + c)));
    }
}

TEST_F(SpeedBarTest, AnAspectShowsItsPointsAndItsOrbInDegreesAndMinutes) {
    OpenWindows();
    int a = 0, b = 0, step = 0, wide = 0;
    double deviation = 0;
    for (int k = 1; chart().GetAspect(k, a, b, step, deviation); ++k) {
        SCOPED_TRACE(k);
        bar->SelectAspect(k);
        EXPECT_EQ(Page(), "Aspects");
        EXPECT_EQ(bar->AspectNo, k);
        // The orb is printed as degrees and arc-minutes through DegMinText, not as hundredths of a
        // degree.
        EXPECT_EQ(bar->SpeedButton17->Caption(), language().GetPointName(a) + " " + language().GetAspectName(step) +
                                                     " " + language().GetPointName(b) + ", orb " +
                                                     DegMinText(deviation));
        EXPECT_EQ(interp->Notebook->ActivePage(), "Aspect");
        // Counts orbs of 60 arc-minutes or more. The final check needs at least one, because below
        // a degree both notations agree on the whole part, while 75 minutes must read "1.15" and
        // not "1.25".
        wide += deviation >= 60;
    }
    EXPECT_GT(wide, 0) << "an orb of a degree or more, where minutes and hundredths differ";
}

TEST_F(SpeedBarTest, TheStandardPageSummarisesAnActiveChartAfterEveryChange) {
    // Moving to the Signs page first means that giving the chart again has to bring the bar back
    // to the Standard page.
    bar->SelectSign(siLeo);
    GiveChart(chart(), AnnaBerg, settings, collection);
    EXPECT_EQ(Page(), "Standard");
    // The date, place, latitude, longitude, zone and summer time are the fixture chart's data, and
    // each number is printed by the language's own formatter.
    EXPECT_EQ(bar->Label2->Caption(), "14/03/1962 10:30:00   " + chart().StateName().str() + ", " + chart().PlaceName().str() +
                                          "   " + language().FormatLatitude(55.41) + " " +
                                          language().FormatLongitude(-12.34) + "   Zone " +
                                          language().FormatZone(-1) + "   Summer time " +
                                          language().FormatHours(0) + "   Placidus houses");
    bar->SelectSign(siLeo);
    // An inactive chart leaves the standard page's label empty.
    chart().SetActive(false);
    bar->ShowStandardPage();
    EXPECT_EQ(Page(), "Standard");
    EXPECT_EQ(bar->Label2->Caption(), "");
}

// Each format text filled from its token, and from its fallback when the token is missing or
// its conversions do not fit the arguments.
TEST_F(SpeedBarTest, EveryFormatTextFallsBackWhenItsTokenIsMissingOrDoesNotFit) {
    OpenWindows();
    TLanguage& l = language();
    int a = 0, b = 0, step = 0, trine = 0;
    double deviation = 0;
    // Takes the first aspect of step 8, which the expected captions call a Trine. The loop ends as
    // soon as one is found, and fails if none exists.
    for (int k = 1; !trine && chart().GetAspect(k, a, b, step, deviation); ++k)
        if (step == 8)
            trine = k;
    ASSERT_GT(trine, 0);
    chart().GetAspect(trine, a, b, step, deviation);
    // Several rows are written for this chart: Neptune is the only planet in the fifth house,
    // hence "Planets: 1" and the menu line for Neptune.
    ASSERT_EQ(chart().GetPlanetsInHouse(5), TPlanetSet{plNeptune}) << "the chart that the rows are written for";
    const std::string aspect = l.GetPointName(a) + " Trine " + l.GetPointName(b);
    const Place from = PlaceOf(chart().GetCuspPos(5)), to = PlaceOf(chart().GetCuspPos(6));
    const std::string span = "From " + TwoDecimals(from.degrees) + " " + l.GetSignName(from.sign) + " to " +
                             TwoDecimals(to.degrees) + " " + l.GetSignName(to.sign);
    // Neptune is point 9 and the Midheaven's transits are target 110.
    const std::string neptuneAspects = "Aspects: " + std::to_string(AspectsOf(9));
    const std::string mcTransits = "Transits: " + std::to_string(TransitsTo(110));
    // The first period of the sixth house's story, decoded over the chart's year range, gives the
    // dates and house for the row of token 1030.
    const THousePeriod period = [&] {
        THouseStory story{};
        chart().GetTxHouseStory(6, story);
        return DecodeHouseStory(story, chart().FromYear(), chart().ToYear()).front();
    }();
    const std::string dates = YMDToDateText(period.FromDate, bar->DateFormats) + " -> " +
                              YMDToDateText(period.ToDate, bar->DateFormats);
    const std::string periodHouse = l.GetOrdinal(period.House) + " House";
    const std::string when = "14/03/1962 10:30:00";
    const std::string where = chart().StateName().str() + ", " + chart().PlaceName().str();
    const std::string lat = l.FormatLatitude(55.41), lon = l.FormatLongitude(-12.34);
    const std::string zone = l.FormatZone(-1), summer = l.FormatHours(0);
    // Builds a reader that fetches the caption when the check runs, not when the table is built.
    const auto caption = [](TControl* c) { return [c] { return c->Caption(); }; };
    // Each row pairs a token with the selection that shows it, a reader for the shown text, the
    // text expected with the shipped token, and the text expected from the fallback. Where the two
    // differ, as in the dropped comma of 1028 or the missing "the" of 1032, the text shows which
    // path produced it. Where they agree, the row checks only that a broken token still gives
    // correct text.
    struct Case {
        int token;
        std::function<void()> select;
        std::function<std::string()> shown;
        std::string filled, fallback;
    };
    const std::vector<Case> cases{
        {1023, [&] { bar->SelectHouse(5); }, caption(bar->SpeedButton5), "Planets: 1", "Planets: 1"},
        {1024, [&] { bar->SelectHouseCusp(10); }, caption(bar->SpeedButton18), mcTransits, mcTransits},
        {1025, [&] { bar->SelectPlanet(plNeptune); }, caption(bar->SpeedButton15), neptuneAspects, neptuneAspects},
        {1027, [&] { bar->SelectSign(siLeo); }, caption(bar->SpeedButton13), "in Leo", "in Leo"},
        {1028, [&] { bar->SelectAspect(trine); }, caption(bar->SpeedButton17), aspect + ", orb " + DegMinText(deviation),
         aspect + " orb " + DegMinText(deviation)},
        {1029, [&] { bar->SelectHouse(5); }, caption(bar->Label1), span, span},
        {1030, [&] { bar->SelectHouse(period.House); }, [&] { return bar->HouseStoryList.at(0); },
         dates + "  Jupiter through the " + periodHouse, dates + " Jupiter through " + periodHouse},
        {1031, [&] { bar->SelectHouse(5); }, [&] { return bar->PlanetMenuLines("5th House").at(0).Caption; },
         "Neptune in 5th House", "Neptune in 5th House"},
        {1032, [&] { bar->SelectPlanet(plNeptune); }, caption(bar->SpeedButton14), "in the 5th House", "in 5th House"},
        {1034, [&] { bar->ShowStandardPage(); }, caption(bar->Label2),
         when + "   " + where + "   " + lat + " " + lon + "   Zone " + zone + "   Summer time " + summer +
             "   Placidus houses",
         when + " " + where + " " + lat + ", " + lon + " Zone " + zone + ", Summer time " + summer +
             ", Placidus houses"},
    };
    // The token file with the token's line replaced; nullptr leaves the token out.
    const std::string shipped = ReadFileText(Dist + "KIV_UK.TXT");
    // Every other token comes from the shipped file, so a failure here would make every row
    // meaningless.
    ASSERT_FALSE(shipped.empty());
    // Clears the tokens and parses the file line by line, skipping lines that start with "token="
    // (rfind at position 0 is a prefix test). The given pattern then goes in quoted. Token 0 with
    // nullptr is used as the file as shipped.
    const auto loadTokens = [&](int token, const char* pattern) {
        l.Tokens().Clear();
        std::istringstream lines(shipped);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(std::to_string(token) + "=", 0) != 0)
                l.Tokens().ParseLine(line);
        if (pattern)
            l.Tokens().ParseLine(std::to_string(token) + "=\"" + pattern + "\"");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        loadTokens(0, nullptr);
        c.select();
        EXPECT_EQ(c.shown(), c.filled);
        // The broken patterns cover a missing token, too many conversions including %n and %p,
        // integer conversions where strings belong, nine string conversions, and an extreme
        // precision and width. Each must give the fallback text.
        for (const char* broken : {static_cast<const char*>(nullptr), "%s %s %s %s %s %n %p", "%d%d%d%d%d%d%d%d",
                                   "%s%s%s%s%s%s%s%s%s", "%.99f %-999s"}) {
            SCOPED_TRACE(broken ? broken : "missing");
            loadTokens(c.token, broken);
            c.select();
            EXPECT_EQ(c.shown(), c.fallback);
        }
    }
    // Leaves the language with its full token set for the rest of the test's teardown.
    loadTokens(0, nullptr);
}

TEST_F(SpeedBarTest, TheHousePeriodsOfJupiterAndSaturnFollowOneAnotherThroughThePeriod) {
    OpenWindows();
    // Every day of the period lies in one house of each planet: together the periods of the twelve
    // houses follow one another from the first day to the day before the last.
    std::vector<std::pair<int, std::string>> jupiter, saturn;
    for (int h = 1; h <= 12; ++h) {
        bar->SelectHouse(h);
        // HouseStoryList holds the shown lines and HouseStoryEntries the matching entries, index
        // for index.
        ASSERT_EQ(bar->HouseStoryList.size(), bar->HouseStoryEntries.size());
        EXPECT_EQ(bar->SpeedButton7->Caption(), "Transits: " + std::to_string(bar->HouseStoryList.size()));
        EXPECT_EQ(bar->SpeedButton7->Enabled(), !bar->HouseStoryList.empty());
        for (std::size_t i = 0; i < bar->HouseStoryList.size(); ++i) {
            const std::string& line = bar->HouseStoryList[i];
            const THouseStoryEntry& entry = bar->HouseStoryEntries[i];
            // Kind 1 is treated as Jupiter and every other kind as Saturn.
            const std::string name = entry.Kind == 1 ? "Jupiter" : "Saturn";
            EXPECT_NE(line.find("  " + name + " through the " + language().GetOrdinal(h) + " House"), std::string::npos)
                << line;
            // With the fixed date formats the first ten characters of a line are its start date.
            const std::string start = line.substr(0, 10);
            EXPECT_EQ(start, YMDToDateText(entry.Start, bar->DateFormats));
            (entry.Kind == 1 ? jupiter : saturn).push_back({entry.Start, line});
        }
    }
    for (auto* periods : {&jupiter, &saturn}) {
        ASSERT_FALSE(periods->empty());
        // Starts are yyyymmdd integers, so sorting the pairs orders the periods by date.
        std::sort(periods->begin(), periods->end());
        // The first period of each planet must begin on the first day of the covered span.
        EXPECT_EQ(periods->front().first, 20200101);
        for (std::size_t i = 0; i + 1 < periods->size(); ++i) {
            const int nextStart = (*periods)[i + 1].first;
            // The end date sits at characters 14 to 23, after the ten-character start and " -> ".
            // It must be the day before the next start, found through the Julian day, so a next
            // start of 20200315 calls for "14/03/2020".
            const int dayBefore = YMDFromJulianDay(1500, JulianDayFromYMD(nextStart, true) - 1);
            EXPECT_EQ((*periods)[i].second.substr(14, 10), YMDToDateText(dayBefore, bar->DateFormats))
                << (*periods)[i].second;
        }
        // The last period ends on the span's final day.
        EXPECT_EQ(periods->back().second.substr(14, 10), "31/12/2022");
    }

    // Choosing a period shows it in the dynamic analysis.
    bar->SelectHouse(chart().GetHouseOfPos(chart().GetPlanetPos(7)));
    const std::vector<TMenuItem*> items = PopupOf(*bar->SpeedButton7);
    ASSERT_FALSE(items.empty());
    ASSERT_EQ(items.size(), bar->HouseStoryList.size());
    // Choosing the last period must switch the interpretation to the dynamic type, with the combo
    // box's current entry starting on that period's date.
    items.back()->Click();
    EXPECT_EQ(interp->Interpretation1->Interptype(), itDynamic);
    const int shown = interp->ComboBox2->ItemIndex();
    ASSERT_GE(shown, 0);
    const auto* entry = dynamic_cast<const TInterpEntry*>(interp->ComboBox2->Items().Objects(shown));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FromDate, bar->HouseStoryEntries.back().Start);
}

TEST_F(SpeedBarTest, EveryPopupItemSelectsTheEntryItNames) {
    TWheel& wheel = OpenWindows();
    // Planets in a sign or a house: each item highlights its planet and shows it in the sign or
    // in the house, whose glyph or number the relation page shows.
    const int moonSign = chart().GetPlanetSign(plMoon);
    const int moonHouse = chart().GetPlanetHouse(plMoon);
    struct PlanetsCase {
        const char* what;
        std::function<void()> select;
        TSpeedButton* button;
        std::function<bool(TPlanet)> holds;
        TSpeedButton* suffix;
        std::string relation;
    };
    // Each case names how to select the entry, the button that opens the popup, which planets
    // belong, the button whose caption ends each item, and the text the relation page's label must
    // show.
    const PlanetsCase planetCases[] = {
        {"in sign", [&] { bar->SelectSign(TSign(moonSign)); }, bar->SpeedButton2,
         [&](TPlanet p) { return chart().GetPlanetSign(p) == moonSign; }, bar->SpeedButton1,
         GlyphText(TLanguageTexts::GetSignGlyph(moonSign))},
        {"in house", [&] { bar->SelectHouse(moonHouse); }, bar->SpeedButton5,
         [&](TPlanet p) { return chart().GetHouseOfPos(chart().GetPlanetPos(p + 1)) == moonHouse; },
         bar->SpeedButton4, std::to_string(moonHouse)},
    };
    std::vector<TMenuItem*> items;
    for (const PlanetsCase& c : planetCases) {
        SCOPED_TRACE(c.what);
        c.select();
        std::vector<int> held;
        // The held planets are gathered in planet order, and the popup items are expected in that
        // same order.
        for (int p = plSun; p <= plSouthNode; ++p)
            if (c.holds(TPlanet(p)))
                held.push_back(p);
        items = PopupOf(*c.button);
        ASSERT_EQ(items.size(), held.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->Caption(), language().GetPlanetName(held[i]) + " in " + c.suffix->Caption());
            // Before each click the wheel is set to the Moon's sign and the label is cleared, so
            // each click's effect is seen on its own.
            wheel.Select(true, htSign, moonSign + 1);
            interp->Label9->SetCaption("");
            items[i]->Click();
            // The last highlight is the point number, one above the planet's index.
            EXPECT_EQ(wheel.Selection().Highlights.back(), held[i] + 1);
            EXPECT_EQ(interp->Notebook->ActivePage(), "Relation");
            EXPECT_EQ(interp->Label9->Caption(), c.relation);
        }
    }

    // Aspects: an entry of the list that the chart lacks gets no item, and every item still
    // selects the aspect that it names (it selected the one before it).
    bar->SelectPlanet(plSun);
    ASSERT_GT(bar->AspectList.size(), 1u);
    // An aspect number the chart lacks is put first. It must produce no item, and every item after
    // it must still select its own aspect, not the one at its shifted index.
    bar->AspectList.insert(bar->AspectList.begin(), 9999);
    items = PopupOf(*bar->SpeedButton15);
    ASSERT_EQ(items.size(), bar->AspectList.size() - 1);
    for (TMenuItem* item : items) {
        item->Click();
        const int k = wheel.Selection().Aspect;
        int a = 0, b = 0, step = 0;
        double deviation = 0;
        ASSERT_TRUE(chart().GetAspect(k, a, b, step, deviation));
        EXPECT_EQ(item->Caption().rfind("Sun ", 0), 0u) << "the selected planet comes first: " << item->Caption();
        // Point 1 is the Sun, so the other end of the aspect must appear in the caption.
        EXPECT_NE(item->Caption().find(language().GetPointName(a == 1 ? b : a)), std::string::npos) << item->Caption();
        EXPECT_EQ(interp->Notebook->ActivePage(), "Aspect");
    }

    // Transits to a planet, and to an axis, which the wheel then shows.
    int axis = 0;
    // Takes the first of the four axes that has any transits.
    for (int c : {1, 4, 7, 10})
        if (!axis && TransitsTo(100 + c) > 0)
            axis = c;
    ASSERT_GT(axis, 0);
    struct TransitsCase {
        const char* what;
        std::function<void()> select;
        TSpeedButton* button;
        int axis;
    };
    const TransitsCase transitCases[] = {
        {"to a planet",
         [&] {
             // Selects planets in turn until one leaves the transit list non-empty.
             for (int p = plSun; p <= plSouthNode && bar->TransitList.empty(); ++p)
                 bar->SelectPlanet(TPlanet(p));
         },
         bar->SpeedButton16, 0},
        {"to an axis", [&] { bar->SelectHouseCusp(axis); }, bar->SpeedButton18, axis / 3 + 1},
    };
    for (const TransitsCase& c : transitCases) {
        SCOPED_TRACE(c.what);
        // The list is cleared first, so the planet case's loop can tell when a selection has
        // filled it.
        bar->TransitList.clear();
        c.select();
        ASSERT_FALSE(bar->TransitList.empty());
        // The unknown transit number at the front must give no item, so item i stands for list
        // entry i + 1.
        bar->TransitList.insert(bar->TransitList.begin(), 9999);
        items = PopupOf(*c.button);
        ASSERT_EQ(items.size(), bar->TransitList.size() - 1);
        for (std::size_t i = 0; i < items.size(); ++i) {
            wheel.Select(true, htSign, 1);
            items[i]->Click();
            // An axis case also must select the axis on the wheel: cusp 1 is axis 1, 4 is 2, 7 is
            // 3 and 10 is 4, by c / 3 + 1.
            EXPECT_EQ(interp->ShownTransit, bar->TransitList[i + 1]) << items[i]->Caption();
            if (c.axis)
                EXPECT_EQ(wheel.Selection().Axis, c.axis) << items[i]->Caption();
        }
    }
}

// Was: a South Node transit whose North Node entry is missing (its aspect is not searched) left
// the window as it was without a sound.
TEST_F(SpeedBarTest, ATransitChoiceThatFindsNoEntryBeepsAndKeepsTheEntryPageAndCurve) {
    // Jupiter trines his South Node; the sextile to the North Node is not searched.
    GiveChart(chart(), SorenKjaergard, settings, collection);
    // Opened only after the second chart is given, so the windows show that chart.
    OpenWindows();
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    std::set<std::tuple<int, int, int>> transits;
    int toTheSun = 0;
    // Records every transit as planet, step and target, and keeps the first transit to the Sun as
    // a known starting view.
    for (int k = 1; chart().GetTransit(k, planet, step, target, start, end); ++k) {
        transits.insert({planet, step, target});
        if (!toTheSun && target == ChartPoint::Sun)
            toTheSun = k;
    }
    ASSERT_GT(toTheSun, 0);
    // What the interpretation window shows: both combo texts, the memo, the page, the shown
    // transit and every value of the transit meter's curve across its width.
    struct View {
        std::string mainTitle, subTitle, text, page;
        int transit;
        std::vector<double> curve;
        bool operator==(const View&) const = default;
    };
    const auto view = [this] {
        View v{interp->ComboBox1->Text(), interp->ComboBox2->Text(), interp->Memo->Text(),
               interp->Notebook->ActivePage(), interp->ShownTransit, {}};
        for (int x = 0; x < interp->TransitMeter1->AreaWidth(); ++x)
            v.curve.push_back(interp->TransitMeter1->Value(x));
        return v;
    };

    // The South Node's transit list feeds this popup with no unknown entries added, so items and
    // list entries match one to one.
    bar->SelectPlanet(plSouthNode);
    const std::vector<TMenuItem*> items = PopupOf(*bar->SpeedButton16);
    ASSERT_EQ(items.size(), bar->TransitList.size());
    int missing = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->Caption());
        ASSERT_TRUE(chart().GetTransit(bar->TransitList[i], planet, step, target, start, end));
        // A transit to the South Node has an entry when the same planet's mirrored aspect to the
        // North Node was searched, with step 12 - step, so a trine at step 8 needs the step-4
        // transit.
        const bool entry = transits.contains({planet, 12 - step, ChartPoint::NorthNode});
        missing += !entry;
        // Each click starts from the transit to the Sun, so an unchanged view means the click did
        // nothing.
        interp->SelectTransit(toTheSun);
        ASSERT_EQ(interp->ShownTransit, toTheSun);
        const View before = view();
        BeepCounter beeps;
        items[i]->Click();
        // A choice without an entry must beep exactly once and leave the whole view as it was. A
        // choice with an entry must beep none and move off the Sun's transit.
        EXPECT_EQ(beeps.beeps, entry ? 0 : 1);
        if (entry)
            EXPECT_NE(interp->ShownTransit, toTheSun);
        else
            EXPECT_EQ(view(), before);
    }
    // Without at least one such transit the test would never reach the beeping path.
    ASSERT_GE(missing, 1) << "a transit to the South Node whose aspect to the North Node is not searched";
}

TEST_F(SpeedBarTest, WithoutTheWheelWindowThePlanetHasNoListsAndAChoiceDoesNothing) {
    TWheel& wheel = OpenWindows();
    bar->SelectPlanet(plSun);
    ASSERT_FALSE(bar->AspectList.empty());
    // These items are taken while the wheel window is open and clicked only after it has closed.
    const std::vector<TMenuItem*> items = PopupOf(*bar->SpeedButton15);
    ASSERT_FALSE(items.empty());
    // The wheel's selection is set to a sign before closing, so the state is known.
    wheel.Select(true, htSign, 1);
    CloseWheelWindow();
    // Was: the lists of the earlier chart stayed.
    bar->SelectPlanet(plMoon);
    EXPECT_TRUE(bar->AspectList.empty());
    EXPECT_TRUE(bar->TransitList.empty());
    EXPECT_EQ(bar->SpeedButton15->Caption(), "Aspects: 0");
    EXPECT_FALSE(bar->SpeedButton15->Enabled());
    EXPECT_EQ(bar->SpeedButton16->Caption(), "Transits: 0");
    EXPECT_FALSE(bar->SpeedButton16->Enabled());
    // The page is set to Empty, so a click that did anything would show as a page change.
    interp->Notebook->SetActivePage("Empty");
    items.front()->Click();
    EXPECT_EQ(interp->Notebook->ActivePage(), "Empty");
}

TEST_F(SpeedBarTest, TheButtonsSelectOnTheWheelAndInTheInterpretationWindow) {
    TWheel& wheel = OpenWindows();
    const int sunHouse = chart().GetPlanetHouse(plSun);
    const int sunSign = chart().GetPlanetSign(plSun);
    // A cusp of a house that holds a planet: the window shows a point only with an entry that names it.
    int cusp = 0;
    // Takes the house of the first planet that does not fall on an axis house (1, 4, 7 or 10), so
    // the cusp case tests a plain cusp and the window has an entry that names it.
    for (int p = plSun; p <= plPluto && cusp == 0; ++p)
        if (const int h = chart().GetPlanetHouse(TPlanet(p)); h % 3 != 1) cusp = h;
    ASSERT_GT(cusp, 0);
    struct Case {
        const char* what;
        std::function<void()> select;
        TSpeedButton* button;
        std::function<bool()> onWheel;
        const char* interpPage;
    };
    // A reference, so each check reads the wheel's selection after the click.
    const TWheelSelection& s = wheel.Selection();
    const std::vector<Case> cases{
        {"sign", [&] { bar->SelectSign(siLeo); }, bar->SpeedButton1, [&] { return s.Sign == 5; }, "Symbol"},
        {"house", [&] { bar->SelectHouse(3); }, bar->SpeedButton4, [&] { return s.House == 3; }, "Symbol"},
        {"planet", [&] { bar->SelectPlanet(plMoon); }, bar->SpeedButton12,
         [&] { return s.Highlights == std::vector<int>{2}; }, "Symbol"},
        {"planet in sign", [&] { bar->SelectPlanet(plSun); }, bar->SpeedButton13,
         [&] { return s.Sign == sunSign + 1; }, "Relation"},
        {"planet in house", [&] { bar->SelectPlanet(plSun); }, bar->SpeedButton14,
         [&] { return s.House == sunHouse; }, "Relation"},
        {"axis", [&] { bar->SelectHouseCusp(10); }, bar->SpeedButton9, [&] { return s.Axis == 4; }, "Symbol"},
        {"cusp", [&] { bar->SelectHouseCusp(cusp); }, bar->SpeedButton9, [&] { return s.Cusp == cusp; }, "Symbol"},
        {"cusp in sign", [&] { bar->SelectHouseCusp(1); }, bar->SpeedButton10,
         [&] { return s.Sign == PlaceOf(chart().GetCuspPos(1)).sign + 1; }, "Relation"},
        // The window's table holds the sign of the ascendant's cusp only: the page shown stays.
        {"cusp in sign without an entry", [&] { bar->SelectHouseCusp(2); }, bar->SpeedButton10,
         [&] { return s.Sign == PlaceOf(chart().GetCuspPos(2)).sign + 1; }, "Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.select();
        // Blinking is turned off and the page set to Empty before each click, so both checks see
        // only what the button did.
        wheel.SetBlinking(false);
        interp->Notebook->SetActivePage("Empty");
        c.button->Click();
        EXPECT_TRUE(c.onWheel());
        EXPECT_TRUE(wheel.Blinking());
        EXPECT_EQ(interp->Notebook->ActivePage(), c.interpPage);
    }
}

TEST_F(SpeedBarTest, MenuItemsAreDrawnInTheLanguagesFontAndHighlighted) {
    language().SetFontName("DejaVu Serif");
    // The language change is passed through the hub, and every label of the bar must take the new
    // font.
    hub->KIV_LanguageChange(hub);
    for (TLabel* label : {bar->Label1, bar->Label2, bar->Label3, bar->Label4})
        EXPECT_EQ(label->Font().Name, "DejaVu Serif");

    // An item with no owner, drawn straight into a 200 by 20 bitmap, tests the drawing routine
    // without a menu.
    TMenuItem item(nullptr);
    item.SetCaption("&Sun in Leo");
    for (bool selected : {false, true}) {
        TBitmap picture;
        picture.SetSize(200, 20);
        hub->DrawMenuItem(&item, picture.Canvas(), selected, Rect(0, 0, 200, 20));
        EXPECT_EQ(picture.Canvas().Font.Name, "DejaVu Serif");
        // Point (190, 10) lies right of the caption's text, so it shows the plain background: the
        // highlight when the item is selected, the menu colour otherwise.
        EXPECT_EQ(picture.Canvas().Pixels(190, 10), ColorToRGB(selected ? clHighlight : clMenu));
        EXPECT_EQ(picture.Canvas().Font.Color, selected ? clHighlightText : clMenuText);
    }

    // The popup's items, highlighted by the keyboard.
    OpenWindows();
    bar->SelectPlanet(plSun);
    bar->SpeedButton15->Click();
    QMenu* menu = bar->PMenu2->Menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The Down key highlights the first item, whose row is then grabbed 3 pixels in from its right
    // edge at mid-height.
    QTest::keyClick(menu, Qt::Key_Down);
    const QRect first = menu->actionGeometry(bar->PMenu2->Items()->Items(0)->Action());
    const QImage shown = menu->grab().toImage();
    EXPECT_EQ(shown.pixelColor(first.right() - 3, first.center().y()), ToQColor(clHighlight));
    menu->hide();
}

// The items under the menu bar are the main window's drawing, and still show their check marks,
// shortcuts and submenu arrows.
TEST_F(SpeedBarTest, TheMainMenusItemsShowTheirChecksShortcutsAndSubmenus) {
    OpenWindows();
    enum TPart { Check, ShortCut, Arrow };
    struct Case {
        const char* menu;
        const char* item;
        TPart part;
        bool shown;
    };
    // Each part is checked on one item that should show it and one that should not, in the same
    // menu.
    const Case cases[] = {
        {"miAspects", "smMedium", Check, true},   {"miAspects", "smStrong", Check, false},
        {"mmFile", "miOpenName", ShortCut, true}, {"mmFile", "miFileNew", ShortCut, false},
        {"mmOptions", "miAspects", Arrow, true},  {"mmOptions", "miAtlas", Arrow, false},
    };
    // Whether the part of the item's row holds anything that stands out from its background.
    const auto inked = [](const QImage& image, const QRect& row, TPart part) {
        // The background is read just inside the row's top-left corner. The check column, as wide
        // as the row is high, sits at the left, and the arrow column at the right. The shortcut is
        // looked for in the 60 pixels before the arrow column. A gray difference above 96 counts
        // as ink.
        const int background = qGray(image.pixel(row.left() + 1, row.top() + 1));
        const int column = row.height();
        const int left = part == Check   ? row.left()
                         : part == Arrow ? row.right() - column
                                         : row.right() - column - 60;
        const int right = part == Check   ? row.left() + column
                          : part == Arrow ? row.right()
                                          : row.right() - column;
        // Inside the filled rectangle, which leaves the edges to the menu.
        for (int x = left + 2; x < right - 2; ++x)
            for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
                if (std::abs(qGray(image.pixel(x, y)) - background) > 96)
                    return true;
        return false;
    };
    // Both languages must give the same results, since their captions and shortcuts differ in
    // width.
    for (const char* code : {"UK", "DK"}) {
        SwitchLanguage(code);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(code) + " " + c.item);
            // The menu under test is the submenu of the named item, popped up at the screen's
            // corner.
            QMenu* menu = MenuItemNamed(*hub, c.menu).Action()->menu();
            ASSERT_NE(menu, nullptr);
            menu->popup(QPoint(0, 0));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            QTest::keyClick(menu, Qt::Key_Down);
            const QImage shown = menu->grab().toImage();
            const QRect first = menu->actionGeometry(menu->activeAction());
            // The Down key must highlight the first row with the highlight colour near its
            // top-right.
            EXPECT_EQ(shown.pixelColor(first.right() - 3, first.top() + 2), ToQColor(clHighlight));
            EXPECT_EQ(inked(shown, menu->actionGeometry(MenuItemNamed(*hub, c.item).Action()), c.part),
                      c.shown);
            // Each grab is saved by menu and language code, and a failed save fails the test.
            std::filesystem::create_directories(SELVARIN_GRAB_DIR);
            EXPECT_TRUE(shown.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/MainMenu_" +
                                                          c.menu + "_" + code + ".png")));
            menu->hide();
        }
    }
}

// Only checks that a grab of the speed panel can be saved for each page in both languages. The
// pictures themselves are not compared.
TEST_F(SpeedBarTest, GrabsOfEveryPageInEnglishAndDanish) {
    OpenWindows();
    for (const char* code : {"UK", "DK"}) {
        SwitchLanguage(code);
        // The chart is given again after each switch, so every language's pages start from the
        // same chart.
        GiveChart(chart(), AnnaBerg, settings, collection);
        const std::pair<const char*, std::function<void()>> pages[] = {
            {"signs", [&] { bar->SelectSign(TSign(chart().GetPlanetSign(plSun))); }},
            {"houses", [&] { bar->SelectHouse(chart().GetPlanetHouse(plSaturn)); }},
            {"cusps", [&] { bar->SelectHouseCusp(10); }},
            {"planets", [&] { bar->SelectPlanet(plSun); }},
            {"aspects", [&] { bar->SelectAspect(1); }},
            {"standard", [&] { bar->ShowStandardPage(); }},
        };
        for (const auto& [name, select] : pages) {
            select();
            // Events are processed before the grab, so the panel has repainted for the selected
            // page.
            QApplication::processEvents();
            const QImage picture = hub->SpeedPanel->Widget()->grab().toImage();
            std::filesystem::create_directories(SELVARIN_GRAB_DIR);
            EXPECT_TRUE(picture.save(
                QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/SpeedBar_" + name + "_" + code + ".png")));
        }
    }
}

} // namespace
