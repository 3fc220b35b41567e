#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QTimer>

#include "add_app_calendar.h"
#include "calendar_tab.h"
#include "buttons.h"
#include "containers.h"
#include "date_picker.h"
#include "grids.h"
#include "graphic_controls.h"
#include "horoscope.h"
#include "image_list.h"
#include "main_window_fixture.h"
#include "kiv_intrp.h"
#include "kiv_main_menu.h"
#include "kiv_wheel.h"
#include "list_controls.h"
#include "menus.h"
#include "modal_run.h"
#include "rich_view.h"
#include "scripted_boxes.h"
#include "temp_appointments_db.h"
#include "screen.h"
#include "text_controls.h"
#include "wheel.h"

namespace {

class CountingSelection : public TMainSelection {
public:
    void SelectPlanet(TPlanet planet) override { planets.push_back(planet); }
    void SelectSign(TSign) override {}
    void SelectHouse(int) override {}
    void SelectHouseCusp(int) override {}
    void SelectAspect(int) override {}
    void ShowStandardPage() override { ++standardPages; }
    std::vector<int> planets;
    int standardPages = 0;
};

// Ann's chart; 20 January 2004 has three day trends for her, 6 January none.
class CalendarTabTest : public MainWindowFixture {
protected:
    void SetUp() override {
        CreateMainWindow(900, 640);
        hub->SetSelection(&selection);
        ProgramFolder = Dist;
        InstallWheelWindow();
        InstallCalendar();
        OpenPerson("Ann");
    }
    void TearDown() override {
        if (TForm* wheel = hub->FWheelWin.Form())
            delete wheel;
        hub->SetSelection(nullptr);
        SetCalendarPaneFactory(nullptr);
        SetChildWindowFactory(cwInterpretation, nullptr);
        DestroyMainWindow();
    }

    void OpenPerson(const std::string& first) {
        hub->KIV_Horoscope_1->SetFirstName(first);
        hub->KIV_Horoscope_1->SetLastName("Lee");
        CurPersonFirstName = first;
        CurPersonLastName = "Lee";
        CurPersonTown = "Aarhus";
        CurPersonDay = 6, CurPersonMonth = 8, CurPersonYear = 1941;
        CurPersonHour = 4, CurPersonMinute = 16, CurPersonSecond = 0;
        CurPersonLongitude = -10.13, CurPersonLatitude = 56.09, CurPersonZone = -1.00, CurPersonSummer = 0;
        HereNowZone = -1.00, HereNowSummer = 0;
    }

    TWheelWin* OpenWheel() { return OpenWheelWindow(760, 520); }
    static TCalendarTab& Calendar(TWheelWin& w) { return dynamic_cast<TCalendarTab&>(*w.Calendar()); }

    static void ShowDay(TCalendarTab& c, int day) {
        c.DateTimePicker1->SetDate(EncodeDate(2004, 1, day));
        c.TabSheet3Show();
    }
    static std::string Shown(TRichView* view) {
        auto* browser = qobject_cast<QTextBrowser*>(view->Widget());
        if (!browser)
            browser = view->Widget()->findChild<QTextBrowser*>();
        return browser ? browser->toPlainText().toStdString() : std::string();
    }
    // Runs the appointment form that action shows, with the user's steps in it.
    static void WithForm(const std::function<void(TaddApp&)>& steps, const std::function<void()>& action) {
        QTimer::singleShot(0, [steps] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* form = dynamic_cast<TaddApp*>(Screen->Forms(i)); form && form->Modal()) {
                    steps(*form);
                    if (form->ModalResult() == mrNone)
                        form->SetModalResult(mrCancel);
                }
        });
        action();
    }
    static void Fill(TaddApp& f, const char* subject, const char* body) {
        f.addAppSub->SetText(subject);
        f.addAppMemo->SetText(body);
        f.BitBtn2Click(f.BitBtn2);
    }
    static void Grab(TForm& w, const std::string& name) {
        QApplication::processEvents();
        QWidget* frame = w.Widget()->parentWidget();
        while (frame && !qobject_cast<QMdiSubWindow*>(frame))
            frame = frame->parentWidget();
        const QImage picture = (frame ? frame : w.Widget()->window())->grab().toImage();
        std::filesystem::create_directories(SELVARIN_GRAB_DIR);
        ASSERT_TRUE(picture.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/" + name + ".png")));
    }

    TempAppointmentsDb db;
    CountingSelection selection;
};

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
    EXPECT_FALSE(TrendText(1000, 1001, 0).empty() && PlanetSignText(1000).empty()) << "Ann is the kernel's user";

    w->Close();
    QApplication::processEvents();
    EXPECT_FALSE(hub->FWheelWin);
    EXPECT_EQ(selection.standardPages, 1);
    EXPECT_TRUE(settings.Windows.Wheel.Valid);
    EXPECT_EQ(PlanetSignText(1000), "") << "the kernel's user goes with the window";
}

