/*
 * Runs the program's start through StartProgram against a temporary home folder and its own
 * settings file, then checks what the user would meet: copied tables, splash progress, window
 * layout, language, the start-up chart and the message boxes shown. The StartupTest fixture writes
 * the settings file before each start and records every message box. Yes/No questions get a
 * configurable answer and all other boxes get Ok, so no box blocks a test. TearDown resets the
 * process-wide hooks and start flags so each test starts from the same state. Timer-driven helpers
 * answer the modal dialogs a start opens by polling for them, and the start always reads one fixed
 * clock moment, so summer-time results are stable.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>
#include <set>

#include "application.h"
#include "buttons.h"
#include "calendar_pane.h"
#include "calendar_tab.h"
#include "control_translators.h"
#include "exceptions.h"
#include "file_size_limit.h"
#include "file_text.h"
#include "graphic_controls.h"
#include "group_dlg.h"
#include "horoscope.h"
#include "ini_file.h"
#include "kernel_binding.h"
#include "kernel_text.h"
#include "kiv_data.h"
#include "kiv_printer.h"
#include "kiv_setup.h"
#include "language.h"
#include "list_controls.h"
#include "main_window.h"
#include "menus.h"
#include "message_box.h"
#include "page_dlg.h"
#include "person_dialogs_fixture.h"
#include "print_book_excerpts_dlg.h"
#include "print_dialogs.h"
#include "print_progress.h"
#include "progress_bar.h"
#include "radio_button.h"
#include "screen.h"
#include "scripted_person_dialog.h"
#include "settings_hooks.h"
#include "speed_bar.h"
#include "splash_form.h"
#include "sql.h"
#include "start_choice_answer.h"
#include "start_choice_dlg.h"
#include "temp_appointments_db.h"
#include "temp_dir.h"
#include "wheel.h"
#include "wheel_window.h"

namespace fs = std::filesystem;

namespace {

// The trailing slash lets parts be appended by plain concatenation, as in Dist + "Data", and
// StartProgram receives the folder in this form.
const std::string Dist = SELVARIN_DIST_DIR "/";

// The local clock's reading at every start of these tests: a summer day, whatever day it is.
const QDateTime StartMoment(QDate(2026, 7, 15), QTime(12, 0));

// Compared whole against the first box's text, so its double space and carriage return must match
// the program's text exactly.
const char* const HereAndNowQuestion = "The current settings for the Here and Now option are:  \rIs this your present "
                                       "location, and if not, would you like to reset it? (Recommended)";

// Answers the start-up choice with the chart of Here and Now whenever it is shown modally.
class HereAndNowChooser {
public:
    // Polls rather than waiting for a signal: the dialog is shown modally inside StartProgram, and
    // the test can only reach it once it appears in the screen's form list.
    HereAndNowChooser() {
        timer_.setInterval(10);
        // Each tick that finds the dialog modal counts it and answers it, so the first-start
        // test's expectation of one showing also requires the click to end the modal state before
        // the next tick.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* choice = dynamic_cast<Therenowwarn*>(Screen->Forms(i)); choice && choice->Modal()) {
                    ++shown;
                    choice->RadioButton2->SetChecked(true);
                    choice->prntBtn->Click();
                }
        });
        timer_.start();
    }
    // The number of ticks that found the dialog modal and answered it.
    int shown = 0;

private:
    // The timer runs for as long as the chooser lives, so a chooser still in scope would also
    // answer a later start; a test that starts twice keeps it in an inner block.
    QTimer timer_;
};

class StartupTest : public ::testing::Test {
protected:
    // Runs once per suite; StartupOnItsOwnTest hides this with an empty version so its process
    // registers no translators itself.
    static void SetUpTestSuite() { RegisterControlTranslators(); }

    // Every box goes into boxes in the order shown; only mbYesNo questions get yesNoAnswer, which
    // is No unless a test sets it, and all others get Ok.
    void SetUp() override {
        InstallMessageBoxScript([this](const TMessageBoxRequest& request) {
            boxes.push_back(request);
            return request.buttons == mbYesNo ? yesNoAnswer : mrOk;
        });
        InstallSettingsHooks(settings);
    }

    // The window is destroyed first so its closing still sees the hooks; the factories, hooks and
    // flags are process-wide, and without resetting them a value set by one test would carry into
    // the next.
    void TearDown() override {
        main.reset();
        delete SplashForm;
        Application->SetEventHook(nullptr);
        InstallMessageBoxScript(nullptr);
        SetChildWindowFactory(cwWheel, nullptr);
        PersonDialogFactory = nullptr;
        SetCalendarPaneFactory(nullptr);
        // Set by the start for the program's run.
        unsetenv("SELVARIN_APPOINTMENTS_DB");
        // A start changes both flags and the next start reads them, so they go back to the values
        // a fresh process has.
        FirstStart = true;
        StartPersonMode = false;
    }

    // The settings file as a first start of this user would find it after the steps given.
    void WriteIni(const std::function<void(TIniFile&)>& write) {
        // The caller's keys reach the file only through UpdateFile, which must run before Start
        // reads the settings.
        TIniFile ini(settings.GetIniFileName());
        write(ini);
        ini.UpdateFile();
    }
    // Selected counts from 1 here: 1 picks UK and 2 picks DK, while other tests write 0 and 5 as
    // selections outside the list.
    static void TwoLanguages(TIniFile& ini, int selected) {
        ini.WriteString("Languages", "Country1", "UK=English");
        ini.WriteString("Languages", "Country2", "DK=Dansk");
        ini.WriteInteger("Languages", "Selected", selected);
    }
    // FirstRun 0 makes the start take the path of a later start, without the first start's steps.
    static void NotTheFirstRun(TIniFile& ini) { ini.WriteInteger("System", "FirstRun", 0); }
    // A complete start-up person; tests overwrite one of these keys afterwards to produce an
    // unreadable or impossible person.
    static void AnnAsTheStartupPerson(TIniFile& ini) {
        ini.WriteString("Startup", "PersonF", "Ann");
        ini.WriteString("Startup", "PersonL", "Berg");
        ini.WriteString("Startup", "Place1", "Denmark, Copenhagen");
        ini.WriteString("Startup", "DOB", "1941.0806,4.16");
        ini.WriteString("Startup", "LL", "-12.35,55.41");
        ini.WriteString("Startup", "ZT", "-1,0");
    }

    // The clock lambda always returns StartMoment. ProcessMessages runs the queued events, such as
    // deferred layouts and timer answers, before any check reads the window.
    void Start() {
        main.reset(StartProgram(settings, Dist, [] { return StartMoment; }));
        ASSERT_NE(main, nullptr);
        Application->ProcessMessages();
    }
    // A later start with Ann as the start-up person, one of her texts replaced.
    void StartWithAnnAnd(const char* key, const char* value) {
        WriteIni([&](TIniFile& ini) {
            NotTheFirstRun(ini);
            AnnAsTheStartupPerson(ini);
            ini.WriteString("Startup", key, value);
        });
        boxes.clear();
        Start();
    }

    // Closes the window as the user does, without ending the test's event loop.
    void CloseMain() {
        // caHide is passed for FormClose to adjust, but the test then destroys the window itself;
        // boxes is cleared so boxes shown while closing are not counted in the next start.
        TCloseAction action = caHide;
        main->FormClose(main.get(), action);
        main.reset();
        boxes.clear();
    }

    std::string Ini(const char* section, const char* key) const {
        return TIniFile(settings.GetIniFileName()).ReadString(section, key, "<none>");
    }
    // dynamic_cast to a reference throws std::bad_cast if the named component is not a TControl.
    TControl& Control(const char* name) const { return dynamic_cast<TControl&>(*main->FindComponent(name)); }
    // Null when the wheel slot holds no form, or holds a form of another type.
    TWheelWin* WheelChild() const { return dynamic_cast<TWheelWin*>(main->FWheelWin.Form()); }
    // The captions of the wheel and interpretation windows, which a start without stored windows opens.
    std::vector<std::string> ChildCaptions() const {
        std::vector<std::string> captions;
        for (TWindowSlot* slot : {&main->FWheelWin, &main->FInterpWin})
            captions.push_back(slot->Form() ? slot->Form()->Caption() : "<none>");
        return captions;
    }

    // Declared before settings because members initialise in declaration order and settings builds
    // its path from home.
    TempDir home;
    TKivSetup settings{Dist, (home / "KIV.INI").string()};
    // Owned by the test; reset destroys the window, and with it the dialogs the window owns.
    std::unique_ptr<TForm_KIV_Main> main;
    std::vector<TMessageBoxRequest> boxes;
    TModalResult yesNoAnswer = mrNo;
};

// Picks the country and then the place in the search dialog's pickers, as the user types them.
class PlacePicking {
public:
    // Polls every 5 ms and acts only when the search dialog is modal, its list has loaded and no
    // result is set yet, so no round is typed into twice. Country text goes in Countries mode and
    // place text in every other mode. The pointers are kept as given, so the strings must outlive
    // the picking.
    PlacePicking(const char* country, const char* place) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, country, place] {
            if (!SearchDlg || !SearchDlg->Modal() || SearchDlg->ListPending() || SearchDlg->ModalResult() != mrNone)
                return;
            const bool countries = SearchDlg->Mode() == TSearchDlg::Countries;
            TypeInto(*SearchDlg->Edit1, countries ? country : place);
            SearchDlg->Button1->Click();
            // After each click the selection is recorded, e.g. {"Denmark", "Copenhagen"} when the
            // country is picked first and then the place.
            picked.push_back(SearchDlg->SelectedText());
        });
        timer_.start();
    }
    std::vector<std::string> picked;

private:
    QTimer timer_;
};

// The offsets (H.MM, zone west positive) of Copenhagen at the start.
std::pair<double, double> CopenhagenNow() {
    // The zone is -1.00 because west counts positive; summer is 1.00 only if the system's
    // time-zone data has daylight time at StartMoment, a July day, so the expectation follows that
    // data rather than a fixed number.
    const QTimeZone zone("Europe/Copenhagen");
    return {-1.00, zone.isDaylightTime(StartMoment) ? 1.00 : 0.00};
}

TEST_F(StartupTest, AFirstStartCopiesTheTablesReportsItsProgressAndTilesTheWheelUnderTheQuestion) {
    std::vector<int> progress;
    // Samples the splash bar on every event and records a position only when it is nonzero and
    // differs from the last one recorded, so the expected list shows each step once however long
    // it stayed; returning false lets each event go on.
    Application->SetEventHook([&](QObject*, QEvent*) {
        if (SplashForm && SplashForm->eBar->Position() > 0 &&
            (progress.empty() || progress.back() != SplashForm->eBar->Position()))
            progress.push_back(SplashForm->eBar->Position());
        return false;
    });
    HereAndNowChooser chooser;
    Start();

    // Every file shipped in Data must have reached the user's Data folder.
    for (const auto& shipped : fs::directory_iterator(Dist + "Data"))
        EXPECT_TRUE(fs::exists(home / "Data" / shipped.path().filename())) << shipped.path().filename();
    EXPECT_EQ(progress, (std::vector<int>{4, 10, 20, 30, 40, 50, 60, 70, 100}));
    EXPECT_EQ(SplashForm, nullptr) << "closed when the window showed";

    EXPECT_EQ(Application->MainForm(), main.get());
    EXPECT_EQ(main->Caption(), "Kiv Selvarin v.3.1");
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(main->WindowState(), wsMaximized);
    TWheelWin* wheel = WheelChild();
    ASSERT_NE(wheel, nullptr);
    const TRect client = main->MDIClientRect();
    TForm* interpretation = main->FInterpWin.Form();
    ASSERT_NE(interpretation, nullptr) << "the interpretation window opens beside the wheel";
    // With a client width of 1000, the two widths together must exceed 900 and the wheel must stay
    // under 600: tiled side by side, neither one filling the area.
    EXPECT_GT(wheel->Width() + interpretation->Width(), client.Width() * 9 / 10) << "tiled over the client area";
    EXPECT_LT(wheel->Width(), client.Width() * 6 / 10) << "side by side";

    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "Here and Now");
    EXPECT_EQ(boxes[0].text, HereAndNowQuestion);
    // Exactly one modal showing of the start choice was answered.
    EXPECT_EQ(chooser.shown, 1);
    const THoroscope& h = *main->KIV_Horoscope_1;
    EXPECT_TRUE(h.Active());
    EXPECT_EQ(h.FirstName().str(), "Current Session");
    EXPECT_EQ(wheel->Wheel1->Horoscope(), &h);
    EXPECT_EQ(wheel->Caption(), "Current Session ");
    EXPECT_EQ(Ini("System", "FirstRun"), "0");

    // Only a successful write of the screenshot is checked; its content is left for a person to
    // look at.
    const QImage grab = main->Widget()->window()->grab().toImage();
    EXPECT_TRUE(grab.save("main_window_first_start_UK.png"));
}

// Before, the place chosen at the first start took effect only at the next start: the calendar
// of the first run computed its trends an hour off, in the zone of London.
TEST_F(StartupTest, AFirstStartComputesInTheZoneOfThePlaceChosenAtOnce) {
    // The calendar's appointments go into a temporary database for this test.
    const TempAppointmentsDb appointments;
    InstallCalendar();
    // Yes to the Here and Now question, so the start goes on to the place search that PlacePicking
    // answers.
    yesNoAnswer = mrYes;
    PersonScript person;
    person.person = {"Ann", "Berg", "Copenhagen", "Denmark", 1985.0314, 8.30, 55.41, -12.35, -1, 0};
    // Each person dialog the start creates is a scripted one that enters the given person and
    // counts its executions.
    PersonDialogFactory = [&person](TComponent* owner) { return new ScriptedPersonDialog(owner, person); };
    PlacePicking picking("Denmark", "Copenhagen");
    StartChoiceAnswer own(true);
    Start();

    EXPECT_EQ(picking.picked, (std::vector<std::string>{"Denmark", "Copenhagen"}));
    EXPECT_EQ(Ini("Startup", "Place"), "Denmark, Copenhagen");
    ASSERT_EQ(person.executions, 1);
    EXPECT_EQ(main->KIV_Horoscope_1->FirstName().str(), "Ann");
    const auto [zone, summer] = CopenhagenNow();
    // Here and Now must carry the zone and summer time of the place picked during this same start.
    EXPECT_DOUBLE_EQ(HereNowZone, zone);
    EXPECT_DOUBLE_EQ(HereNowSummer, summer);

    // The calendar registers the person with the kernel for the zone of Copenhagen.
    MenuItemNamed(*main, "Calendar2").Click();
    Application->ProcessMessages();
    // The kernel's short trend for one fixed day, returned as text; the text is compared across
    // registrations.
    const auto dayTrend = [] {
        return KernelText::Of([](char** out) { GetShortTrend(2, 12, 2026, 0, 0, 0, out); });
    };
    const std::string registered = dayTrend();
    const TKernelPerson ann{CurPersonFirstName, CurPersonLastName, CurPersonTown, CurPersonDay, CurPersonMonth,
                            CurPersonYear, CurPersonHour, CurPersonMinute, CurPersonSecond, CurPersonLongitude,
                            CurPersonLatitude, CurPersonZone, CurPersonSummer};
    // Registering again with the zone of the picked place must leave the text as it was, which
    // shows the calendar had already registered the person with that zone.
    RegisterPerson(ann, "UK", zone, summer);
    EXPECT_EQ(registered, dayTrend());
    // With zone and summer 0, the text must change; this shows the comparison above can fail at
    // all.
    RegisterPerson(ann, "UK", 0, 0);
    EXPECT_NE(registered, dayTrend()) << "the zone of London gives other times";
    CloseMain();
    SetCalendarPaneFactory(nullptr);
}

// The information line shows the chart of Here and Now at the chosen place when the user leaves
// the person dialog without a person.
TEST_F(StartupTest, AFirstStartWithoutAPersonShowsTheChosenPlaceInTheInformationLine) {
    struct Case {
        const char *code, *country, *place;
    };
    // Each case is a whole start and close; TearDown runs only after the loop, so the start flags
    // are reset at the end of each pass.
    for (const Case& c : {Case{"UK", "Denmark", "Copenhagen"}, {"DK", "Danmark", "København"}}) {
        WriteIni([&](TIniFile& ini) {
            // Code "UK" selects entry 1 of the two-entry list and any other code selects entry 2.
            TwoLanguages(ini, std::string(c.code) == "UK" ? 1 : 2);
            // FirstRun 1 keeps the first-start path even though a settings file already exists.
            ini.WriteInteger("System", "FirstRun", 1);
        });
        yesNoAnswer = mrYes;
        PersonScript person;
        // Cancel means the user leaves the person dialog without a person.
        person.answer = mrCancel;
        PersonDialogFactory = [&person](TComponent* owner) { return new ScriptedPersonDialog(owner, person); };
        PlacePicking picking(c.country, c.place);
        StartChoiceAnswer own(true);
        Start();

        const THoroscope& h = *main->KIV_Horoscope_1;
        EXPECT_EQ(h.StateName().str() + ", " + h.PlaceName().str(), std::string(c.country) + ", " + c.place);
        EXPECT_DOUBLE_EQ(h.ZoneTime(), -1);
        const std::string line = main->SpeedBar().Label2->Caption();
        EXPECT_NE(line.find(std::string(c.country) + ", " + c.place), std::string::npos) << line;
        // The zone must appear as the language formats it, not as a bare number.
        EXPECT_NE(line.find(main->KIV_Language->FormatZone(-1)), std::string::npos) << line;
        EXPECT_TRUE(settings.HereAndNow) << "the next start shows Here and Now";
        const QImage grab = main->Widget()->window()->grab().toImage();
        EXPECT_TRUE(grab.save(QString("main_window_first_start_place_%1.png").arg(c.code)));
        CloseMain();
        FirstStart = true;
        StartPersonMode = false;
    }
}

// A rebuild or update of the program replaces the program folder's database: the user's
// appointments used to be stored in it.
TEST_F(StartupTest, TheAppointmentsAreTheUsersCopyOfTheShippedDatabase) {
    const std::string shipped = Dist + "astroAppointments.mdb";
    // Read before the start so the test can show the shipped file is unchanged afterwards.
    const std::string shippedBefore = ReadFileText(shipped);
    InstallCalendar();
    HereAndNowChooser chooser;
    Start();
    const fs::path own = home / "astroAppointments.mdb";
    ASSERT_TRUE(fs::exists(own)) << "copied on the first start";
    EXPECT_EQ(ReadFileText(own), shippedBefore);
    ASSERT_NE(std::getenv("SELVARIN_APPOINTMENTS_DB"), nullptr);
    // The start tells the calendar where the user's copy is through this environment variable,
    // which TearDown removes again.
    EXPECT_EQ(fs::path(std::getenv("SELVARIN_APPOINTMENTS_DB")), own);
    ASSERT_NE(WheelChild(), nullptr);
    // The calendar must have its kernel user ready before an appointment can be stored for it.
    ASSERT_TRUE(dynamic_cast<TCalendarTab&>(*WheelChild()->Calendar()).State.KernelUserReady);

    // Stored through the calendar's path; the later LoadDaySlots for the same day finds this
    // subject in slot 7.
    StoreAppointment(KernelUserId, 0, 20, 1, 2004, 12, 15, "Body", "Stored by the calendar");
    EXPECT_EQ(Sql(own)("SELECT appSbj FROM appointment"), "Stored by the calendar");
    EXPECT_EQ(ReadFileText(shipped), shippedBefore) << "the program folder's file is only read";

    CloseMain();
    // The second start finds the user's copy in place and keeps it: the row count stays 1.
    Start();
    EXPECT_EQ(Sql(own)("SELECT count(*) FROM appointment"), "1") << "a later start keeps the user's copy";
    EXPECT_EQ(LoadDaySlots(KernelUserId, 20, 1, 2004)[7].Subject, "Stored by the calendar");
}

TEST_F(StartupTest, AFirstStartInDanishTranslatesTheToolBarHints) {
    WriteIni([](TIniFile& ini) { TwoLanguages(ini, 2); });
    HereAndNowChooser chooser;
    Start();
    EXPECT_EQ(main->KIV_Language->GetCountry().str(), "DK");
    ASSERT_NE(KivPrinter, nullptr);
    EXPECT_EQ(KivPrinter->Language, main->KIV_Language);
    // The printer shares the main window's language and tables and prints the picture of its
    // Image2.
    EXPECT_EQ(KivPrinter->Tables, DataCollection);
    ASSERT_EQ(KivPrinter->PrintPicture, &main->Image2->Picture());
    EXPECT_GT(KivPrinter->PrintPicture->Width(), 0) << "the title page's picture from Art/";
    EXPECT_EQ(Control("horoBtn").Hint(), "Vantrel");
    EXPECT_EQ(Control("calBtn").Hint(), "Kalender");
    // Each hint must equal its token's text in the language, and that text must not be empty, so
    // an empty-to-empty match cannot pass.
    const std::pair<const char*, int> tokenHints[] = {
        {"SpeedButton_Web", 819}, {"OpenBtn", 850}, {"SpeedButton3", 852}, {"DynaBtn", 734}, {"HlpBtn", 830}};
    for (const auto& [name, token] : tokenHints) {
        EXPECT_FALSE(main->KIV_Language->GetToken(token).empty()) << token;
        EXPECT_EQ(Control(name).Hint(), main->KIV_Language->GetToken(token)) << name;
    }
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "Her & Nu");
    // Here and Now takes its name from the language rather than from a fixed English text.
    EXPECT_EQ(main->KIV_Horoscope_1->FirstName().str(), main->KIV_Language->GetToken(689));

    const QImage grab = main->Widget()->window()->grab().toImage();
    EXPECT_TRUE(grab.save("main_window_first_start_DK.png"));
}

TEST_F(StartupTest, InEnglishTheCalendarButtonsGetTheirEnglishHintsAndAStartWithoutPersonIsHereAndNow) {
    WriteIni([](TIniFile& ini) { NotTheFirstRun(ini); });
    Start();
    EXPECT_EQ(Control("horoBtn").Hint(), "Print Interpretation");
    EXPECT_EQ(Control("calBtn").Hint(), "Calendar");
    EXPECT_EQ(Control("SpeedButton_Web").Hint(), "Connect to Website");
    // The help button is hidden in this start.
    EXPECT_FALSE(Control("HlpBtn").Visible());

    // Neither Here and Now nor a stored person of the user's own: the chart of Here and Now.
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(main->KIV_Horoscope_1->Active());
    EXPECT_EQ(main->KIV_Horoscope_1->FirstName().str(), "Current Session");
    EXPECT_EQ(Ini("System", "HereAndNow"), "<none>") << "the setting is not changed";
}

TEST_F(StartupTest, AnotherLanguageKeepsTheCalendarButtonsHintsOfTheForm) {
    // A language of its own tables, here English ones under another code.
    fs::create_directories(home / "Data");
    for (const char* table : {"BOOK", "HELP", "KHLP", "PLACES", "STATES", "SYBOOK"})
        fs::copy_file(Dist + "Data/" + table + "UK.DAT", home / "Data" / (std::string(table) + "US.DAT"));
    WriteIni([](TIniFile& ini) {
        NotTheFirstRun(ini);
        ini.WriteString("Languages", "Country1", "US=American");
        ini.WriteInteger("Languages", "Selected", 1);
    });
    Start();
    ASSERT_EQ(main->KIV_Language->GetCountry().str(), "US");
    for (const char* name : {"horoBtn", "calBtn"})
        EXPECT_EQ(Control(name).Hint(), main->KIV_Language->GetToken(830)) << name;
    EXPECT_EQ(Control("OpenBtn").Hint(), main->KIV_Language->GetToken(850));
}

TEST_F(StartupTest, TheSecondStepCreatesThePrintDialogsOfTheRunAndTheyGoWithTheWindow) {
    WriteIni([](TIniFile& ini) {
        TwoLanguages(ini, 1);
        NotTheFirstRun(ini);
    });
    InstallPrintDialogs();
    Start();
    // Cleared once the start has created the dialogs, so no later creation goes through the test's
    // factory.
    PrintDialogsFactory = nullptr;
    ASSERT_NE(PageDlg, nullptr);
    ASSERT_NE(PrintProgress, nullptr);
    ASSERT_NE(PBookDlg, nullptr);
    for (const TComponent* dialog : std::initializer_list<const TComponent*>{PageDlg, PrintProgress, PBookDlg})
        EXPECT_EQ(dialog->Owner(), main.get());
    EXPECT_EQ(PageDlg->Caption(), "Interpretation Page Layout");

    // The book excerpt list fills on the main window's idle pass.
    bool filled = false;
    QTimer::singleShot(0, [&] {
        // Runs inside ShowModal's own event loop; it pumps up to 1000 passes while a fill is
        // pending, records the outcome, then presses Button2 so ShowModal returns mrCancel.
        for (int pass = 0; pass < 1000 && PBookDlg->FillPending; ++pass)
            Application->ProcessMessages();
        filled = PBookDlg->ListFilled && PBookDlg->ListBox1->Items().Count() > 0;
        PBookDlg->Button2->Click();
    });
    EXPECT_EQ(PBookDlg->ShowModal(), mrCancel);
    EXPECT_TRUE(filled);
    // The idle hook is cleared before the window goes.
    PrintDialogsIdle = nullptr;
    main.reset();
    // Destroying the owning window must also reset all three global pointers to null.
    EXPECT_TRUE(PageDlg == nullptr && PrintProgress == nullptr && PBookDlg == nullptr);
}

TEST_F(StartupTest, ASecondStartAsksNothingAndPlacesTheWheelByTheSettings) {
    {
        // The inner block ends the chooser's timer before the second start.
        HereAndNowChooser chooser;
        Start();
    }
    CloseMain();
    Start();
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(main->WindowState(), wsMaximized);
    TWheelWin* wheel = WheelChild();
    ASSERT_NE(wheel, nullptr);
    const TRect client = main->MDIClientRect();
    // With an odd client width such as 1001, the wheel starts at 500 and is 501 wide: integer
    // halving, with the remainder going to the width.
    EXPECT_EQ(wheel->Left(), client.Width() / 2) << "the default right half, not tiled";
    EXPECT_EQ(wheel->Width(), client.Width() - client.Width() / 2);
    EXPECT_FALSE(StartPersonMode);
    // Owned by the main window, so closing that window must clear the global.
    ASSERT_NE(GroupDlg, nullptr) << "the group dialog lives for the whole run";
    EXPECT_EQ(GroupDlg->Owner(), main.get());
    CloseMain();
    EXPECT_EQ(GroupDlg, nullptr);
}

TEST_F(StartupTest, WithSaveOnExitTheNextStartRestoresTheMainWindowAndTheWheel) {
    WriteIni([](TIniFile& ini) {
        NotTheFirstRun(ini);
        ini.WriteBool("System", "SaveOnExit", true);
    });
    Start();
    // ProcessMessages lets the new geometry settle before closing writes it out.
    main->SetBounds(30, 40, 700, 500);
    WheelChild()->SetBounds(10, 20, 300, 250);
    Application->ProcessMessages();
    CloseMain();
    EXPECT_NE(Ini("Windows", "Wheel"), "<none>");
    EXPECT_NE(Ini("Analyse", "FromYear"), "<none>") << "every section";

    Start();
    // Bounds come back as left, top, right, bottom: 30,40 with 700 by 500 gives {30, 40, 730,
    // 540}.
    EXPECT_EQ((TRect{main->Left(), main->Top(), main->Left() + main->Width(), main->Top() + main->Height()}),
              (TRect{30, 40, 730, 540}));
    TWheelWin* wheel = WheelChild();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ((TRect{wheel->Left(), wheel->Top(), wheel->Left() + wheel->Width(), wheel->Top() + wheel->Height()}),
              (TRect{10, 20, 310, 270}));
}

// Child windows saved in a maximised main window were fitted into the client area of the window
// not yet shown: they came back small at the top left, one hiding the other, and Save On Exit
// wrote that back. So they did after a key on a start-up message or a click on the splash, taken
// as the user's work on the layout.
TEST_F(StartupTest, ChildWindowsSavedInAMaximisedMainWindowComeBackAsSaved) {
    // Each case starts with the same saved layout; "abc" as the date of birth brings one message
    // during the start, and meanwhile acts on the splash while that message is shown.
    const struct {
        const char* what;
        const char* dob;  // the start-up person's; "abc" brings a message
        std::function<void()> meanwhile;  // while the message is shown
    } cases[] = {
        {"a quiet start", "1941.0806,4.16", [] {}},
        {"Return on the message", "abc", [] { QTest::keyClick(SplashForm->Widget(), Qt::Key_Return); }},
        {"a click on the splash", "abc", [] { QTest::mouseClick(SplashForm->Widget(), Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni([&](TIniFile& ini) {
            NotTheFirstRun(ini);
            AnnAsTheStartupPerson(ini);
            ini.WriteString("Startup", "DOB", c.dob);
            ini.WriteBool("System", "SaveOnExit", true);
            // The saved main window must come back maximised, as the check after the start
            // requires.
            ini.WriteString("Windows", "Main", "10,10,700,500,2");
            // The first four fields read as left, top, width and height: "0,0,380,400" gives the
            // rect {0, 0, 380, 400}, and the interpretation at 380 gives {380, 0, 760, 400}.
            ini.WriteString("Windows", "Wheel", "0,0,380,400,0");
            ini.WriteString("Windows", "Interpretation", "380,0,380,400,0");
        });
        // Replaces the fixture's script for this test: every box gets Ok, and the case's key or
        // click goes to the splash only while the splash exists.
        InstallMessageBoxScript([&](const TMessageBoxRequest& request) {
            boxes.push_back(request);
            if (SplashForm)
                c.meanwhile();
            return mrOk;
        });
        boxes.clear();
        Start();
        EXPECT_EQ(boxes.size(), std::string(c.dob) == "abc" ? 1u : 0u);
        EXPECT_EQ(main->WindowState(), wsMaximized);
        const TRect client = main->MDIClientRect();
        // 760 by 400 is the extent of the saved layout; a smaller area could not show it
        // unchanged.
        ASSERT_TRUE(client.Width() >= 760 && client.Height() >= 400) << "the layout fits the maximised window";
        const auto bounds = [](const TForm& form) {
            return TRect{form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()};
        };
        ASSERT_NE(WheelChild(), nullptr);
        ASSERT_NE(main->FInterpWin.Form(), nullptr);
        EXPECT_EQ(bounds(*WheelChild()), (TRect{0, 0, 380, 400}));
        EXPECT_EQ(bounds(*main->FInterpWin.Form()), (TRect{380, 0, 760, 400}));
        CloseMain();
        EXPECT_EQ(Ini("Windows", "Wheel"), "0,0,380,400,0") << "what was seen is written back";
        EXPECT_EQ(Ini("Windows", "Interpretation"), "380,0,380,400,0");
    }
}

// On a full disk the first start showed the library's "filesystem error: cannot copy the file"
// with both paths, under the splash; where the user's Data was a file it named no file and no
// folder.
TEST_F(StartupTest, AShippedFileThatCannotBeCopiedIsNamedInTheLanguageChosenAndTheStartEnds) {
    struct Case {
        int selected;
        bool dataIsAFile;  // else the disk is full
        const char *words, *end;
    };
    const Case cases[] = {
        {1, false, " cannot be copied into ", ": File too large. The program ends."},
        {2, false, " kan ikke kopieres til ", ": File too large. Programmet afsluttes."},
        {1, true, " cannot be copied into ", ": Not a directory. The program ends."},
        {2, true, " kan ikke kopieres til ", ": Not a directory. Programmet afsluttes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + (c.dataIsAFile ? " Data is a file" : " full disk"));
        // Each case starts with no user Data; when dataIsAFile, a plain file named Data stands
        // where the folder must go.
        fs::remove_all(home / "Data");
        if (c.dataIsAFile)
            std::ofstream(home / "Data") << "not a folder";
        WriteIni([&](TIniFile& ini) { TwoLanguages(ini, c.selected); });
        std::string message;
        {
            // The file-size limit of 0 holds only within this block, so copying fails with "File
            // too large" as on a full disk, and the checks run without it.
            std::optional<FileSizeLimit> full;
            if (!c.dataIsAFile)
                full.emplace(0);
            // The start reports the failure as an Exception, leaving main null.
            try {
                main.reset(StartProgram(settings, Dist, [] { return StartMoment; }));
            } catch (const Exception& e) {
                message = e.what();
            }
        }
        EXPECT_EQ(main, nullptr);
        EXPECT_EQ(SplashForm, nullptr) << "the message is not to lie under the splash";
        const std::string folder = (home / "Data").string();
        EXPECT_NE(message.find(c.words + folder + c.end), std::string::npos) << message;
        const std::string opening = c.selected == 1 ? "The file " : "Filen ";
        ASSERT_TRUE(message.starts_with(opening)) << message;
        // The file name is the text between the opening and the words, so "The file X cannot be
        // copied into ..." gives "X", which must be a file shipped in Data.
        const std::string file = message.substr(opening.size(), message.find(c.words) - opening.size());
        EXPECT_TRUE(fs::is_regular_file(Dist + "Data/" + file)) << "a shipped file is named: " << message;
        // When Data is a folder, no partial file ending in ".copying" may be left in it.
        if (fs::is_directory(home / "Data"))
            for (const auto& left : fs::directory_iterator(home / "Data"))
                EXPECT_FALSE(left.path().string().ends_with(".copying")) << left.path();
    }
    fs::remove_all(home / "Data");
}

TEST_F(StartupTest, WithoutSaveOnExitClosingWritesOnlyTheCharsetAndTheFlag) {
    WriteIni([](TIniFile& ini) { NotTheFirstRun(ini); });
    Start();
    // The wheel is moved, yet without SaveOnExit its position must not be written.
    WheelChild()->SetBounds(10, 20, 300, 250);
    Application->ProcessMessages();
    CloseMain();
    EXPECT_EQ(Ini("System", "SaveOnExit"), "0");
    EXPECT_NE(Ini("System", "Charset"), "<none>");
    EXPECT_EQ(Ini("Windows", "Wheel"), "<none>") << "the moved wheel is forgotten";
    EXPECT_EQ(Ini("Analyse", "FromYear"), "<none>");
}

TEST_F(StartupTest, TheWheelWindowHidesItsAspectsAsSetAndGoesWhenClosed) {
    for (bool hide : {true, false}) {
        WriteIni([hide](TIniFile& ini) {
            NotTheFirstRun(ini);
            ini.WriteBool("System", "HideAspects", hide);
        });
        Start();
        TWheelWin* wheel = WheelChild();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->ShowAspects(), !hide);
        // Closing the wheel must empty its slot once the queued events have run.
        wheel->Close();
        Application->ProcessMessages();
        EXPECT_FALSE(main->FWheelWin) << "freed when closed";
        main.reset();
    }
}

TEST_F(StartupTest, ASelectionOutsideTheListStartsInTheFirstLanguage) {
    // 0 and 5 both fall outside the two-entry list, so the start falls back to the first language.
    for (int selected : {0, 5}) {
        WriteIni([selected](TIniFile& ini) {
            NotTheFirstRun(ini);
            TwoLanguages(ini, selected);
        });
        Start();
        EXPECT_EQ(main->KIV_Language->GetCountry().str(), "UK") << selected;
        EXPECT_TRUE(main->LanguageItems[1]->Checked()) << selected;
        EXPECT_FALSE(main->LanguageItems[2]->Checked()) << selected;
        EXPECT_TRUE(MenuItemNamed(*main, "miLanguage").Visible());
        EXPECT_EQ(main->LanguageItems[2]->Caption(), "Dansk");
        EXPECT_FALSE(main->LanguageItems[3]->Visible());
        main.reset();
    }
}

TEST_F(StartupTest, LoadingSettingsThatNameNoListedLanguageAppliesTheFirst) {
    WriteIni([](TIniFile& ini) { NotTheFirstRun(ini); });
    Start();
    std::vector<std::pair<TMenuItem*, int>> changes;
    // Replaces the language switch with a recorder, so the test sees the calls without the switch
    // itself running.
    main->ChangeLanguage = [&](TMenuItem* item, int n) { changes.emplace_back(item, n); };
    for (int selected : {0, 5}) {
        WriteIni([selected](TIniFile& ini) { TwoLanguages(ini, selected); });
        changes.clear();
        main->LoadSettings(false, true);
        // Loading with the second argument true must apply exactly one change, to item 1 with
        // index 1.
        EXPECT_EQ(changes, (std::vector<std::pair<TMenuItem*, int>>{{main->LanguageItems[1], 1}})) << selected;
        main->LoadSettings(false, false);
        EXPECT_FALSE(main->LanguageItems[1]->Checked()) << "without applying, nothing is checked: " << selected;
    }
}

// The questions with standard buttons showed "Yes" and "No" under the Danish interface.
TEST_F(StartupTest, QuestionBoxesCaptionTheirButtonsInTheInterfaceLanguage) {
    const struct {
        int selected;
        std::vector<std::string> captions;
    } cases[] = {
        {1, {"&Yes", "&No", "Cancel"}},
        {2, {"&Ja", "&Nej", "Annuller"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        WriteIni([&](TIniFile& ini) {
            NotTheFirstRun(ini);
            TwoLanguages(ini, c.selected);
        });
        Start();
        // Without a script the real QMessageBox appears, so its actual button captions can be
        // read.
        InstallMessageBoxScript(nullptr);
        std::vector<std::string> shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                shown.push_back(box->button(b) ? box->button(b)->text().toStdString() : "<none>");
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(MessageBox({mtConfirmation, mbYesNoCancel, "", "Question?"}), mrNo);
        EXPECT_EQ(shown, c.captions);
        // The recording script is restored so any box shown while closing gets Ok instead of
        // blocking.
        InstallMessageBoxScript([this](const TMessageBoxRequest& request) {
            boxes.push_back(request);
            return mrOk;
        });
        CloseMain();
    }
}

TEST_F(StartupTest, OneListedLanguageHidesTheLanguageMenu) {
    WriteIni([](TIniFile& ini) {
        NotTheFirstRun(ini);
        ini.WriteString("Languages", "Country1", "UK=English");
        ini.WriteInteger("Languages", "Selected", 1);
    });
    Start();
    EXPECT_FALSE(MenuItemNamed(*main, "miLanguage").Visible());
}

TEST_F(StartupTest, ADamagedStartupPersonIsReportedOnceAndTheChartStaysOff) {
    // Each value is one the start cannot read: it must bring exactly one error box and leave the
    // chart off while the program runs on.
    for (const auto& [key, value] : {std::pair{"DOB", "abc"}, std::pair{"LL", "12;55"}}) {
        StartWithAnnAnd(key, value);
        ASSERT_EQ(boxes.size(), 1u) << key;
        EXPECT_EQ(boxes[0].type, mtError);
        EXPECT_FALSE(main->KIV_Horoscope_1->Active()) << key;
        EXPECT_TRUE(main->Visible()) << "the program runs on";
        main.reset();
    }
}

// Before, a birth date out of every calendar reached the chart's date arithmetic and overflowed.
TEST_F(StartupTest, AStartupPersonThatNoChartTakesGivesTheChartOfHereAndNow) {
    // Each value can be read but no chart takes it; the start shows Here and Now without a box and
    // keeps the stored text.
    for (const auto& [key, value] : {std::pair{"DOB", "99999999.9999,999.99"}, std::pair{"DOB", "1980.0231,10"},
                                     std::pair{"DOB", "1499.1231,10"}, std::pair{"DOB", "1941.0806,25"},
                                     std::pair{"LL", "12,95"}, std::pair{"ZT", "20,0"}}) {
        StartWithAnnAnd(key, value);
        EXPECT_TRUE(boxes.empty()) << value;
        const THoroscope& h = *main->KIV_Horoscope_1;
        EXPECT_TRUE(h.Active()) << value;
        EXPECT_EQ(h.FirstName().str(), "Current Session") << value;
        // Before, the windows were captioned with the name of the person whose chart was refused.
        EXPECT_EQ(ChildCaptions(), (std::vector<std::string>(2, "Current Session"))) << value;
        CloseMain();
        EXPECT_EQ(Ini("Startup", key), value) << "the stored text stays";
        EXPECT_EQ(Ini("Startup", "PersonF"), "Ann");
    }
}

// A Here-and-Now place or period that was no number raised "'x' is not a valid integer value" out
// of the start: the start-up person's windows were captioned with her name over an empty chart.
TEST_F(StartupTest, AHereAndNowPlaceOrPeriodThatCannotBeReadIsNamedAndTheOwnChartStays) {
    const fs::path data = home / "Data";
    // A nonempty list shows the copy placed tables in the user's Data folder for the queries below
    // to work on.
    ASSERT_FALSE(CopyMissingFiles(Dist + "Data", data.string()).empty());
    // London in England, whose zone and summer time are both Europe/London. The command-line
    // tools know no collation of the table layer: "||''" compares the texts as they are.
    const std::string england = Sql(data / "STATESUK.DAT")("select StateID from STATES where StateName||''='England'");
    const std::string london = "PlaceName||''='London' and StateID||''='" + england + "'";
    const std::string id = Sql(data / "PLACESUK.DAT")("select ZoneRef from PLACES where " + london);
    // The start date as yyyyMMdd, e.g. "20260715", comparable to the tables' start dates.
    const std::string today = StartMoment.date().toString("yyyyMMdd").toStdString();
    // Selects the row in force on that date: the one with the largest start field not after today
    // for the place's zone reference, e.g. StartDate=(select max(StartDate) from ZONE where
    // ZoneID||''='<id>' and StartDate<=20260715).
    const auto inForce = [&](const char* table, const char* idField, const char* startField) {
        return std::string(idField) + "||''='" + id + "' and " + startField + "=(select max(" + startField + ") from " +
               table + " where " + idField + "||''='" + id + "' and " + startField + "<=" + today + ")";
    };
    struct Case {
        const char *file, *table, *field;
        std::string where;
        const char* value;
        bool hereAndNow;
        const char* message;
        const char* chart;  // the first name of the chart shown, nullptr for none
    };
    // Each case damages one stored field; hereAndNow chooses whether the start shows Here and Now
    // or the stored person, and chart names the chart still expected afterwards.
    const Case cases[] = {
        {"PLACESUK.DAT", "PLACES", "Latitude", london, "'x'", false,
         "The stored Latitude of London cannot be read; the chart of Here and Now cannot be shown.", "Ann"},
        {"PLACESUK.DAT", "PLACES", "Longitude", london, "-2147483648", true,
         "The stored Longitude of London cannot be read; the chart of Here and Now cannot be shown.", nullptr},
        {"ZONE.DAT", "ZONE", "TimeDelta", inForce("ZONE", "ZoneID", "StartDate"), "'x'", false,
         "The stored Time zone of Europe/London in force at that moment cannot be read; it counts as none.", "Ann"},
        {"SUMMER.DAT", "SUMMER", "TimeDiff", inForce("SUMMER", "SummerID", "FromDate"), "9999999999", true,
         "The stored Summer time of Europe/London in force at that moment cannot be read; it counts as none.",
         "Current Session"},
        // Numbers no atlas box writes: before, only "Incorrect Zone Time!" came.
        {"ZONE.DAT", "ZONE", "TimeDelta", inForce("ZONE", "ZoneID", "StartDate"), "2147483647", false,
         "The stored Time zone of Europe/London in force at that moment cannot be read; it counts as none.", "Ann"},
        {"SUMMER.DAT", "SUMMER", "TimeDiff", inForce("SUMMER", "SummerID", "FromDate"), "1260", true,
         "The stored Summer time of Europe/London in force at that moment cannot be read; it counts as none.",
         "Current Session"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Sql table(data / c.file);
        // The field's original value is kept and written back at the end of the pass, so the next
        // case finds intact tables.
        const std::string kept = table("select " + std::string(c.field) + " from " + c.table + " where " + c.where);
        ASSERT_FALSE(kept.empty());
        // An update returns no rows, so the tool's output must be empty.
        ASSERT_EQ(table("update " + std::string(c.table) + " set " + c.field + "=" + c.value + " where " + c.where), "");
        WriteIni([&](TIniFile& ini) {
            NotTheFirstRun(ini);
            AnnAsTheStartupPerson(ini);
            ini.WriteBool("System", "HereAndNow", c.hereAndNow);
            ini.WriteString("Startup", "Place", "England, London");
        });
        boxes.clear();
        Start();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        const THoroscope& h = *main->KIV_Horoscope_1;
        EXPECT_EQ(h.Active(), c.chart != nullptr);
        if (c.chart) {
            EXPECT_EQ(h.FirstName().str(), c.chart);
            const std::string caption = h.FirstName().str() + (h.LastName().str().empty() ? "" : " " + h.LastName().str());
            EXPECT_EQ(ChildCaptions(), (std::vector<std::string>(2, caption)));
            // A Here and Now chart lies at London's 51.31; otherwise the chart is the stored
            // person's, at 55.41.
            EXPECT_DOUBLE_EQ(h.Latitude(), c.hereAndNow ? 51.31 : 55.41) << "the chart's own place";
        }
        // The tool-bar button: a place that cannot be read leaves the chart shown before, and is
        // named again; a period told at the start is not told again in the run.
        boxes.clear();
        main->displayNow();
        // Only the PLACES cases damage the place itself; a damaged period was already reported at
        // the start and is not reported again.
        const bool placeRead = std::string(c.table) != "PLACES";
        ASSERT_EQ(boxes.size(), placeRead ? 0u : 1u);
        if (!placeRead)
            EXPECT_EQ(boxes[0].text, c.message);
        // Here and Now shows whenever the place can be read; otherwise the chart shown before
        // stays.
        EXPECT_EQ(h.Active(), placeRead || c.chart);
        if (h.Active())
            EXPECT_EQ(h.FirstName().str(), placeRead ? "Current Session" : c.chart);
        CloseMain();
        // The kept value goes back even if the checks above failed, since a failed EXPECT lets the
        // pass run on.
        table("update " + std::string(c.table) + " set " + c.field + "=" + kept + " where " + c.where);
    }
}

// The caption of Here and Now stayed in the language it was made in.
TEST_F(StartupTest, TheWindowsOfHereAndNowAreCaptionedInTheLanguageShown) {
    WriteIni([](TIniFile& ini) {
        NotTheFirstRun(ini);
        TwoLanguages(ini, 2);
        AnnAsTheStartupPerson(ini);
        // A date no chart takes, so the start shows Here and Now and its name must follow the
        // language.
        ini.WriteString("Startup", "DOB", "99999999.9999,999.99");
    });
    Start();
    EXPECT_EQ(ChildCaptions(), (std::vector<std::string>(2, "Her & Nu")));
    // Switching to English must recaption both windows and rename the chart.
    main->ChangeLanguage(main->LanguageItems[1], 1);
    ASSERT_EQ(main->KIV_Language->GetCountry().str(), "UK");
    EXPECT_EQ(ChildCaptions(), (std::vector<std::string>(2, "Current Session")));
    EXPECT_EQ(main->KIV_Horoscope_1->FirstName().str(), "Current Session");
}

TEST_F(StartupTest, AStoredStartupPersonIsTheStartChart) {
    // Longer than a chart keeps: the windows are captioned with the names as stored.
    const std::string first = "Annemarie Christine Elisabeth Margrethe Sofie Louise";
    WriteIni([&](TIniFile& ini) {
        NotTheFirstRun(ini);
        AnnAsTheStartupPerson(ini);
        ini.WriteString("Startup", "PersonF", first);
    });
    Start();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(main->KIV_Horoscope_1->Active());
    // The chart keeps a shortened name, while both captions and StartupPersonF keep the full one.
    ASSERT_NE(main->KIV_Horoscope_1->FirstName().str(), first) << "the chart's name is cut";
    EXPECT_EQ(WheelChild()->Caption(), first + " Berg");
    ASSERT_NE(main->FInterpWin.Form(), nullptr);
    EXPECT_EQ(main->FInterpWin.Form()->Caption(), first + " Berg");
    EXPECT_EQ(StartupPersonF, first);
    EXPECT_EQ(Ini("System", "HereAndNow"), "<none>") << "the setting is not changed";
}

// Starts from a program folder whose standard settings list no language; exits with 0 when the
// start ended at once after one box.
[[noreturn]] void StartWithoutLanguages() {
    // Builds its own program folder holding only Art, the UK text and standard settings without a
    // language list, with its own home folder.
    TempDir program, home;
    for (const char* part : {"Art", "KIV_UK.TXT"})
        fs::copy(Dist + part, program / part, fs::copy_options::recursive);
    std::ofstream(program / "KIV.STD") << "[System]\nSaveOnExit=0\n";
    TKivSetup settings(program.str() + "/", (home / "KIV.INI").string());
    InstallSettingsHooks(settings);
    std::vector<TMessageBoxRequest> boxes;
    InstallMessageBoxScript([&](const TMessageBoxRequest& r) {
        boxes.push_back(r);
        return mrOk;
    });
    // No clock is passed here, unlike Start.
    TForm_KIV_Main* main = StartProgram(settings, program.str() + "/");
    // The start counts as ended only if it returned no window, marked the application terminated
    // and left both global forms null.
    const bool ended = !main && Application->Terminated() && !Form_KIV_Main && !SplashForm;
    // The line goes to stderr so the death test can match the first box's text.
    std::fprintf(stderr, "boxes %zu: %s\n", boxes.size(), boxes.empty() ? "" : boxes[0].text.c_str());
    // Exit code 0 requires both an ended start and exactly one box.
    std::exit(ended && boxes.size() == 1 ? 0 : 1);
}

// Ending the program cannot be undone within a process: the start runs in a child process.
TEST(StartupWithoutLanguages, ShowsItsTextAndEndsAtOnce) {
    // The threadsafe style re-runs the test binary for the child, so the child starts from a fresh
    // process rather than a fork of this one's state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithoutLanguages(), ::testing::ExitedWithCode(0), "boxes 1: No language list was found in the settings files");
}

TEST(MainMenu, HoldsTheCommandsWithTheirKeysKindsAndHelpNumbers) {
    // The menu is built on a bare owner, and its items are found by name through that owner.
    TComponent owner(nullptr);
    TMainMenu* menu = BuildMainMenu(owner);
    struct Case {
        const char* name;
        const char* caption;
        const char* shortCut;
        int help;
        bool radio;
    };
    for (const Case& c : {Case{"miOpenName", "&Open Name...", "Ctrl+O", 101, false},
                          {"PrintCaledar1", "Print Ca&lendar", "Ctrl+L", 0, false},
                          {"miPrintInterpretation", "Print &Interpretation...", "Ctrl+I", 107, false},
                          {"miEditName", "E&dit Name", "Ctrl+N", 190, false},
                          {"miCopyToClipboard", "&Copy To Clipboard", "Ctrl+C", 191, false},
                          {"smHoroscopeforYou", "Horoscope for &You on Startup", "", 0, true},
                          {"smEqual", "&Equal", "", 129, false},
                          {"miNameList", "&Name List", "", 0, false},
                          {"miAboutKiv", "&About Tarnwick...", "", 172, false},
                          {"smLngv14", "Language 14", "", 0, false}}) {
        const TMenuItem& item = MenuItemNamed(owner, c.name);
        EXPECT_EQ(item.Caption(), c.caption);
        EXPECT_EQ(item.ShortCut(), c.shortCut) << c.name;
        EXPECT_EQ(item.HelpContext(), c.help) << c.name;
        EXPECT_EQ(item.RadioItem(), c.radio) << c.name;
    }
    std::set<std::string> topLevel;
    for (int i = 0; i < menu->Items()->Count(); ++i)
        topLevel.insert(menu->Items()->Items(i)->Name());
    EXPECT_EQ(topLevel, (std::set<std::string>{"mmFile", "mmEdit", "mmOptions", "mmView", "mmSetting", "Calendar1",
                                               "mmArrange", "mmHelp"}));
    // The language menu always holds 14 entries; the starts above hide those beyond the listed
    // languages.
    EXPECT_EQ(MenuItemNamed(owner, "miLanguage").Count(), 14);
    EXPECT_FALSE(MenuItemNamed(owner, "miCopyToClipboard").Enabled());
    EXPECT_FALSE(MenuItemNamed(owner, "miObtainingTechnicalSupport").Visible());
    EXPECT_TRUE(MenuItemNamed(owner, "smMedium").Checked());
    // An unknown name raises std::logic_error rather than returning null.
    EXPECT_THROW(MenuItemNamed(owner, "miNoSuchItem"), std::logic_error);
}

} // namespace

// A fixture whose test process registers no translators itself: what the running program sees.
class StartupOnItsOwnTest : public StartupTest {
protected:
    // Empty, so this suite's process registers no translators, and any translation seen comes from
    // the program's own start.
    static void SetUpTestSuite() {}
};

TEST_F(StartupOnItsOwnTest, TheProgramTranslatesItsDialogsInDanish) {
    WriteIni([](TIniFile& ini) { TwoLanguages(ini, 2); });
    HereAndNowChooser chooser;
    InstallPrintDialogs();
    Start();
    // Cleared once the start has created the dialogs.
    PrintDialogsFactory = nullptr;
    ASSERT_NE(PageDlg, nullptr);
    // The Danish caption shows the program registered the dialogs' translators during its own
    // start.
    EXPECT_EQ(PageDlg->Caption(), "Sidelayout for tolkning");
}
