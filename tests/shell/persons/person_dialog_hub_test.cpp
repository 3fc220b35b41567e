/*
 * Drives the main window's person-dialog hub with its real person and search dialogs, with the
 * hub's clock pinned to Moment. Each test scripts the modal pickers ahead of time through
 * WhenPicking and WhenReady callbacks, because OpenNameDialog, EditPersonalBirthData1Click and
 * AskHereAndNow block while a dialog is modal. CurrentPerson copies the global CurPerson* values
 * in and out as one value, so a test can compare the whole set against Anna or against a planted
 * sentinel in a single check. The tests cover accepting a picked person, previewing then
 * cancelling, the own-person command writing its [Startup] keys, and the here-and-now question
 * building a session person from a picked place.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include <string>
#include <tuple>

#include "buttons.h"
#include "containers.h"
#include "horoscope.h"
#include "ini_file.h"
#include "main_window_fixture.h"
#include "person_dialogs_fixture.h"
#include "start_choice_answer.h"

namespace {

// Every current-person value that the main window hands to the calendar.
struct CurrentPerson {
    // The fields follow the order of the globals in Now() and of the brace initializers for Anna
    // and the sentinels, so reordering either side silently mismatches values.
    std::string first, last, town;
    int year, month, day, hour, minute, second;
    double longitude, latitude, zone, summer;

    // Builds the value positionally from the globals, so Now() after Install() compares equal to
    // the installed value.
    static CurrentPerson Now() {
        return {CurPersonFirstName, CurPersonLastName, CurPersonTown,      CurPersonYear,
                CurPersonMonth,     CurPersonDay,      CurPersonHour,      CurPersonMinute,
                CurPersonSecond,    CurPersonLongitude, CurPersonLatitude, CurPersonZone,
                CurPersonSummer};
    }
    // Assigns every global from the fields through tuples of references; it is the inverse of
    // Now().
    void Install() const {
        std::tie(CurPersonFirstName, CurPersonLastName, CurPersonTown) = std::tie(first, last, town);
        std::tie(CurPersonYear, CurPersonMonth, CurPersonDay, CurPersonHour, CurPersonMinute, CurPersonSecond) =
            std::tie(year, month, day, hour, minute, second);
        std::tie(CurPersonLongitude, CurPersonLatitude, CurPersonZone, CurPersonSummer) =
            std::tie(longitude, latitude, zone, summer);
    }
    // Compares all thirteen fields, the doubles exactly, so a value only matches when it was
    // copied through and not recomputed.
    bool operator==(const CurrentPerson&) const = default;
};

// Lets gtest print both sides on one line when an EXPECT_EQ on CurrentPerson fails.
std::ostream& operator<<(std::ostream& out, const CurrentPerson& p) {
    return out << p.first << "|" << p.last << "|" << p.town << " " << p.year << "-" << p.month << "-" << p.day
               << " " << p.hour << ":" << p.minute << ":" << p.second << " long " << p.longitude << " lat "
               << p.latitude << " zone " << p.zone << " summer " << p.summer;
}

// The local clock's reading in these tests.
const QDateTime Moment(QDate(2026, 7, 15), QTime(12, 0));

// Anna Berg of the shipped person table.
const CurrentPerson Anna{"Anna", "Berg", "Copenhagen", 1962, 3, 14, 10, 30, 0, -12.34, 55.41, -1, 0};

// The main window with its real person dialog and search dialog, made as the program makes them.
class PersonDialogHubTest : public MainWindowFixture {
protected:
    // The clock is replaced after the window exists and before StartUpDialogs, so any "now" that
    // the dialogs or the hub read comes from Moment.
    void SetUp() override {
        OpenEphemerisFile(Dist);
        ScriptOwner() = &scripts;
        FirstStart = false;
        StartPersonMode = false;
        CreateMainWindow(800, 500);
        hub->Clock = [] { return Moment; };
        hub->StartUpDialogs();
        InstallNameDialog();
    }
    // Puts back the globals that SetUp and the window touched, FirstStart to true, so the next
    // test starts from the same state.
    void TearDown() override {
        DestroyMainWindow();
        PersonDialogFactory = nullptr;
        AskDlg = nullptr;
        KeyWordDlg = nullptr;
        DynaDlg = nullptr;
        ScriptOwner() = nullptr;
        FirstStart = true;
    }

    // Null when NameDlg is unset or is not a TNameDlg, which keeps DialogShown false in both
    // cases.
    static TNameDlg* Dialog() { return dynamic_cast<TNameDlg*>(NameDlg); }
    // True only once the picker has closed and the person dialog is modal, the hand-over point
    // that the scripted steps wait for.
    static bool DialogShown() { return Dialog() && Dialog()->Modal() && !SearchDlg->Modal(); }

    // Picks the first person whose name begins with the prefix, then runs the steps in the
    // person dialog.
    static void PickThen(const char* prefix, std::function<void(TNameDlg&)> steps) {
        // The steps are moved into the picker callback and copied into the inner one; they run
        // only after Button1 has closed the picker and the person dialog is shown.
        WhenPicking(*SearchDlg, [prefix, steps = std::move(steps)] {
            TypeInto(*SearchDlg->Edit1, prefix);
            SearchDlg->Button1->Click();
            WhenReady(DialogShown, [steps] { steps(*Dialog()); });
        });
    }

    std::string Ini(const char* section, const char* key) const {
        return TIniFile(settings.GetIniFileName()).ReadString(section, key, "<none>");
    }

    // Installed as ScriptOwner in SetUp and cleared in TearDown.
    QObject scripts;
    ScriptedBoxes boxes;
};

TEST_F(PersonDialogHubTest, OpenSetsTheChartAndEveryCurrentPersonValueToTheAcceptedPerson) {
    double previewSun = 0;
    PickThen("anna", [&](TNameDlg& dialog) {
        // Tab 7 switches the preview chart on; the Sun read there is the position the accepted
        // chart must reproduce.
        dialog.TabSet1->SetTabIndex(7);
        previewSun = dialog.Horoscope1->GetPlanetPos(0);
        dialog.ButtonOK->Click();
    });
    // Blocks until the scripted steps click OK.
    hub->OpenNameDialog(true, true);
    EXPECT_EQ(CurrentPerson::Now(), Anna);
    const THoroscope& h = *hub->KIV_Horoscope_1;
    ASSERT_TRUE(h.Active());
    EXPECT_EQ(h.FirstName().str() + " " + h.LastName().str(), "Anna Berg");
    EXPECT_EQ(h.StateName().str(), "Denmark");
    // The date packs as year + month/100 + day/10000: 1962, 3, 14 gives 1962.0314; 10:30 gives
    // 10.30.
    EXPECT_DOUBLE_EQ(h.BirthDate(), 1962.0314);
    EXPECT_DOUBLE_EQ(h.BirthTime(), 10.30);
    // Compared with the globals, which the check above already tied to Anna.
    EXPECT_DOUBLE_EQ(h.Latitude(), CurPersonLatitude);
    EXPECT_DOUBLE_EQ(h.Longitude(), CurPersonLongitude);
    EXPECT_DOUBLE_EQ(h.ZoneTime(), CurPersonZone);
    EXPECT_DOUBLE_EQ(h.SummerTime(), CurPersonSummer);
    EXPECT_DOUBLE_EQ(h.GetPlanetPos(0), previewSun) << "the chart is the one the dialog previewed";
}

TEST_F(PersonDialogHubTest, PreviewAndCancelLeaveEveryCurrentPersonValueAlone) {
    // Values no shipped person has, so any overwrite of a global shows in the comparison.
    const CurrentPerson before{"Before", "Person", "Nowhere", 1900, 1, 2, 3, 4, 5, 1.5, 2.5, 3.0, 0.3};
    before.Install();
    PickThen("anna", [](TNameDlg& dialog) {
        // The picker's previews and a second, cancelled search load other persons meanwhile.
        WhenPicking(*SearchDlg, [] {
            // Shift+Down moves the selection in the nested picker, which previews other persons;
            // after Button2 the person dialog is cancelled.
            QTest::keyClick(SearchDlg->Edit1->Widget(), Qt::Key_Down, Qt::ShiftModifier);
            SearchDlg->Button2->Click();
            WhenReady(DialogShown, [] { Dialog()->ButtonCancel->Click(); });
        });
        // Opens the nested picker from inside the dialog; it is answered by the WhenPicking above.
        dialog.SearchName(false);
    });
    hub->OpenNameDialog(true, true);
    EXPECT_EQ(CurrentPerson::Now(), before);
    // The cancel reached the person dialog, so the hub loaded nobody.
    EXPECT_FALSE(hub->NameLoaded);
    EXPECT_NE(hub->KIV_Horoscope_1->FirstName().str(), "Anna");
}

TEST_F(PersonDialogHubTest, TheOwnPersonCommandOpensTheStoredOwnPersonAndStoresItWithOk) {
    // The stored start-person names decide whom the command opens.
    settings.SetStartPersonF("Anna");
    settings.SetStartPersonL("Berg");
    std::string shown;
    // Scripted before the command because EditPersonalBirthData1Click blocks while the dialog is
    // modal.
    WhenReady(DialogShown, [&] {
        shown = Dialog()->Edit_FirstName->Text() + " " + Dialog()->Edit7->Text();
        Dialog()->ButtonOK->Click();
    });
    hub->EditPersonalBirthData1Click(hub);
    EXPECT_EQ(shown, "Anna 1962");
    // Each [Startup] key holds Anna's values: Place1 as "country, town", DOB as packed date and
    // time, LL as longitude then latitude, ZT as zone then summer time.
    for (auto [key, text] : {std::pair{"Place1", "Denmark, Copenhagen"}, {"DOB", "1962.0314,10.3"},
                             {"LL", "-12.34,55.41"}, {"ZT", "-1,0"}})
        EXPECT_EQ(Ini("Startup", key), text) << key;
}

TEST_F(PersonDialogHubTest, TheHereAndNowQuestionPicksThePlaceAndMakesItTheCurrentPerson) {
    FirstStart = true;
    // A place different from the one picked, so the final Place check proves that the pick was
    // written.
    settings.Place = "England, London";
    // Answers Yes to any yes/no question and OK to any other box.
    InstallMessageBoxScript([](const TMessageBoxRequest& r) { return r.buttons == mbYesNo ? mrYes : mrOk; });
    WhenPicking(*SearchDlg, [] {
        // The picker opens on countries; choosing one switches the same picker to that country's
        // places.
        EXPECT_EQ(SearchDlg->Mode(), TSearchDlg::Countries);
        TypeInto(*SearchDlg->Edit1, "denm");
        SearchDlg->Button1->Click();
        // The country picker is still open until this step returns.
        const auto placesListed = [] {
            // Waits until the places list has finished filling, so the typed prefix searches the
            // complete list.
            return SearchDlg->Modal() && SearchDlg->Mode() == TSearchDlg::Places && !SearchDlg->ListPending();
        };
        WhenReady(placesListed, [] {
            TypeInto(*SearchDlg->Edit1, "copenh");
            SearchDlg->Button1->Click();
        });
    });
    StartChoiceAnswer hereAndNow(false);
    EXPECT_TRUE(hub->AskHereAndNow(true));
    // Later boxes are no longer answered automatically.
    InstallMessageBoxScript(nullptr);
    EXPECT_EQ(Ini("Startup", "Place"), "Denmark, Copenhagen");

    const THoroscope& h = *hub->KIV_Horoscope_1;
    const CurrentPerson now = CurrentPerson::Now();
    EXPECT_EQ(now.first, "Current Session");
    EXPECT_EQ(now.last, "");
    EXPECT_EQ(now.town, "Copenhagen");
    EXPECT_EQ(std::tuple(now.year, now.month, now.day), std::tuple(2026, 7, 15));
    // The atlas gives Copenhagen as 55.40, not the person table's 55.41, hence the tolerance.
    EXPECT_NEAR(now.latitude, 55.40, 0.011) << "Copenhagen of the atlas";
    EXPECT_NEAR(now.longitude, -12.34, 0.011);
    EXPECT_EQ(now.zone, -1.0);
    // Exact equality: the chart is built from the same values as the globals.
    EXPECT_EQ(std::tuple(now.longitude, now.latitude, now.summer), std::tuple(h.Longitude(), h.Latitude(), h.SummerTime()));
    // The same packing as the person's BirthDate: year + month/100 + day/10000.
    EXPECT_DOUBLE_EQ(h.BirthDate(), now.year + now.month / 100.0 + now.day / 10000.0);
}

} // namespace
