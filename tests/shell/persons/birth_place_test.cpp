/*
 * Drives the birth-place part of the person dialog set up by PersonDialogs: typing with
 * completion, leaving the place box, the country and place pickers, the unknown-place questions
 * and the zone correction. The fixture turns the dialog's numbered edit boxes into readable
 * values: a birth moment to set, a typed zone to overwrite, and text or minute forms of the
 * coordinates and zone. Each test loads an empty or stored person, changes boxes or shipped atlas
 * rows, runs the dialog's handlers, then checks the boxes, the messages collected in boxes.shown
 * and the stored tables. Where a test edits a shipped atlas row, it keeps the old value and writes
 * it back when the case ends, so the next case starts from the shipped data. Questions and nested
 * dialogs are answered through AnswerQuestion, WhenReady and WhenPicking, which are set up before
 * the call that opens them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QLineEdit>
#include <QTest>

#include "birth_place.h"
#include "check_box.h"
#include "containers.h"
#include "form_grab.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "modal_run.h"
#include "person_dialogs_fixture.h"
#include "save_place_dlg.h"

namespace {

// Gives the Qt line edit behind a TEdit, so QTest key events and selectedText reach the real
// control; the static cast relies on the box's widget being a QLineEdit.
QLineEdit* Line(TEdit* box) {
    return static_cast<QLineEdit*>(box->Widget());
}

// Types the letters into the box as a user does, after putting the focus there.
void TypeLetters(TEdit* box, const char* letters) {
    box->SetFocus();
    QTest::keyClicks(Line(box), QString::fromUtf8(letters));
}

// SELVARIN_GRAB_DIR is a preprocessor string naming the directory that the screen grabs are
// written to.
std::filesystem::path GrabFile(const std::string& name) {
    return std::filesystem::path(SELVARIN_GRAB_DIR) / name;
}

// Test fixture that is also the PersonDialogs helper, which supplies dialog, shipped, boxes and
// search along with SetTexts, RunModal and the answering helpers; the language code picks the
// interface language, "UK" unless a subclass passes another.
class BirthPlaceTest : public ::testing::Test, public PersonDialogs {
protected:
    explicit BirthPlaceTest(const std::string& code = "UK") : PersonDialogs(code) {}

    // Reads token n in the current language, so expected words such as North or East follow the
    // fixture's language and not fixed English.
    std::string Token(int n) const { return shipped.language.GetToken(n); }
    void SetMoment(const char* year, const char* month, const char* day, const char* hour, const char* minute) {
        // Box order for the birth moment: Edit7 year, Edit6 month, Edit9 day, Edit11 hour, Edit12
        // minute; Edit14 is set to "00" on every call as well.
        SetTexts({{dialog.Edit7, year}, {dialog.Edit6, month}, {dialog.Edit9, day}, {dialog.Edit11, hour},
                  {dialog.Edit12, minute}, {dialog.Edit14, "00"}});
    }
    // The typed zone 03:30 East and summer time 00:00 that a correction may overwrite.
    void TypeZone() {
        // Edit35 and Edit36 hold the zone's hours and minutes, Edit37 its direction, Edit38 and
        // Edit39 the summer time's hours and minutes.
        SetTexts({{dialog.Edit35, "03"}, {dialog.Edit36, "30"}, {dialog.Edit38, "00"}, {dialog.Edit39, "00"}});
        dialog.Edit37->SetText(Token(Tok::East));
    }
    std::string Zone() const {
        // Joins the five zone boxes in one text, for example "01:00 East +00:00", so a single
        // expectation checks every box and its padding.
        return dialog.Edit35->Text() + ":" + dialog.Edit36->Text() + " " + dialog.Edit37->Text() + " +" +
               dialog.Edit38->Text() + ":" + dialog.Edit39->Text();
    }
    // The UTC offset in minutes that the boxes give: minus the zone (west positive) plus summer time.
    int UtcOffsetMinutes() const {
        // Example: 05, 45, East, 00, 00 gives 5*60+45 = 345; 00, 00, West, 01, 00 gives -0 + 60 =
        // 60. std::stoi throws on an empty box, so this helper needs filled boxes.
        const int zone = std::stoi(dialog.Edit35->Text()) * 60 + std::stoi(dialog.Edit36->Text());
        const int summer = std::stoi(dialog.Edit38->Text()) * 60 + std::stoi(dialog.Edit39->Text());
        return (dialog.Edit37->Text() == Token(Tok::West) ? -zone : zone) + summer;
    }
    std::string Coordinates() const {
        // Edit29 to Edit31 are latitude degrees, minutes and direction, Edit32 to Edit34 the same
        // for longitude, giving for example "55 41 North, 12 34 East".
        return dialog.Edit29->Text() + " " + dialog.Edit30->Text() + " " + dialog.Edit31->Text() + ", " +
               dialog.Edit32->Text() + " " + dialog.Edit33->Text() + " " + dialog.Edit34->Text();
    }
    // Calls the place box's exit handler directly, with the box as sender, so the lookup runs
    // without moving the focus.
    void LeavePlace() { dialog.Edit_Place->OnExit(dialog.Edit_Place); }
    // Null when the dialog owns no component named SavePlaceDlg, which the tests use to check that
    // the save dialog is gone after use.
    TSavePlaceDlg* SavePlaceDialog() { return dynamic_cast<TSavePlaceDlg*>(dialog.FindComponent("SavePlaceDlg")); }
};

class DanishBirthPlaceTest : public BirthPlaceTest {
protected:
    // Runs the same fixture with the Danish interface, so the country list and completions are the
    // Danish names.
    DanishBirthPlaceTest() : BirthPlaceTest("DK") {}
};

TEST_F(BirthPlaceTest, TypingCompletesCountryAndPlaceAndLeavingThePlaceShowsItsCoordinates) {
    dialog.LoadPerson("", "");
    // Everything in the lambda runs while the dialog is modal; setting mrCancel at its end is what
    // closes the dialog so RunModal returns.
    RunModal(dialog, [&] {
        SetMoment("1990", "01", "15", "12", "00");
        TypeLetters(dialog.Edit_Country, "den");
        EXPECT_EQ(dialog.Edit_Country->Text(), "Denmark");
        // After "den" the completion selects only the added letters: SelStart 3 is just after the
        // typed part and SelLength 4 covers "mark".
        EXPECT_EQ(dialog.Edit_Country->SelStart(), 3);
        EXPECT_EQ(dialog.Edit_Country->SelLength(), 4);
        // Backspace removes the selected completion, leaving the three typed letters.
        QTest::keyClick(Line(dialog.Edit_Country), Qt::Key_Backspace);
        EXPECT_EQ(dialog.Edit_Country->Text(), "Den") << "a deletion is not completed again";
        // A new letter completes again, now selecting only "ark" after the four typed letters.
        QTest::keyClicks(Line(dialog.Edit_Country), "m");
        EXPECT_EQ(dialog.Edit_Country->Text(), "Denmark");
        EXPECT_EQ(Line(dialog.Edit_Country)->selectedText().toStdString(), "ark");

        TypeLetters(dialog.Edit_Place, "cop");
        EXPECT_EQ(dialog.Edit_Place->Text(), "Copenhagen");
        EXPECT_EQ(Line(dialog.Edit_Place)->selectedText().toStdString(), "enhagen");
        SaveFormGrab(dialog, GrabFile("NameDlg_completed_Basics_UK.png"));
        // Moving the focus away from the place box runs its exit handler, which fills the
        // coordinates and the zone for the 1990 winter moment.
        dialog.Edit7->SetFocus();
        EXPECT_EQ(Coordinates(), "55 41 " + Token(Tok::North) + ", 12 34 " + Token(Tok::East));
        EXPECT_EQ(Zone(), "01:00 " + Token(Tok::East) + " +00:00");
        // Tab index 1 switches to the second page so that the next grab shows it.
        dialog.TabSet1->SetTabIndex(1);
        SaveFormGrab(dialog, GrabFile("NameDlg_completed_Details_UK.png"));
        dialog.SetModalResult(mrCancel);
    });
    // No message box may appear anywhere in the run.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DanishBirthPlaceTest, DanishLettersCompleteWithoutRegardToCase) {
    dialog.LoadPerson("", "");
    RunModal(dialog, [&] {
        SetMoment("1990", "01", "15", "12", "00");
        // Lower-case "ø" matches the stored "Østrig", so completion compares without regard to
        // case for letters outside ASCII too.
        TypeLetters(dialog.Edit_Country, "øs");
        EXPECT_EQ(dialog.Edit_Country->Text(), "Østrig");
        EXPECT_EQ(Line(dialog.Edit_Country)->selectedText().toStdString(), "trig");
        // Set directly, without completion, so the place list that follows is Denmark's.
        dialog.Edit_Country->SetText("Danmark");
        TypeLetters(dialog.Edit_Place, "kø");
        EXPECT_EQ(dialog.Edit_Place->Text(), "København");
        EXPECT_EQ(Line(dialog.Edit_Place)->selectedText().toStdString(), "benhavn");
        SaveFormGrab(dialog, GrabFile("NameDlg_completed_Basics_DK.png"));
        dialog.Edit7->SetFocus();
        dialog.TabSet1->SetTabIndex(1);
        SaveFormGrab(dialog, GrabFile("NameDlg_completed_Details_DK.png"));
        dialog.SetModalResult(mrCancel);
    });
}

// Reference offsets from the tz database (Python's zoneinfo, utcoffset of the local moment).
TEST_F(BirthPlaceTest, TheCorrectedZoneAndSummerTimeGiveTheTzDatabaseOffset) {
    struct Case {
        const char *country, *place, *year, *month, *day, *hour, *minute;
        int utcMinutes;
    };
    // The two 25 March 1990 moments, before and after the change, expect 60 and 120 minutes; the
    // two Samoa dates and the two Nepal dates show a place whose offset changed between the years.
    const Case cases[] = {
        {"Denmark", "Copenhagen", "1941", "08", "06", "04", "16", 120},
        {"Denmark", "Copenhagen", "1990", "01", "15", "12", "00", 60},
        {"Denmark", "Copenhagen", "1990", "03", "25", "01", "30", 60},
        {"Denmark", "Copenhagen", "1990", "03", "25", "03", "30", 120},
        {"England", "London", "1975", "07", "01", "12", "00", 60},
        {"Samoa", "Apia", "2011", "06", "15", "12", "00", -660},
        {"Samoa", "Apia", "2012", "06", "15", "12", "00", 780},
        {"Nepal", "Kathmandu", "1980", "06", "01", "12", "00", 330},
        {"Nepal", "Kathmandu", "1990", "06", "01", "12", "00", 345},
    };
    // Every case reloads an empty person and types the 03:30 East zone first, so a passing case
    // proves the correction overwrote both zone and summer boxes.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + c.year + "-" + c.month + "-" + c.day + " " + c.hour + ":" + c.minute);
        dialog.LoadPerson("", "");
        SetTexts({{dialog.Edit_Country, c.country}, {dialog.Edit_Place, c.place}});
        SetMoment(c.year, c.month, c.day, c.hour, c.minute);
        TypeZone();
        LeavePlace();
        // On failure the zone text is printed next to the offset.
        EXPECT_EQ(UtcOffsetMinutes(), c.utcMinutes) << Zone();
        // Tab index 7 shows the preview, which must draw with the corrected zone; going back to
        // index 0 leaves the next case on the first page.
        dialog.TabSet1->SetTabIndex(7);
        EXPECT_TRUE(dialog.Horoscope1->Active()) << "the preview draws";
        dialog.TabSet1->SetTabIndex(0);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// No zone is typed here: the checks are on the text form, two-digit hours and minutes, and West
// with summer time for London in 1975; the second place reuses the dialog without a reload.
TEST_F(BirthPlaceTest, OffsetsShowTheirDigitsExactly) {
    dialog.LoadPerson("", "");
    SetTexts({{dialog.Edit_Country, "Nepal"}, {dialog.Edit_Place, "Kathmandu"}});
    SetMoment("1990", "06", "01", "12", "00");
    LeavePlace();
    EXPECT_EQ(Zone(), "05:45 " + Token(Tok::East) + " +00:00");
    SetTexts({{dialog.Edit_Country, "England"}, {dialog.Edit_Place, "London"}});
    SetMoment("1975", "07", "01", "12", "00");
    LeavePlace();
    EXPECT_EQ(Zone(), "00:00 " + Token(Tok::West) + " +01:00");
}

// Before, a moment without a period in force gave 00:00 West over what was typed.
TEST_F(BirthPlaceTest, AtAPlaceTheAtlasLacksTheTypedZoneStays) {
    dialog.LoadPerson("", "");
    SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "Nowhere Town"}});
    SetMoment("1990", "06", "01", "12", "00");
    TypeZone();
    // The place is not in the atlas, so the correction has no period to use and must leave the
    // typed boxes alone.
    dialog.RunZoneCorrection();
    EXPECT_EQ(Zone(), "03:30 " + Token(Tok::East) + " +00:00");
    // Changing the minute of birth gives GetZoneTime a moment other than the one just corrected;
    // it reports 03:30 East as -3.30, negative for East with the minutes after the point.
    dialog.Edit12->SetText("01");
    EXPECT_DOUBLE_EQ(dialog.GetZoneTime(), -3.30) << "the correction inside GetZoneTime keeps it too";
}

// Before, a birth before the atlas's zone history kept what the boxes held: a typed zone, or the
// offsets of another place or date. References: the local mean time of the tz database (Paris
// +0:09:21, Copenhagen +0:50:20, London -0:01:15) to the minute.
TEST_F(BirthPlaceTest, BeforeTheZoneHistoryThePlacesMeanTimeStandsToldOncePerPlaceAndDate) {
    struct Case {
        const char *country, *place, *year, *zone;
    };
    const Case cases[] = {
        {"France", "Paris", "1889", "00:09 East"},
        {"Denmark", "Copenhagen", "1890", "00:50 East"},
        {"England", "London", "1840", "00:01 West"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        dialog.LoadPerson("", "");
        // With the summer switch on, the correction writes the summer boxes too, so a leftover
        // +01:00 would show if the old-date path kept it.
        dialog.CheckBoxSummerTime->SetChecked(true);
        // A place and date of the atlas's history first: its summer time is in the boxes.
        SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "Copenhagen"}});
        SetMoment("1999", "07", "14", "10", "00");
        LeavePlace();
        ASSERT_EQ(Zone(), "01:00 " + Token(Tok::East) + " +01:00");
        SetTexts({{dialog.Edit_Country, c.country}, {dialog.Edit_Place, c.place}});
        // Leaving the new place while the 1999 moment is still set; the messages are cleared after
        // that so only the old-date correction's are counted.
        LeavePlace();
        boxes.shown.clear();
        SetMoment(c.year, "07", "14", "10", "00");
        // Two corrections for the same place and date: the message is expected once, so the second
        // call must stay silent.
        dialog.RunZoneCorrection();
        dialog.RunZoneCorrection();
        // Example: "00:09 East" gives substr(0, 6) = "00:09 " followed by the East token of the
        // current language.
        const std::string zone = std::string(c.zone).substr(0, 6) + Token(std::string(c.zone).ends_with("East") ? Tok::East : Tok::West);
        EXPECT_EQ(Zone(), zone + " +00:00");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "The atlas has no time zone for " + std::string(c.place) +
                                           " at that date; the local mean time of the place is used.");
        // One day later counts as a new date, so the message is shown again and the count becomes
        // 2.
        SetMoment(c.year, "07", "15", "10", "00");
        dialog.RunZoneCorrection();
        EXPECT_EQ(boxes.shown.size(), 2u) << "another date is told again";
        // The user may still type another zone.
        TypeZone();
        EXPECT_EQ(Zone(), "03:30 " + Token(Tok::East) + " +00:00");
    }
}

// Before, an atlas zone of 20 hours went into the zone box, whose limit is 14, and on into the
// stored person, whom no chart then took.
TEST_F(BirthPlaceTest, AnAtlasOffsetThatNoChartTakesCountsAsNoneAndIsNamed) {
    // Adds, for the same zone definition, a zone period from 1 January 1995 and a summer period
    // from 1 June 1995 with values no chart takes, so a July 1995 moment finds both in force.
    shipped.tables.ZONE().InsertRecord({shipped.tables.ZoneId("Europe/Copenhagen"), 19950101, -2000});
    shipped.tables.SUMMER().InsertRecord({shipped.tables.SummerId("Europe/Copenhagen"), 19950601, 0, 1300});
    dialog.LoadPerson("", "");
    SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "Copenhagen"}});
    SetMoment("1995", "07", "01", "12", "00");
    TypeZone();
    boxes.shown.clear();
    dialog.RunZoneCorrection();
    // Each refused period gets its own message, zone first and summer second, and neither box
    // group changes.
    EXPECT_EQ(Zone(), "03:30 " + Token(Tok::East) + " +00:00") << "the boxes are left as they were";
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_NE(boxes.shown[0].text.find("Time zone of Europe/Copenhagen"), std::string::npos) << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[1].text.find("Summer time of Europe/Copenhagen"), std::string::npos) << boxes.shown[1].text;
    // A 1994 moment lies before the added periods, so the older periods apply and give 120 minutes
    // in July.
    SetMoment("1994", "07", "01", "12", "00");
    dialog.RunZoneCorrection();
    EXPECT_EQ(UtcOffsetMinutes(), 120) << "a period the chart takes still corrects";
}

// A period in force that was no number raised a raw conversion message out of the correction,
// which then left the summer time uncorrected too; one of more hours or minutes than the atlas
// writes came into the boxes as it stood.
TEST_F(BirthPlaceTest, APeriodInForceThatCannotBeReadIsNamedAndTheOtherOffsetIsStillCorrected) {
    // zone chooses between the ZONE table's TimeDelta and the SUMMER table's TimeDiff; corrected
    // is the zone text expected after the correction.
    struct Case {
        bool zone;
        const char* value;
        std::string corrected;
        const char* message;
    };
    // zoneKept: the zone cannot be read so the typed 03:30 East stays while the summer time is
    // still corrected to +01:00; summerKept: the zone is corrected to 01:00 East and the typed
    // +00:00 summer time stays.
    const std::string zoneKept = "03:30 " + Token(Tok::East) + " +01:00", summerKept = "01:00 " + Token(Tok::East) + " +00:00";
    const char* zoneMessage =
        "The stored Time zone of Europe/Copenhagen in force at that moment cannot be read; it counts as none.";
    const char* summerMessage =
        "The stored Summer time of Europe/Copenhagen in force at that moment cannot be read; it counts as none.";
    // Each value is one the correction must refuse: a number too large for an int, the largest
    // int, and values outside what the atlas writes.
    const Case cases[] = {
        {true, "9999999999", zoneKept, zoneMessage},   {true, "2147483647", zoneKept, zoneMessage},
        {true, "-1460", zoneKept, zoneMessage},
        {false, "9999999999", summerKept, summerMessage}, {false, "1201", summerKept, summerMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone ? "zone " : "summer ") + c.value);
        TKivTable& periods = c.zone ? shipped.tables.ZONE() : shipped.tables.SUMMER();
        const char* field = c.zone ? "TimeDelta" : "TimeDiff";
        // The period in force at noon of 1 July 1990, as the correction finds it, given the value.
        const auto store = [&](const std::string& value) {
            // The index scope lasts until the lambda returns, covering the search, the edit and
            // the post.
            TIndexScope primary(periods, "");
            if (c.zone)
                periods.FindNearest({shipped.tables.ZoneId("Europe/Copenhagen"), 19900702});
            else
                periods.FindNearest({shipped.tables.SummerId("Europe/Copenhagen"), 19900701, 1201});
            periods.Prior();
            // The old value is returned so that the same lambda, called with it, puts the row back
            // after the case.
            const std::string kept = periods.FieldByName(field).AsString();
            periods.Edit();
            periods.FieldByName(field).SetAsString(value);
            periods.Post();
            return kept;
        };
        const std::string kept = store(c.value);
        dialog.LoadPerson("", "");
        SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "Copenhagen"}});
        SetMoment("1990", "07", "01", "12", "00");
        TypeZone();
        boxes.shown.clear();
        dialog.RunZoneCorrection();
        // One message per case, naming only the unreadable kind of period.
        EXPECT_EQ(Zone(), c.corrected);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.message);
        store(kept);
    }
}

// Zone boxes that a period in force that could not be read left empty were read as zone 0: OK
// cast "Zone 0:00W" and the person was stored with 0000E.
TEST_F(BirthPlaceTest, ZoneBoxesLeftEmptyByAPeriodThatCannotBeReadAreNotGivenUntilTyped) {
    TKivTable& periods = shipped.tables.ZONE();
    std::string kept;
    const auto store = [&](const std::string& value) {
        // The period from 2 November 1942, in force on 14 March 1985.
        TIndexScope primary(periods, "");
        periods.FindNearest({shipped.tables.ZoneId("Europe/Copenhagen"), 19850315});
        periods.Prior();
        const std::string before = periods.FieldByName("TimeDelta").AsString();
        periods.Edit();
        periods.FieldByName("TimeDelta").SetAsString(value);
        periods.Post();
        return before;
    };
    // Both values stand for a period that cannot be read, which leaves the zone boxes empty.
    for (const char* value : {"2147483647", "-1460"}) {
        SCOPED_TRACE(value);
        kept = store(value);
        dialog.LoadPerson("", "");
        // With both switches on, OK runs the correction for the 1985 moment set below.
        dialog.CheckBoxZoneTime->SetChecked(true);
        dialog.CheckBoxSummerTime->SetChecked(true);
        SetTexts({{dialog.Edit_FirstName, "Karen"}, {dialog.Edit_LastName, "Holm"}, {dialog.Edit_Country, "Denmark"},
                  {dialog.Edit_Place, "Copenhagen"}});
        LeavePlace();
        SetMoment("1985", "03", "14", "08", "30");
        boxes.shown.clear();
        // Counts the beeps made while it lives, so the single refusal beep can be checked.
        BeepCounter beeps;
        // Reset first, so an unchanged mrNone after OK shows that the dialog refused to close.
        dialog.SetModalResult(mrNone);
        dialog.OkClick();
        EXPECT_EQ(dialog.ModalResult(), mrNone);
        // The unreadable period left all three zone boxes empty, which must not be taken as zone
        // 0.
        EXPECT_EQ(dialog.Edit35->Text() + dialog.Edit36->Text() + dialog.Edit37->Text(), "");
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].text,
                  "The stored Time zone of Europe/Copenhagen in force at that moment cannot be read; it counts as none.");
        EXPECT_EQ(boxes.shown[1].text, "Time zone is not given: its stored value could not be read. Enter it first.");
        EXPECT_EQ(beeps.beeps, 1);
        // Page index 1 is where the empty zone boxes are, so the user is taken to them.
        EXPECT_EQ(dialog.Notebook1->PageIndex(), 1) << "the box is shown";
        EXPECT_FALSE(shipped.tables.NAME().FindKey({std::string("Karen"), std::string("Holm")})) << "nothing stored";
        boxes.shown.clear();
        // Save goes through the same check and adds exactly one message.
        dialog.SaveClick();
        EXPECT_EQ(boxes.shown.size(), 1u) << "Save refuses as well";
        EXPECT_FALSE(shipped.tables.NAME().FindKey({std::string("Karen"), std::string("Holm")}));

        // Typing "1", "00" and East gives a usable zone; the question asked by OK is answered Yes
        // beforehand.
        SetTexts({{dialog.Edit35, "1"}, {dialog.Edit36, "00"}});
        dialog.Edit37->SetText(Token(Tok::East));
        AnswerQuestion(mrYes);
        dialog.OkClick();
        EXPECT_EQ(dialog.ModalResult(), mrOk) << "a typed zone is given";
        ASSERT_TRUE(shipped.tables.NAME().FindKey({std::string("Karen"), std::string("Holm")}));
        // The stored zone is two-digit hours, two-digit minutes and the direction letter: "1",
        // "00", East becomes "0100E".
        EXPECT_EQ(shipped.tables.NAME().FieldByName("TimeZone").AsString(), "0100E");
        // The new person is removed and the period restored so the next value starts from the same
        // tables.
        shipped.tables.NAME().Delete();
        store(kept);
    }
}

TEST_F(BirthPlaceTest, AnUnknownPlaceAsksAndNoChangesNothing) {
    dialog.LoadPerson("", "");
    SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "Nowhere Town"}});
    SetMoment("1990", "06", "01", "12", "00");
    TypeZone();
    // Latitude 10 00 is typed so that a No answer can be checked to leave the coordinates alone.
    SetTexts({{dialog.Edit29, "10"}, {dialog.Edit30, "00"}});
    std::string asked;
    // Waits for the ask dialog to become modal, records its text and answers No; LeavePlace below
    // is what opens it.
    WhenReady([] { return AskDlg && AskDlg->Modal(); },
              [&] {
                  asked = AskDlg->Label1->Caption();
                  AskDlg->SetModalResult(mrNo);
              });
    LeavePlace();
    // The question quotes the place in capitals, followed by the not-in-atlas token.
    EXPECT_EQ(asked, "\"NOWHERE TOWN\" " + Token(Tok::PlaceNotInAtlas));
    EXPECT_EQ(dialog.Edit_Place->Text(), "Nowhere Town");
    EXPECT_EQ(dialog.Edit29->Text() + dialog.Edit30->Text(), "1000");
    EXPECT_EQ(Zone(), "03:30 " + Token(Tok::East) + " +00:00");
    // After No, no save dialog is left behind.
    EXPECT_EQ(SavePlaceDialog(), nullptr);
}

TEST_F(BirthPlaceTest, YesOpensSavePlaceWithThePlaceAndThePersonsCoordinates) {
    // A definition name that the atlas lacks is stored as "0000".
    struct Case {
        const char *place, *zone, *summer;
        std::string zoneRef, summerRef;
    };
    // An unknown definition name is stored as "0000": the first case gives an unknown summer name,
    // the second an unknown zone name, each next to a known one.
    const Case cases[] = {
        {"Nowhere Town", "Europe/Copenhagen", "No Such Summer", "0327", "0000"},
        {"Nowhere Village", "No Such Zone", "Europe/Copenhagen", "0000", shipped.tables.SummerId("Europe/Copenhagen")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        dialog.LoadPerson("", "");
        // The coordinates typed for the person, 55 40 South and 12 05 East, must appear in the
        // save dialog.
        SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, c.place}, {dialog.Edit29, "55"},
                  {dialog.Edit30, "40"}, {dialog.Edit32, "12"}, {dialog.Edit33, "05"}});
        dialog.Edit31->SetText(Token(Tok::South));
        dialog.Edit34->SetText(Token(Tok::East));
        std::string shown;
        // Yes to the unknown-place question opens the save dialog, which the WhenReady callback
        // reads, fills with definition names and confirms.
        AnswerQuestion(mrYes);
        WhenReady([this] { return SavePlaceDialog() && SavePlaceDialog()->Modal(); },
                  [&] {
                      TSavePlaceDlg& save = *SavePlaceDialog();
                      shown = save.Edit1->Text() + " " + save.Edit28->Text() + " " + save.Edit30->Text() + " " +
                              save.Edit32->Text() + ", " + save.Edit34->Text() + " " + save.Edit36->Text() + " " +
                              save.Edit38->Text();
                      save.Edit_Time_Zone->SetText(c.zone);
                      save.Edit_Summer_Time->SetText(c.summer);
                      save.ButtonOK->Click();
                  });
        LeavePlace();
        EXPECT_EQ(shown, std::string(c.place) + " 55 40 " + Token(Tok::South) + ", 12 05 " + Token(Tok::East));
        EXPECT_EQ(SavePlaceDialog(), nullptr) << "released after use";
        TKivTable& places = shipped.tables.PLACES();
        ASSERT_TRUE(places.FindKey({"0058", c.place}));
        // The place's coordinates are stored as degrees*100 + minutes, negative for South and
        // East: 55 40 South is -5540 and 12 05 East is -1205.
        EXPECT_EQ(places.FieldByName("Latitude").AsInteger(), -5540);
        EXPECT_EQ(places.FieldByName("Longitude").AsInteger(), -1205);
        EXPECT_EQ(places.FieldByName("ZoneRef").AsString(), c.zoneRef);
        EXPECT_EQ(places.FieldByName("SummerRef").AsString(), c.summerRef);
    }
    // Makes sure the second case's summer reference differs from the "0000" kept for an unknown
    // name.
    EXPECT_NE(shipped.tables.SummerId("Europe/Copenhagen"), "0000");
}

// The focus passed to a check box while the unknown place was asked about; that check box kept
// the pale focus colour after the focus had left it.
TEST_F(BirthPlaceTest, ACheckBoxTheFocusPassedDuringThePlaceQuestionsEndsInItsOwnColour) {
    dialog.LoadPerson("", "");
    // The dialog is shown and active because the focus colour only changes with real window focus.
    dialog.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Widget()->window()));
    SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "Nowhere Town"}});
    TsfChkBox& box = *dialog.CheckBoxUnknownTime;
    // The check box's own font colour, taken before any focus change.
    const TColor own = box.Font().Color;
    dialog.Edit_Place->SetFocus();
    // Yes to the unknown place, then the save dialog is cancelled, while the focus is still
    // moving.
    AnswerQuestion(mrYes);
    WhenReady([this] { return SavePlaceDialog() && SavePlaceDialog()->Modal(); },
              [this] { SavePlaceDialog()->ButtonCancel->Click(); });
    // The focus goes into the check box and out again, each followed by a 50 ms wait for Qt to
    // deliver the focus events, and the colour must then be back to its own.
    box.SetFocus();
    QTest::qWait(50);
    dialog.Edit11->SetFocus();
    QTest::qWait(50);
    EXPECT_EQ(box.Font().Color, own);
    dialog.Hide();
}

TEST_F(BirthPlaceTest, APlaceFoundByItsBeginningTakesTheStoredSpellingWithinItsCountryOnly) {
    dialog.LoadPerson("", "");
    // The lower-case beginning "copen" finds the place, and the box takes the stored spelling and
    // the place's coordinates.
    SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "copen"}});
    LeavePlace();
    EXPECT_EQ(dialog.Edit_Place->Text(), "Copenhagen");
    EXPECT_EQ(Coordinates(), "55 41 " + Token(Tok::North) + ", 12 34 " + Token(Tok::East));

    // Northern Ireland's places all sort before Saipan, the first place of the next country.
    SetTexts({{dialog.Edit_Country, "Northern Ireland"}, {dialog.Edit_Place, "Sai"}});
    AnswerQuestion(mrNo);
    LeavePlace();
    EXPECT_EQ(dialog.Edit_Place->Text(), "Sai") << "a foreign place is not taken";
    // The Copenhagen coordinates from the first lookup remain.
    EXPECT_EQ(Coordinates(), "55 41 " + Token(Tok::North) + ", 12 34 " + Token(Tok::East));
}

TEST_F(BirthPlaceTest, WithoutAKnownCountryThePlaceIsEmptiedWithAMessage) {
    // An empty country and one the atlas lacks are treated alike: both boxes are emptied and one
    // message is shown.
    for (const char* country : {"", "Atlantis"}) {
        SCOPED_TRACE(country);
        boxes.shown.clear();
        dialog.LoadPerson("", "");
        SetTexts({{dialog.Edit_Country, country}, {dialog.Edit_Place, "Copenhagen"}});
        LeavePlace();
        EXPECT_EQ(dialog.Edit_Country->Text(), "");
        EXPECT_EQ(dialog.Edit_Place->Text(), "");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, Token(Tok::ChooseCountryFirst));
    }
    // The country box is now empty, so the place picker gives a second message and the search
    // dialog never leaves Idle.
    dialog.SpeedButton_Search_Place->Click();
    ASSERT_EQ(boxes.shown.size(), 2u) << "the place picker needs a country too";
    EXPECT_EQ(search.Mode(), TSearchDlg::Idle);
}

TEST_F(BirthPlaceTest, AClearedDialogForgetsThePlacesDefinitions) {
    // The lookup component holds the place's zone and summer definition references between the
    // lookup and the correction.
    auto* lookup = dynamic_cast<TBirthPlaceLookup*>(dialog.FindComponent("BirthPlaceLookup"));
    ASSERT_NE(lookup, nullptr);
    dialog.LoadPerson("", "");
    SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "Copenhagen"}});
    SetMoment("1990", "01", "15", "12", "00");
    LeavePlace();
    EXPECT_EQ(lookup->ZoneRef(), "0327");
    EXPECT_EQ(lookup->SummerRef(), shipped.tables.SummerId("Europe/Copenhagen"));
    dialog.LoadPerson("", "");
    // Loading a person clears both references, so no earlier place's definitions carry over.
    EXPECT_EQ(lookup->ZoneRef() + lookup->SummerRef(), "");
}

TEST_F(BirthPlaceTest, PickersTakeTheCountryAndThePlace) {
    dialog.LoadPerson("Anna", "Berg");
    SetMoment("1990", "01", "15", "12", "00");
    // WhenPicking sets up the picker's answer before the button opens it; the stored person's
    // country is chosen again.
    WhenPicking(search, [this] {
        search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Denmark"));
        search.OkClick();
    });
    dialog.SpeedButton_Search_Country->Click();
    EXPECT_EQ(dialog.Edit_Place->Text(), "Copenhagen") << "the same country changes nothing";

    WhenPicking(search, [this] {
        search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Nepal"));
        search.OkClick();
    });
    // A different country empties the place, since the old place belongs to the old country.
    dialog.SpeedButton_Search_Country->Click();
    EXPECT_EQ(dialog.Edit_Country->Text(), "Nepal");
    EXPECT_EQ(dialog.Edit_Place->Text(), "");

    WhenPicking(search, [this] {
        search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Kathmandu"));
        search.OkClick();
    });
    dialog.SpeedButton_Search_Place->Click();
    EXPECT_EQ(dialog.Edit_Place->Text(), "Kathmandu");
    EXPECT_EQ(Coordinates(), "27 42 " + Token(Tok::North) + ", 85 19 " + Token(Tok::East));
    // The summer boxes keep the text they were loaded with, "+0:00", because the picker wrote no
    // summer time.
    EXPECT_EQ(Zone(), "05:45 " + Token(Tok::East) + " +0:00") << "the summer time, still none, keeps its text";
}

// A place coordinate no int holds (an atlas edited outside the program) raised a raw conversion
// message out of the lookup and the correction, past the rest of the dialog's work.
TEST_F(BirthPlaceTest, APlaceWhoseCoordinatesCannotBeReadCorrectsNothingAndSaysWhich) {
    const auto pick = [this] {
        WhenPicking(search, [this] {
            search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Copenhagen"));
            search.OkClick();
        });
        dialog.SpeedButton_Search_Place->Click();
    };
    struct Case {
        std::string field;
        const char* how;
        std::function<void()> run;
    };
    // The same unreadable coordinate is met through each path that reads a place: leaving the
    // place, the place picker and the correction.
    const Case cases[] = {
        {"Latitude", "leaving the place", [this] { LeavePlace(); }},
        {"Longitude", "leaving the place", [this] { LeavePlace(); }},
        {"Latitude", "the picker", pick},
        {"Longitude", "the correction", [this] { dialog.RunZoneCorrection(); }},
    };
    TKivTable& places = shipped.tables.PLACES();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " " + c.how);
        ASSERT_TRUE(places.FindKey({"0058", "Copenhagen"}));
        const std::string kept = places.FieldByName(c.field).AsString();
        places.Edit();
        // A number no int holds, written into the stored coordinate.
        places.FieldByName(c.field).SetAsString("9999999999");
        places.Post();
        dialog.LoadPerson("", "");
        // Latitude 10 00 is typed so that a correction that did change the boxes would show.
        SetTexts({{dialog.Edit_Country, "Denmark"}, {dialog.Edit_Place, "Copenhagen"}, {dialog.Edit29, "10"},
                  {dialog.Edit30, "00"}});
        SetMoment("1990", "01", "15", "12", "00");
        TypeZone();
        const std::string typed = Coordinates();
        boxes.shown.clear();
        c.run();
        EXPECT_EQ(Coordinates(), typed) << "nothing corrected";
        EXPECT_EQ(Zone(), "03:30 " + Token(Tok::East) + " +00:00");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "The stored " + c.field + " of Copenhagen cannot be read; its boxes are left empty.");
        ASSERT_TRUE(places.FindKey({"0058", "Copenhagen"}));
        places.Edit();
        places.FieldByName(c.field).SetAsString(kept);
        places.Post();
        // After the row is restored, the January 1990 correction gives 60 minutes, showing the
        // dialog still works.
        dialog.RunZoneCorrection();
        EXPECT_EQ(UtcOffsetMinutes(), 60) << "the dialog keeps working";
    }
}

// The boxes show hours as "1" when a person is loaded and "01" after a correction: the same hour.
TEST_F(BirthPlaceTest, ACorrectionThatFindsTheStoredZoneLeavesTheStoredPersonUnchanged) {
    struct Case {
        const char* name;
        const char* storedZone;  // what NAME holds for Anna Berg
        std::function<void()> act;
        // asks tells whether OK is expected to ask about a stored zone that the correction
        // changed.
        bool asks;
    };
    // Focus into the place box and out again runs the place's exit handler, as tabbing through it
    // does.
    const auto tabThroughThePlace = [this] {
        dialog.Edit_Place->SetFocus();
        dialog.Edit7->SetFocus();
    };
    // Switched off and on again, so the turning-on path runs even when the switch was already on.
    const auto switchOn = [this](TsfChkBox* box) {
        box->SetChecked(false);
        box->SetChecked(true);
    };
    const auto repickThePlace = [this] {
        WhenPicking(search, [this] {
            search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Copenhagen"));
            search.OkClick();
        });
        dialog.SpeedButton_Search_Place->Click();
    };
    // With 0100E stored, each action finds the same zone and OK closes without a question; with
    // 0200E the atlas's zone differs, so OK asks.
    const Case cases[] = {
        {"tab through the place", "0100E", tabThroughThePlace, false},
        {"zone switch on", "0100E", [&] { switchOn(dialog.CheckBoxZoneTime); }, false},
        {"summer switch on", "0100E", [&] { switchOn(dialog.CheckBoxSummerTime); }, false},
        {"the same place picked", "0100E", repickThePlace, false},
        {"a stored zone the atlas corrects", "0200E", tabThroughThePlace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKivTable& names = shipped.tables.NAME();
        ASSERT_TRUE(names.FindKey({std::string("Anna"), std::string("Berg")}));
        names.Edit();
        names.FieldByName("TimeZone").SetAsString(c.storedZone);
        names.Post();
        dialog.LoadPerson("Anna", "Berg");
        bool asked = false;
        const TModalResult result = RunModal(dialog, [&] {
            c.act();
            // Set up before OkClick so a question is answered No if one appears; either way the
            // dialog ends with mrOk.
            WhenReady([] { return AskDlg && AskDlg->Modal(); }, [&] {
                asked = true;
                AskDlg->SetModalResult(mrNo);
            });
            dialog.OkClick();
        });
        EXPECT_EQ(asked, c.asks);
        EXPECT_EQ(result, mrOk);
    }
}

TEST_F(BirthPlaceTest, TheSwitchesGoToTheSettingsAndTurningOneOnCorrects) {
    dialog.LoadPerson("", "");
    SetTexts({{dialog.Edit_Country, "England"}, {dialog.Edit_Place, "London"}});
    SetMoment("1975", "07", "01", "12", "00");
    // Each switch writes its state to the shipped settings at once.
    dialog.CheckBoxZoneTime->SetChecked(false);
    dialog.CheckBoxSummerTime->SetChecked(false);
    EXPECT_FALSE(shipped.settings.ChkZoneTime);
    EXPECT_FALSE(shipped.settings.ChkSummerTime);
    TypeZone();
    dialog.RunZoneCorrection();
    EXPECT_EQ(Zone(), "03:30 " + Token(Tok::East) + " +00:00") << "both switches off";
    // Turning the summer switch on corrects only the summer time, to +01:00; turning the zone
    // switch on then corrects the zone to 00:00 West.
    dialog.CheckBoxSummerTime->SetChecked(true);
    EXPECT_TRUE(shipped.settings.ChkSummerTime);
    EXPECT_EQ(Zone(), "03:30 " + Token(Tok::East) + " +01:00");
    dialog.CheckBoxZoneTime->SetChecked(true);
    EXPECT_EQ(Zone(), "00:00 " + Token(Tok::West) + " +01:00");
}

} // namespace
