/*
 * Drives the wheel window through its handlers, mouse and drag events and menu items, and checks
 * what each action changes: the linked wheels and horoscopes, the interpretation window, the speed
 * bar, the calendar tab and the stored settings. SetUp builds the main window and installs the
 * wheel, interpretation and names windows. It replaces the speed bar with a recording selection
 * and the calendar with a recording pane, then fills the first horoscope with a fixed birth. Tests
 * open the window through the fixture, act on it, and compare recorded call lists or control
 * state; several also save screen grabs. TearDown deletes the wheel window before clearing the
 * selection and factories, because both recorders are fixture members that the window calls into.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "beep_counter.h"
#include "bitmap.h"
#include "buttons.h"
#include "canvas.h"
#include "common_dialogs.h"
#include "containers.h"
#include "current_chart.h"
#include "cursor.h"
#include "form_grab.h"
#include "graphic_controls.h"
#include "horoscope.h"
#include "interpretation.h"
#include "interpretation_window.h"
#include "list_controls.h"
#include "load_person.h"
#include "main_window_fixture.h"
#include "menus.h"
#include "names_window.h"
#include "outline.h"
#include "qt_bridge.h"
#include "radio_button.h"
#include "radio_group.h"
#include "speed_bar.h"
#include "text_controls.h"
#include "wheel.h"
#include "wheel_window.h"

namespace {

// Keeps every selection call as text: "SelectPlanet(4)".
class RecordingSelection : public TMainSelection {
public:
    // Each hit is recorded with the number the window passed. A planet hit with reference 5 that
    // shows up as SelectPlanet(4) therefore reveals the window's own shift.
    void SelectPlanet(TPlanet p) override { Add("SelectPlanet", p); }
    void SelectSign(TSign s) override { Add("SelectSign", s); }
    void SelectHouse(int h) override { Add("SelectHouse", h); }
    void SelectHouseCusp(int c) override { Add("SelectHouseCusp", c); }
    void SelectAspect(int k) override { Add("SelectAspect", k); }
    // Recorded without a number. Tests expect it from a click on empty wheel space, from a sign
    // picture hit and from closing the window.
    void ShowStandardPage() override { calls.push_back("ShowStandardPage"); }
    std::vector<std::string> calls;

private:
    // Joins name and number as plain text, so SelectHouse with 11 becomes SelectHouse(11). Planet
    // and sign enums are recorded as their integer values.
    void Add(const char* name, int n) { calls.push_back(std::string(name) + "(" + std::to_string(n) + ")"); }
};

// The calendar tab as the window drives it, keeping the calls in order.
struct PaneCalls {
    // Held by the fixture rather than by the pane. The log stays readable after the window that
    // owns the pane is deleted, and one log gathers the calls of every pane the factory makes.
    std::vector<std::string> calls;
};
class RecordingPane : public TCalendarPane {
public:
    explicit RecordingPane(PaneCalls& log) : log_(log) {}
    // Layout, tab-shown and event editing calls are accepted but not logged, so the lists hold
    // only the calls tests assert on.
    void ResizeCM() override {}
    void updatePage() override { log_.calls.push_back("updatePage"); }
    void WheelTabShown() override {}
    void EndCalendar() override { log_.calls.push_back("EndCalendar"); }
    void printAppointmentText() override { log_.calls.push_back("printAppointmentText"); }
    void fetchDayTrends() override { log_.calls.push_back("fetchDayTrends"); }
    // Logs the sender's component name, or ? when the sender is not a TComponent, followed by the
    // direction. The main window's calendar button gives NavDayTrends(calBtn, forward).
    void NavDayTrends(TObject* sender, bool forward) override {
        const auto* control = dynamic_cast<const TComponent*>(sender);
        log_.calls.push_back("NavDayTrends(" + (control ? control->Name() : std::string("?")) + ", " +
                             (forward ? "forward" : "back") + ")");
    }
    void AddEvent() override {}
    void EditEvent() override {}
    void DeleteEvent() override {}

private:
    PaneCalls& log_;
};

// The wheel window of Ann Lee's chart in the main window, with the interpretation and names
// windows installed and a calendar tab that records what it is asked.
class WheelWinTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Loads the stored options first, so every test starts from them and overrides only what
        // it needs before opening the window.
        settings.LoadFromIni(settings.GetIniFileName());
        CreateMainWindow(1000, 720);
        // From here on, every selection the hub forwards lands in the recorder instead of the
        // speed bar. One test swaps the real speed bar back in.
        hub->SetSelection(&selection);
        ProgramFolder = Dist;
        InstallWheelWindow();
        InstallInterpWindow();
        InstallNamesWindow();
        // The factory captures this, so TearDown must clear it before the fixture is gone. Every
        // pane it makes writes to the fixture's shared log.
        SetCalendarPaneFactory([this](TForm&, TWinControl&, TForm_KIV_Main&) {
            return std::make_unique<RecordingPane>(pane);
        });
        THoroscope& h = *hub->KIV_Horoscope_1;
        // The birth fields are set while the horoscope is inactive. It is reactivated only after
        // the last one, so it turns active with the whole birth in place.
        h.SetActive(false);
        h.SetFirstName("Ann");
        h.SetLastName("Lee");
        // Date and time are year.monthday and hour.minute decimals. The name-drop test checks
        // 1990.0517 and 8.05 against the loaded person's 1990, 5, 17, 8, 5.
        h.SetBirthDate(1941.0806);
        h.SetBirthTime(4.16);
        h.SetLatitude(56.09);
        h.SetLongitude(-10.13);
        h.SetZoneTime(-1.00);
        h.SetActive(true);
    }
    void TearDown() override {
        // The window is deleted while the recorder and pane factory are still installed, so
        // anything it reports while closing still reaches live objects.
        if (TForm* wheel = hub->FWheelWin.Form())
            delete wheel;
        // Detaches the recorder, which dies with the fixture, so the hub keeps no pointer to it.
        hub->SetSelection(nullptr);
        SetCalendarPaneFactory(nullptr);
        for (TChildWindowKind kind : {cwWheel, cwInterpretation, cwNames})
            SetChildWindowFactory(kind, nullptr);
        // Dialog scripts capture test locals by reference. Removing the script keeps it from being
        // called after the test returns.
        InstallCommonDialogScript(nullptr);
        DestroyMainWindow();
    }

    // Opens at a fixed 620 by 560. Tests that need exact tab sizes resize the window afterwards
    // with SizeTab.
    TWheelWin* Open() { return OpenWheelWindow(620, 560); }
    // Returns null when the hub's interpretation slot holds no form, or a form of another type.
    // Callers assert on the result.
    TInterpWin* OpenInterp() {
        hub->OpenInterpWindow();
        return dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
    }
    // Gives the wheel tab a client area of width x height.
    static void SizeTab(TWheelWin& w, int width, int height) {
        // Grows the window by the gap between the wanted and the current tab client size. The
        // layout may settle only after events run, so three passes let it converge. Example: a tab
        // 400 wide that should be 500 makes the window 100 wider.
        for (int i = 0; i < 3; ++i) {
            const TRect tab = w.TabSheet1->ClientRect();
            w.SetBounds(w.Left(), w.Top(), w.Width() + width - tab.Width(), w.Height() + height - tab.Height());
            QApplication::processEvents();
        }
    }
    static TRect Bounds(const TControl& c) { return c.BoundsRect(); }
    void Grab(TWheelWin& w, const std::string& name) {
        // Pending events run first, so the grab shows the window after its last layout and
        // repaint.
        QApplication::processEvents();
        EXPECT_TRUE(SaveFormGrab(w, std::filesystem::path(SELVARIN_GRAB_DIR) / (name + ".png")));
    }

    RecordingSelection selection;
    PaneCalls pane;
};

TEST_F(WheelWinTest, TheWheelOfTheCurrentChartFillsTheTabOnTheChosenColour) {
    // Set before Open because the window reads the colour when it is built. The activation check
    // later uses another colour to prove it is read again.
    settings.WheelBackgroundColor = TColor(0xC0DCC0);
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Ann Lee");
    EXPECT_EQ(w->HelpContext(), 540);
    EXPECT_EQ(w->Wheel1->Horoscope(), hub->KIV_Horoscope_1);
    EXPECT_EQ(w->Wheel1->Align(), alClient);
    EXPECT_FALSE(w->Wheel1->ShowPosition());
    EXPECT_EQ(w->Color(), TColor(0xC0DCC0));
    EXPECT_EQ(w->MainWheel(), w->Wheel1);
    // The two-wheel items only with the feature.
    for (TMenuItem* item : {w->miWheelType, w->miBiWheel, w->miSwitchNames, w->N1})
        EXPECT_FALSE(item->Visible()) << item->Name();
    EXPECT_FALSE(w->miRemovePicture->Visible());
    Grab(*w, "wheel_window_mode1_UK");

    // Activation takes the colour from the settings again and hides the interpretation's house text.
    TInterpWin* interp = OpenInterp();
    ASSERT_NE(interp, nullptr);
    // Made visible first, so the check after FormActivate shows that the activation hid it.
    interp->hdisplay->SetVisible(true);
    settings.WheelBackgroundColor = TColor(0xF0CAA6);
    w->FormActivate(w);
    EXPECT_EQ(w->Color(), TColor(0xF0CAA6));
    EXPECT_FALSE(interp->hdisplay->Visible());
}

TEST_F(WheelWinTest, TheModesLinkTheWheelsAndHoroscopesAndLayTheWheelsOut) {
    settings.Features = 1 | 2;
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    THoroscope* first = hub->KIV_Horoscope_1;
    THoroscope* partner = hub->KIV_Horoscope_2;
    // The partner goes into the second horoscope and is activated, so the modes that link the
    // wheels have a chart for the second wheel.
    ASSERT_TRUE(LoadPersonIntoHoroscope("Søren", "Kjærgård", *partner));
    partner->SetActive(true);
    for (TMenuItem* item : {w->miWheelType, w->miBiWheel, w->N1})
        EXPECT_TRUE(item->Visible()) << item->Name();
    EXPECT_FALSE(w->miSwitchNames->Enabled());

    struct Case {
        void (TWheelWin::*click)(TObject*);
        int mode;
    };
    // Personal/relationship switches 1 and 2, the bi-wheel item 2 and 3; back to 1 unlinks.
    const Case steps[] = {{&TWheelWin::miWheelTypeClick, 2}, {&TWheelWin::miBiWheelClick, 3},
                          {&TWheelWin::miBiWheelClick, 2},   {&TWheelWin::miWheelTypeClick, 1},
                          {&TWheelWin::miBiWheelClick, 1}};
    EXPECT_EQ(w->WheelMode(), 1);
    // Each step calls a handler through a member function pointer and gives the mode expected
    // after it. The last step shows that the bi-wheel item changes nothing in mode 1.
    for (const Case& c : steps) {
        (w->*c.click)(w);
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ASSERT_EQ(w->WheelMode(), c.mode);
        // Modes 2 and 3 link the wheels to each other and the first horoscope to the partner. Mode
        // 1 clears every link, leaving the second wheel without a horoscope.
        const bool linked = c.mode != 1;
        EXPECT_EQ(w->Wheel1->RelationWheel(), linked ? w->Wheel2 : nullptr);
        EXPECT_EQ(w->Wheel2->RelationWheel(), linked ? w->Wheel1 : nullptr);
        EXPECT_EQ(w->Wheel2->Horoscope(), linked ? partner : nullptr);
        EXPECT_EQ(first->RelationHoroscope(), linked ? partner : nullptr);
        if (linked)
            EXPECT_EQ(partner->RelationHoroscope(), first);
        // The linked modes differ in drawing: mode 2 draws both charts in the first wheel's dual
        // mode, while mode 3 shows the second wheel beside it.
        EXPECT_EQ(w->Wheel1->DualMode(), c.mode == 2);
        EXPECT_EQ(w->Wheel2->Visible(), c.mode == 3);
        EXPECT_EQ(w->miWheelType->Tag(), c.mode == 1 ? 905 : 904);
        EXPECT_EQ(w->miBiWheel->Enabled(), linked);
        EXPECT_EQ(w->miSwitchNames->Visible(), linked);
        if (linked)
            EXPECT_EQ(w->miBiWheel->Checked(), c.mode == 2);
        if (c.mode == 2)
            Grab(*w, "wheel_window_mode2_UK");
    }

    // The wheels split the tab along its longer side. A 500 by 300 tab gives two 250 by 300
    // halves, left and right. A 300 by 500 tab gives two 300 by 250 halves, top and bottom.
    w->SetWheelMode(3);
    struct Layout {
        int width, height;
        TRect first, second;
    };
    for (const Layout& l : {Layout{500, 300, {0, 0, 250, 300}, {250, 0, 500, 300}},
                            Layout{300, 500, {0, 0, 300, 250}, {0, 250, 300, 500}}}) {
        SizeTab(*w, l.width, l.height);
        // Asserted, so a layout failure is not blamed on a tab that never reached the wanted size.
        ASSERT_EQ(w->TabSheet1->ClientRect().Width(), l.width);
        ASSERT_EQ(w->TabSheet1->ClientRect().Height(), l.height);
        EXPECT_EQ(Bounds(*w->Wheel1), l.first) << l.width << " x " << l.height;
        EXPECT_EQ(Bounds(*w->Wheel2), l.second) << l.width << " x " << l.height;
    }
    SizeTab(*w, 600, 340);
    Grab(*w, "wheel_window_mode3_UK");
    SwitchLanguage("DK");
    // The popup handler is called directly after the language switch to refresh the captions. The
    // menu it shows is hidden again.
    w->WheelPopupMenuPopup(w->WheelPopupMenu);
    EXPECT_EQ(w->miWheelType->Caption(), "&Personlig");
    w->WheelPopupMenu->Menu()->hide();
    // The tab pictures follow the language when the wheel tab is shown again.
    w->updatePage();
    EXPECT_EQ(w->TabSheet1->ImageIndex(), WheelTabPicturesFor("DK").Wheel);
    Grab(*w, "wheel_window_mode3_DK");
    // Switched back so the language does not carry into later tests.
    SwitchLanguage("UK");
}

TEST_F(WheelWinTest, AHitSelectsInTheSpeedBarAndLeavesTheCalendarMode) {
    TWheelWin* w = Open();
    TInterpWin* interp = OpenInterp();
    ASSERT_TRUE(w && interp);
    struct Case {
        TWheelHitType type;
        int ref;
        std::vector<std::string> calls;
    };
    // The speed bar gets planets and signs one lower than the wheel's reference, so planet 5
    // becomes SelectPlanet(4). Houses, cusps and aspects pass unchanged. Axis end r becomes cusp 3
    // * (r - 1) + 1, so 4 gives 10. Empty space and a sign picture show the standard page; zero
    // Aries reports nothing.
    const Case cases[] = {
        {htPlanet, 5, {"SelectPlanet(4)"}},
        {htSign, 3, {"SelectSign(2)"}},
        {htHouse, 11, {"SelectHouse(11)"}},
        {htCusp, 7, {"SelectHouseCusp(7)"}},
        {htAspect, 2, {"SelectAspect(2)"}},
        // The axis ends are the cusps 1, 4, 7 and 10.
        {htAxis, 1, {"SelectHouseCusp(1)"}},
        {htAxis, 2, {"SelectHouseCusp(4)"}},
        {htAxis, 4, {"SelectHouseCusp(10)"}},
        {htLMouse, 0, {"ShowStandardPage"}},
        {htSignPicture, 0, {"ShowStandardPage"}},
        {htZeroAries, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " " + std::to_string(c.ref));
        // Each case first puts the interpretation window into extra view 1, so the later check
        // shows the hit took it out of calendar mode.
        interp->ShowExtra(1);
        selection.calls.clear();
        w->WheelMouseHit(w->Wheel1, c.type, c.ref);
        EXPECT_EQ(selection.calls, c.calls);
        EXPECT_FALSE(interp->CalendarMode());
        // The hit leaves its reference in the wheel's tag, which the double-click handler reads
        // later.
        EXPECT_EQ(w->Wheel1->Tag(), c.ref);
    }
}

TEST_F(WheelWinTest, AHitSelectsItsEntryInTheInterpretationComponent) {
    TWheelWin* w = Open();
    TInterpWin* interp = OpenInterp();
    ASSERT_TRUE(w && interp);
    TInterpretation& component = *interp->Interpretation1;
    // The window's table has no entries of the symbols themselves; a full table has, so that the
    // entry shown tells which selection the component was given.
    component.HardCopy = false;
    struct Case {
        TWheelHitType type;
        int ref;
        int chapter, code;
    };
    // A planet hit is expected in chapter 12, a sign in 13, and a house, cusp or axis in 14. Code3
    // is always 1, and Code4 is the hit's number after axis mapping, so axis 2 gives 4 and axis 4
    // gives 10.
    const Case cases[] = {
        {htPlanet, 5, 12, 5}, {htSign, 3, 13, 3}, {htHouse, 11, 14, 11},
        {htCusp, 7, 14, 7},   {htAxis, 2, 14, 4}, {htAxis, 4, 14, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " " + std::to_string(c.ref));
        // Each selection switches the component to the birth analysis.
        component.SetInterptype(itDynamic);
        w->WheelMouseHit(w->Wheel1, c.type, c.ref);
        EXPECT_EQ(component.Interptype(), itBirthAnalysis);
        const int shown = interp->ComboBox2->ItemIndex();
        ASSERT_GE(shown, 0);
        // The combo box keeps an entry object beside each item. That object gives the chapter and
        // codes of the entry actually shown.
        const auto* entry = dynamic_cast<const TInterpEntry*>(interp->ComboBox2->Items().Objects(shown));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(std::vector<int>({int(entry->ChapCode), int(entry->Code3), int(entry->Code4)}),
                  std::vector<int>({c.chapter, 1, c.code}));
    }
    // An aspect goes to the speed bar only.
    component.SetInterptype(itDynamic);
    w->WheelMouseHit(w->Wheel1, htAspect, 1);
    EXPECT_EQ(component.Interptype(), itDynamic);
}

// Was: every hit took the interpretation window back to its first entry and its second book, and
// the window's table has no entries of the planets, signs and houses themselves, so the point
// clicked was never shown.
TEST_F(WheelWinTest, AHitShowsAnEntryThatNamesThePointAndKeepsTheBook) {
    TWheelWin* w = Open();
    TInterpWin* interp = OpenInterp();
    ASSERT_TRUE(w && interp);
    const TInterpretation& t = *interp->Interpretation1;
    ASSERT_TRUE(t.HardCopy);
    TComboBox& sub = *interp->ComboBox2;
    // The EntryIndex of the selected combo item, or -1 when nothing is selected.
    auto shown = [&sub] {
        const int n = sub.ItemIndex();
        return n < 0 ? -1 : dynamic_cast<const TInterpEntry*>(sub.Items().Objects(n))->EntryIndex;
    };
    auto navigator = [interp] {
        // Enabled state of the first, previous, next and last buttons, in that order.
        return std::vector<bool>{interp->SpeedButton_Nvg_First->Enabled(), interp->SpeedButton_Nvg_Previous->Enabled(),
                                 interp->SpeedButton_Nvg_Next->Enabled(), interp->SpeedButton_Nvg_Last->Enabled()};
    };
    // The last entry under the ascendant, in the second book.
    ASSERT_GT(sub.Items().Count(), 1);
    sub.SetItemIndex(sub.Items().Count() - 1);
    // OnChange is fired by hand so the window reacts as it would to a user's choice.
    sub.OnChange(&sub);
    ASSERT_GE(interp->ExtRadioGroup1->ButtonCount(), 2);
    interp->ExtRadioGroup1->Buttons(1)->SetChecked(true);
    // Entry, text and navigator state are saved to show that an empty-space hit leaves all of them
    // alone.
    const int chosen = shown();
    const std::string text = interp->Memo->Text();
    const std::vector<bool> buttons = navigator();

    // Empty wheel space changes nothing there.
    w->WheelMouseHit(w->Wheel1, htLMouse, 0);
    EXPECT_EQ(shown(), chosen);
    EXPECT_EQ(interp->Memo->Text(), text);
    EXPECT_EQ(interp->ExtRadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(navigator(), buttons);

    // The Sun: its sign, the first entry that names it.
    w->WheelMouseHit(w->Wheel1, htPlanet, 1);
    int sunInSign = -1;
    // Finds the first entry with ChapCode 1 and Code3 1, which the planet hit must show. It has to
    // lie past index 0, so the check cannot pass by falling back to the first entry.
    for (int i = 0; i < t.EntryCount() && sunInSign < 0; ++i)
        if (t.Entry(i).ChapCode == 1 && t.Entry(i).Code3 == 1) sunInSign = i;
    ASSERT_GT(sunInSign, 0);
    EXPECT_EQ(shown(), sunInSign);
    EXPECT_EQ(t.Interptype(), itBirthAnalysis);
    if (t.GetEntryBookCount() >= 2)
        EXPECT_EQ(interp->ExtRadioGroup1->ItemIndex(), 1) << "the book chosen stays";
    EXPECT_FALSE(interp->Memo->Text().empty());
    EXPECT_EQ(interp->Notebook->ActivePage(), "Symbol");
    EXPECT_EQ(navigator(), (std::vector<bool>{true, true, true, true}));

    // A sign that no entry names: no planet or node in it, not the ascendant's.
    const THoroscope& h = *hub->KIV_Horoscope_1;
    // Radians times 6/pi counts 30-degree segments, and % 12 + 1 turns that into signs 1 to 12.
    // Example: 1.0 radian gives 1.91, segment 1, sign 2.
    auto signOf = [&h](int point) { return int(h.GetPlanetRad(point) * 6 / 3.14159265358979323846) % 12 + 1; };
    int emptySign = 0;
    for (int s = 1; s <= 12 && emptySign == 0; ++s) {
        // A sign counts as named when it is the first entry's Code4, lies opposite point 11's
        // sign, or holds any of points 1 to 11. The term (s + 5) % 12 + 1 steps six signs on, so s
        // 1 pairs with 7.
        bool named = s == t.Entry(0).Code4 || signOf(11) == (s + 5) % 12 + 1;
        for (int point = 1; point <= 11; ++point) named = named || signOf(point) == s;
        if (!named) emptySign = s;
    }
    ASSERT_GT(emptySign, 0);
    w->WheelMouseHit(w->Wheel1, htSign, emptySign);
    // A sign with no entry leaves the planet hit's entry on show instead of moving elsewhere.
    EXPECT_EQ(shown(), sunInSign);
    EXPECT_EQ(interp->Notebook->ActivePage(), "Symbol");
}

TEST_F(WheelWinTest, ClicksOnTwoWheelsActOnTheWheelClicked) {
    settings.Features = 1 | 2;
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    w->SetWheelMode(3);
    // A zero Aries hit on the second wheel fixes only that wheel's zodiac.
    w->WheelMouseHit(w->Wheel2, htZeroAries, 0);
    EXPECT_TRUE(w->Wheel2->FixedZodiac());
    EXPECT_FALSE(w->Wheel1->FixedZodiac());

    // A planet of one wheel is selected on the other, and the speed bar is not told; a second
    // planet takes the place of the first. In the bi-wheel the other is the partner's ring.
    struct Case {
        int mode;
        TWheel* clicked;
        TWheel* other;
    };
    for (const Case& c :
         {Case{3, w->Wheel1, w->Wheel2}, Case{3, w->Wheel2, w->Wheel1}, Case{2, w->Wheel1, w->Wheel2}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + c.clicked->Name());
        w->SetWheelMode(c.mode);
        selection.calls.clear();
        w->WheelMouseHit(c.clicked, htPlanet, 3);
        // The highlight lands on the other wheel. The second click replaces it rather than adding
        // to it, leaving a single element.
        EXPECT_EQ(c.other->Selection().Highlights, std::vector<int>{3});
        w->WheelMouseHit(c.clicked, htPlanet, 7);
        EXPECT_EQ(c.other->Selection().Highlights, std::vector<int>{7});
        EXPECT_TRUE(selection.calls.empty());
    }
}

TEST_F(WheelWinTest, MouseButtonsOnTheWheelOpenThePopupOrShowTheStandardPage) {
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    // Shown and settled so the wheel widget has a real size and screen position before the clicks.
    w->Show();
    QApplication::processEvents();
    QWidget* wheel = w->Wheel1->Widget();
    selection.calls.clear();
    QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(selection.calls, std::vector<std::string>{"ShowStandardPage"});

    QTest::mouseClick(wheel, Qt::RightButton, {}, QPoint(40, 30));
    QMenu* menu = w->WheelPopupMenu->Menu();
    EXPECT_TRUE(menu->isVisible());
    // The popup opens at the click point mapped to screen coordinates.
    EXPECT_EQ(menu->pos(), wheel->mapToGlobal(QPoint(40, 30)));
    EXPECT_EQ(w->miColorMode->Caption(), "&Colour");
    menu->hide();

    // The items are drawn by the main window: its menu colours, and the highlight that the
    // keyboard moves.
    for (const char* code : {"UK", "DK"}) {
        SwitchLanguage(code);
        QTest::mouseClick(wheel, Qt::RightButton, {}, QPoint(40, 30));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // One Down key moves the highlight to the picture item. Its row must then be drawn in the
        // highlight colour while another row keeps the menu colour.
        QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), w->miInsertPicture->Action());
        const QImage shown = menu->grab().toImage();
        const auto colourAt = [&](const TMenuItem* item) {
            const QRect r = menu->actionGeometry(item->Action());
            // Reads a pixel near the right end of the row at its vertical centre, where the row's
            // background colour shows.
            return shown.pixelColor(r.right() - 3, r.center().y());
        };
        EXPECT_EQ(colourAt(w->miInsertPicture), ToQColor(clHighlight));
        EXPECT_EQ(colourAt(w->miUseMemory), ToQColor(clMenu));
        std::filesystem::create_directories(SELVARIN_GRAB_DIR);
        EXPECT_TRUE(shown.save(
            QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/wheel_popup_" + code + ".png")));
        menu->hide();
    }
}

// The window as the program has it, with the main window's own speed bar: a mouse click on each
// kind of element of the wheel turns the speed bar to that element's page.
TEST_F(WheelWinTest, AClickOnTheWheelTurnsTheSpeedBarToWhatWasClicked) {
    // The hub's own speed bar replaces the recorder, so clicks reach its real pages. TearDown
    // still clears it.
    hub->SetSelection(&hub->SpeedBar());
    // A chart with aspects to click on.
    GiveChart(*hub->KIV_Horoscope_1, AnnaBerg, settings, collection);
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    w->Show();
    QApplication::processEvents();
    const TWheelLayout& layout = w->Wheel1->Layout();
    ASSERT_FALSE(layout.AspectLines.empty());
    // Interpolates along the line and rounds to pixels. A part of 0.3 lies 30 percent of the way
    // from From to To.
    const auto along = [](const TWheelLine& line, double part) {
        return QPoint(int(std::lround(line.From.X + (line.To.X - line.From.X) * part)),
                      int(std::lround(line.From.Y + (line.To.Y - line.From.Y) * part)));
    };
    // The midheaven where it crosses the house ring, clear of the planets.
    const TPoint mc = layout.Axes[4].Line.To;
    const double toMc = std::hypot(mc.X - layout.Centre.X, mc.Y - layout.Centre.Y);
    // Scales the midheaven axis so the point sits 0.425 times the layout's scale from the centre.
    // Example: a scale of 400 and an axis end 200 px away give a factor of 0.85, a point 170 px
    // out.
    const double houseRing = 0.425 * layout.Scale / toMc;
    const QPoint midheaven(int(std::lround(layout.Centre.X + (mc.X - layout.Centre.X) * houseRing)),
                           int(std::lround(layout.Centre.Y + (mc.Y - layout.Centre.Y) * houseRing)));
    const TPoint sun = layout.Planets[1].Centre;
    const TPoint house = layout.HouseNumbers[5];
    TSpeedBar& bar = hub->SpeedBar();
    const TLanguage& language = *hub->KIV_Language;
    const TWheelAspectLine& line = layout.AspectLines[0];
    // The expected caption starts with the first aspect line's two point names around its aspect
    // name, in the current language.
    const std::string aspect = language.GetPointName(line.PointA) + " " + language.GetAspectName(line.Step) +
                               " " + language.GetPointName(line.PointB);
    bar.ShowStandardPage();
    // The standard page caption is saved once, so the corner click can be checked for restoring
    // it.
    const std::string summary = bar.Label2->Caption();
    ASSERT_FALSE(summary.empty());
    struct Case {
        const char* what;
        QPoint at;
        const char* page;
        TControl* shows;
        std::string caption; // the start of it
    };
    const Case cases[] = {
        {"the Sun", {sun.X, sun.Y}, "Planets", bar.SpeedButton12, "Sun"},
        {"house 5", {house.X, house.Y}, "Houses", bar.SpeedButton4, "5th House"},
        {"the midheaven", midheaven, "HouseCusps", bar.SpeedButton9, "Midheaven"},
        {"an aspect line", along(line.Line, 0.3), "Aspects", bar.SpeedButton17, aspect + ", orb "},
        {"the corner off the wheel", {2, 2}, "Standard", bar.Label2, summary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each click starts with the bar on a sign page and its label blank. The page and caption
        // checked can then come only from this click.
        bar.SelectSign(siAries);
        bar.Label2->SetCaption("");
        QTest::mouseClick(w->Wheel1->Widget(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(bar.Notebook1->ActivePage(), c.page);
        // Only the start is compared, because the aspect caption goes on with its orb.
        EXPECT_EQ(c.shows->Caption().substr(0, c.caption.size()), c.caption);
    }
}

TEST_F(WheelWinTest, ADoubleClickShowsThePictureOfTheSignClickedLast) {
    // The names pad the sign number to two digits and add an x for the second form.
    EXPECT_EQ(SignPictureName(3, false), "SIGN03.BMP");
    EXPECT_EQ(SignPictureName(3, true), "SIGN03x.BMP");
    EXPECT_EQ(SignPictureName(11, false), "SIGN11.BMP");
    // All twelve pictures must load at 320 wide, the width later used to tell that a sign picture
    // is on show.
    for (int sign = 1; sign <= 12; ++sign) {
        TBitmap picture;
        EXPECT_NO_THROW(picture.LoadFromFile(Dist + "Art/" + SignPictureName(sign, false))) << sign;
        EXPECT_EQ(picture.Width(), 320) << sign;
    }

    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    w->Show();
    QApplication::processEvents();
    TCanvas& canvas = w->Canvas();
    // Pen, brush and cursor are saved to show that displaying the picture restores them.
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    const TCursor cursor = ScreenCursor();
    const int ownWidth = w->BackgroundImage->Picture().Width();

    // No sign clicked yet, and a reference beyond the shipped pictures: nothing changes.
    for (int ref : {0, 13}) {
        w->Wheel1->SetTag(ref);
        w->WheelDblClick(w->Wheel1);
        EXPECT_TRUE(w->Wheel1->Visible()) << ref;
        EXPECT_EQ(w->BackgroundImage->Picture().Width(), ownWidth) << ref;
    }

    w->WheelMouseHit(w->Wheel1, htSign, 3);
    w->WheelDblClick(w->Wheel1);
    EXPECT_FALSE(w->Wheel1->Visible());
    EXPECT_FALSE(w->Wheel1->Blinking());
    EXPECT_TRUE(w->BackgroundImage->Visible());
    EXPECT_TRUE(w->BackgroundImage->Stretch());
    EXPECT_EQ(w->BackgroundImage->Picture().Width(), 320);
    EXPECT_EQ(ScreenCursor(), cursor);
    EXPECT_EQ(canvas.Pen, pen);
    EXPECT_EQ(canvas.Brush, brush);
    Grab(*w, "wheel_window_sign03");

    // A click on the sign's picture brings the wheel back over the background of the settings.
    TBitmap chosen;
    chosen.SetSize(48, 36);
    const std::string chosenFile = (dir / "chosen.bmp").string();
    chosen.SaveToFile(chosenFile);
    // First with no picture file, where the window's own background returns. Then with the 48 by
    // 36 bitmap, whose width shows that it was loaded.
    for (const std::string& background : {std::string(), chosenFile}) {
        SCOPED_TRACE(background);
        settings.PictureFile = background;
        w->WheelDblClick(w->Wheel1);
        ASSERT_FALSE(w->Wheel1->Visible());
        w->BackgroundImageClick(w->BackgroundImage);
        EXPECT_TRUE(w->Wheel1->Visible());
        EXPECT_TRUE(w->BackgroundImage->Stretch());
        EXPECT_EQ(w->BackgroundImage->Picture().Width(), background.empty() ? ownWidth : 48);
    }
}

TEST_F(WheelWinTest, ThePictureAndDrawingOptionsAreKeptInTheSettings) {
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string picture = Dist + "Art/SIGN05.BMP";
    const std::string noPicture = (dir / "notes.bmp").string();
    std::ofstream(noPicture) << "not a picture";
    std::string chosen;
    // The script checks each open dialog's filter and hands back whatever chosen holds at the time
    // of the call. It returns false for any other dialog.
    InstallCommonDialogScript([&](TCommonDialog& dialog) {
        auto* open = dynamic_cast<TOpenDialog*>(&dialog);
        if (!open)
            return false;
        EXPECT_EQ(open->Filter(), "Bitmap files|*.BMP");
        open->SetFileName(chosen);
        return true;
    });
    BeepCounter beeps;
    chosen = picture;
    w->miInsertPictureClick(w->miInsertPicture);
    EXPECT_EQ(settings.PictureFile, picture);
    EXPECT_TRUE(w->miRemovePicture->Visible());
    EXPECT_EQ(w->BackgroundImage->Picture().Width(), 320);

    chosen = noPicture;
    // A file that is not a bitmap beeps once and keeps the previous picture, both in the settings
    // and on screen.
    w->miInsertPictureClick(w->miInsertPicture);
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(settings.PictureFile, picture);
    EXPECT_EQ(w->BackgroundImage->Picture().Width(), 320);

    w->miRemovePictureClick(w->miRemovePicture);
    EXPECT_EQ(settings.PictureFile, "");
    EXPECT_FALSE(w->miRemovePicture->Visible());
    EXPECT_NE(w->BackgroundImage->Picture().Width(), 320);

    InstallCommonDialogScript([](TCommonDialog& dialog) {
        dynamic_cast<TColorDialog&>(dialog).SetColor(clTeal);
        return true;
    });
    w->miBackColorClick(w->miBackColor);
    EXPECT_EQ(w->Color(), clTeal);
    EXPECT_EQ(settings.WheelBackgroundColor, clTeal);

    struct Mode {
        bool bw;
        int tag;
        const char* caption;
    };
    // Each click toggles the mode, from colour to black and white and then back. Both wheels, the
    // setting, and the item's tag and caption follow.
    for (const Mode& m : {Mode{true, 257, "&Black and White"}, Mode{false, 258, "&Colour"}}) {
        w->miColorModeClick(w->miColorMode);
        EXPECT_EQ(settings.WheelBW, m.bw);
        EXPECT_EQ(w->Wheel1->BW(), m.bw);
        EXPECT_EQ(w->Wheel2->BW(), m.bw);
        EXPECT_EQ(w->miColorMode->Tag(), m.tag);
        EXPECT_EQ(w->miColorMode->Caption(), m.caption);
    }

    ASSERT_FALSE(w->Wheel1->OffScreen());
    ASSERT_TRUE(w->miUseMemory->Checked());
    // The memory item is checked exactly when the wheel does not draw off screen. Each click flips
    // the wheel and the setting together.
    for (bool offScreen : {true, false}) {
        w->miUseMemoryClick(w->miUseMemory);
        EXPECT_EQ(w->Wheel1->OffScreen(), offScreen);
        EXPECT_EQ(settings.UseMemory, offScreen);
        EXPECT_EQ(w->miUseMemory->Checked(), !offScreen);
    }
}

TEST_F(WheelWinTest, TheOptionsOfTheSettingsShowWhenTheWindowOpens) {
    // Every option is set before opening, so each check shows it was read when the window was
    // built.
    settings.PictureFile = Dist + "Art/SIGN05.BMP";
    settings.WheelBW = true;
    settings.UseMemory = true;
    settings.HideAspects = false;
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->miRemovePicture->Visible());
    EXPECT_EQ(w->BackgroundImage->Picture().Width(), 320);
    EXPECT_TRUE(w->Wheel1->BW());
    EXPECT_EQ(w->miColorMode->Tag(), 257);
    EXPECT_TRUE(w->Wheel1->OffScreen());
    // UseMemory true shows as an unchecked item, the same inverse seen when clicking it.
    EXPECT_FALSE(w->miUseMemory->Checked());
    EXPECT_TRUE(w->Wheel1->GetShowAspects());
}

TEST_F(WheelWinTest, ANameDroppedOnTheWheelLoadsThatPerson) {
    settings.Features = 1 | 2;
    TWheelWin* w = Open();
    hub->OpenNamesWindow();
    auto* names = dynamic_cast<TWinNames*>(hub->FNamesWin.Form());
    ASSERT_TRUE(w && names);
    TOutlineNode& root = *names->Outline->Items(0);
    root.SetExpanded(true);
    // Selects the fourth name under the expanded root, which the names window then reports as the
    // dragged first name.
    names->Outline->SetSelected(root.Items(3));
    ASSERT_EQ(names->GetDraggedFirstName(), "Søren");

    bool accept = false;
    // Drag-over accepts the names outline but refuses a foreign panel.
    w->WheelDragOver(w->Wheel1, names->Outline, 10, 10, dsDragMove, accept);
    EXPECT_TRUE(accept);
    TPanel other(nullptr);
    w->WheelDragOver(w->Wheel1, &other, 10, 10, dsDragMove, accept);
    EXPECT_FALSE(accept);

    // Before, the calendar of the same window went on showing the previous person's trends.
    pane.calls.clear();
    // In mode 1 the drop loads the dragged person into the first horoscope and the current-person
    // globals. The calendar tab is asked exactly once to update its page.
    w->WheelDragDrop(w->Wheel1, names->Outline, 10, 10);
    const THoroscope& h = *hub->KIV_Horoscope_1;
    EXPECT_TRUE(h.Active());
    EXPECT_EQ(h.FirstName().str(), "Søren");
    EXPECT_EQ(h.LastName().str(), "Kjærgård");
    EXPECT_DOUBLE_EQ(h.BirthDate(), 1990.0517);
    EXPECT_DOUBLE_EQ(h.BirthTime(), 8.05);
    EXPECT_DOUBLE_EQ(h.ZoneTime(), -1.00);
    EXPECT_DOUBLE_EQ(h.SummerTime(), 1.00);
    EXPECT_DOUBLE_EQ(h.Latitude(), 56.09);
    EXPECT_DOUBLE_EQ(h.Longitude(), -10.13);
    EXPECT_EQ(h.PlaceName().str(), "Aarhus");
    EXPECT_EQ(h.StateName().str(), "Denmark");
    EXPECT_EQ(CurPersonFirstName, "Søren");
    EXPECT_EQ(CurPersonLastName, "Kjærgård");
    EXPECT_EQ(CurPersonTown, "Aarhus");
    EXPECT_EQ(std::vector<int>({CurPersonYear, CurPersonMonth, CurPersonDay, CurPersonHour, CurPersonMinute,
                                CurPersonSecond}),
              std::vector<int>({1990, 5, 17, 8, 5, 0}));
    EXPECT_EQ(std::vector<double>({CurPersonLatitude, CurPersonLongitude, CurPersonZone, CurPersonSummer}),
              std::vector<double>({56.09, -10.13, -1.00, 1.00}));
    EXPECT_EQ(pane.calls, std::vector<std::string>{"updatePage"});

    // On the inner ring of the bi-wheel only the partner's chart changes.
    w->SetWheelMode(2);
    w->Show();
    QApplication::processEvents();
    // The outline's first name is dropped on the wheel centre, which RingAtPoint reports as ring
    // 2.
    names->Outline->SetSelected(root.Items(0));
    const std::string partnerBefore = hub->KIV_Horoscope_2->FirstName().str();
    pane.calls.clear();
    const TRect area = w->Wheel1->ClientRect();
    const int cx = area.Width() / 2, cy = area.Height() / 2;
    ASSERT_EQ(w->Wheel1->RingAtPoint(cx, cy), 2);
    w->WheelDragDrop(w->Wheel1, names->Outline, cx, cy);
    EXPECT_EQ(hub->KIV_Horoscope_2->FirstName().str(), "Anna");
    // Confirms the partner did not already hold the expected name, so the change must come from
    // the drop.
    EXPECT_NE(partnerBefore, "Anna");
    EXPECT_TRUE(hub->KIV_Horoscope_2->Active());
    EXPECT_EQ(h.FirstName().str(), "Søren");
    EXPECT_EQ(CurPersonFirstName, "Søren");
    // The first horoscope and the current person stay, and the calendar gets no call, because only
    // the partner changed.
    EXPECT_TRUE(pane.calls.empty());

    // The wheel dragged from one of its rings to the other beeps, and nothing else.
    BeepCounter beeps;
    struct Drag {
        TPoint from, to;
        int beeps;
    };
    // A drag within ring 2 gives no beep. Centre to corner, then corner to centre, each cross
    // rings and beep once, so the count goes 0, 1, 2. The wheel always accepts itself as the drag
    // source.
    for (const Drag& d :
         {Drag{{cx, cy}, {cx + 2, cy}, 0}, Drag{{cx, cy}, {2, 2}, 1}, Drag{{2, 2}, {cx, cy}, 2}}) {
        accept = false;
        w->WheelDragOver(w->Wheel1, w->Wheel1, d.from.X, d.from.Y, dsDragMove, accept);
        EXPECT_TRUE(accept);
        w->WheelDragDrop(w->Wheel1, w->Wheel1, d.to.X, d.to.Y);
        EXPECT_EQ(beeps.beeps, d.beeps) << d.from.X << "," << d.from.Y << " to " << d.to.X << "," << d.to.Y;
    }
    EXPECT_EQ(hub->KIV_Horoscope_2->FirstName().str(), "Anna");
    EXPECT_EQ(h.FirstName().str(), "Søren");
}

// Was: building the window stored its first size over the placement before it was read.
TEST_F(WheelWinTest, TheStoredPlacementComesBack) {
    struct Case {
        const char* what;
        TWindowPlacementRec stored;
        TWindowState state;
        TRect bounds; // of a normal window
    };
    const TRect client = hub->MDIClientRect();
    // A stored normal placement read as top 20, left 30, width 520, height 410 gives left 30, top
    // 20, right 550, bottom 430. With nothing stored, the window takes the client's right half,
    // from width / 2 to its right edge.
    const Case cases[] = {
        {"normal", {true, 20, 30, 520, 410, wsNormal}, wsNormal, {30, 20, 550, 430}},
        {"maximised", {true, 20, 30, 520, 410, wsMaximized}, wsMaximized, {}},
        {"none stored: the right half",
         {},
         wsNormal,
         {client.Width() / 2, client.Top, client.Right, client.Bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.Windows.Wheel = c.stored;
        // Defaults are split from the client area after each record is set, so the third case has
        // a right half to fall back on.
        settings.SplitDefaultWindows(client);
        hub->OpenWheelWindow();
        auto* w = dynamic_cast<TWheelWin*>(hub->FWheelWin.Form());
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(w->WindowState(), c.state);
        if (c.state == wsNormal)
            EXPECT_EQ(w->BoundsRect(), c.bounds);
        // Each case deletes its window, so the next one opens afresh and reads its own record.
        delete w;
    }
}

TEST_F(WheelWinTest, ClosingStoresThePlacementAndEndsTheCalendarFirst) {
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    w->SetBounds(30, 20, 500, 400);
    // Cleared so the stored values can only come from the close itself.
    settings.Windows.Wheel = {};
    selection.calls.clear();
    w->Close();
    QApplication::processEvents();
    EXPECT_EQ(hub->FWheelWin.Form(), nullptr);
    EXPECT_TRUE(settings.Windows.Wheel.Valid);
    EXPECT_EQ(settings.Windows.Wheel.Width, 500);
    // Closing shows the standard page and ends the calendar, and the pane's log holds only
    // EndCalendar.
    EXPECT_EQ(selection.calls, std::vector<std::string>{"ShowStandardPage"});
    EXPECT_EQ(pane.calls, std::vector<std::string>{"EndCalendar"});
}

TEST_F(WheelWinTest, TheCalendarButtonShowsTheCalendarTabWithTheNextDaysTrends) {
    auto& button = dynamic_cast<TControl&>(*hub->FindComponent("calBtn"));
    // With no wheel window open, the button opens none.
    button.Click();
    EXPECT_EQ(hub->FWheelWin.Form(), nullptr) << "it opens no wheel window";
    TWheelWin* w = Open();
    ASSERT_NE(w, nullptr);
    pane.calls.clear();
    button.Click();
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet2);
    ASSERT_GE(pane.calls.size(), 2u);
    // Only the last two calls are compared, so earlier ones are allowed. The trends are fetched,
    // then moved one day forward with the button as sender.
    EXPECT_EQ(std::vector<std::string>(pane.calls.end() - 2, pane.calls.end()),
              (std::vector<std::string>{"fetchDayTrends", "NavDayTrends(calBtn, forward)"}));
}

} // namespace
