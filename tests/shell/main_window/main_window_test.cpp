/*
 * Exercises the main window as a hub for charts, Here and Now, the person dialog and child
 * windows, with every outside dependency scripted. HubTest builds the window in SetUp, records
 * each message box and answers it through the replaceable answer function, and swaps in a scripted
 * person dialog. Its TearDown resets the process-wide factories and start flags. Tests that need
 * child windows call InstallChildren so every kind is a TestChild counting the calls the hub
 * makes. Results are read back from the first horoscope, the CurPerson globals and the ini file,
 * which Ini rereads each time.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QTimer>
#include <QTimeZone>
#include <QWidget>

#include <cmath>
#include <filesystem>

#include "application.h"
#include "astro_utils.h"
#include "buttons.h"
#include "control_translators.h"
#include "exceptions.h"
#include "horoscope.h"
#include "ini_file.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "message_box.h"
#include "screen.h"
#include "scripted_person_dialog.h"
#include "start_choice_answer.h"
#include "temp_dir.h"
#include "text_controls.h"

namespace {

// Distribution folder with a trailing slash, so a relative name can be appended to it directly.
const std::string Dist = SELVARIN_DIST_DIR "/";
constexpr int FirstNameToken = 386; // "&First Name:", Danish "&Fornavn:"

// Stands in for the country and place pickers: it records which pickers were asked and in what
// order, and returns the same answer from both.
class ScriptedPickers : public TPlacePickers {
public:
    // The country picker always selects Denmark, so the following place picker is expected to
    // receive "Denmark" as its country.
    TModalResult PickCountry() override { return Pick("country", "Denmark"); }
    // Keeps the country the hub passes on, so a test can check that the place picker follows the
    // country picker's selection.
    TModalResult PickPlace(const std::string& country) override {
        placeCountry = country;
        return Pick("place", "Copenhagen");
    }
    // Returns the entry of the most recent pick, which is what the hub reads after an OK.
    std::string SelectedText() const override { return selected; }

    // Result that both pickers return; setting it to mrCancel cancels whichever picker the hub
    // opens next.
    TModalResult answer = mrOk;
    std::vector<std::string> asked;
    std::string placeCountry;

private:
    // Shared by both pickers: it logs the request, makes the entry the selected text, and returns
    // the scripted answer even when that is a cancel.
    TModalResult Pick(const char* what, const char* entry) {
        asked.push_back(what);
        selected = entry;
        return answer;
    }
    std::string selected;
};

// Selection sink with no effect except counting how many times the speed bar is asked to show its
// standard page.
class ScriptedSelection : public TMainSelection {
public:
    void SelectPlanet(TPlanet) override {}
    void SelectSign(TSign) override {}
    void SelectHouse(int) override {}
    void SelectHouseCusp(int) override {}
    void SelectAspect(int) override {}
    void ShowStandardPage() override { ++standardPages; }
    int standardPages = 0;
};

// A child window of every kind, freed when closed, that counts what the main window asks of it.
class TestChild : public TForm,
                  public TWheelWindowLink,
                  public TInterpretationWindowLink,
                  public TChartWindowLink {
public:
    // An MDI child holding a label tagged with the First Name token, so a language change shows
    // whether children are translated too.
    TestChild(TComponent* owner, const std::string& name) : TForm(owner) {
        SetFormStyle(fsMDIChild);
        SetCaption(name);
        SetColor(clWindow);
        label = new TLabel(this);
        label->SetParent(this);
        label->SetBounds(10, 10, 200, 20);
        label->SetTag(FirstNameToken);
        label->SetCaption(name);
        // With caFree, closing the child frees it, so a test can see the hub's slot go empty.
        OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    }
    void updatePage() override { ++pageUpdates; }
    bool ShowAspects() const override { return aspects; }
    void SetShowAspects(bool show) override { aspects = show; }
    TWheel* MainWheel() const override { return nullptr; }
    void SetHoroscope(THoroscope* h) override { horoscope = h; }
    void ShowBirthAnalysis() override { ++birthAnalyses; }
    void Rebuild() override { ++rebuilds; }
    void RefreshChart() override { ++refreshes; }

    TLabel* label;
    int pageUpdates = 0, birthAnalyses = 0, rebuilds = 0, refreshes = 0;
    bool aspects = false;
    THoroscope* horoscope = nullptr;
};

// Returns null both when the slot is empty and when its form is not a TestChild.
TestChild* Child(const TWindowSlot& slot) {
    return dynamic_cast<TestChild*>(slot.Form());
}

// Seconds east of UTC of a zone and summer time in H.MM, zone west positive.
int OffsetSeconds(double zone, double summer) {
    // Zone and summer time are both in H.MM and the zone counts west as positive, so summer minus
    // zone gives hours east; for example zone 5 and summer 1 give (1 - 5) * 3600 = -14400, which
    // is New York in summer.
    return int(std::lround((DegMinToDecimal(summer) - DegMinToDecimal(zone)) * 3600));
}

class HubTest : public MainWindowFixture {
protected:
    // Message boxes are recorded before answer is consulted, so a test can check every box even
    // when its answer function cancels.
    void SetUp() override {
        InstallMessageBoxScript([this](const TMessageBoxRequest& request) {
            boxes.push_back(request);
            return answer(request);
        });
        // The window must exist before any hook that reaches hub is used; the person dialog
        // factory captures this and reads personScript only when a dialog is opened.
        CreateMainWindow(800, 500);
        PersonDialogFactory = [this](TComponent* owner) { return new ScriptedPersonDialog(owner, personScript); };
        // Tests begin after first start and outside start-person mode unless they turn these on
        // themselves.
        FirstStart = false;
        StartPersonMode = false;
    }

    // The window is destroyed before the hooks are cleared, and then every process-wide factory
    // and flag is put back to its default so the next test does not inherit it.
    void TearDown() override {
        DestroyMainWindow();
        InstallMessageBoxScript(nullptr);
        PersonDialogFactory = nullptr;
        PlacePickers = nullptr;
        // Visits every kind from cwWheel through cwNames, matching the range InstallChildren sets.
        for (int kind = cwWheel; kind <= cwNames; ++kind)
            SetChildWindowFactory(TChildWindowKind(kind), nullptr);
        FirstStart = true;
        StartPersonMode = false;
    }

    // Each child kind gets a factory that counts creations and names the window after its kind
    // number, so an untouched caption reads "child N".
    void InstallChildren() {
        for (int kind = cwWheel; kind <= cwNames; ++kind)
            SetChildWindowFactory(TChildWindowKind(kind), [this, kind](TComponent* owner) {
                ++created;
                return new TestChild(owner, "child " + std::to_string(kind));
            });
    }

    std::string Ini(const char* section, const char* key) const {
        return TIniFile(settings.GetIniFileName()).ReadString(section, key, "<none>");
    }

    // Scripts the next dialog to accept the given person and then opens the name dialog; each call
    // therefore counts as a single execution.
    void Accept(const ScriptedPerson& person) {
        personScript.answer = mrOk;
        personScript.person = person;
        hub->OpenNameDialog(false, false);
    }

    PersonScript personScript;
    std::vector<TMessageBoxRequest> boxes;
    // Default answer is OK for every box; tests replace it to decline or cancel particular
    // buttons.
    std::function<TModalResult(const TMessageBoxRequest&)> answer = [](const TMessageBoxRequest&) { return mrOk; };
    int created = 0;
};

// Fields run first and last name, town, country, date YYYY.MMDD, time H.MM, latitude, longitude,
// zone and summer; the stored LL text puts longitude first, making this "-12.35,55.41".
const ScriptedPerson Ann{"Ann", "Berg", "Copenhagen", "Denmark", 1941.0806, 4.16, 55.41, -12.35, -1, 0};

// Reads the start-up person from the settings texts into the chart and the CurPerson globals, then
// checks a malformed place and date.
TEST_F(HubTest, StartupTextsGiveTheOwnChartAndEveryCurrentPersonValue) {
    struct Case {
        const char* dob;
        const char* ll;
        double birthTime;
        int day, hour, minute;
        double longitude, latitude;
    };
    // The date text is YYYY.MMDD with trailing zeros dropped and the time is H.MM: "1941.081,14.3"
    // gives 10 August at 14:30, and a bare "9" gives 9:00.
    for (const Case& c : {Case{"1941.0806,4.16", "-12.35,55.41", 4.16, 6, 4, 16, -12.35, 55.41},
                          {"1941.081,14.3", "12,55.3", 14.30, 10, 14, 30, 12, 55.3},
                          {"1941.0806,9", "12,55.3", 9.00, 6, 9, 0, 12, 55.3}}) {
        settings.Startup = {"Denmark, Copenhagen", "Ann", "Berg", c.dob, c.ll, "-1,0"};
        // Given a value no birth time produces, so the later check shows that reading the start-up
        // texts resets the seconds to 0.
        CurPersonSecond = 99;
        hub->displayPersonal();
        const THoroscope& h = *hub->KIV_Horoscope_1;
        ASSERT_TRUE(h.Active()) << c.dob;
        EXPECT_EQ(h.PlaceName().str(), "Copenhagen");
        EXPECT_EQ(h.StateName().str(), "Denmark");
        EXPECT_DOUBLE_EQ(h.BirthTime(), c.birthTime) << c.dob;
        EXPECT_DOUBLE_EQ(h.Longitude(), c.longitude) << c.ll;
        EXPECT_DOUBLE_EQ(h.Latitude(), c.latitude) << c.ll;
        EXPECT_DOUBLE_EQ(h.ZoneTime(), -1);
        EXPECT_EQ(CurPersonYear, 1941);
        EXPECT_EQ(CurPersonMonth, 8);
        EXPECT_EQ(CurPersonDay, c.day) << c.dob;
        EXPECT_EQ(CurPersonHour, c.hour) << c.dob;
        EXPECT_EQ(CurPersonMinute, c.minute) << c.dob;
        EXPECT_EQ(CurPersonSecond, 0);
        EXPECT_EQ(CurPersonFirstName, "Ann");
        EXPECT_EQ(CurPersonTown, "Copenhagen");
        EXPECT_DOUBLE_EQ(CurPersonLatitude, c.latitude);
        EXPECT_DOUBLE_EQ(CurPersonZone, -1);
    }

    // With a semicolon in place of the comma the place text is not split, so state and town are
    // left empty instead of causing an error.
    settings.Startup.Place1 = "Denmark; Copenhagen";
    hub->displayPersonal();
    EXPECT_EQ(hub->KIV_Horoscope_1->StateName().str(), "");
    EXPECT_EQ(hub->KIV_Horoscope_1->PlaceName().str(), "");

    // A date that is not a number must throw EConvertError naming the bad text, and must leave the
    // chart inactive.
    settings.Startup.DOB = "abc";
    try {
        hub->displayPersonal();
        ADD_FAILURE() << "DOB=abc was read";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("'abc'"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(hub->KIV_Horoscope_1->Active());
}

// Also the zones of 12:45, 13 and 14 hours east.
TEST_F(HubTest, HereAndNowHasTheClockOffsetOfTheTzDatabaseOnBothSidesOfASummerTimeChange) {
    // Each moment sits just before or just after a summer time change, clear of the skipped or
    // repeated hour, so the local time names a single instant and the tz offset is unambiguous.
    struct Case {
        const char* place;
        const char* zone;
        QDateTime moment;
    };
    const auto at = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    for (const Case& c : {Case{"England, London", "Europe/London", at(2024, 3, 31, 0, 30)},
                          {"England, London", "Europe/London", at(2024, 3, 31, 3, 30)},
                          {"England, London", "Europe/London", at(2024, 10, 27, 0, 30)},
                          {"England, London", "Europe/London", at(2024, 10, 27, 2, 30)},
                          {"Denmark, Copenhagen", "Europe/Copenhagen", at(2024, 3, 31, 1, 30)},
                          {"Denmark, Copenhagen", "Europe/Copenhagen", at(2024, 3, 31, 3, 30)},
                          {"United States of America, New York", "America/New_York", at(2024, 3, 10, 1, 30)},
                          {"United States of America, New York", "America/New_York", at(2024, 3, 10, 3, 30)},
                          {"United States of America, New York", "America/New_York", at(2024, 11, 3, 0, 30)},
                          {"United States of America, New York", "America/New_York", at(2024, 11, 3, 2, 30)},
                          {"New Zealand, Chatham", "Pacific/Chatham", at(2024, 1, 15, 12, 0)},
                          {"New Zealand, Chatham", "Pacific/Chatham", at(2024, 7, 1, 12, 0)},
                          {"Tonga, Nuku'alofa", "Pacific/Tongatapu", at(2024, 7, 1, 12, 0)},
                          {"Kiribati, Kiritimati", "Pacific/Kiritimati", at(2024, 7, 1, 12, 0)}}) {
        // The place is stored as "country, town", which is why the check below joins the state and
        // town names with ", ".
        settings.Place = c.place;
        hub->ShowHereAndNow(true, c.moment);
        const QTimeZone zone(c.zone);
        // The moment is read as wall-clock time at the place, and the tz database gives the offset
        // expected for that local time.
        const QDateTime local(c.moment.date(), c.moment.time(), zone);
        const std::string when = c.moment.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(OffsetSeconds(HereNowZone, HereNowSummer), zone.offsetFromUtc(local)) << c.place << " " << when;
        const THoroscope& h = *hub->KIV_Horoscope_1;
        EXPECT_EQ(h.StateName().str() + ", " + h.PlaceName().str(), c.place);
        EXPECT_EQ(h.FirstName().str(), "Current Session");
        EXPECT_DOUBLE_EQ(h.ZoneTime(), HereNowZone);
        EXPECT_DOUBLE_EQ(CurPersonSummer, HereNowSummer);
        // The chart's clock time is the moment's own hour and minute and is not converted to
        // another zone.
        EXPECT_EQ(CurPersonHour * 100 + CurPersonMinute, c.moment.time().hour() * 100 + c.moment.time().minute());
    }
}

// With the chart flag false, Here and Now only recomputes the offsets and resets the Gregorian
// start, and leaves the person's chart and globals as they were.
TEST_F(HubTest, HereAndNowWithoutTheChartChangesOnlyTheOffsetsAndTheGregorianStart) {
    settings.Startup = {"Denmark, Copenhagen", "Ann", "Berg", "1941.0806,4.16", "-12.35,55.41", "-1,0"};
    hub->displayPersonal();
    THoroscope& h = *hub->KIV_Horoscope_1;
    // Deactivated first so that setting the Gregorian start does not recompute the chart before
    // the hub acts.
    h.SetActive(false);
    h.SetGregorianStart(1582.1015);
    settings.Place = "United States of America, New York";
    const int day = CurPersonDay;
    hub->ShowHereAndNow(false, QDateTime(QDate(2024, 7, 1), QTime(12, 0)));
    // New York in July is zone 5 west with summer 1, which OffsetSeconds turns into -14400
    // seconds.
    EXPECT_DOUBLE_EQ(HereNowZone, 5);
    EXPECT_DOUBLE_EQ(HereNowSummer, 1);
    EXPECT_DOUBLE_EQ(h.GregorianStart(), 1522.0101);
    EXPECT_EQ(h.PlaceName().str(), "Copenhagen");
    EXPECT_DOUBLE_EQ(h.BirthDate(), 1941.0806);
    EXPECT_DOUBLE_EQ(h.ZoneTime(), -1);
    EXPECT_EQ(CurPersonDay, day);
    EXPECT_DOUBLE_EQ(CurPersonZone, -1);

    // When zone time is switched off the zone becomes 0 but summer time still follows the place.
    settings.ChkZoneTime = false;
    hub->ShowHereAndNow(false, QDateTime(QDate(2024, 7, 1), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(HereNowZone, 0);
    EXPECT_DOUBLE_EQ(HereNowSummer, 1);
}

// Places the atlas does not know fall back to London; a readable but unknown name is reported
// once, while a malformed or empty place falls back silently.
TEST_F(HubTest, AnUnknownHereAndNowPlaceComputesLondonAndANamedOneIsToldOnce) {
    struct Case {
        const char* place;
        bool told;
    };
    for (const Case& c : {Case{"Atlantis, Poseidonia", true}, {"Denmark, Atlantis", true},
                          {"Denmark; Copenhagen", false}, {"", false}}) {
        // Each place is shown twice, and only the first pass may report it, so the hub must
        // remember which name it has already reported.
        for (int again = 0; again < 2; ++again) {
            boxes.clear();
            settings.Place = c.place;
            hub->ShowHereAndNow(true, QDateTime(QDate(2024, 1, 15), QTime(12, 0)));
            EXPECT_EQ(hub->KIV_Horoscope_1->PlaceName().str(), "London") << c.place;
            EXPECT_EQ(hub->KIV_Horoscope_1->StateName().str(), "England") << c.place;
            EXPECT_NEAR(hub->KIV_Horoscope_1->Latitude(), 51.31, 0.005) << c.place;
            ASSERT_EQ(boxes.size(), c.told && again == 0 ? 1u : 0u) << c.place << " " << again;
            if (!boxes.empty())
                EXPECT_EQ(boxes[0].text, "The Here and Now place " + std::string(c.place) +
                                             " is in no atlas; London, England is used.");
        }
    }
}

// Was: the stored names were looked up in the atlas shown only, and the place became London.
TEST_F(HubTest, TheHereAndNowPlaceIsTheStoredPlaceInEitherLanguage) {
    // The stored place may be in English or Danish; it is found in either atlas, shown in the
    // current language, and written back unchanged.
    struct Case {
        const char* stored;
        const char* shownIn;
        const char* shownAs;
    };
    const QDateTime summer(QDate(2027, 7, 16), QTime(12, 0));
    const QTimeZone copenhagen("Europe/Copenhagen");
    for (const Case& c : {Case{"Denmark, Copenhagen", "DK", "Danmark, København"},
                          {"Danmark, København", "UK", "Denmark, Copenhagen"},
                          {"Danmark, København", "DK", "Danmark, København"}}) {
        SwitchLanguage(c.shownIn);
        settings.Place = c.stored;
        hub->ShowHereAndNow(true, summer);
        const THoroscope& h = *hub->KIV_Horoscope_1;
        EXPECT_EQ(h.StateName().str() + ", " + h.PlaceName().str(), c.shownAs) << c.stored << " in " << c.shownIn;
        EXPECT_NEAR(h.Latitude(), 55.41, 0.005);
        // Summer in Copenhagen, so the offset must be the summer one whichever language the place
        // was stored in.
        EXPECT_EQ(OffsetSeconds(HereNowZone, HereNowSummer),
                  copenhagen.offsetFromUtc(QDateTime(summer.date(), summer.time(), copenhagen)));
        EXPECT_EQ(settings.Place, c.stored);
    }
    EXPECT_TRUE(boxes.empty());
    // Switches back to English, since the last case leaves Danish shown.
    SwitchLanguage("UK");
}

// After Yes, a country and then a town are picked and stored with a comma; a cancelled picker, a
// missing picker service or a cancelled information box each return false and leave the stored
// place alone.
TEST_F(HubTest, ANewHereAndNowPlaceIsPickedAfterYesAndStoredWithAComma) {
    ScriptedPickers pickers;
    PlacePickers = &pickers;
    hub->KIV_Horoscope_1->SetFirstName("Ann");
    settings.Place = "England, London";
    // Only the Yes/No question gets Yes; the information boxes before each picker get OK.
    answer = [](const TMessageBoxRequest& r) { return r.buttons == mbYesNo ? mrYes : mrOk; };
    EXPECT_TRUE(hub->AskHereAndNow(true));
    EXPECT_EQ(Ini("Startup", "Place"), "Denmark, Copenhagen");
    EXPECT_EQ(pickers.asked, (std::vector<std::string>{"country", "place"}));
    EXPECT_EQ(pickers.placeCountry, "Denmark");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Here and Now");
    EXPECT_EQ(boxes[0].text, "The current settings for the Here and Now option are:  England, London\rIs this your "
                             "present location, and if not, would you like to reset it? (Recommended)");
    EXPECT_EQ(boxes[1].text, "Please choose the country where you are now.");
    EXPECT_EQ(boxes[2].text, "Now choose the town where you are now.");

    // From here on the stored place must stay "Denmark, Copenhagen", because none of these
    // attempts completes.
    pickers.answer = mrCancel;
    EXPECT_FALSE(hub->AskHereAndNow(true)) << "a cancelled picker";
    PlacePickers = nullptr;
    EXPECT_FALSE(hub->AskHereAndNow(true)) << "no search dialog";
    // The picker would accept, but the information box before it is cancelled, so the picker is
    // never reached.
    answer = [](const TMessageBoxRequest& r) { return r.buttons == mbYesNo ? mrYes : mrCancel; };
    PlacePickers = &pickers;
    pickers.answer = mrOk;
    EXPECT_FALSE(hub->AskHereAndNow(true)) << "a cancelled information box";
    EXPECT_EQ(Ini("Startup", "Place"), "Denmark, Copenhagen");

    answer = [](const TMessageBoxRequest&) { return mrNo; };
    boxes.clear();
    // When not asked to, AskHereAndNow succeeds without showing anything.
    EXPECT_TRUE(hub->AskHereAndNow(false)) << "nothing asked when not asked to";
    EXPECT_TRUE(boxes.empty());
}

// Declining once used to ask the same questions again for as long as the user declined.
TEST_F(HubTest, AFirstStartWhereEveryQuestionIsDeclinedAsksOnceAndEndsOnLondon) {
    // The two children opened first let the final checks confirm that ending on the start chart
    // tiles the windows.
    InstallChildren();
    hub->OpenInterpWindow();
    hub->OpenWheelWindow();
    FirstStart = true;
    // The Yes/No question is answered No and the start choice answers Here and Now, so one box and
    // one choice dialog are shown in total.
    answer = [](const TMessageBoxRequest& r) { return r.buttons == mbYesNo ? mrNo : mrOk; };
    StartChoiceAnswer hereAndNow(false);
    EXPECT_TRUE(hub->AskHereAndNow(true));
    EXPECT_EQ(hereAndNow.shown, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].buttons, mbYesNo);
    const THoroscope& h = *hub->KIV_Horoscope_1;
    EXPECT_TRUE(h.Active());
    EXPECT_EQ(h.PlaceName().str(), "London");
    EXPECT_EQ(h.FirstName().str(), "Current Session");
    EXPECT_TRUE(settings.HereAndNow);
    EXPECT_EQ(hub->FInterpWin.Form()->Left(), 0) << "the children are tiled";
    // After tiling, the interpretation window is in the left column and the wheel starts where it
    // ends.
    EXPECT_EQ(hub->FWheelWin.Form()->Left(), hub->FInterpWin.Form()->Width());
}

// With no place and no chart, displayNow asks for the start chart once and draws London without
// showing a message box.
TEST_F(HubTest, HereAndNowWithoutAPlaceOrAChartAsksForTheStartChartOnce) {
    StartChoiceAnswer hereAndNow(false);
    hub->displayNow();
    EXPECT_EQ(hereAndNow.shown, 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(hub->KIV_Horoscope_1->PlaceName().str(), "London");
    EXPECT_TRUE(hub->KIV_Horoscope_1->Active());
    // The start choice made here affects only this run and does not change the stored Here and Now
    // option.
    EXPECT_FALSE(settings.HereAndNow) << "the setting the user had";
}

// Choosing the own chart at first start explains the person dialog, runs it once, turns Here and
// Now off, and stores the person as the start-up person.
TEST_F(HubTest, ChoosingTheOwnChartAtTheFirstStartOpensThePersonDialogEmptied) {
    FirstStart = true;
    StartPersonMode = true;
    answer = [](const TMessageBoxRequest& r) { return r.buttons == mbYesNo ? mrNo : mrOk; };
    StartChoiceAnswer own(true);
    // Set on purpose, so that the later false shows the choice of own chart turned it off.
    settings.SetHereAndNow(true);
    personScript.person = Ann;
    EXPECT_TRUE(hub->AskHereAndNow(true));
    EXPECT_EQ(own.shown, 1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Please enter your name, birthplace, date and time in Name Data window. (You can edit "
                             "your birth data later if you wish.)");
    EXPECT_EQ(personScript.executions, 1);
    EXPECT_FALSE(settings.HereAndNow);
    EXPECT_EQ(hub->KIV_Horoscope_1->FirstName().str(), "Ann");
    EXPECT_EQ(Ini("Startup", "PersonF"), "Ann") << "the first person becomes the start-up person";
}

// Each accepted person sets the chart and every CurPerson value; the time H.MMSS gives the
// seconds, so 23.5959 is 23:59:59 and 10.053 is 10:05:30.
TEST_F(HubTest, AnAcceptedPersonBecomesTheChartAndEveryCurrentPersonValue) {
    InstallChildren();
    struct Case {
        ScriptedPerson person;
        int year, month, day, hour, minute, second;
    };
    for (const Case& c : {Case{Ann, 1941, 8, 6, 4, 16, 0},
                          {{"Bo", "Lund", "Aarhus", "Denmark", 1970.1231, 23.5959, 56.09, -10.13, -1, 0},
                           1970, 12, 31, 23, 59, 59},
                          {{"Bo", "Lund", "Aarhus", "Denmark", 1970.1231, 10.053, 56.09, -10.13, -1, 0},
                           1970, 12, 31, 10, 5, 30}}) {
        Accept(c.person);
        const THoroscope& h = *hub->KIV_Horoscope_1;
        ASSERT_TRUE(h.Active()) << c.person.first;
        EXPECT_EQ(h.FirstName().str(), c.person.first);
        EXPECT_EQ(h.PlaceName().str(), c.person.place);
        EXPECT_EQ(h.StateName().str(), c.person.country);
        EXPECT_DOUBLE_EQ(h.BirthTime(), c.person.time);
        EXPECT_EQ(CurPersonFirstName, c.person.first);
        EXPECT_EQ(CurPersonLastName, c.person.last);
        EXPECT_EQ(CurPersonTown, c.person.place);
        EXPECT_EQ(std::vector<int>({CurPersonYear, CurPersonMonth, CurPersonDay, CurPersonHour, CurPersonMinute,
                                    CurPersonSecond}),
                  std::vector<int>({c.year, c.month, c.day, c.hour, c.minute, c.second}))
            << c.person.first << " " << c.person.time;
        EXPECT_DOUBLE_EQ(CurPersonLongitude, c.person.longitude);
        EXPECT_DOUBLE_EQ(CurPersonLatitude, c.person.latitude);
        EXPECT_DOUBLE_EQ(CurPersonZone, c.person.zone);
        EXPECT_DOUBLE_EQ(CurPersonSummer, c.person.summer);
    }
    // The first acceptance opens the interpretation and wheel windows; each later one updates the
    // wheel's page, giving three updates and a caption from the last person.
    EXPECT_TRUE(hub->NameLoaded);
    ASSERT_TRUE(hub->FInterpWin && hub->FWheelWin) << "the dialog opens the two windows first";
    EXPECT_EQ(Child(hub->FWheelWin)->pageUpdates, 3);
    EXPECT_EQ(Child(hub->FWheelWin)->Caption(), "Bo Lund");
    EXPECT_EQ(personScript.executions, 3);
}

// In start-person mode the accepted person is written to the Startup section and globals at once,
// and then the mode is cleared.
TEST_F(HubTest, InStartPersonModeTheAcceptedPersonIsStoredAtOnce) {
    StartPersonMode = true;
    Accept(Ann);
    for (auto [key, text] : {std::pair{"Place1", "Denmark, Copenhagen"}, {"PersonF", "Ann"}, {"PersonL", "Berg"},
                             {"DOB", "1941.0806,4.16"}, {"LL", "-12.35,55.41"}, {"ZT", "-1,0"}})
        EXPECT_EQ(Ini("Startup", key), text) << key;
    EXPECT_EQ(StartupDOB, "1941.0806,4.16");
    EXPECT_EQ(StartupPlace1, "Denmark, Copenhagen");
    EXPECT_FALSE(StartPersonMode);

    // The mode is already off, so the second person must not replace the stored start-up person.
    Accept({"Bo", "Lund", "Aarhus", "Denmark", 1970.1231, 10.053, 56.09, -10.13, -1, 0});
    EXPECT_EQ(Ini("Startup", "PersonF"), "Ann") << "only the first person after start-up";
}

// Outside start-person mode a cancel writes nothing; inside it, cancelling stores Here and Now as
// the next start.
TEST_F(HubTest, CancellingThePersonDialogInStartPersonModeStartsWithHereAndNowNextTime) {
    personScript.answer = mrCancel;
    hub->OpenNameDialog(true, false);
    EXPECT_EQ(Ini("System", "HereAndNow"), "<none>");
    StartPersonMode = true;
    hub->OpenNameDialog(true, false);
    EXPECT_EQ(Ini("System", "HereAndNow"), "1");
    EXPECT_FALSE(hub->NameLoaded);
}

// With no dialog factory, opening the dialog behaves as a cancel and leaves NameDlg null.
TEST_F(HubTest, WithoutAPersonDialogOpeningCountsAsCancelled) {
    PersonDialogFactory = nullptr;
    StartPersonMode = true;
    hub->OpenNameDialog(true, false);
    EXPECT_EQ(Ini("System", "HereAndNow"), "1");
    EXPECT_EQ(NameDlg, nullptr);
}

// Cancel stores nothing; OK writes all the Startup values, with LL as longitude then latitude, and
// leaves the current chart untouched.
TEST_F(HubTest, EditingTheOwnBirthDataStoresItOnlyWithOk) {
    settings.SetStartPersonF("Ann");
    settings.SetStartDOB("1941.0806,4.16");
    personScript.answer = mrCancel;
    // An empty person, so that if a cancel wrote anything the stored values would change.
    personScript.person = {"", "", "", "", 0, 0, 0, 0, 0, 0};
    hub->EditPersonalBirthData1Click(hub);
    EXPECT_EQ(Ini("Startup", "PersonF"), "Ann");
    EXPECT_EQ(Ini("Startup", "DOB"), "1941.0806,4.16");
    EXPECT_EQ(Ini("Startup", "Place1"), "<none>");

    personScript.answer = mrOk;
    personScript.person = {"Bo", "Lund", "Aarhus", "Denmark", 1970.1231, 10.053, 56.09, -10.13, -1, 0};
    hub->EditPersonalBirthData1Click(hub);
    EXPECT_EQ(Ini("Startup", "PersonF"), "Bo");
    EXPECT_EQ(Ini("Startup", "DOB"), "1970.1231,10.053");
    EXPECT_EQ(StartupLL, "-10.13,56.09");
    EXPECT_FALSE(hub->KIV_Horoscope_1->Active()) << "the current chart is not changed";
}

// A birthplace at latitude 70.29 forces house system 2 with a note in the current language; the
// next ordinary chart returns to the user's system 0.
TEST_F(HubTest, APolarBirthPlaceForcesEqualHousesAndTheNextPersonGetsTheUsersSystemAgain) {
    const ScriptedPerson polar{"Ole", "Nord", "Scoresbysund", "Greenland", 1960.0101, 12.0, 70.29, 21.58, 2, 0};
    const ScriptedPerson southern{"Bo", "Lund", "Aarhus", "Denmark", 1970.1231, 10.053, 56.09, -10.13, -1, 0};
    settings.HouseSystem = 0;
    Accept(polar);
    EXPECT_EQ(hub->KIV_Horoscope_1->HouseSystem(), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Note that Horoscope has been changed to Equal House of Systems");
    EXPECT_TRUE(settings.ForcedEqualHouses);

    Accept(southern);
    EXPECT_EQ(hub->KIV_Horoscope_1->HouseSystem(), 0);
    // No note for the change back, so the count stays at one.
    EXPECT_EQ(boxes.size(), 1u);

    hub->KIV_Language->SetCountry("DK");
    Accept(polar);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Bemærk, at horoskopet er ændret til lige huse.");

    Accept(southern);
    // During start-up the system is still forced but the note is not shown.
    hub->Starting = true;
    Accept(polar);
    EXPECT_EQ(boxes.size(), 2u) << "no note during start-up";
    EXPECT_EQ(hub->KIV_Horoscope_1->HouseSystem(), 2);
    hub->Starting = false;
    Accept(southern);
    // Returning to the user's system must still happen after a forced chart drawn during start-up.
    EXPECT_EQ(hub->KIV_Horoscope_1->HouseSystem(), 0) << "after a polar chart at start-up too";
}

// Opening an open window brings the same form to the front; closing it frees the form and empties
// the slot, so the next opening creates a new one.
TEST_F(HubTest, ASecondOpeningBringsTheWindowForwardAndClosingClearsItsSlot) {
    InstallChildren();
    hub->OpenWheelWindow();
    TForm* wheel = hub->FWheelWin.Form();
    ASSERT_NE(wheel, nullptr);
    hub->OpenInterpWindow();
    EXPECT_EQ(Child(hub->FInterpWin)->horoscope, hub->KIV_Horoscope_1);
    EXPECT_EQ(hub->ActiveMDIChild(), hub->FInterpWin.Form());
    hub->OpenWheelWindow();
    EXPECT_EQ(hub->FWheelWin.Form(), wheel);
    EXPECT_EQ(hub->ActiveMDIChild(), wheel);
    EXPECT_EQ(created, 2);
    // Counts every opening request, the repeated wheel included, while created counts only the two
    // forms actually built.
    EXPECT_EQ(hub->OpenedWindowCount, 3);

    wheel->Close();
    // The caFree close is processed through the event loop, so the slot is only seen empty after
    // processing events.
    QCoreApplication::processEvents();
    EXPECT_EQ(hub->FWheelWin.Form(), nullptr);
    EXPECT_EQ(hub->MDIChildCount(), 1);
    hub->OpenWheelWindow();
    EXPECT_NE(hub->FWheelWin.Form(), nullptr);
    EXPECT_EQ(created, 3);
}

// While loading, placements are applied as top, left, width, height: {20, 10, 300, 200} becomes
// the rectangle left 10, top 20, right 310, bottom 220.
TEST_F(HubTest, WhileLoadingTheWheelAndInterpretationWindowsTakeTheirSavedPlacement) {
    InstallChildren();
    settings.Windows.Wheel = {true, 20, 10, 300, 200, wsNormal};
    settings.Windows.Interpretation = {true, 40, 30, 200, 100, wsNormal};
    hub->Loading = true;
    hub->OpenWheelWindow();
    hub->OpenInterpWindow();
    EXPECT_EQ(hub->FWheelWin.Form()->BoundsRect(), (TRect{10, 20, 310, 220}));
    EXPECT_EQ(hub->FInterpWin.Form()->BoundsRect(), (TRect{30, 40, 230, 140}));
}

// Chart windows are captioned with the first and last name, or "first & first" for a pair; the
// names window keeps "child 6" from its factory.
TEST_F(HubTest, CaptionsNameTheChartOrThePairAndLeaveTheNamesWindowAlone) {
    InstallChildren();
    hub->OpenWheelWindow();
    hub->OpenAspectsWindow();
    hub->OpenNamesWindow();
    hub->KIV_Horoscope_1->SetFirstName("Ann");
    hub->KIV_Horoscope_1->SetLastName("Berg");
    hub->UpdateCaptions();
    EXPECT_EQ(hub->FWheelWin.Form()->Caption(), "Ann Berg");
    EXPECT_EQ(hub->FAspectsWin.Form()->Caption(), "Ann Berg");
    EXPECT_EQ(hub->FNamesWin.Form()->Caption(), "child 6");

    // Setting a relation horoscope and reporting the change of the second horoscope recaptions the
    // windows and refreshes the aspects window once.
    hub->KIV_Horoscope_2->SetFirstName("Bo");
    hub->KIV_Horoscope_1->SetRelationHoroscope(hub->KIV_Horoscope_2);
    hub->KIV_Horoscope_2Change(hub->KIV_Horoscope_2);
    EXPECT_EQ(hub->FWheelWin.Form()->Caption(), "Ann & Bo");
    EXPECT_EQ(Child(hub->FAspectsWin)->refreshes, 1);
}

// A new chart updates the speed bar once, runs the birth analysis, refreshes the planet position
// and house cusp windows, and only recaptions the symbols window.
TEST_F(HubTest, AChartChangeReachesTheSpeedBarAndTheOpenChartWindows) {
    InstallChildren();
    ScriptedSelection selection;
    hub->SetSelection(&selection);
    // Each open function is called through a member pointer on hub, which opens all four windows
    // in turn.
    for (auto open : {&TForm_KIV_Main::OpenInterpWindow, &TForm_KIV_Main::OpenPlanetPosWindow,
                      &TForm_KIV_Main::OpenHouseCuspWindow, &TForm_KIV_Main::OpenSymbolsWindow})
        (hub->*open)();
    Accept(Ann);
    EXPECT_EQ(selection.standardPages, 1);
    EXPECT_EQ(Child(hub->FInterpWin)->birthAnalyses, 1);
    EXPECT_EQ(Child(hub->FPlanetPosWin)->refreshes, 1);
    EXPECT_EQ(Child(hub->FHouseCuspWin)->refreshes, 1);
    EXPECT_EQ(Child(hub->FSymbolsWin)->refreshes, 0);
    EXPECT_EQ(Child(hub->FSymbolsWin)->Caption(), "Ann Berg");
    hub->SetSelection(nullptr);
}

// Showing the wheel's aspects also clears the stored hide setting.
TEST_F(HubTest, TheOrbCommandsSwitchTheWheelsAspectsOn) {
    InstallChildren();
    hub->OpenWheelWindow();
    settings.HideAspects = true;
    hub->ShowWheelAspects();
    EXPECT_TRUE(Child(hub->FWheelWin)->aspects);
    EXPECT_FALSE(settings.HideAspects);
}

// A language change retranslates tagged labels on the hub and in each open child, and makes the
// interpretation window rebuild once.
TEST_F(HubTest, ALanguageChangeTranslatesTheHubAndEveryOpenChild) {
    InstallChildren();
    auto* label = new TLabel(hub);
    label->SetParent(hub);
    label->SetTag(FirstNameToken);
    hub->OpenWheelWindow();
    hub->OpenInterpWindow();
    hub->KIV_Language->SetCountry("DK");
    EXPECT_EQ(label->Caption(), "&Fornavn:");
    EXPECT_EQ(Child(hub->FWheelWin)->label->Caption(), "&Fornavn:");
    EXPECT_EQ(Child(hub->FInterpWin)->label->Caption(), "&Fornavn:");
    EXPECT_EQ(Child(hub->FInterpWin)->rebuilds, 1);
}

// Two children tile as full-height columns next to each other; the window is grabbed in each
// language so the layout can be inspected.
TEST_F(HubTest, TwoChildrenTileSideBySide) {
    InstallChildren();
    hub->OpenInterpWindow();
    hub->OpenWheelWindow();
    hub->Tile();
    TForm* left = hub->FInterpWin.Form();
    TForm* right = hub->FWheelWin.Form();
    EXPECT_EQ(left->Left(), 0);
    EXPECT_EQ(left->Top(), 0);
    EXPECT_EQ(right->Left(), left->Left() + left->Width());
    EXPECT_EQ(right->Height(), left->Height());
    EXPECT_GT(left->Height(), left->Width()) << "full-height columns";
    for (const char* code : {"UK", "DK"}) {
        hub->KIV_Language->SetCountry(code);
        // The change handler is also called directly so the relayout is finished before processing
        // events and grabbing.
        hub->KIV_LanguageChange(hub->KIV_Language);
        QCoreApplication::processEvents();
        const QImage grab = hub->Widget()->window()->grab().toImage();
        EXPECT_FALSE(grab.isNull());
        EXPECT_TRUE(grab.save(QString("hub_tiled_%1.png").arg(code)));
    }
}

} // namespace
