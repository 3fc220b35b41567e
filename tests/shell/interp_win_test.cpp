/*
 * Drives the interpretation window end to end inside a real main window: each test builds the hub
 * over suite-wide copied tables and a fresh INI in a temporary folder, makes a person the current
 * chart and opens the window through the hub. The meter factory is swapped for recording meters
 * whose raw pointers the fixture keeps, so tests read what the window wrote to them. Message boxes
 * are answered automatically and common dialogs scripted, so nothing waits for a user. Screenshots
 * go to the grab folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <vector>

#include "application.h"
#include "buttons.h"
#include "chart.h"
#include "common_dialogs.h"
#include "containers.h"
#include "control_translators.h"
#include "graphic_controls.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_intrp.h"
#include "kiv_main.h"
#include "kiv_setup.h"
#include "kiv_text.h"
#include "language.h"
#include "list_controls.h"
#include "menus.h"
#include "message_box.h"
#include "radio_button.h"
#include "radio_group.h"
#include "temp_dir.h"
#include "text_controls.h"

namespace {

const std::string Dist = SELVARIN_DIST_DIR "/";

// Birth data as the person dialog hands it over: date YYYY.MMDD, time H.MM, latitude D.MM north,
// longitude D.MM and zone H.MM west positive, summer time H.MM.
struct Person {
    const char* first;
    const char* last;
    double date, time, latitude, longitude, zone, summer;
};
// For example 1962.0314 is 14 March 1962, 10.30 is 10:30, and longitude -12.34 is 12°34' east
// because west counts positive; zone -1 is one hour east and there is no summer time.
const Person AnnaBerg{"Anna", "Berg", 1962.0314, 10.30, 55.41, -12.34, -1, 0};
// Same zone with one hour of summer time, and names with non-ASCII letters so the caption must
// keep them.
const Person SorenKjaergard{"Søren", "Kjærgård", 1990.0517, 8.05, 56.09, -10.13, -1, 1};

// The meters as the window sees them, recording what it gives them.
class RecordingTransitMeter : public TTransitMeterPlace {
public:
    // The box is created with the window's owner and placed on the given page, so the window lays
    // it out like any meter it builds itself.
    explicit RecordingTransitMeter(TWinControl* owner, TWinControl* page) : box(new TPaintBox(owner)) {
        box->SetParent(page);
    }
    TControl& Control() override { return *box; }
    bool Active() const override { return active; }
    void SetActive(bool on) override { active = on; }
    void SetPeriod(int from, int to) override { fromYear = from, toYear = to; }
    // A negative areaWidth means no override, so the width comes from the box less 16 pixels;
    // tests set it to force a column count.
    int AreaWidth() const override { return areaWidth >= 0 ? areaWidth : box->Width() - 16; }
    // Grows the vector so the index fits: index 4 on an empty vector gives five values, the first
    // four zero. valueWrites counts every call so a redraw can be measured.
    void SetValue(int index, double value) override {
        if (std::size_t(index) >= values.size()) values.resize(std::size_t(index) + 1);
        values[std::size_t(index)] = value;
        ++valueWrites;
    }
    void SetForeColor(TColor color) override { foreColor = color; }

    TPaintBox* box;
    bool active = false;
    int fromYear = 0, toYear = 0, areaWidth = -1, valueWrites = 0;
    TColor foreColor = clNone;
    std::vector<double> values;
};

class RecordingAspectMeter : public TAspectMeterPlace {
public:
    explicit RecordingAspectMeter(TWinControl* owner, TWinControl* page) : box(new TPaintBox(owner)) {
        box->SetParent(page);
    }
    TControl& Control() override { return *box; }
    int Progress() const override { return progress; }
    // Clamped to 0..100, so tests compare against a non-negative percentage; the -1 below marks a
    // meter that was never given one.
    void SetProgress(int percent) override { progress = std::clamp(percent, 0, 100); }
    void SetForeColor(TColor color) override { foreColor = color; }

    TPaintBox* box;
    int progress = -1;
    TColor foreColor = clNone;
};

class InterpWinTest : public ::testing::Test {
protected:
    // Copied once per suite; an empty result from CopyMissingFiles means nothing was copied and
    // the suite cannot run.
    static void SetUpTestSuite() {
        RegisterControlTranslators();
        tables = new TempDir;
        ASSERT_FALSE(CopyMissingFiles(Dist + "Data", tables->str()).empty());
    }
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }

    void SetUp() override {
        // Every message box is answered OK at once, so a prompt during a test never blocks.
        InstallMessageBoxScript([](const TMessageBoxRequest&) { return mrOk; });
        // Reads the INI in the fresh temporary folder, so each test starts from default settings.
        settings.LoadFromIni(settings.GetIniFileName());
        collection.SetLanguage("UK");
        collection.SetActive(true);
        DataCollection = &collection;
        hub = new TForm_KIV_Main(nullptr, settings, Dist);
        Form_KIV_Main = hub;
        Application->SetMainForm(hub);
        hub->SetBounds(0, 0, 900, 700);
        hub->Show();
        SetLanguage("UK");
        InstallInterpWindow();
        // Ownership of both meters passes to the window through TInterpMeters while transit and
        // aspect keep raw pointers; they are overwritten on every build, so they point at the
        // meters of the latest window.
        InterpMeterFactory = [this](TWinControl* owner, TWinControl* transitPage, TWinControl* aspectPage) {
            TInterpMeters meters;
            auto transitMeter = std::make_unique<RecordingTransitMeter>(owner, transitPage);
            auto aspectMeter = std::make_unique<RecordingAspectMeter>(owner, aspectPage);
            transit = transitMeter.get();
            aspect = aspectMeter.get();
            meters.Transit = std::move(transitMeter);
            meters.Aspect = std::move(aspectMeter);
            return meters;
        };
    }

    void TearDown() override {
        // The scripts and factories are global; they are reset because the meter factory captures
        // this fixture, which is about to be destroyed, and the next test must start from
        // defaults.
        InstallCommonDialogScript(nullptr);
        delete hub;
        Application->SetMainForm(nullptr);
        DataCollection = nullptr;
        InterpMeterFactory = nullptr;
        SetChildWindowFactory(cwInterpretation, nullptr);
        InstallMessageBoxScript(nullptr);
    }

    // Switches both the data tables and the hub's language component, so window texts and table
    // entries agree.
    void SetLanguage(const char* code) {
        collection.SetLanguage(code);
        hub->KIV_Language->SetCountry(code);
        hub->KIV_Language->SetActive(true);
    }

    // Makes the person the current chart, as the person dialog does.
    void GiveCurrentChart(const Person& p) {
        THoroscope& h = *hub->KIV_Horoscope_1;
        h.SetActive(false);
        h.SetFirstName(p.first);
        h.SetLastName(p.last);
        h.SetLongitude(p.longitude);
        h.SetLatitude(p.latitude);
        h.SetBirthTime(p.time);
        h.SetBirthDate(p.date);
        h.SetSummerTime(p.summer);
        h.SetZoneTime(p.zone);
        // As start-up prepares the chart.
        h.SetCalcOptions(coAspects | coTransits);
        settings.ApplyTransitSettings(h);
        // The chart is switched off before each group of inputs and on only at the end, after the
        // medium orbs are loaded, so the aspects and transits the tests read come from the
        // complete setup.
        h.SetActive(false);
        settings.OrbisName = "Medium";
        settings.LoadOrbs(collection.ORBISDEF(), h);
        h.SetActive(false);
        h.SetActive(true);
    }

    // After a failed expectation this returns null when the hub made no interpretation window;
    // callers that go on assert on it. processEvents lets show and layout events run before
    // anything is measured.
    TInterpWin* Open(const Person& p = AnnaBerg) {
        GiveCurrentChart(p);
        hub->OpenInterpWindow();
        auto* window = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
        EXPECT_NE(window, nullptr);
        if (window) window->Show();
        QApplication::processEvents();
        return window;
    }

    // Gives the window a client area of width x height.
    static void SetClientSize(TInterpWin& w, int width, int height) {
        // Adds the frame's size to the wanted client size: a window 820 wide with a client 800
        // wide is set to 620 for a client of 600.
        w.SetBounds(w.Left(), w.Top(), w.Width() + width - w.ClientWidth(), w.Height() + height - w.ClientHeight());
        QApplication::processEvents();
    }

    static void Grab(TInterpWin& w, const std::string& name) {
        // Climbs to the MDI frame so the picture includes title bar and border; without one the
        // window's own widget is grabbed.
        QWidget* frame = w.Widget()->parentWidget();
        while (frame && !qobject_cast<QMdiSubWindow*>(frame)) frame = frame->parentWidget();
        const QImage picture = (frame ? frame : w.Widget())->grab().toImage();
        std::filesystem::create_directories(SELVARIN_GRAB_DIR);
        ASSERT_TRUE(picture.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/" + name + ".png")));
    }

    static int Right(const TControl& c) { return c.Left() + c.Width(); }
    static int Bottom(const TControl& c) { return c.Top() + c.Height(); }
    static QString Shown(const TLabel* label) { return static_cast<const QLabel*>(label->Widget())->text(); }
    static int ShownEntry(const TInterpWin& w) {
        const TComboBox* sub = w.ComboBox2;
        const int n = sub->ItemIndex();
        // -1 when no sub-item is selected, otherwise the entry index held by the TInterpEntry
        // object attached to that item.
        return n < 0 ? -1 : dynamic_cast<const TInterpEntry*>(sub->Items().Objects(n))->EntryIndex;
    }
    // The first aspect of the current chart with the step; 0 when none.
    int AspectOfStep(int wanted) const {
        int a = 0, b = 0, step = 0;
        double deviation = 0;
        // GetAspect numbers aspects from 1 and returns false past the last, which ends the loop.
        for (int k = 1; hub->KIV_Horoscope_1->GetAspect(k, a, b, step, deviation); ++k)
            if (step == wanted) return k;
        return 0;
    }

    static TempDir* tables;
    TempDir dir;
    TKivSetup settings{Dist, (dir / "KIV.INI").string()};
    TDataCollection collection{nullptr, tables->str(), settings};
    TForm_KIV_Main* hub = nullptr;
    RecordingTransitMeter* transit = nullptr;
    RecordingAspectMeter* aspect = nullptr;
};

TempDir* InterpWinTest::tables = nullptr;

TEST_F(InterpWinTest, OpensOnTheBirthAnalysisOfTheCurrentChart) {
    // The same checks run in English and Danish, with captions pinned only for English; each pass
    // closes the window, and the hub's handle to it must be cleared.
    for (const char* code : {"UK", "DK"}) {
        SetLanguage(code);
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
        EXPECT_TRUE(settings.InterpFont.Valid);
        EXPECT_EQ(w->Memo->Font().Name, settings.InterpFont.Name.str());
        if (std::string(code) == "UK") {
            EXPECT_EQ(w->RadioButton3->Caption(), "Birth Analysis");
            EXPECT_EQ(w->RadioButton4->Caption(), "Dynamic Analysis (2020-2023)");
            EXPECT_EQ(w->ComboBox1->Text(), "The Ascendant");
        }
        EXPECT_EQ(w->Notebook->ActivePage(), "Empty");
        Grab(*w, std::string("InterpWin_") + code);
        // Grabbed again after widening, so both layouts are saved.
        SetClientSize(*w, 600, 150);
        Grab(*w, std::string("InterpWin_wide_") + code);
        w->Close();
        QApplication::processEvents();
        EXPECT_FALSE(hub->FInterpWin);
    }
}

TEST_F(InterpWinTest, TheCaptionFollowsTheChartItIsOpenedFor) {
    // HereAndNow off and a start-up person set, so the start-up names are in place for the loading
    // case below.
    settings.HereAndNow = false;
    settings.Startup.PersonF = "Start";
    settings.Startup.PersonL = "Person";
    TInterpWin* w = Open();
    EXPECT_EQ(w->Caption(), "Anna Berg");
    w->Close();
    QApplication::processEvents();
    ASSERT_FALSE(hub->FInterpWin);
    // Once a window named the start-up person whatever chart it was opened for.
    w = Open(SorenKjaergard);
    EXPECT_EQ(w->Caption(), "Søren Kjærgård");
    // With the hub marked as loading, the next window takes its caption from the start-up person
    // rather than from the current chart.
    hub->Loading = true;
    w->Close();
    QApplication::processEvents();
    EXPECT_EQ(Open()->Caption(), "Start Person");
}

TEST_F(InterpWinTest, LaysOutWideWhenLowAndUnderTheNotebookOtherwise) {
    TInterpWin* w = Open();
    SetClientSize(*w, 600, 150);
    // At 600 by 150 the window is low: the notebook is 300 wide and the memo sits beside the
    // navigator, reaching to 5 pixels from the right and bottom edges, so right 595 and bottom
    // 145.
    EXPECT_EQ(w->Notebook->Width(), 300);
    EXPECT_EQ(w->Memo->Left(), Right(*w->Navigator) + 7);
    EXPECT_EQ(Right(*w->Memo), 595);
    EXPECT_EQ(Bottom(*w->Memo), 145);
    EXPECT_TRUE(w->Memo->Visible());

    // Height 171 already gives the stacked layout: the notebook spans all 600 and the memo starts
    // 4 below it at x 4.
    SetClientSize(*w, 600, 171);
    EXPECT_EQ(w->Notebook->Width(), 600);
    EXPECT_EQ(w->Memo->Top(), Bottom(*w->Notebook) + 4);
    EXPECT_EQ(w->Memo->Left(), 4);

    // Even a client 140 wide keeps the sub-item box and the keyword panel at least 120 wide, with
    // the label inset 8 inside the panel.
    SetClientSize(*w, 140, 400);
    EXPECT_GE(w->ComboBox2->Width(), 120);
    EXPECT_GE(w->PanelKW->Width(), 120);
    EXPECT_EQ(w->Label5->Width(), w->PanelKW->Width() - 8);

    // At both widths the transit meter's right edge, in window coordinates, lines up with the
    // keyword panel's right edge.
    for (int width : {600, 400}) {
        SetClientSize(*w, width, 300);
        const TControl& meter = transit->Control();
        EXPECT_EQ(w->Notebook->Left() + meter.Left() + meter.Width(), Right(*w->PanelKW)) << width;
    }
    // Resizing stores the window's geometry in the settings.
    EXPECT_TRUE(settings.Windows.Interpretation.Valid);
}

TEST_F(InterpWinTest, AnAspectShowsItsGlyphsAndHowCloseItIs) {
    // Deviations are in arc minutes; 8*60+30 is 8°30', past the reference orb of 8, so closeness
    // drops to zero or below, which is why the meter check further down clamps with max.
    EXPECT_EQ(AspectClosenessPercent(6, 90), 82); // a square 90' from exact, reference orb 8
    EXPECT_EQ(AspectClosenessPercent(6, 0), 100);
    EXPECT_LE(AspectClosenessPercent(6, 8 * 60 + 30), 0);

    TInterpWin* w = Open();
    const int k = AspectOfStep(6);
    ASSERT_GT(k, 0);
    int a = 0, b = 0, step = 0;
    double deviation = 0;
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
    EXPECT_EQ(aspect->progress, std::max(0, AspectClosenessPercent(6, deviation)));
    EXPECT_EQ(ShownEntry(*w) >= 0, true);

    // An index past the last aspect keeps the Aspect page but clears the glyphs and sets the meter
    // to 0.
    w->SelectAspect(999);
    EXPECT_EQ(w->Notebook->ActivePage(), "Aspect");
    EXPECT_EQ(w->Label10->Caption(), "");
    EXPECT_EQ(aspect->progress, 0);

    // A selection of unknown type falls back to the Empty page.
    w->Interpretation1Selection(nullptr, stUnknown, 0);
    EXPECT_EQ(w->Notebook->ActivePage(), "Empty");
}

TEST_F(InterpWinTest, ATransitShowsItsCurveAndTheMeterPicksTheDate) {
    TInterpWin* w = Open();
    THoroscope& h = *hub->KIV_Horoscope_1;
    ASSERT_GT(h.TransitCount(), 0);
    // The column count the window asks for; the expected curve is computed with the same count so
    // the two compare value by value.
    const int columns = transit->AreaWidth();
    ASSERT_GT(columns, 0);
    w->SelectTransit(1);
    EXPECT_EQ(w->Notebook->ActivePage(), "Transit");
    EXPECT_EQ(w->ShownTransit, 1);
    std::vector<double> expected(static_cast<std::size_t>(columns));
    ASSERT_TRUE(h.GetTransitCurve(1, std::uint16_t(columns), expected));
    ASSERT_GE(transit->values.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), transit->values.begin()));
    EXPECT_TRUE(transit->active);

    // With the area forced to 1024 columns the window shows the Empty page instead of the curve;
    // the override is removed afterwards.
    transit->areaWidth = 1024;
    w->SelectTransit(1);
    EXPECT_EQ(w->Notebook->ActivePage(), "Empty");
    transit->areaWidth = -1;

    // A hit on the meter reports a date as YYYYMMDD: 20210314 becomes 14/03/2021 in the dynamic
    // analysis caption.
    transit->OnUserHit(20210314);
    EXPECT_EQ(w->RadioButton4->Caption(), "Dynamic Analysis (14/03/2021)");

    // The period of the settings, the active state kept and a shown curve drawn again.
    w->SelectTransit(1);
    settings.FromYear = 2021;
    settings.ToYear = 2022;
    // SetPeriod must hand the meter the new years, keep it active and redraw the shown transit
    // with one SetValue per column.
    const int writes = transit->valueWrites;
    w->SetPeriod();
    EXPECT_EQ(transit->fromYear, 2021);
    EXPECT_EQ(transit->toYear, 2022);
    EXPECT_TRUE(transit->active);
    EXPECT_EQ(transit->valueWrites, writes + columns);
}

TEST_F(InterpWinTest, ThePagesOfSymbolsAndRelations) {
    TInterpWin* w = Open();
    // Planets and signs are numbered from 1 while glyphs are looked up from 0: planet 1 shows
    // glyph 0, planet 2 in sign 5 shows glyphs 1 and 4.
    w->SelectPlanet(1);
    EXPECT_EQ(w->Notebook->ActivePage(), "Symbol");
    EXPECT_EQ(w->Label8->Caption(), GlyphText(TLanguageTexts::GetPlanetGlyph(0)));
    // A house is shown as its number, not a glyph.
    w->SelectHouse(7);
    EXPECT_EQ(w->Label8->Caption(), "7");
    w->SelectPlanetInSign(2, 5);
    EXPECT_EQ(w->Notebook->ActivePage(), "Relation");
    EXPECT_EQ(w->Label4->Caption(), GlyphText(TLanguageTexts::GetPlanetGlyph(1)));
    EXPECT_EQ(w->Label9->Caption(), GlyphText(TLanguageTexts::GetSignGlyph(4)));
    // The value packs two numbers as high*256+low: 3*256+11 gives planet 3, glyph 2, in house 11.
    w->Interpretation1Selection(nullptr, stPlanetInHouse, 3 * 256 + 11);
    EXPECT_EQ(w->Label4->Caption(), GlyphText(TLanguageTexts::GetPlanetGlyph(2)));
    EXPECT_EQ(w->Label9->Caption(), "11");
    for (const TLabel* label : {w->Label4, w->Label9}) EXPECT_EQ(label->Font().Color, clBtnShadow);
}

TEST_F(InterpWinTest, TheNavigatorStepsThroughTheTable) {
    TInterpWin* w = Open();
    // Order is First, Previous, Next, Last.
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
    const int last = ShownEntry(*w);
    // The last main titles have no entries in this window: Last shows none of them.
    EXPECT_EQ(last, -1);
    // Last selects main title 15, the final one of the sixteen counted when the window opens.
    EXPECT_EQ(w->ComboBox1->ItemIndex(), 15);
    w->SpeedButton_Nvg_Previous->Click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(w->ComboBox1->ItemIndex(), 14);
    // First returns to the very entry shown after opening.
    w->SpeedButton_Nvg_First->Click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(ShownEntry(*w), first);
}

TEST_F(InterpWinTest, CalendarModeShowsTheDayControlsAndStepsDays) {
    for (const char* code : {"UK", "DK"}) {
        SetLanguage(code);
        TInterpWin* w = Open();
        const bool english = std::string(code) == "UK";
        EXPECT_EQ(w->m_VT->Caption(), english ? "Horoscope" : "Horoskop");
        EXPECT_EQ(w->m_calendar->Caption(), english ? "Calendar" : "Kalender");
        EXPECT_EQ(w->topDate->Caption(), english ? "Date" : "Dato");
        std::vector<bool> steps;
        // In calendar mode Next and Previous call this with true for forward instead of moving
        // through the table.
        w->OnStepDays = [&](bool forward) { steps.push_back(forward); };

        // ShowExtra(1) enters calendar mode, and the radio group follows with item 1.
        w->ShowExtra(1);
        EXPECT_TRUE(w->CalendarMode());
        EXPECT_TRUE(w->m_calendar->Checked());
        for (TControl* c : std::initializer_list<TControl*>{w->m_calendar, w->m_VT, w->topDate, w->houseText,
                                                            w->showHText, w->calmtitle, w->calstitle})
            EXPECT_TRUE(c->Visible()) << c->Name();
        // Table navigation, meters, analysis choice and combo boxes are hidden, while Previous
        // stays enabled for stepping days.
        for (TControl* c : std::initializer_list<TControl*>{
                 w->SpeedButton_Nvg_First, w->SpeedButton_Nvg_Last, &transit->Control(), &aspect->Control(),
                 w->ExtRadioGroup1, w->RadioButton3, w->RadioButton4, w->ComboBox1, w->ComboBox2})
            EXPECT_FALSE(c->Visible()) << c->Name();
        EXPECT_TRUE(w->SpeedButton_Nvg_Previous->Enabled());
        EXPECT_EQ(w->ExtRadioGroup1->ItemIndex(), 1);
        const int entry = ShownEntry(*w);
        w->SpeedButton_Nvg_Next->Click();
        w->SpeedButton_Nvg_Previous->Click();
        EXPECT_EQ(steps, (std::vector<bool>{true, false}));
        // Stepping days leaves the shown entry unchanged.
        EXPECT_EQ(ShownEntry(*w), entry);
        // English leaves calendar mode through ShowExtra(0), Danish through the horoscope radio
        // button, so both paths must give the same state.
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
                                                            w->RadioButton3, &transit->Control()})
            EXPECT_TRUE(c->Visible()) << c->Name();
        // Leaving calendar mode returns to the first main title and entry, so First is disabled
        // again.
        EXPECT_FALSE(w->SpeedButton_Nvg_First->Enabled());
        EXPECT_EQ(w->ComboBox1->ItemIndex(), 0);
        EXPECT_EQ(w->ComboBox2->ItemIndex(), 0);
        // Outside calendar mode Next moves through the table, so the step count stays at two.
        w->SpeedButton_Nvg_Next->Click();
        EXPECT_EQ(steps.size(), 2u);
        w->Close();
        QApplication::processEvents();
    }
}

TEST_F(InterpWinTest, AClickOnTheWeekChartShowsThatDaysOwnDate) {
    TInterpWin* w = Open();
    w->ShowExtra(1);
    struct Case {
        std::array<TWeekChartPoint, 7> week;
        int index;
        const char* shown;
    };
    // Both weeks cross a month boundary, so a day number alone would name the wrong month.
    const std::array<TWeekChartPoint, 7> spring{{{2025, 3, 30, 4}, {2025, 3, 31, 6}, {2025, 4, 1, 2}, {2025, 4, 2, 8},
                                                 {2025, 4, 3, 5}, {2025, 4, 4, 1}, {2025, 4, 5, 9}}};
    const std::array<TWeekChartPoint, 7> autumn{{{2024, 9, 29, 3}, {2024, 9, 30, 3}, {2024, 10, 1, 3}, {2024, 10, 2, 3},
                                                 {2024, 10, 3, 3}, {2024, 10, 4, 3}, {2024, 10, 5, 3}}};
    // Before, the day was put into the month of the date shown: 29 gave 29 October, 31 April failed.
    for (const Case& c : {Case{spring, 1, "Date : 31/03/2025"}, {spring, 0, "Date : 30/03/2025"},
                          {spring, 6, "Date : 05/04/2025"}, {autumn, 0, "Date : 29/09/2024"}}) {
        // The shown date is reset to 2 April 2025 before each case, so the date after the click
        // can come only from the clicked point's own year, month and day.
        w->SetDateText("Date : 02/04/2025");
        w->ShowWeekChart(c.week);
        EXPECT_TRUE(w->weeklyChart->Visible());
        ASSERT_EQ(w->Series1->Count(), 7);
        EXPECT_EQ(w->Series1->Label(c.index), std::to_string(c.week[std::size_t(c.index)].Day));
        EXPECT_EQ(w->Series1->Color(c.index), clRed);
        const TRect plot = w->weeklyChart->PlotRect();
        const TPoint p = w->weeklyChart->PointPosition(c.index, 7, 0);
        // The click lands at the point's x, two pixels below the top of the plot area.
        QTest::mouseClick(w->weeklyChart->Widget(), Qt::LeftButton, {}, QPoint(p.X, plot.Top + 2));
        EXPECT_EQ(w->topDate->Caption(), c.shown);
    }
}

TEST_F(InterpWinTest, TheMemosTextStaysOffTheClipboardAndItsLookIsKept) {
    TInterpWin* w = Open();
    // The clipboard holds a known text; after Ctrl+C on a selection of 20 characters it must still
    // hold it.
    QApplication::clipboard()->setText("before");
    w->Memo->SetFocus();
    w->Memo->SetSelStart(0);
    w->Memo->SetSelLength(20);
    QTest::keyClick(w->Memo->Widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    TFont chosen = w->Memo->Font();
    chosen.Name = "DejaVu Serif";
    chosen.SetSize(14);
    // Whichever dialog runs gets the chosen font or yellow and reports acceptance.
    InstallCommonDialogScript([&](TCommonDialog& dialog) {
        if (auto* font = dynamic_cast<TFontDialog*>(&dialog)) font->SetFont(chosen);
        if (auto* colour = dynamic_cast<TColorDialog*>(&dialog)) colour->SetColor(clYellow);
        return true;
    });
    // The two menu items open the scripted dialogs; each choice goes both to the memo and into the
    // settings.
    w->Skrifttype1->Click();
    w->Baggrundsfarve1->Click();
    EXPECT_EQ(w->Memo->Font().Name, "DejaVu Serif");
    EXPECT_EQ(settings.InterpFont.Name.str(), "DejaVu Serif");
    EXPECT_EQ(settings.InterpFont.Size, 14);
    EXPECT_EQ(w->Memo->Color(), clYellow);
    EXPECT_EQ(settings.InterpBackgroundColor, clYellow);

    InstallCommonDialogScript([](TCommonDialog& dialog) {
        dynamic_cast<TColorDialog&>(dialog).SetColor(clBlue);
        return true;
    });
    // A right press on a meter picks the graph colour, which both meters receive and the settings
    // keep.
    w->MeterMouseDown(&transit->Control(), mbRight, {}, 5, 5);
    EXPECT_EQ(settings.GraphColor, clBlue);
    EXPECT_EQ(transit->foreColor, clBlue);
    EXPECT_EQ(aspect->foreColor, clBlue);

    w->Close();
    QApplication::processEvents();
    // The reopened window reads font, background and graph colour back from the settings.
    w = Open();
    EXPECT_EQ(w->Memo->Font().Name, "DejaVu Serif");
    EXPECT_EQ(w->Memo->Font().Size(), 14);
    EXPECT_EQ(w->Memo->Color(), clYellow);
    EXPECT_EQ(transit->foreColor, clBlue);
}

TEST_F(InterpWinTest, ARightClickOnTheMemoOpensItsPopup) {
    TInterpWin* w = Open();
    int popups = 0;
    w->PopupMenu1->OnPopup = [&](TObject*) { ++popups; };
    // The press goes to the memo's scroll viewport, which receives its mouse events; findChild
    // locates it by Qt's object name.
    QWidget* viewport = w->Memo->Widget()->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(viewport, nullptr);
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(popups, 1);
    // Hidden so no popup stays open past the test.
    w->PopupMenu1->Menu()->hide();
}

} // namespace