TEST_F(CalendarTabTest, AnAppointmentIsAddedEditedAndDeletedThroughTheForm) {
    ScriptedBoxes boxes(mrYes);
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    ShowDay(c, 20);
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
    c.State.CalendarDay = 31;
    c.State.CalendarMonth = 6;

    EXPECT_ANY_THROW(c.BitBtn3Click(nullptr));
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
    EXPECT_NE(PlanetSignText(1000), "") << "a ready flag kept from the closed window skips the registration";
    w->Close();
    QApplication::processEvents();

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

TEST_F(CalendarTabTest, APersonWithoutFirstNameLeavesTheKernelWithoutUser) {
    OpenPerson("");
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    EXPECT_FALSE(c.State.KernelUserReady);
    EXPECT_EQ(PlanetSignText(1000), "");
    for (int row = 1; row < 19; ++row)
        EXPECT_EQ(c.DayStringGrid->Cells(1, row), "");
    EXPECT_EQ(c.DayStringGrid->Cells(0, 1), "09:00");
}

TEST_F(CalendarTabTest, TheDaySheetListsTheTrendsAndTheThirdLinkFillsTheInterpretation) {
    InstallInterpWindow();
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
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
    ASSERT_TRUE(ParseTrendKey(c.State.DayTrendKeys[2], transit, angle, natal));
    EXPECT_EQ(interp->calstitle->Text(),
              c.Names.PointName(transit) + " " + c.Names.AspectName(angle) + " " + c.Names.PointName(natal));
    EXPECT_EQ(interp->Memo->Lines().Count() > 9, true);
    EXPECT_NE(interp->Memo->Text().find("Q3. " + TrendQuestion(transit, natal, angle, 3)), std::string::npos);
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
    std::unique_ptr<TaddApp> form(TForm::NewForm<TaddApp>(nullptr, "UK"));
    form->addAppSub->SetText("");
    form->addAppMemo->SetText("");
    form->BitBtn2Click(nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u) << "only the subject message";
    EXPECT_EQ(boxes.shown[0].text, "Please enter subject text.");
    EXPECT_EQ(form->addHour->Items().Count(), 9) << "09 to 17 only, from the list";
    EXPECT_EQ(form->addMin->Items().Count(), 2);
    form->Show();
    Grab(*form, "AddApp_UK");
    form->Hide();
    form->addAppSub->SetText("Changed");
    form->BitBtn1Click(nullptr);
    EXPECT_EQ(form->addAppSub->Text(), "Passed in");
    EXPECT_EQ(form->addHour->Text(), "10");

    AddAppParams.ProgramFolder = Dist;
    std::unique_ptr<TaddApp> danish(TForm::NewForm<TaddApp>(nullptr, "DK"));
    RunModal(*danish, [&] {
        danish->addAppMemo->SetText("a # b");
        danish->BitBtn2Click(nullptr);
        EXPECT_EQ(boxes.shown.back().text, "Tastning af # er ikke tilladt");
        EXPECT_TRUE(danish->addAppMemo->Focused());
    });
    EXPECT_EQ(danish->Label1->Caption(), "Emne");
    danish->Show();
    Grab(*danish, "AddApp_DK");
    danish->Hide();

    // The same time twice: the database refuses the second.
    AddAppParams.Caption = "Add Appointment...";
    StoreAppointment(0, 0, 20, 1, 2004, 10, 0, "x", "First");
    std::unique_ptr<TaddApp> twice(TForm::NewForm<TaddApp>(nullptr, "UK"));
    twice->addAppSub->SetText("Second");
    twice->addAppMemo->SetText("y");
    twice->BitBtn2Click(nullptr);
    EXPECT_EQ(boxes.shown.back().text, "Appointment already exist at selected time.");
    EXPECT_FALSE(AddAppParams.Saved);
}

TEST_F(CalendarTabTest, DanishAndBackKeepsTheDayPageInOneLanguage) {
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    ShowDay(c, 20);
    const std::vector<std::string> english = c.State.DayTrendTexts;
    hub->KIV_Language->SetCountry("DK");
    w->updatePage();
    ShowDay(c, 20);
    EXPECT_NE(c.State.DayTrendTexts, english);
    EXPECT_EQ(c.DayStringGrid->Cells(1, 0), "Aftale");
    EXPECT_EQ(c.Names.PointName(1001), "Måne");
    c.TabSheet4Show();
    EXPECT_EQ(Shown(c.RichView1).find("The "), std::string::npos);
    w->PageControl1->SetActivePage(w->TabSheet2);
    Grab(*w, "Calendar_DK");

    hub->KIV_Language->SetCountry("UK");
    w->updatePage();
    ShowDay(c, 20);
    EXPECT_EQ(c.State.DayTrendTexts, english);
    EXPECT_EQ(c.Names.PointName(1001), "Moon");
    w->PageControl1->SetActivePage(w->TabSheet2);
    Grab(*w, "Calendar_UK");
}

// Red ink marks the Danish tab pictures, blue the English ones.
struct TabInk {
    int red = 0, blue = 0;
};
TabInk InkOnTabs(TPageControl& tabs) {
    QApplication::processEvents();
    const QImage bar = tabs.Widget()->grab().toImage().copy(0, 0, tabs.Width(), 22);
    TabInk ink;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x) {
            const QColor c = bar.pixelColor(x, y);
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
        delete w;
    }
    settings.PictureFile.clear();
}

} // namespace
