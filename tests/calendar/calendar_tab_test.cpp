/*
 * Tests for the wheel window and its calendar tab, run through a fixture that opens windows, shows
 * days, stores and loads appointments directly, and scripts message boxes and modal forms. Each
 * test opens a window with OpenWheel, reaches the tab with Calendar, acts through button handlers
 * or forms, and then compares the grid, the tab's State and the day slots read back from the
 * database. WithForm takes the steps to run inside the modal form first and the action that opens
 * the form second. Tests that switch the language to Danish set it back to UK before they end.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <tuple>

#include <sqlite3.h>

#include "calendar_fixture.h"
#include "date_time.h"

namespace {

// Adds nothing to the fixture; it only groups these tests under one name.
class CalendarTabTest : public CalendarFixture {};

// The copy command is enabled only while the wheel page is shown, and closing the window removes
// the kernel's user with it.
TEST_F(CalendarTabTest, TheWheelWindowHasTheWheelAndTheCalendarAndClearsUpWhenClosed) {
    TWheelWin* w = OpenWheel();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
    EXPECT_EQ(w->Wheel1->Parent(), w->TabSheet1);
    EXPECT_EQ(w->GetCurrentTab(), 1);
    TMenuItem& copy = MenuItemNamed(*hub, "miCopyToClipboard");
    EXPECT_TRUE(copy.Enabled());
    w->PageControl1->SetActivePage(w->TabSheet2);
    w->TabSheet2Show(w);
    EXPECT_EQ(w->GetCurrentTab(), 2);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_TRUE(Calendar(*w).State.KernelUserReady);
    // The expectation fails only if both texts for point 1000 are empty, which is what a kernel
    // without a user gives.
    EXPECT_FALSE(TrendText(1000, 1001, 0).empty() && PlanetSignText(1000).empty()) << "Ann is the kernel's user";

    w->Close();
    // The checks on the hub follow processEvents, so whatever Close leaves queued has run before
    // they look.
    QApplication::processEvents();
    EXPECT_FALSE(hub->FWheelWin);
    EXPECT_EQ(selection.standardPages, 1);
    EXPECT_TRUE(settings.Windows.Wheel.Valid);
    EXPECT_EQ(PlanetSignText(1000), "") << "the kernel's user goes with the window";
}

TEST_F(CalendarTabTest, AnAppointmentIsAddedEditedAndDeletedThroughTheForm) {
    // Answers Yes to every box, so the delete's "Are you sure?" goes through.
    ScriptedBoxes boxes(mrYes);
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    ShowDay(c, 20);
    // Row 1 is 09:00 and each row is a half hour later, so row 8 is 12:30, as the assertion
    // confirms.
    c.DayStringGrid->SetRow(8);
    ASSERT_EQ(c.DayStringGrid->Cells(0, 8), "12:30");
    WithForm([](TaddApp& f) { Fill(f, "Doctor's visit", "It's late"); }, [&] { c.BitBtn1Click(nullptr); });
    EXPECT_EQ(c.DayStringGrid->Cells(1, 8), "Doctor's visit");
    TDaySlot stored = LoadDaySlots(0, 20, 1, 2004)[8];
    EXPECT_EQ(stored.Subject, "Doctor's visit");
    EXPECT_EQ(stored.Body, "It's late");

    WithForm([](TaddApp& f) { Fill(f, "Dentist", "Early"); }, [&] { c.BitBtn2Click(nullptr); });
    EXPECT_EQ(c.DayStringGrid->Cells(1, 8), "Dentist");
    stored = LoadDaySlots(0, 20, 1, 2004)[8];
    EXPECT_EQ(stored.Subject, "Dentist");
    EXPECT_EQ(stored.Body, "Early");

    // Adding again on the same filled row is refused with a box, and nothing is stored over the
    // edited slot.
    c.BitBtn1Click(nullptr);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Appointment already exists at selected time.");

    c.BitBtn3Click(nullptr);
    EXPECT_EQ(boxes.shown.back().text, "Are you sure?");
    EXPECT_EQ(c.DayStringGrid->Cells(1, 8), "");
    EXPECT_EQ(LoadDaySlots(0, 20, 1, 2004)[8].AppointmentId, 0);
}

// The kernel keeps its database's failures of a delete to itself; what it refuses is a date it
// cannot read, here one the state was left with behind the grid.
TEST_F(CalendarTabTest, ADeleteTheKernelRefusesReloadsTheDayAndPassesTheErrorOn) {
    ScriptedBoxes boxes(mrYes);
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    StoreAppointment(0, 0, 20, 1, 2004, 12, 30, "It's late", "Doctor's visit");
    ShowDay(c, 20);
    c.DayStringGrid->SetRow(8);
    // June has 30 days, so 31 June 2004 is a date the kernel cannot read, while the grid still
    // shows 20 January.
    c.State.CalendarDay = 31;
    c.State.CalendarMonth = 6;

    EXPECT_ANY_THROW(c.BitBtn3Click(nullptr));
    // After the refused delete, the row is read back from the database rather than left blank.
    EXPECT_EQ(c.DayStringGrid->Cells(1, 8), "Doctor's visit") << "the row used to stay empty";
    EXPECT_NE(c.State.DaySlots[8].AppointmentId, 0);
    EXPECT_EQ(LoadDaySlots(0, 20, 1, 2004)[8].Subject, "Doctor's visit");
}

TEST_F(CalendarTabTest, AWheelWindowOpenedAgainRegistersAnew) {
    TWheelWin* w = OpenWheel();
    ASSERT_NE(w, nullptr);
    w->Close();
    QApplication::processEvents();
    ASSERT_EQ(PlanetSignText(1000), "");

    w = OpenWheel();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Calendar(*w).State.KernelUserReady);
    // The flag has to be set up anew for each window; a flag carried over from the closed one
    // would leave point 1000 without text.
    EXPECT_NE(PlanetSignText(1000), "") << "a ready flag kept from the closed window skips the registration";
    w->Close();
    QApplication::processEvents();

    // A person without a first name gives a window whose kernel has no user, so the flag stays
    // false.
    OpenPerson("");
    w = OpenWheel();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Calendar(*w).State.KernelUserReady);
}

TEST_F(CalendarTabTest, TheEventCommandsActOnTheDayPageShownFirst) {
    ScriptedBoxes boxes(mrNo);
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    StoreAppointment(0, 0, 20, 1, 2004, 9, 0, "body", "Shown");
    // The picker points at the stored day while the Month page is the one shown, so the edit has
    // to switch to the day page first.
    c.DateTimePicker1->SetDate(EncodeDate(2004, 1, 20));
    c.PageControl2->SetActivePage(c.TabSheet6);
    c.State.CalendarView = "month";
    c.DayStringGrid->SetRow(1);
    // The grid was stale on the Month page: edit used to store the last form's texts under its id.
    AddAppParams.Subject = "Stale";
    WithForm([](TaddApp& f) { EXPECT_EQ(f.addAppSub->Text(), "Shown"); }, [&] { c.EditEvent(); });
    EXPECT_EQ(c.PageControl2->ActivePage(), c.TabSheet3);
    EXPECT_EQ(c.State.CalendarView, "day");
}

// With row 1 at 09:00 and half-hour rows, 12:15 falls in row 7 together with 12:00, and 18:00
// would need row 19, past row 18 where the loop stops.
TEST_F(CalendarTabTest, StoredTimesLandInTheirRows) {
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    StoreAppointment(0, 0, 20, 1, 2004, 12, 0, "a", "Noon");
    StoreAppointment(0, 0, 20, 1, 2004, 12, 15, "b", "Quarter");
    StoreAppointment(0, 0, 20, 1, 2004, 18, 0, "c", "Evening");
    ShowDay(c, 20);
    EXPECT_EQ(c.DayStringGrid->Cells(1, 7), "Quarter");
    for (int row = 1; row < 19; ++row)
        EXPECT_NE(c.DayStringGrid->Cells(1, row), "Evening");
}

// The time boxes were lists of the half hours: 12:15 opened with an empty minute, and saving
// ended in the raw "stoi".
TEST_F(CalendarTabTest, AnAppointmentOffTheHalfHourIsEditedAndSavedUnchanged) {
    // Given no answer, so any box that appears shows up in shown, and the test expects that none
    // does.
    ScriptedBoxes boxes;
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    StoreAppointment(0, 0, 20, 1, 2004, 12, 15, "Body", "Quarter");
    ShowDay(c, 20);
    c.DayStringGrid->SetRow(7);
    const TDaySlot before = c.State.DaySlots[7];
    ASSERT_EQ(before.Minute, 15);
    WithForm(
        [](TaddApp& f) {
            EXPECT_EQ(f.addHour->Text(), "12");
            EXPECT_EQ(f.addMin->Text(), "15");
            f.addMin->SetText("30");
            // On the form, BitBtn1 resets the fields to the stored values and BitBtn2 saves.
            f.BitBtn1Click(f.BitBtn1);
            EXPECT_EQ(f.addMin->Text(), "15") << "reset shows the stored minute";
            QTest::keyClick(f.addMin->Widget()->findChild<QLineEdit*>(), Qt::Key_Return);
            // Return in the minute box's editor must not add the typed minute to its two items.
            EXPECT_EQ(static_cast<QComboBox*>(f.addMin->Widget())->count(), 2) << "a typed time stays out of the list";
            f.BitBtn2Click(f.BitBtn2);
        },
        [&] { c.BitBtn2Click(nullptr); });
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(AddAppParams.Saved);
    const TDaySlot after = LoadDaySlots(0, 20, 1, 2004)[7];
    // The same id, time, subject and body mean the save stored the appointment unchanged.
    EXPECT_EQ(after.AppointmentId, before.AppointmentId);
    EXPECT_EQ(std::tie(after.Hour, after.Minute, after.Subject, after.Body),
              std::tie(before.Hour, before.Minute, before.Subject, before.Body));
}

TEST_F(CalendarTabTest, ATimeThatIsNoTimeOfTheDayGridIsRefusedInWords) {
    ScriptedBoxes boxes;
    TWheelWin* w = OpenWheel();
    Calendar(*w);
    StoreAppointment(0, 0, 20, 1, 2004, 12, 15, "Body", "Quarter");
    const TDaySlot stored = LoadDaySlots(0, 20, 1, 2004)[7];
    struct Case {
        const char* hour;
        const char* minute;
        const char* country;
        bool hourWrong; // the box that gets the focus
    };
    // Each hour has to be two digits from 09 to 17 and each minute a number from 00 to 59; 8 is
    // too early, 18 too late, 012 has three digits, and 60, 1x and -5 are no minute.
    const Case cases[] = {
        {"ab", "15", "UK", true},  {"", "00", "UK", true},    {"8", "00", "UK", true},  {"18", "00", "DK", true},
        {"012", "00", "UK", true}, {"12", "60", "UK", false}, {"12", "1x", "DK", false}, {"12", "-5", "UK", false},
    };
    for (const Case& k : cases) {
        // Reset for each case, so a Saved flag or field from the previous case cannot carry over.
        AddAppParams = {};
        AddAppParams.Caption = "Edit Appointment...";
        AddAppParams.AppointmentId = stored.AppointmentId;
        AddAppParams.Subject = "Changed";
        AddAppParams.Body = "Body";
        AddAppParams.Date = EncodeDate(2004, 1, 20);
        hub->KIV_Language->SetCountry(k.country);
        std::unique_ptr<TaddApp> form(TForm::NewForm<TaddApp>(nullptr, *hub->KIV_Language));
        RunModal(*form, [&] {
            form->addHour->SetText(k.hour);
            form->addMin->SetText(k.minute);
            boxes.shown.clear();
            form->BitBtn2Click(nullptr);
            ASSERT_EQ(boxes.shown.size(), 1u) << k.hour << ":" << k.minute;
            EXPECT_EQ(boxes.shown[0].type, mtError);
            EXPECT_EQ(boxes.shown[0].text,
                      std::string(k.country) == "DK"
                          ? "Skriv venligst tiden som en time fra 09 til 17 og et minut fra 00 til 59."
                          : "Please enter the time as an hour from 09 to 17 and a minute from 00 to 59.");
            // The focus goes to the box that holds the wrong part, hour or minute.
            EXPECT_TRUE((k.hourWrong ? form->addHour : form->addMin)->Focused()) << k.hour << ":" << k.minute;
        });
        EXPECT_FALSE(AddAppParams.Saved);
        EXPECT_EQ(LoadDaySlots(0, 20, 1, 2004)[7].Subject, "Quarter") << "nothing stored";
    }
    hub->KIV_Language->SetCountry("UK");
}

// The body memo used to take any length: a 303-character body was stored.
TEST_F(CalendarTabTest, TheBodyTakesItsLengthTypedOrPasted) {
    ScriptedBoxes boxes;
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    ShowDay(c, 20);
    c.DayStringGrid->SetRow(3);
    WithForm(
        [](TaddApp& f) {
            f.addAppSub->SetText("Long");
            f.addAppMemo->SetFocus();
            // A 300-character paste followed by typing must still leave the body at exactly
            // BodyLength letters p, so the paste is cut at the limit and the typed letters are
            // kept out.
            QGuiApplication::clipboard()->setText(QString(300, u'p'));
            QTest::keyClick(f.addAppMemo->Widget(), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClicks(f.addAppMemo->Widget(), "typed");
            f.BitBtn2Click(f.BitBtn2);
        },
        [&] { c.BitBtn1Click(nullptr); });
    // Cleared so the long text is not left on the clipboard for later tests.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(LoadDaySlots(0, 20, 1, 2004)[3].Body, std::string(TaddApp::BodyLength, 'p'));
}

TEST_F(CalendarTabTest, APersonWithoutFirstNameLeavesTheKernelWithoutUser) {
    OpenPerson("");
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    EXPECT_FALSE(c.State.KernelUserReady);
    EXPECT_EQ(PlanetSignText(1000), "");
    for (int row = 1; row < 19; ++row)
        EXPECT_EQ(c.DayStringGrid->Cells(1, row), "");
    // Without a user the appointment cells stay empty, but the time column is still labeled.
    EXPECT_EQ(c.DayStringGrid->Cells(0, 1), "09:00");
}

TEST_F(CalendarTabTest, TheDaySheetListsTheTrendsAndTheThirdLinkFillsTheInterpretation) {
    InstallInterpWindow();
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    // The 6th has no trends and the 20th has three, so each page is checked both with and without
    // trends.
    ShowDay(c, 6);
    EXPECT_NE(Shown(c.RichView2).find("No daily trends to display."), std::string::npos);
    c.TabSheet4Show();
    EXPECT_NE(Shown(c.RichView1).find("No hourly trends to display."), std::string::npos);

    ShowDay(c, 20);
    ASSERT_EQ(c.State.DayTrendTexts.size(), 3u);
    const std::string shown = Shown(c.RichView2);
    for (const std::string& entry : c.State.DayTrendTexts)
        EXPECT_NE(shown.find(entry.substr(0, entry.find(':', 6))), std::string::npos) << entry;
    c.TabSheet4Show();
    EXPECT_NE(Shown(c.RichView1).find("The Moon"), std::string::npos);

    // Jump indexes count from 1, so 3 is the last of the three trends and 4 lies outside the list.
    c.RichView2->OnJump(c.RichView2, 3);
    EXPECT_EQ(c.State.CurrentTrendIndex, 3) << "with the interpretation window closed";
    c.RichView2->OnJump(c.RichView2, 4);
    EXPECT_EQ(c.State.CurrentTrendIndex, 3) << "an index outside the list does nothing";

    hub->OpenInterpWindow();
    auto* interp = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
    ASSERT_NE(interp, nullptr);
    c.RichView2->OnJump(c.RichView2, 3);
    EXPECT_TRUE(interp->CalendarMode());
    int transit = 0, angle = 0, natal = 0;
    // The third link must fill the interpretation title from the key of trend index 2.
    ASSERT_TRUE(ParseTrendKey(c.State.DayTrendKeys[2], transit, angle, natal));
    EXPECT_EQ(interp->calstitle->Text(),
              c.Names.PointName(transit) + " " + c.Names.AspectName(angle) + " " + c.Names.PointName(natal));
    EXPECT_EQ(interp->Memo->Lines().Count() > 9, true);
    EXPECT_NE(interp->Memo->Text().find("Q3. " + TrendQuestion(transit, natal, angle, 3)), std::string::npos);
    // For a natal point below 1011, the point minus 1000 must be the last planet selected, so 1005
    // selects planet 5.
    if (natal < 1011)
        EXPECT_EQ(selection.planets.back(), natal - 1000);
}

TEST_F(CalendarTabTest, TheFormRefusesWhatCannotBeStored) {
    ScriptedBoxes boxes;
    TWheelWin* w = OpenWheel();
    Calendar(*w);
    AddAppParams = {};
    AddAppParams.Caption = "Edit Appointment...";
    AddAppParams.Subject = "Passed in";
    AddAppParams.Body = "Body";
    AddAppParams.Date = EncodeDate(2004, 1, 20);
    AddAppParams.Hour = 10;
    std::unique_ptr<TaddApp> form(TForm::NewForm<TaddApp>(nullptr, *hub->KIV_Language));
    form->addAppSub->SetText("");
    form->addAppMemo->SetText("");
    // With both fields empty, only the subject message appears; an empty body raises no box of its
    // own.
    form->BitBtn2Click(nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u) << "only the subject message";
    EXPECT_EQ(boxes.shown[0].text, "Please enter subject text.");
    // The hour list holds the nine hours 09 to 17; other times are only typed.
    EXPECT_EQ(form->addHour->Items().Count(), 9) << "09 to 17 only, from the list";
    EXPECT_EQ(form->addMin->Items().Count(), 2);
    form->Show();
    Grab(*form, "AddApp_UK");
    form->Hide();
    form->addAppSub->SetText("Changed");
    // Reset brings back the passed-in subject and hour and drops the typed change.
    form->BitBtn1Click(nullptr);
    EXPECT_EQ(form->addAppSub->Text(), "Passed in");
    EXPECT_EQ(form->addHour->Text(), "10");

    AddAppParams.ProgramFolder = Dist;
    hub->KIV_Language->SetCountry("DK");
    std::unique_ptr<TaddApp> danish(TForm::NewForm<TaddApp>(nullptr, *hub->KIV_Language));
    RunModal(*danish, [&] {
        // A # in the body is refused, and the focus goes back to the body.
        danish->addAppMemo->SetText("a # b");
        danish->BitBtn2Click(nullptr);
        EXPECT_EQ(boxes.shown.back().text, "Tastning af # er ikke tilladt");
        EXPECT_TRUE(danish->addAppMemo->Focused());
    });
    EXPECT_EQ(danish->Label1->Caption(), "Emne");
    danish->Show();
    Grab(*danish, "AddApp_DK");
    danish->Hide();
    hub->KIV_Language->SetCountry("UK");

    // The same time twice: the database refuses the second.
    AddAppParams.Caption = "Add Appointment...";
    // A first appointment at 10:00 makes the form's new one at the same time fail in the database,
    // so Saved stays false.
    StoreAppointment(0, 0, 20, 1, 2004, 10, 0, "x", "First");
    std::unique_ptr<TaddApp> twice(TForm::NewForm<TaddApp>(nullptr, *hub->KIV_Language));
    twice->addAppSub->SetText("Second");
    twice->addAppMemo->SetText("y");
    twice->BitBtn2Click(nullptr);
    EXPECT_EQ(boxes.shown.back().text, "Appointment already exist at selected time.");
    EXPECT_FALSE(AddAppParams.Saved);
}

// Was: every refusal of the kernel read "Appointment already exist at selected time.", also for
// an appointment that another program had deleted meanwhile, which the grid kept showing.
TEST_F(CalendarTabTest, AnAppointmentDeletedOrADatabaseHeldElsewhereIsToldAsSuch) {
    ScriptedBoxes boxes;
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    StoreAppointment(0, 0, 20, 1, 2004, 10, 0, "Body", "Meeting");
    ShowDay(c, 20);
    c.DayStringGrid->SetRow(3);
    ASSERT_EQ(c.DayStringGrid->Cells(1, 3), "Meeting");
    // The second program on the same data folder.
    sqlite3* other = nullptr;
    // A second connection to the same database file stands in for another program using the data.
    ASSERT_EQ(sqlite3_open_v2(db.path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);

    // BEGIN IMMEDIATE holds the write lock, so the tab's store fails while the connection holds
    // it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool stayedOpen = false;
    WithForm(
        [&](TaddApp& f) {
            Fill(f, "Changed", "Body");
            // mrNone after the failed save means the form stayed open with the user's input kept.
            stayedOpen = f.ModalResult() == mrNone;
        },
        [&] { c.BitBtn2Click(nullptr); });
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_TRUE(stayedOpen) << "the user's input stays for another try";
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Another program is using the appointments just now, so the appointment was "
                                       "not stored. Please try again in a moment.");
    EXPECT_EQ(LoadDaySlots(0, 20, 1, 2004)[3].Subject, "Meeting");
    // Removed so each pass of the loop below stores the appointment anew in row 3.
    RemoveAppointment(0, LoadDaySlots(0, 20, 1, 2004)[3].AppointmentId, 20, 1, 2004);

    struct Case {
        const char* country;
        const char* text;
    };
    for (const Case& k : {Case{"UK", "This appointment is no longer stored: another program has deleted it. The day is "
                                     "shown again as it is stored now."},
                          Case{"DK", "Denne aftale er ikke længere gemt: et andet program har slettet den. Dagen vises "
                                     "igen, som den er gemt nu."}}) {
        hub->KIV_Language->SetCountry(k.country);
        StoreAppointment(0, 0, 20, 1, 2004, 10, 0, "Body", "Meeting");
        ShowDay(c, 20);
        c.DayStringGrid->SetRow(3);
        ASSERT_EQ(c.DayStringGrid->Cells(1, 3), "Meeting") << k.country;
        // Deletes every appointment behind the tab, so the edit finds its id gone and the day has
        // to be read again.
        ASSERT_EQ(sqlite3_exec(other, "DELETE FROM appointment", nullptr, nullptr, nullptr), SQLITE_OK);
        boxes.shown.clear();
        WithForm([](TaddApp& f) { Fill(f, "Changed", "Body"); }, [&] { c.BitBtn2Click(nullptr); });
        ASSERT_EQ(boxes.shown.size(), 1u) << k.country;
        EXPECT_EQ(boxes.shown[0].type, mtError);
        EXPECT_EQ(boxes.shown[0].text, k.text);
        EXPECT_EQ(c.DayStringGrid->Cells(1, 3), "") << k.country << ": the day is read again";
        EXPECT_EQ(c.State.DaySlots[3].AppointmentId, 0);
        EXPECT_EQ(LoadDaySlots(0, 20, 1, 2004)[3].AppointmentId, 0) << "nothing is stored anew";
    }
    hub->KIV_Language->SetCountry("UK");
    sqlite3_close(other);
}

TEST_F(CalendarTabTest, DanishAndBackKeepsTheDayPageInOneLanguage) {
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    ShowDay(c, 20);
    const std::vector<std::string> english = c.State.DayTrendTexts;
    hub->KIV_Language->SetCountry("DK");
    // updatePage applies the new language before the day is shown again.
    w->updatePage();
    ShowDay(c, 20);
    EXPECT_NE(c.State.DayTrendTexts, english);
    EXPECT_EQ(c.DayStringGrid->Cells(1, 0), "Aftale");
    EXPECT_EQ(c.Names.PointName(1001), "Måne");
    c.TabSheet4Show();
    // No English article may be left on the hourly page after the switch.
    EXPECT_EQ(Shown(c.RichView1).find("The "), std::string::npos);
    w->PageControl1->SetActivePage(w->TabSheet2);
    Grab(*w, "Calendar_DK");

    hub->KIV_Language->SetCountry("UK");
    w->updatePage();
    ShowDay(c, 20);
    // Back in English, the trend texts match the first ones exactly, so nothing Danish is left in
    // State.
    EXPECT_EQ(c.State.DayTrendTexts, english);
    EXPECT_EQ(c.Names.PointName(1001), "Moon");
    w->PageControl1->SetActivePage(w->TabSheet2);
    Grab(*w, "Calendar_UK");
}

// Red ink marks the Danish tab pictures, blue the English ones.
struct TabInk {
    int red = 0, blue = 0;
};
// Counts strongly red and strongly blue pixels in the top 22 pixel rows of the tab control, where
// the tab pictures are drawn.
TabInk InkOnTabs(TPageControl& tabs) {
    QApplication::processEvents();
    const QImage bar = tabs.Widget()->grab().toImage().copy(0, 0, tabs.Width(), 22);
    TabInk ink;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x) {
            const QColor c = bar.pixelColor(x, y);
            // Each comparison adds 1 when the pixel passes it and 0 when it does not.
            ink.red += c.red() > 170 && c.green() < 90 && c.blue() < 100;
            ink.blue += c.blue() > 150 && c.red() < 120;
        }
    return ink;
}

TEST_F(CalendarTabTest, TheTabPicturesFollowTheLanguage) {
    TWheelWin* w = OpenWheel();
    ASSERT_NE(w, nullptr);
    TCalendarTab& c = Calendar(*w);
    EXPECT_EQ(w->TabImages->Count(), 4);
    struct Case {
        const char* country;
        int wheel, calendar, hour, day;
    };
    // Codes other than Danish take the English pictures.
    for (const Case& k : {Case{"DK", 3, 2, 2, 3}, Case{"UK", 0, 1, 0, 1}, Case{"DE", 0, 1, 0, 1}}) {
        hub->KIV_Language->SetCountry(k.country);
        w->updatePage();
        EXPECT_EQ(w->TabSheet1->ImageIndex(), k.wheel) << k.country;
        EXPECT_EQ(w->TabSheet2->ImageIndex(), k.calendar) << k.country;
        EXPECT_EQ(c.TabSheet4->ImageIndex(), k.hour) << k.country;
        EXPECT_EQ(c.TabSheet5->ImageIndex(), k.day) << k.country;
    }
    const TabInk english = InkOnTabs(*w->PageControl1);
    EXPECT_GT(english.blue, 0);
    // The English pictures must show blue ink and no red at all.
    EXPECT_EQ(english.red, 0);
    Grab(*w, "WheelTabs_UK");
    hub->KIV_Language->SetCountry("DK");
    w->updatePage();
    EXPECT_GT(InkOnTabs(*w->PageControl1).red, 0);
    Grab(*w, "WheelTabs_DK");
    hub->KIV_Language->SetCountry("UK");
}

TEST_F(CalendarTabTest, TheBackgroundIsTheChosenPictureElseTheProgramsOwn) {
    const std::string strip = Dist + "Buttons/wheel_tabs.bmp";
    // The own background is 480 pixels wide, the tab pictures' strip 64.
    for (auto [chosen, width] : {std::pair{std::string(), 480}, {strip, 64}, {strip + ".missing", 480}}) {
        settings.PictureFile = chosen;
        TWheelWin* w = OpenWheel();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->BackgroundImage->Picture().Width(), width) << chosen;
        EXPECT_EQ(w->BackgroundImage->Parent(), w->TabSheet1);
        // Deleted right away so each pass opens a new window with the new setting.
        delete w;
    }
    // Cleared so later tests open with the program's own background.
    settings.PictureFile.clear();
}

} // namespace
