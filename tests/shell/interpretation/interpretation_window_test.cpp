/*
 * Tests for the interpretation window, run through the main-window fixture. Each test makes a
 * person the current chart and opens the window through the hub. It then drives the window as a
 * user or another window would: selection methods, button clicks, combo-box changes, language
 * switches and resizes. It checks the page, glyphs, meters, captions, layout and navigator buttons
 * shown. Helpers read the view back (ShownEntry, ViewOf) and derive the expected navigator state
 * from the interpretation table itself. Several tests run once per language, UK and DK, and save
 * screenshots under SELVARIN_GRAB_DIR.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "application.h"
#include "buttons.h"
#include "chart.h"
#include "common_dialogs.h"
#include "containers.h"
#include "current_chart.h"
#include "horoscope.h"
#include "interpretation.h"
#include "interpretation_window.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "list_controls.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "menus.h"
#include "message_box.h"
#include "qt_bridge.h"
#include "radio_button.h"
#include "radio_group.h"
#include "text_controls.h"
#include "transit_meters.h"
#include "wheel.h"

namespace {

// 14 March 1985 08:30, Copenhagen: transits of Uranus to the nodes in 2022.
const Person MetteHolm{"Mette", "Holm", 1985.0314, 8.30, 55.41, -12.34, -1, 0};

// Holds no state of its own. Settings, collection and hub come from MainWindowFixture, and every
// helper reads or drives the window through them.
class InterpWinTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Message boxes are answered with mrOk before the main window is built, so no modal box
        // raised while the window is made or used can block a test.
        InstallMessageBoxScript([](const TMessageBoxRequest&) { return mrOk; });
        // The settings are reread from their ini file before the main window is created, so the
        // window is built from those values and not from what an earlier test left in memory.
        settings.LoadFromIni(settings.GetIniFileName());
        CreateMainWindow(900, 700);
        // Registers how the hub makes the interpretation window; TearDown clears this factory
        // again with cwInterpretation.
        InstallInterpWindow();
    }

    void TearDown() override {
        // TearDown undoes what SetUp and individual tests install: the dialog script some tests
        // set, the main window, both child-window factories (the wheel one set by a single test)
        // and the message-box script. This keeps scripts from one test out of the next.
        InstallCommonDialogScript(nullptr);
        DestroyMainWindow();
        SetChildWindowFactory(cwInterpretation, nullptr);
        SetChildWindowFactory(cwWheel, nullptr);
        InstallMessageBoxScript(nullptr);
    }

    void SetLanguage(const char* code) {
        // Sets both the chart collection and the language component, then activates it. Tests call
        // this before Open so the window is built in that language; SwitchLanguage is used for a
        // window that is already open.
        collection.SetLanguage(code);
        hub->KIV_Language->SetCountry(code);
        hub->KIV_Language->SetActive(true);
    }

    // Makes the person the current chart, as the person dialog does.
    void GiveCurrentChart(const Person& p) { GiveChart(*hub->KIV_Horoscope_1, p, settings, collection); }

    // Defaults to the fixture's standard person. EXPECT_NE only records a failure, so a missing
    // window comes back as nullptr and callers that use it without checking would crash.
    TInterpWin* Open(const Person& p = AnnaBerg) {
        GiveCurrentChart(p);
        // The window is looked up through the hub's FInterpWin, not taken from the call, so the
        // test sees the same form the hub keeps.
        hub->OpenInterpWindow();
        auto* window = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
        EXPECT_NE(window, nullptr);
        if (window) window->Show();
        // Showing the window and processing events lets pending layout and updates run before any
        // check.
        QApplication::processEvents();
        return window;
    }

    // Gives the window a client area of width x height.
    static void SetClientSize(TInterpWin& w, int width, int height) {
        // The outer size is the current size plus the wanted client size minus the current client
        // size, which keeps the frame's extra. For example, width 700 with client width 690 and
        // wanted 600 gives 610.
        w.SetBounds(w.Left(), w.Top(), w.Width() + width - w.ClientWidth(), w.Height() + height - w.ClientHeight());
        // Processes events so the window's resize handling has laid out its controls before the
        // caller measures them.
        QApplication::processEvents();
    }

    static void Grab(TInterpWin& w, const std::string& name) {
        // Walks up from the form's widget to the enclosing QMdiSubWindow so the picture includes
        // the frame and title bar. If there is no sub-window it grabs the form's widget alone.
        QWidget* frame = w.Widget()->parentWidget();
        while (frame && !qobject_cast<QMdiSubWindow*>(frame)) frame = frame->parentWidget();
        const QImage picture = (frame ? frame : w.Widget())->grab().toImage();
        std::filesystem::create_directories(SELVARIN_GRAB_DIR);
        // ASSERT_TRUE in a void helper ends only this helper; the test goes on, with the failure
        // recorded.
        ASSERT_TRUE(picture.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/" + name + ".png")));
    }

    static int Right(const TControl& c) { return c.Left() + c.Width(); }
    static int Bottom(const TControl& c) { return c.Top() + c.Height(); }
    // Reads the text Qt actually displays, not the TLabel caption, so checks can look at the
    // characters drawn on screen.
    static QString Shown(const TLabel* label) { return static_cast<const QLabel*>(label->Widget())->text(); }
    static int ShownEntry(const TInterpWin& w) {
        const TComboBox* sub = w.ComboBox2;
        const int n = sub->ItemIndex();
        // Every item of the sub-title box carries a TInterpEntry, whose EntryIndex is the entry's
        // index in the window's table. The result is -1 when the box has no selected item.
        return n < 0 ? -1 : dynamic_cast<const TInterpEntry*>(sub->Items().Objects(n))->EntryIndex;
    }
    // What the window shows of its entry: the sub-title, the text and the notebook's picture.
    struct EntryView {
        // A snapshot of the view: sub-title, memo text and notebook page name, the glyph captions
        // of that page, the aspect meter's progress, the window's ShownTransit and the transit
        // meter's values.
        std::string subTitle, text, page;
        std::vector<std::string> glyphs;
        int closeness, transit;
        std::vector<double> curve;
        // The defaulted comparison covers every member, curve and full text included, so one
        // differing sample or character makes two views unequal.
        bool operator==(const EntryView&) const = default;
        // Lets gtest print a view in failure messages. The text is cut to its first 80 characters
        // and the curve is reported only by its length.
        friend void PrintTo(const EntryView& v, std::ostream* os) {
            *os << v.subTitle << " | " << v.page << " | closeness " << v.closeness << " | transit " << v.transit << " |";
            for (const std::string& glyph : v.glyphs) *os << " [" << glyph << "]";
            *os << " | " << v.curve.size() << " curve values | " << v.text.substr(0, 80);
        }
    };
    static EntryView ViewOf(const TInterpWin& w) {
        EntryView s{w.ComboBox2->Text(), w.Memo->Text(), w.Notebook->ActivePage(), {}, w.AspectMeter1->Progress(),
                w.ShownTransit, {}};
        // Only the Aspect, Symbol and Relation pages have glyph labels. Other pages give an empty
        // glyph list, so labels left over from an earlier page never make two views differ.
        const std::map<std::string, std::vector<const TLabel*>> glyphsOfPage{
            {"Aspect", {w.Label10, w.Label12, w.Label11}}, {"Symbol", {w.Label8}}, {"Relation", {w.Label4, w.Label9}}};
        if (const auto page = glyphsOfPage.find(s.page); page != glyphsOfPage.end())
            for (const TLabel* label : page->second) s.glyphs.push_back(label->Caption());
        // The curve is read only on the Transit page, column by column across the meter's area.
        if (s.page == "Transit")
            for (int x = 0; x < w.TransitMeter1->AreaWidth(); ++x) s.curve.push_back(w.TransitMeter1->Value(x));
        return s;
    }
    // Chooses the entry shown in the window's own boxes, as the user does, after another one.
    static void ChooseAgain(TInterpWin& w) {
        // Choosing another main title first makes OnChange refill the sub-title box, so the choice
        // really happens again. Main item 5 is changed to 0 and back to 5; main item 0 goes to 1
        // and back to 0. Then the saved sub-title index is chosen once more.
        const int main = w.ComboBox1->ItemIndex(), sub = w.ComboBox2->ItemIndex();
        for (int item : {main == 0 ? 1 : 0, main}) {
            w.ComboBox1->SetItemIndex(item);
            w.ComboBox1->OnChange(w.ComboBox1);
        }
        w.ComboBox2->SetItemIndex(sub);
        w.ComboBox2->OnChange(w.ComboBox2);
    }
    // The navigator's buttons First, Previous, Next and Last.
    static std::vector<bool> Navigator(const TInterpWin& w) {
        // Enabled states in the order First, Previous, Next, Last.
        return {w.SpeedButton_Nvg_First->Enabled(), w.SpeedButton_Nvg_Previous->Enabled(),
                w.SpeedButton_Nvg_Next->Enabled(), w.SpeedButton_Nvg_Last->Enabled()};
    }
    // The buttons as the entry shown, or the main title shown without entries, lies among the
    // table's entries in title order.
    static std::vector<bool> NavigatorFor(const TInterpWin& w) {
        // Computes the expected buttons from the table alone, to compare with Navigator. Titles
        // are ordered by each entry's Ix, and entries under the same title by their index.
        const TInterpretation& t = *w.Interpretation1;
        const int shown = ShownEntry(w);
        // With no entry shown, the main title shown stands in for its place. Shown is then -1, so
        // every entry under that title counts as after it.
        const int title = shown >= 0 ? t.Entry(shown).Ix : t.CurrentMainTitle();
        bool before = false, after = false;
        for (int i = 0; i < t.EntryCount(); ++i) {
            const int order = t.Entry(i).Ix - title;
            // Example: entries with Ix 2, 2, 5 and the entry at index 1 shown. Entry 0 has the
            // same title and a lower index, so it is before; entry 2 has a later title, so it is
            // after. The result is all four buttons enabled.
            before = before || order < 0 || (order == 0 && i < shown);
            after = after || order > 0 || (order == 0 && i > shown);
        }
        // First and Previous share one state, and Next and Last share the other.
        return {before, before, after, after};
    }

    // The first aspect of the current chart with the step; 0 when none.
    int AspectOfStep(int wanted) const {
        // Aspects are numbered from 1. The loop ends when GetAspect returns false, and the first
        // aspect whose step matches is returned. Callers assert that the result is positive before
        // they use it.
        int a = 0, b = 0, step = 0;
        double deviation = 0;
        for (int k = 1; hub->KIV_Horoscope_1->GetAspect(k, a, b, step, deviation); ++k)
            if (step == wanted) return k;
        return 0;
    }

};

// Run once in each language. Each run closes its window and checks that the hub's reference is
// gone, so the next run's Open builds a fresh window in the next language.
TEST_F(InterpWinTest, OpensOnTheBirthAnalysisOfTheCurrentChart) {
    for (const char* code : {"UK", "DK"}) {
        SetLanguage(code);
        // At the design size, not where the window was left.
        settings.Windows.Interpretation.Valid = false;
        // Valid is cleared just above, so the window takes its design bounds. Screenshots from
        // both languages are then the same size.
        TInterpWin* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Caption(), "Anna Berg");
        EXPECT_TRUE(w->RadioButton3->Checked());
        EXPECT_EQ(w->Interpretation1->Interptype(), itBirthAnalysis);
        EXPECT_EQ(w->ComboBox1->Items().Count(), 16);
        EXPECT_EQ(w->ComboBox1->Font().Color, clRed);
        EXPECT_EQ(w->ComboBox2->Font().Color, clGreen);
        EXPECT_EQ(w->Label5->Font().Color, clNavy);
        EXPECT_EQ(w->ComboBox2->ItemIndex(), 0);
        EXPECT_GT(w->ExtRadioGroup1->ButtonCount(), 0);
        EXPECT_FALSE(w->Memo->Text().empty());
        EXPECT_EQ(ColorToRGB(w->Memo->Color()), clWhite);
        // Opening the window leaves the interpretation font setting valid, and the memo uses that
        // font's name.
        EXPECT_TRUE(settings.InterpFont.Valid);
        EXPECT_EQ(w->Memo->Font().Name, settings.InterpFont.Name.str());
        if (std::string(code) == "UK") {
            EXPECT_EQ(w->RadioButton3->Caption(), "Birth Analysis");
            EXPECT_EQ(w->RadioButton4->Caption(), "Dynamic Analysis (2020-2023)");
            EXPECT_EQ(w->ComboBox1->Text(), "The Ascendant");
        }
        // The birth analysis opens on its first title, and the entry shown there has no picture,
        // so the notebook shows its Empty page.
        EXPECT_EQ(w->Notebook->ActivePage(), "Empty");
        Grab(*w, std::string("InterpWin_") + code);
        // A 600 by 150 client area is the wide layout that the layout test measures, where the
        // memo sits beside the notebook.
        SetClientSize(*w, 600, 150);
        Grab(*w, std::string("InterpWin_wide_") + code);
        w->Close();
        QApplication::processEvents();
        // FInterpWin tests false once the closed window is destroyed, so the hub keeps no
        // reference to it.
        EXPECT_FALSE(hub->FInterpWin);
    }
}

TEST_F(InterpWinTest, TheCaptionFollowsTheChartItIsOpenedFor) {
    // Start-up settings that name a person, with HereAndNow off. They matter only while the hub is
    // loading, as the later Open shows.
    settings.HereAndNow = false;
    settings.Startup = {.Place1 = "Denmark, Odense", .PersonF = "Start", .PersonL = "Person",
                        .DOB = "1950.0412,8.3", .LL = "-10.23,55.24", .ZT = "-1,0"};
    TInterpWin* w = Open();
    EXPECT_EQ(w->Caption(), "Anna Berg");
    w->Close();
    QApplication::processEvents();
    ASSERT_FALSE(hub->FInterpWin);
    // Once a window named the start-up person whatever chart it was opened for.
    w = Open(SorenKjaergard);
    EXPECT_EQ(w->Caption(), "Søren Kjærgård");
    // A new current chart rebuilds the open window's table.
    GiveCurrentChart(AnnaBerg);
    EXPECT_EQ(w->Caption(), "Anna Berg");
    EXPECT_EQ(w->Interpretation1->Interptype(), itBirthAnalysis);
    // Loading stays true for the rest of this test. The start-up person's name is used only then,
    // and only when the stored birth is one the chart takes.
    hub->Loading = true;
    w->Close();
    QApplication::processEvents();
    w = Open();
    EXPECT_EQ(w->Caption(), "Start Person");
    // Nor does start-up name a person whose stored birth no chart takes.
    w->Close();
    QApplication::processEvents();
    // The start-up birth is set to numbers out of range, so the window keeps the current chart's
    // own name.
    settings.Startup.DOB = "99999999.9999,999.99";
    EXPECT_EQ(Open()->Caption(), "Anna Berg");
}

TEST_F(InterpWinTest, LaysOutWideWhenLowAndUnderTheNotebookOtherwise) {
    // Gives three layouts: memo beside the notebook when the client area is low, memo under it
    // when taller, and boxes kept usable when very narrow.
    TInterpWin* w = Open();
    SetClientSize(*w, 600, 150);
    // At height 150 the notebook is 300 wide. The memo starts 7 pixels right of the navigator and
    // ends 5 pixels inside the client's right and bottom edges (600 - 595 and 150 - 145).
    EXPECT_EQ(w->Notebook->Width(), 300);
    EXPECT_EQ(w->Memo->Left(), Right(*w->Navigator) + 7);
    EXPECT_EQ(Right(*w->Memo), 595);
    EXPECT_EQ(Bottom(*w->Memo), 145);
    EXPECT_TRUE(w->Memo->Visible());

    // At height 171 the notebook takes the full width and the memo drops 4 pixels under it. The
    // switch between the two layouts lies between heights 150 and 171.
    SetClientSize(*w, 600, 171);
    EXPECT_EQ(w->Notebook->Width(), 600);
    EXPECT_EQ(w->Memo->Top(), Bottom(*w->Notebook) + 4);
    EXPECT_EQ(w->Memo->Left(), 4);

    // At a client width of 140, the sub-title box and the key-word panel stay at least 120 wide,
    // and Label5 fills the panel less 8 pixels.
    SetClientSize(*w, 140, 400);
    EXPECT_GE(w->ComboBox2->Width(), 120);
    EXPECT_GE(w->PanelKW->Width(), 120);
    EXPECT_EQ(w->Label5->Width(), w->PanelKW->Width() - 8);

    for (int width : {600, 400}) {
        SetClientSize(*w, width, 300);
        const TControl& meter = *w->TransitMeter1;
        // The meter's left is relative to the notebook. Adding the notebook's left gives client
        // coordinates, and the meter's right edge must meet the panel's right edge at both widths.
        EXPECT_EQ(w->Notebook->Left() + meter.Left() + meter.Width(), Right(*w->PanelKW)) << width;
    }
    // Resizing marks the stored window bounds valid, so the window's size and place are kept in
    // the settings.
    EXPECT_TRUE(settings.Windows.Interpretation.Valid);
}

TEST_F(InterpWinTest, AnAspectShowsItsGlyphsAndHowCloseItIs) {
    // The deviation is in minutes of arc. 8*60+30 is 510 minutes, past the 8-degree reference orb
    // of 480, so the percent is zero or below. The window clamps that with std::max(0, ...).
    EXPECT_EQ(AspectClosenessPercent(6, 90), 82); // a square 90' from exact, reference orb 8
    EXPECT_EQ(AspectClosenessPercent(6, 0), 100);
    EXPECT_LE(AspectClosenessPercent(6, 8 * 60 + 30), 0);

    TInterpWin* w = Open();
    const int k = AspectOfStep(6);
    ASSERT_GT(k, 0);
    int a = 0, b = 0, step = 0;
    double deviation = 0;
    // Reads the same aspect's two points and deviation, so the expected glyphs and closeness come
    // from the chart and not from fixed values.
    hub->KIV_Horoscope_1->GetAspect(k, a, b, step, deviation);
    w->SelectAspect(k);
    EXPECT_EQ(w->Notebook->ActivePage(), "Aspect");
    EXPECT_EQ(w->Label10->Caption(), GlyphText(TLanguageTexts::GetPointGlyph(a)));
    EXPECT_EQ(w->Label11->Caption(), GlyphText(TLanguageTexts::GetPointGlyph(b)));
    EXPECT_EQ(w->Label12->Caption(), GlyphText(TLanguageTexts::GetAspectGlyph(6)));
    // Symbols, not the codes' letters.
    for (const TLabel* label : {w->Label10, w->Label11, w->Label12})
        EXPECT_GE(Shown(label).at(0).unicode(), 0x2000) << label->Name();
    // Without the wheel window everything is in the shadow colour.
    EXPECT_FALSE(w->IsColourMode());
    for (const TLabel* label : {w->Label10, w->Label11, w->Label12}) EXPECT_EQ(label->Font().Color, clBtnShadow);
    EXPECT_EQ(w->AspectMeter1->Progress(), std::max(0, AspectClosenessPercent(6, deviation)));
    EXPECT_GE(ShownEntry(*w), 0);
    Grab(*w, "InterpWin_aspect");

    // An aspect without an entry leaves the entry shown and its picture.
    const int shown = ShownEntry(*w);
    // 999 is past the chart's aspects, so no entry stands for it. The entry, page, glyphs and
    // meter must all stay as they were.
    w->SelectAspect(999);
    EXPECT_EQ(ShownEntry(*w), shown);
    EXPECT_EQ(w->Notebook->ActivePage(), "Aspect");
    EXPECT_EQ(w->Label10->Caption(), GlyphText(TLanguageTexts::GetPointGlyph(a)));
    EXPECT_EQ(w->AspectMeter1->Progress(), std::max(0, AspectClosenessPercent(6, deviation)));

    // A selection of type stUnknown clears the picture to the Empty page.
    w->Interpretation1Selection(nullptr, stUnknown, 0);
    EXPECT_EQ(w->Notebook->ActivePage(), "Empty");
}

TEST_F(InterpWinTest, ATransitShowsItsCurveAndTheMeterPicksTheDate) {
    // The expected curve has one sample per meter column. Every meter value must equal its sample
    // exactly.
    TInterpWin* w = Open();
    THoroscope& h = *hub->KIV_Horoscope_1;
    ASSERT_GT(h.TransitCount(), 0);
    TTransitMeter& meter = *w->TransitMeter1;
    const int columns = meter.AreaWidth();
    ASSERT_GT(columns, 0);
    std::vector<double> expected(static_cast<std::size_t>(columns));
    // The column count is passed as std::uint16_t. GetTransitCurve fills the vector and returns
    // false on failure.
    ASSERT_TRUE(h.GetTransitCurve(1, std::uint16_t(columns), expected));
    auto shownCurve = [&] {
        std::vector<double> shown;
        for (int x = 0; x < columns; ++x) shown.push_back(meter.Value(x));
        return shown;
    };
    w->SelectTransit(1);
    EXPECT_EQ(w->Notebook->ActivePage(), "Transit");
    EXPECT_EQ(w->ShownTransit, 1);
    EXPECT_EQ(shownCurve(), expected);
    EXPECT_TRUE(meter.Active());
    Grab(*w, "InterpWin_transit");

    // The chart's period, the active state kept and the shown curve drawn again.
    meter.SetValue(0, 0.5);
    // The meter is disturbed first by a changed value and start year. SetPeriod must restore the
    // chart's 2020 to 2023 period, keep the meter active and redraw the shown transit's curve over
    // the 0.5.
    meter.SetFromYear(2010);
    w->SetPeriod();
    EXPECT_EQ(meter.FromYear(), 2020);
    EXPECT_EQ(meter.ToYear(), 2023);
    EXPECT_TRUE(meter.Active());
    EXPECT_EQ(shownCurve(), expected);

    // The date reaches the handler as a YYYYMMDD integer. 20210314 appears in the caption as
    // 14/03/2021.
    meter.OnUserHit(&meter, 20210314);
    EXPECT_EQ(w->RadioButton4->Caption(), "Dynamic Analysis (14/03/2021)");
}

// Was: the meter took the settings' years that the chart had refused: its labels read "0" and
// "1", the chart's curve was squeezed onto one year and a click's date arithmetic overflowed.
TEST_F(InterpWinTest, TheMeterShowsThePeriodTheChartAccepted) {
    // The cases run in order and act on the same chart. The refused years keep 2021 to 2022 only
    // because the first case set that period, so their expected values depend on that order.
    TInterpWin* w = Open();
    THoroscope& h = *hub->KIV_Horoscope_1;
    TTransitMeter& meter = *w->TransitMeter1;
    int picked = 0;
    // The window's own handler is copied into the lambda and still called, so the caption update
    // is checked while each picked date is also recorded.
    meter.OnUserHit = [&picked, caption = meter.OnUserHit](TObject* sender, int date) {
        picked = date;
        caption(sender, date);
    };
    struct Case {
        int fromYear, toYear;  // as the settings hold them
        int shownFrom, shownTo;
    };
    for (const Case& c : {Case{2021, 2022, 2021, 2022}, Case{300000, 300001, 2021, 2022}, Case{1400, 1401, 2021, 2022},
                          Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 2021, 2022},
                          Case{2099, 2100, 2099, 2100}}) {
        SCOPED_TRACE(std::to_string(c.fromYear) + "-" + std::to_string(c.toYear));
        settings.FromYear = c.fromYear;
        settings.ToYear = c.toYear;
        // As the dynamic-analysis command applies them.
        settings.ApplyTransitSettings(h);
        w->SetPeriod();
        EXPECT_EQ(h.FromYear(), c.shownFrom);
        EXPECT_EQ(meter.FromYear(), c.shownFrom);
        EXPECT_EQ(meter.ToYear(), c.shownTo);
        w->RadioButton4->SetChecked(true);
        w->SelectTransit(1);
        ASSERT_EQ(w->Notebook->ActivePage(), "Transit");
        QApplication::processEvents();
        int picks = 0;
        // Clicks every 7 pixels across the whole meter at height 10. A click that picks no date
        // leaves picked at 0 and is skipped, and more than 10 clicks must pick one.
        for (int x = 0; x < meter.Width(); x += 7) {
            picked = 0;
            QTest::mouseClick(meter.Widget(), Qt::LeftButton, {}, QPoint(x, 10));
            if (picked == 0)
                continue;
            ++picks;
            // The bounds are 1 January of the from-year and of the to-year. For 2021 to 2022 a
            // pick must lie in 20210101 to 20220101.
            EXPECT_GE(picked, c.shownFrom * 10000 + 101) << x;
            EXPECT_LE(picked, c.shownTo * 10000 + 101) << x;
            EXPECT_EQ(w->RadioButton4->Caption(), "Dynamic Analysis (" + YMDToDateText(picked, {}) + ")");
        }
        EXPECT_GT(picks, 10);
    }
}

// Was: a meter wider than 1023 columns got no curve, and none came back at a narrower width.
TEST_F(InterpWinTest, AWideMeterStretchesTheCurveAndAResizeDrawsItAgain) {
    // At most 1023 samples are drawn. A wider meter stretches them: column x shows sample x *
    // samples / columns with integer division.
    TInterpWin* w = Open();
    THoroscope& h = *hub->KIV_Horoscope_1;
    TTransitMeter& meter = *w->TransitMeter1;
    auto expectCurve = [&](int samples) {
        const int columns = meter.AreaWidth();
        std::vector<double> curve(static_cast<std::size_t>(samples));
        ASSERT_TRUE(h.GetTransitCurve(1, std::uint16_t(samples), curve));
        EXPECT_EQ(w->Notebook->ActivePage(), "Transit") << columns;
        for (int x = 0; x < columns; ++x)
            ASSERT_EQ(meter.Value(x), curve[std::size_t(x * samples / columns)]) << columns << " column " << x;
    };
    SetClientSize(*w, 1400, 400);
    ASSERT_GT(meter.AreaWidth(), 1023);
    w->SelectTransit(1);
    // The first check is made after the window is already wide, and later ones after resizes both
    // ways. This covers a curve made wide and one drawn again at a narrower width.
    expectCurve(1023);
    Grab(*w, "InterpWin_transit_1400");
    SetClientSize(*w, 600, 400);
    expectCurve(meter.AreaWidth());
    SetClientSize(*w, 1600, 400);
    expectCurve(1023);
    // Another page: a resize draws no curve.
    w->SelectAspect(AspectOfStep(6));
    SetClientSize(*w, 600, 400);
    EXPECT_EQ(w->Notebook->ActivePage(), "Aspect");
}

TEST_F(InterpWinTest, WithTheWheelWindowGlyphsAreInColourAndTheWheelShowsTheSelection) {
    TInterpWin* w = Open();
    // The factory builds the wheel window on the hub's horoscope. Opening it puts the
    // interpretation window into colour mode.
    SetChildWindowFactory(cwWheel, [this](TComponent* owner) { return new WheelWindow(owner, hub->KIV_Horoscope_1); });
    hub->OpenWheelWindow();
    auto* wheelWindow = dynamic_cast<WheelWindow*>(hub->FWheelWin.Form());
    ASSERT_NE(wheelWindow, nullptr);
    TWheel& wheel = *wheelWindow->wheel;
    EXPECT_TRUE(w->IsColourMode());

    const int k = AspectOfStep(6);
    ASSERT_GT(k, 0);
    w->Interpretation1Selection(nullptr, stAspect, k);
    EXPECT_EQ(w->Label10->Font().Color, clBlue);
    EXPECT_EQ(w->Label12->Font().Color, clNavy);
    EXPECT_EQ(wheel.Selection().Aspect, k);

    // The ref packs planet * 256 + sign. 3 * 256 + 5 = 773 stands for planet 3 in sign 5, and the
    // wheel highlights planet 3 and marks sign 5.
    w->Interpretation1Selection(nullptr, stPlanetInSign, 3 * 256 + 5);
    EXPECT_EQ(w->Label9->Font().Color, wheel.GetSignColor(5));
    EXPECT_EQ(wheel.Selection().Sign, 5);
    EXPECT_EQ(wheel.Selection().Highlights, std::vector<int>{3});
    // The same packing with a cusp gives 4 * 256 + 2, cusp 4 in sign 2. The wheel shows it as axis
    // 2 and the label is blue. Cusp 5 in sign 2 is shown as cusp 5 with a green label.
    w->Interpretation1Selection(nullptr, stCuspInSign, 4 * 256 + 2);
    EXPECT_EQ(wheel.Selection().Sign, 2);
    EXPECT_EQ(wheel.Selection().Axis, 2);
    EXPECT_EQ(w->Label4->Font().Color, clBlue);
    w->Interpretation1Selection(nullptr, stCuspInSign, 5 * 256 + 2);
    EXPECT_EQ(wheel.Selection().Cusp, 5);
    EXPECT_EQ(w->Label4->Font().Color, clGreen);
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    ASSERT_TRUE(hub->KIV_Horoscope_1->GetTransit(1, planet, step, target, start, end));
    w->Interpretation1Selection(nullptr, stTransit, 1);
    // A target of 12 or less is highlighted as a point. A larger target maps to an axis as (target
    // - 100) / 3 + 1, so target 103 gives axis 2.
    if (target <= 12)
        EXPECT_EQ(wheel.Selection().Highlights, std::vector<int>{target});
    else
        EXPECT_EQ(wheel.Selection().Axis, (target - 100) / 3 + 1);
    // Clearing the selection stops the wheel's blinking and empties the page.
    w->Interpretation1Selection(nullptr, stUnknown, 0);
    EXPECT_FALSE(wheel.Blinking());
    EXPECT_EQ(w->Notebook->ActivePage(), "Empty");

    // A black-and-white wheel ends colour mode. Closing the wheel window keeps it off, and glyphs
    // go back to the shadow colour.
    wheel.SetBW(true);
    EXPECT_FALSE(w->IsColourMode());
    wheelWindow->Close();
    QApplication::processEvents();
    EXPECT_FALSE(w->IsColourMode());
    w->Interpretation1Selection(nullptr, stAspect, k);
    EXPECT_EQ(w->Label10->Font().Color, clBtnShadow);
}

TEST_F(InterpWinTest, ThePagesOfSymbolsAndRelations) {
    TInterpWin* w = Open();
    // The selection is one-based while the glyph lookup is zero-based, so planet 1 shows glyph 0.
    w->SelectPlanet(1);
    EXPECT_EQ(w->Notebook->ActivePage(), "Symbol");
    EXPECT_EQ(w->Label8->Caption(), GlyphText(TLanguageTexts::GetPlanetGlyph(0)));
    const int moonHouse = hub->KIV_Horoscope_1->GetPlanetHouse(plMoon);
    w->SelectHouse(moonHouse);
    EXPECT_EQ(w->Label8->Caption(), std::to_string(moonHouse));
    const int moonSign = hub->KIV_Horoscope_1->GetPlanetSign(plMoon) + 1;
    // moonSign is one-based, and moonSign % 12 + 1 is the next sign, with 12 wrapping to 1. The
    // Moon is not in that sign, so there is no entry and the Symbol page stays.
    w->SelectPlanetInSign(2, moonSign % 12 + 1);
    EXPECT_EQ(w->Notebook->ActivePage(), "Symbol") << "a sign where the Moon is not has no entry";
    w->SelectPlanetInSign(2, moonSign);
    EXPECT_EQ(w->Notebook->ActivePage(), "Relation");
    EXPECT_EQ(w->Label4->Caption(), GlyphText(TLanguageTexts::GetPlanetGlyph(1)));
    EXPECT_EQ(w->Label9->Caption(), GlyphText(TLanguageTexts::GetSignGlyph(moonSign - 1)));
    // The ref 3 * 256 + 11 is planet 3 in house 11. It shows planet glyph 2 and the house number
    // as plain text.
    w->Interpretation1Selection(nullptr, stPlanetInHouse, 3 * 256 + 11);
    EXPECT_EQ(w->Label4->Caption(), GlyphText(TLanguageTexts::GetPlanetGlyph(2)));
    EXPECT_EQ(w->Label9->Caption(), "11");
    for (const TLabel* label : {w->Label4, w->Label9}) EXPECT_EQ(label->Font().Color, clBtnShadow);
}

TEST_F(InterpWinTest, TheNavigatorStepsThroughTheTable) {
    TInterpWin* w = Open();
    // The same states and order as the Navigator helper. The enabled pattern is checked after each
    // click.
    auto enabled = [w] {
        return std::vector<bool>{w->SpeedButton_Nvg_First->Enabled(), w->SpeedButton_Nvg_Previous->Enabled(),
                                 w->SpeedButton_Nvg_Next->Enabled(), w->SpeedButton_Nvg_Last->Enabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true}));
    const int first = ShownEntry(*w);
    w->SpeedButton_Nvg_Next->Click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_NE(ShownEntry(*w), first);
    w->SpeedButton_Nvg_Last->Click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false}));
    // Was: Last went to main title 16, which the window's table never fills, and showed nothing.
    const TInterpretation& t = *w->Interpretation1;
    // Last shows the table's last entry, and the main box follows to that entry's title.
    EXPECT_EQ(ShownEntry(*w), t.EntryCount() - 1);
    EXPECT_EQ(w->ComboBox1->ItemIndex(), 11);
    EXPECT_FALSE(w->Memo->Text().empty());
    w->SpeedButton_Nvg_Previous->Click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(ShownEntry(*w), t.EntryCount() - 2);
    w->SpeedButton_Nvg_First->Click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(ShownEntry(*w), first);
}

TEST_F(InterpWinTest, CalendarModeShowsTheDayControlsAndStepsDays) {
    // Runs once per language. The UK run leaves calendar mode with ShowExtra(0); the DK run checks
    // and clicks m_VT. Both ways out are covered.
    for (const char* code : {"UK", "DK"}) {
        SetLanguage(code);
        TInterpWin* w = Open();
        const bool english = std::string(code) == "UK";
        EXPECT_EQ(w->m_VT->Caption(), english ? "Horoscope" : "Horoskop");
        EXPECT_EQ(w->m_calendar->Caption(), english ? "Calendar" : "Kalender");
        EXPECT_EQ(w->topDate->Caption(), english ? "Date" : "Dato");
        std::vector<bool> steps;
        // Records each day step. In calendar mode the navigator's Next and Previous call this
        // handler with true and false instead of moving through entries.
        w->OnStepDays = [&](bool forward) { steps.push_back(forward); };

        w->ShowExtra(1);
        EXPECT_TRUE(w->CalendarMode());
        EXPECT_TRUE(w->m_calendar->Checked());
        for (TControl* c : std::initializer_list<TControl*>{w->m_calendar, w->m_VT, w->topDate, w->houseText,
                                                            w->showHText, w->calmtitle, w->calstitle})
            EXPECT_TRUE(c->Visible()) << c->Name();
        for (TControl* c : std::initializer_list<TControl*>{
                 w->SpeedButton_Nvg_First, w->SpeedButton_Nvg_Last, w->TransitMeter1, w->AspectMeter1,
                 w->ExtRadioGroup1, w->RadioButton3, w->RadioButton4, w->ComboBox1, w->ComboBox2})
            EXPECT_FALSE(c->Visible()) << c->Name();
        // In calendar mode Previous stays enabled even though First is hidden, because it steps
        // days back.
        EXPECT_TRUE(w->SpeedButton_Nvg_Previous->Enabled());
        EXPECT_EQ(w->ExtRadioGroup1->ItemIndex(), 1);
        const int entry = ShownEntry(*w);
        w->SpeedButton_Nvg_Next->Click();
        w->SpeedButton_Nvg_Previous->Click();
        EXPECT_EQ(steps, (std::vector<bool>{true, false}));
        // Stepping days forward and back leaves the same entry shown.
        EXPECT_EQ(ShownEntry(*w), entry);
        if (english) {
            Grab(*w, "InterpWin_calendar");
            w->ShowExtra(0);
        } else {
            w->m_VT->SetChecked(true);
            w->m_VT->Click();
        }
        EXPECT_FALSE(w->CalendarMode());
        EXPECT_TRUE(w->m_VT->Checked());
        for (TControl* c : std::initializer_list<TControl*>{w->topDate, w->calmtitle, w->calstitle, w->m_calendar})
            EXPECT_FALSE(c->Visible()) << c->Name();
        for (TControl* c : std::initializer_list<TControl*>{w->SpeedButton_Nvg_First, w->ComboBox1, w->ComboBox2,
                                                            w->RadioButton3, w->TransitMeter1})
            EXPECT_TRUE(c->Visible()) << c->Name();
        // Leaving calendar mode shows the first entry again with First disabled. Next then moves
        // entries and no longer steps days, so the record stays at two.
        EXPECT_FALSE(w->SpeedButton_Nvg_First->Enabled());
        EXPECT_EQ(w->ComboBox1->ItemIndex(), 0);
        EXPECT_EQ(w->ComboBox2->ItemIndex(), 0);
        w->SpeedButton_Nvg_Next->Click();
        EXPECT_EQ(steps.size(), 2u);
        // Was: leaving calendar mode outside it, as every page update of the calendar asks,
        // went back to the first entry in the second book.
        const int next = ShownEntry(*w);
        // Book 0 is checked, then ShowExtra(0) is called while already outside calendar mode. The
        // entry shown must stay, and the book chosen must stay at 0.
        w->ExtRadioGroup1->Buttons(0)->SetChecked(true);
        w->ShowExtra(0);
        EXPECT_EQ(ShownEntry(*w), next);
        EXPECT_EQ(w->ExtRadioGroup1->ItemIndex(), 0);
        w->Close();
        QApplication::processEvents();
    }
}

TEST_F(InterpWinTest, AClickOnTheWeekChartShowsThatDaysOwnDate) {
    // Enters calendar mode so the week chart and the date label are in use.
    TInterpWin* w = Open();
    w->ShowExtra(1);
    struct Case {
        std::array<TWeekChartPoint, 7> week;
        int index;
        const char* shown;
    };
    const std::array<TWeekChartPoint, 7> spring{{{2025, 3, 30, 4}, {2025, 3, 31, 6}, {2025, 4, 1, 2}, {2025, 4, 2, 8},
                                                 {2025, 4, 3, 5}, {2025, 4, 4, 1}, {2025, 4, 5, 9}}};
    const std::array<TWeekChartPoint, 7> autumn{{{2024, 9, 29, 3}, {2024, 9, 30, 3}, {2024, 10, 1, 3}, {2024, 10, 2, 3},
                                                 {2024, 10, 3, 3}, {2024, 10, 4, 3}, {2024, 10, 5, 3}}};
    // Before, the day was put into the month of the date shown: 29 gave 29 October, 31 April failed.
    for (const Case& c : {Case{spring, 1, "Date : 31/03/2025"}, {spring, 0, "Date : 30/03/2025"},
                          {spring, 6, "Date : 05/04/2025"}, {autumn, 0, "Date : 29/09/2024"}}) {
        // The date shown is set to 2 April 2025 before each case. The clicked days fall in other
        // months, so the caption must come from the point's own year, month and day.
        w->SetDate(EncodeDate(2025, 4, 2));
        w->ShowWeekChart(c.week);
        EXPECT_TRUE(w->weeklyChart->Visible());
        ASSERT_EQ(w->Series1->Count(), 7);
        // Each bar is labelled with its point's day number.
        EXPECT_EQ(w->Series1->Label(c.index), std::to_string(c.week[std::size_t(c.index)].Day));
        EXPECT_EQ(w->Series1->Color(c.index), clRed);
        const TRect plot = w->weeklyChart->PlotRect();
        const TPoint p = w->weeklyChart->PointPosition(c.index, 7, 0);
        // Clicks at the bar's x, 2 pixels below the plot's top.
        QTest::mouseClick(w->weeklyChart->Widget(), Qt::LeftButton, {}, QPoint(p.X, plot.Top + 2));
        EXPECT_EQ(w->topDate->Caption(), c.shown);
    }
    // The calendar's moments take the same form, with the time when it is not midnight.
    w->SetDate(CombineDateTime(EncodeDate(2026, 12, 5), EncodeTime(9, 30, 0, 0)));
    EXPECT_EQ(w->topDate->Caption(), "Date : 05/12/2026 09:30:00");
}

TEST_F(InterpWinTest, TheMemosTextStaysOffTheClipboardAndItsLookIsKept) {
    TInterpWin* w = Open();
    // Puts known text on the clipboard, selects 20 characters of the memo and presses Ctrl+C. The
    // clipboard must still hold the earlier text.
    QApplication::clipboard()->setText("before");
    w->Memo->SetFocus();
    w->Memo->SetSelStart(0);
    w->Memo->SetSelLength(20);
    QTest::keyClick(w->Memo->Widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    TFont chosen = w->Memo->Font();
    chosen.Name = "DejaVu Serif";
    chosen.SetSize(14);
    // Scripts the common dialogs: a font dialog returns the chosen font, and a colour dialog
    // returns yellow. Returning true accepts the dialog.
    InstallCommonDialogScript([&](TCommonDialog& dialog) {
        if (auto* font = dynamic_cast<TFontDialog*>(&dialog)) font->SetFont(chosen);
        if (auto* colour = dynamic_cast<TColorDialog*>(&dialog)) colour->SetColor(clYellow);
        return true;
    });
    // The two popup items open the font and colour dialogs. Their choices reach both the memo and
    // the settings.
    w->Skrifttype1->Click();
    w->Baggrundsfarve1->Click();
    EXPECT_EQ(w->Memo->Font().Name, "DejaVu Serif");
    EXPECT_EQ(settings.InterpFont.Name.str(), "DejaVu Serif");
    EXPECT_EQ(settings.InterpFont.Size, 14);
    EXPECT_EQ(w->Memo->Color(), clYellow);
    EXPECT_EQ(settings.InterpBackgroundColor, clYellow);

    InstallCommonDialogScript([](TCommonDialog& dialog) {
        // A reference dynamic_cast throws std::bad_cast if any other dialog opens, so only a
        // colour dialog is expected from the right-click.
        dynamic_cast<TColorDialog&>(dialog).SetColor(clBlue);
        return true;
    });
    // A right-click on the aspect meter opens the colour dialog. The colour chosen goes to the
    // graph setting and to both meters.
    QTest::mouseClick(w->AspectMeter1->Widget(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(settings.GraphColor, clBlue);
    EXPECT_EQ(w->TransitMeter1->ForeColor(), clBlue);
    EXPECT_EQ(w->AspectMeter1->ForeColor(), clBlue);

    // The new window is built after the old one is closed, so the font, background and meter
    // colour it shows come from the settings.
    w->Close();
    QApplication::processEvents();
    w = Open();
    EXPECT_EQ(w->Memo->Font().Name, "DejaVu Serif");
    EXPECT_EQ(w->Memo->Font().Size(), 14);
    EXPECT_EQ(w->Memo->Color(), clYellow);
    EXPECT_EQ(w->TransitMeter1->ForeColor(), clBlue);
}

TEST_F(InterpWinTest, ARightClickOnTheMemoOpensItsPopup) {
    TInterpWin* w = Open();
    int popups = 0;
    w->PopupMenu1->OnPopup = [&](TObject*) { ++popups; };
    // The memo's mouse events arrive on its scroll-area viewport, found by Qt's object name, so
    // the right-click is sent there.
    QWidget* viewport = w->Memo->Widget()->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(viewport, nullptr);
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(popups, 1);
    // Its items are drawn in the menu colours of the main window's menus.
    QMenu* menu = w->PopupMenu1->Menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // A Down key highlights the first item. The pixel 3 inside each item's right edge then shows
    // the highlight colour for the first item and the menu colour for the second.
    QTest::keyClick(menu, Qt::Key_Down);
    const QImage shown = menu->grab().toImage();
    for (const auto& [item, colour] : {std::pair{w->Skrifttype1, clHighlight}, std::pair{w->Baggrundsfarve1, clMenu}}) {
        const QRect r = menu->actionGeometry(item->Action());
        EXPECT_EQ(shown.pixelColor(r.right() - 3, r.center().y()), ToQColor(colour)) << item->Caption();
    }
    // The menu is hidden so it does not stay open when the window is destroyed in TearDown.
    menu->hide();
}

// Was: Dynamic Analysis opened on the ascendant's title, which had no transits, and said there
// were none; Last asked for a title past the list and blanked both boxes.
TEST_F(InterpWinTest, DynamicAnalysisOpensOnItsFirstEntryAndLastShowsItsLast) {
    // Each language starts from the design bounds. Checking RadioButton4 switches the table to the
    // dynamic analysis.
    for (const char* code : {"UK", "DK"}) {
        SetLanguage(code);
        settings.Windows.Interpretation.Valid = false;
        TInterpWin* w = Open();
        const TInterpretation& t = *w->Interpretation1;
        w->RadioButton4->SetChecked(true);
        ASSERT_EQ(t.Interptype(), itDynamic);
        ASSERT_GT(t.EntryCount(), 0);
        const int first = ShownEntry(*w);
        ASSERT_GE(first, 0);
        // No entry has a smaller Ix than the first entry shown. The main box index is Ix - 1
        // because the box is zero-based.
        for (int i = 0; i < t.EntryCount(); ++i)
            EXPECT_GE(t.Entry(i).Ix, t.Entry(first).Ix) << "no entry lies under an earlier title";
        EXPECT_EQ(w->ComboBox1->ItemIndex(), t.Entry(first).Ix - 1);
        EXPECT_FALSE(w->Label5->Caption().empty());
        EXPECT_FALSE(w->Memo->Text().empty());
        // Token 695 is looked up in the active language, so the check holds in both languages.
        EXPECT_EQ(w->Memo->Text().find(hub->KIV_Language->GetToken(695)), std::string::npos);
        Grab(*w, std::string("InterpWin_dynamic_") + code);

        w->SpeedButton_Nvg_Last->Click();
        const int last = ShownEntry(*w);
        ASSERT_GE(last, 0);
        for (int i = 0; i < t.EntryCount(); ++i)
            EXPECT_LE(t.Entry(i).Ix, t.Entry(last).Ix) << "no entry lies under a later title";
        // After Last, the sub-title box shows its final item.
        EXPECT_EQ(w->ComboBox2->ItemIndex(), w->ComboBox2->Items().Count() - 1);
        EXPECT_FALSE(w->Memo->Text().empty());
        w->SpeedButton_Nvg_Previous->Click();
        EXPECT_GE(ShownEntry(*w), 0);
        EXPECT_NE(ShownEntry(*w), last);

        // A title without entries shows neither the key word nor the text of the one before.
        w->RadioButton3->SetChecked(true);
        ASSERT_EQ(t.Interptype(), itBirthAnalysis);
        // Main item 13 of the birth analysis has no entries. The sub-title box, key word and memo
        // must all be blank, and the page must be Empty.
        w->ComboBox1->SetItemIndex(13);
        w->ComboBox1->OnChange(w->ComboBox1);
        EXPECT_EQ(w->ComboBox2->Items().Count(), 0);
        EXPECT_EQ(w->Label5->Caption(), "");
        EXPECT_EQ(w->Memo->Text(), "");
        EXPECT_EQ(w->Notebook->ActivePage(), "Empty");
        w->Close();
        QApplication::processEvents();
    }
}

// Was: the header was laid out only when the window was made, so the dynamic-analysis button kept
// that width and broke its caption over two cut lines, even in a maximised window.
TEST_F(InterpWinTest, TheHeaderIsLaidOutAgainAtEveryWidth) {
    // The widths 200, 1400 and 420 go narrow, wide and narrow again. The header is laid out at
    // each width, and the dynamic-analysis button ends at the client's right edge.
    for (const char* code : {"UK", "DK"}) {
        SetLanguage(code);
        settings.Windows.Interpretation.Valid = false;
        TInterpWin* w = Open();
        for (int width : {200, 1400, 420}) {
            SetClientSize(*w, width, 500);
            EXPECT_EQ(w->PanelHdr->Width(), w->ClientWidth()) << width;
            EXPECT_EQ(Right(*w->RadioButton4), w->ClientWidth()) << width;
        }
        const QFontMetrics metrics(w->RadioButton4->Widget()->font());
        const int captionWidth = metrics.horizontalAdvance(QString::fromStdString(w->RadioButton4->Caption()));
        // The button must be more than 20 pixels wider than its caption's advance in its own font.
        EXPECT_GT(w->RadioButton4->Width(), captionWidth + 20) << "room for the mark and the whole caption";
        Grab(*w, std::string("InterpWin_narrow_") + code);
        // The main window is made 1600 by 1000 so the maximised child can be wider than 1400.
        hub->SetBounds(0, 0, 1600, 1000);
        w->SetWindowState(wsMaximized);
        QApplication::processEvents();
        EXPECT_EQ(Right(*w->RadioButton4), w->ClientWidth());
        EXPECT_GT(w->ClientWidth(), 1400);
        Grab(*w, std::string("InterpWin_maximised_") + code);
        w->Close();
        QApplication::processEvents();
    }
}

// Was: after a switch of language the book buttons kept the old captions while a title without
// entries was shown, and the caption turned into the language's session name.
TEST_F(InterpWinTest, ALanguageSwitchRecaptionsTheBooksAndKeepsTheChartsName) {
    TInterpWin* w = Open();
    ASSERT_GT(w->ExtRadioGroup1->ButtonCount(), 0);
    // Main item 14 has no entries. The language switch happens while such a title is shown.
    w->ComboBox1->SetItemIndex(14);
    w->ComboBox1->OnChange(w->ComboBox1);
    ASSERT_EQ(w->ComboBox2->Items().Count(), 0);
    SwitchLanguage("DK");
    EXPECT_EQ(w->Caption(), "Anna Berg");
    const TInterpretation& t = *w->Interpretation1;
    ASSERT_EQ(w->ExtRadioGroup1->ButtonCount(), t.GetEntryBookCount());
    ASSERT_GT(t.GetEntryBookCount(), 0);
    // The books are numbered from 1 in GetEntryBook, while the radio buttons count from 0. Each
    // button must carry its book's title token in the new language.
    for (int n = 0; n < t.GetEntryBookCount(); ++n)
        EXPECT_EQ(w->ExtRadioGroup1->Items()[n], hub->KIV_Language->GetToken(BookTitleToken(t.GetEntryBook(n + 1)))) << n;
    EXPECT_EQ(w->ExtRadioGroup1->Items()[0], "Professionel");
    EXPECT_EQ(w->RadioButton3->Caption(), hub->KIV_Language->GetToken(702));
    SwitchLanguage("UK");
    EXPECT_EQ(w->Caption(), "Anna Berg");
    EXPECT_EQ(w->ExtRadioGroup1->Items()[0], "Professional");
}

// Was: a South Node transit showed the dynamic analysis's first transit under the South Node's
// curve, and a South Node aspect or house drew its picture over the text shown before.
TEST_F(InterpWinTest, ThePictureAndTheTextBelongToTheSameEntry) {
    // Uses the person defined at the top of the file. Cases are built from that chart's transits
    // and aspects to the South Node, and from its house and signs.
    TInterpWin* w = Open(MetteHolm);
    const THoroscope& h = *hub->KIV_Horoscope_1;
    constexpr int South = ChartPoint::SouthNode, North = ChartPoint::NorthNode;
    struct Case {
        std::string what;
        std::function<void()> select;
        bool entry;  // whether an entry stands for it
    };
    std::vector<Case> cases;
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    // The transits of the chart by their planet, step and target.
    std::set<std::tuple<int, int, int>> transits;
    // Each transit is keyed by planet, step and target. This shows whether the same planet has a
    // matching North Node transit.
    for (int k = 1; h.GetTransit(k, planet, step, target, start, end); ++k) transits.insert({planet, step, target});
    // A South Node transit is expected to have an entry only if the same planet also transits the
    // North Node with step 12 - step.
    for (int k = 1; h.GetTransit(k, planet, step, target, start, end); ++k)
        if (target == South)
            cases.push_back({"transit " + std::to_string(k), [w, k] { w->SelectTransit(k); },
                             transits.contains({planet, 12 - step, North})});
    int a = 0, b = 0;
    double deviation = 0;
    // The aspects of the chart by their points and step.
    std::set<std::tuple<int, int, int>> aspects;
    for (int k = 1; h.GetAspect(k, a, b, step, deviation); ++k) aspects.insert({a, b, step});
    // Aspects are stored with the smaller point first, which the min and max lookup below relies
    // on.
    for (int k = 1; h.GetAspect(k, a, b, step, deviation); ++k) {
        const int other = a == South ? b : a;
        // Skips aspects that do not involve the South Node, and the aspect between the two nodes.
        if ((a != South && b != South) || other == North) continue;
        // An entry is expected when the other point aspects the North Node with step 12 - step.
        const bool northNode = aspects.contains({std::min(other, North), std::max(other, North), 12 - step});
        cases.push_back({"aspect " + std::to_string(k), [w, k] { w->SelectAspect(k); }, northNode});
    }
    const int house = h.GetPlanetHouse(plSouthNode), sign = h.GetPlanetSign(plSouthNode) + 1;
    cases.push_back({"house", [=] { w->SelectPlanetInHouse(South, house); }, true});
    // The South Node's own house and sign have entries. The next house (wrapping 12 to 1) does
    // not.
    cases.push_back({"another house", [=] { w->SelectPlanetInHouse(South, house % 12 + 1); }, false});
    cases.push_back({"sign", [=] { w->SelectPlanetInSign(South, sign); }, true});
    const int sunSign = h.GetPlanetSign(plSun) + 1;
    cases.push_back({"the Sun's sign", [=] { w->SelectPlanetInSign(1, sunSign); }, true});
    // Both asserts check that the chart gives a transit with an entry and an aspect without one,
    // so both branches of the loop below run.
    ASSERT_GE(std::ranges::count_if(cases, [](const Case& c) { return c.what.starts_with("transit") && c.entry; }), 1);
    ASSERT_GE(std::ranges::count_if(cases, [](const Case& c) { return c.what.starts_with("aspect") && !c.entry; }), 1)
        << "an aspect of the South Node whose North Node aspect lies beyond its orb";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From an entry in the middle of the other analysis, with a picture of its own.
        (c.what.starts_with("transit") ? w->RadioButton3 : w->RadioButton4)->SetChecked(true);
        // Transits are selected from the birth analysis and everything else from the dynamic
        // analysis, so each selection crosses analyses. From item 3, main titles are tried until
        // one shows a picture, and that view is the starting point.
        for (int item = 3; item < w->ComboBox1->Items().Count() && w->Notebook->ActivePage() == "Empty"; ++item) {
            w->ComboBox1->SetItemIndex(item);
            w->ComboBox1->OnChange(w->ComboBox1);
        }
        const EntryView before = ViewOf(*w);
        ASSERT_NE(before.page, "Empty");
        c.select();
        const EntryView after = ViewOf(*w);
        // With no entry, nothing at all may change: text, page, glyphs, meter and curve.
        if (!c.entry) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_NE(after.subTitle, before.subTitle);
        EXPECT_NE(after.page, "Empty");
        if (c.what.starts_with("transit")) {
            int p = 0, s = 0, n = 0, from = 0, to = 0;
            // The shown transit must target the North Node. Its from and to dates, as given in the
            // text, must be those of the curve.
            ASSERT_TRUE(h.GetTransit(after.transit, p, s, n, from, to));
            EXPECT_EQ(n, North);
            EXPECT_NE(after.text.find(YMDToDateText(from, {}) + " -> " + YMDToDateText(to, {})), std::string::npos)
                << "the curve is the one whose dates the text gives";
        }
        EXPECT_EQ(Navigator(*w), NavigatorFor(*w));
        // Choosing the same entry through the boxes must give exactly the view the selection gave.
        ChooseAgain(*w);
        EXPECT_EQ(ViewOf(*w), after) << "as when the entry is chosen in the window";
    }

    // A stay in a house has no picture: the curve of the transit shown before goes.
    w->SelectTransit(1);
    ASSERT_EQ(w->Notebook->ActivePage(), "Transit");
    const TInterpretation& t = *w->Interpretation1;
    int period = 0;
    while (period < t.EntryCount() && t.Entry(period).ChapCode != 4) ++period;
    // Finds the first entry with ChapCode 4. The test then selects it by its date and codes.
    ASSERT_LT(period, t.EntryCount());
    const TInterpEntry& stay = t.Entry(period);
    // Selected while a transit's curve is shown. The page must go Empty and ShownTransit must
    // return to -1.
    w->SelectPeriod(stay.FromDate, stay.Code3, stay.Code4);
    EXPECT_EQ(ShownEntry(*w), period);
    EXPECT_EQ(w->Notebook->ActivePage(), "Empty");
    EXPECT_EQ(w->ShownTransit, -1);
    EXPECT_EQ(Navigator(*w), NavigatorFor(*w));
}

// Was: the buttons were set by the button clicked last, so a choice in the boxes or of the other
// analysis left them as they were.
TEST_F(InterpWinTest, TheNavigatorShowsWhereTheEntryLiesAfterEverySelection) {
    // Each case starts from the state the one before left behind, in order, and the navigator is
    // checked after every step.
    for (const char* code : {"UK", "DK"}) {
        SetLanguage(code);
        TInterpWin* w = Open(MetteHolm);
        const auto chooseMain = [w](int item) {
            w->ComboBox1->SetItemIndex(item);
            w->ComboBox1->OnChange(w->ComboBox1);
        };
        const auto chooseSub = [w](int item) {
            w->ComboBox2->SetItemIndex(item);
            w->ComboBox2->OnChange(w->ComboBox2);
        };
        struct Case {
            std::string what;
            std::function<void()> select;
        };
        std::vector<Case> cases{
            {"the second sub-title", [&] { chooseSub(1); }},
            {"the first sub-title", [&] { chooseSub(0); }},
            {"the dynamic analysis", [&] { w->RadioButton4->SetChecked(true); }},
        };
        // Every main title of the dynamic analysis that has entries, Saturn's among them.
        for (int item = 0; item < w->ComboBox1->Items().Count(); ++item)
            cases.push_back({"main title " + std::to_string(item + 1), [&, item] { chooseMain(item); }});
        // The main titles above are chosen after the switch to the dynamic analysis, so they walk
        // that table's titles.
        cases.insert(cases.end(), {
            {"Next", [&] { w->SpeedButton_Nvg_Next->Click(); }},
            {"the birth analysis", [&] { w->RadioButton3->SetChecked(true); }},
            {"an aspect from another window", [&] { w->SelectAspect(AspectOfStep(6)); }},
            {"a transit from another window", [&] { w->SelectTransit(1); }},
            {"the birth analysis again", [&] { w->RadioButton3->SetChecked(true); }},
            {"Last", [&] { w->SpeedButton_Nvg_Last->Click(); }},
            {"a language switch", [&] { SwitchLanguage(code); }},
            {"Previous", [&] { w->SpeedButton_Nvg_Previous->Click(); }},
        });
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(code) + ": " + c.what);
            c.select();
            EXPECT_EQ(Navigator(*w), NavigatorFor(*w));
        }
        w->Close();
        QApplication::processEvents();
    }
}

// Was: a language switch showed the first entry of the rebuilt table under the curve of the
// transit shown before, and a resize drew that curve again.
TEST_F(InterpWinTest, ALanguageSwitchLeavesNoCurveOfAnotherEntry) {
    TInterpWin* w = Open(MetteHolm);
    // From the dynamic analysis's first entry, two Next clicks reach an entry with a transit
    // picture, which the assert checks.
    w->RadioButton4->SetChecked(true);
    w->SpeedButton_Nvg_Next->Click();
    w->SpeedButton_Nvg_Next->Click();
    ASSERT_EQ(w->Notebook->ActivePage(), "Transit");
    for (const char* code : {"DK", "UK"}) {
        SwitchLanguage(code);
        const TInterpretation& t = *w->Interpretation1;
        // After the switch, ShownTransit is either -1 or the Ref of the shown entry's own transit.
        const TEntryPoint shown = t.EntryPoint(ShownEntry(*w));
        EXPECT_TRUE(w->ShownTransit < 0 || (shown.Type == stTransit && w->ShownTransit == shown.Ref)) << code;
        // A resize may draw only the shown entry's curve.
        SetClientSize(*w, 620, 400);
        EXPECT_TRUE(w->Notebook->ActivePage() != "Transit" || w->ShownTransit == shown.Ref) << code;
    }
}

// Was: the form's translation at its creation and after a language switch left the button
// without the period until the window was activated again.
TEST_F(InterpWinTest, TheDynamicAnalysisButtonShowsThePeriodInBothLanguages) {
    // The expected caption is token 703 in the language set, followed by the chart's 2020 to 2023
    // period.
    for (const char* code : {"UK", "DK"}) {
        SetLanguage(code);
        const std::string caption = hub->KIV_Language->GetToken(703) + " (2020-2023)";
        GiveCurrentChart(AnnaBerg);
        hub->OpenInterpWindow();
        auto* w = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
        ASSERT_NE(w, nullptr);
        // Checked before the window is shown, again on a window opened anew, and after a switch to
        // the other language and back.
        EXPECT_EQ(w->RadioButton4->Caption(), caption) << code << ", before the window is shown";
        w->Close();
        QApplication::processEvents();
        // As Open Name after Close Name opens it anew.
        w = Open();
        EXPECT_EQ(w->RadioButton4->Caption(), caption) << code;
        const char* other = std::string(code) == "UK" ? "DK" : "UK";
        SwitchLanguage(other);
        EXPECT_EQ(w->RadioButton4->Caption(), hub->KIV_Language->GetToken(703) + " (2020-2023)") << other;
        SwitchLanguage(code);
        EXPECT_EQ(w->RadioButton4->Caption(), caption) << code;
        Grab(*w, std::string("InterpWin_period_") + code);
        w->Close();
        QApplication::processEvents();
    }
}

} // namespace
