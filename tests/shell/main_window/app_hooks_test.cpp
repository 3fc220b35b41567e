/*
 * Tests the hooks the main window installs on the whole program: Alt-held help, the one-click help
 * button, the F1 and F12 keys, the cursor reset before menu commands, the error box for exceptions
 * thrown by handlers, idle work held back while loading, and the child-window menu items. The
 * fixture starts the program with the settings of a returning user and records every message box,
 * answering it with OK so none blocks. TearDown restores the global state the program changes, so
 * each test begins from a fresh start. Sample builds a small shown dialog whose nested controls
 * let a test check which help number a click resolves to.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "application.h"
#include "beep_counter.h"
#include "buttons.h"
#include "containers.h"
#include "control_translators.h"
#include "dynamic_analysis_dlg.h"
#include "hourglass_counter.h"
#include "kiv_setup.h"
#include "language.h"
#include "list_controls.h"
#include "main_window.h"
#include "menus.h"
#include "message_box.h"
#include "modal_run.h"
#include "quick_help_window.h"
#include "screen.h"
#include "search_dlg.h"
#include "splash_form.h"
#include "started_before.h"
#include "temp_dir.h"
#include "text_controls.h"
#include "timer.h"
#include "wheel_window.h"

namespace {

// Distribution directory from the build, ending in a slash; the settings and StartProgram both get
// it.
const std::string Dist = SELVARIN_DIST_DIR "/";

// The running program after a second start (no questions), in English.
class AppHooksTest : public ::testing::Test {
protected:
    // Translators are registered once for the whole suite, not per test.
    static void SetUpTestSuite() { RegisterControlTranslators(); }

    // Every message box request is recorded in boxes and answered mrOk, so a test can count boxes
    // and none waits for a person.
    void SetUp() override {
        InstallMessageBoxScript([this](const TMessageBoxRequest& request) {
            boxes.push_back(request);
            return mrOk;
        });
        SettingsOfAUserWhoStartedBefore(settings);
        // ASSERT here ends the test at once if the program did not start, and main stays null.
        main.reset(StartProgram(settings, Dist));
        ASSERT_NE(main, nullptr);
        // Lets work queued during startup run before the test body.
        Application->ProcessMessages();
    }

    // The main window goes first, then the splash form; the cursor is reset because the help modes
    // change it, and FirstStart and StartPersonMode are put back for the next test.
    void TearDown() override {
        main.reset();
        delete SplashForm;
        Screen->SetCursor(crDefault);
        InstallMessageBoxScript(nullptr);
        FirstStart = true;
        StartPersonMode = false;
    }

    TMenuItem& Item(const char* name) const { return MenuItemNamed(*main, name); }
    // dynamic_cast to a reference throws std::bad_cast if "HlpBtn" is not a speed button.
    TSpeedButton& HelpButton() const { return dynamic_cast<TSpeedButton&>(*main->FindComponent("HlpBtn")); }
    // The number of the last help shown; tests call ShowHelp(200) first so that 200 afterwards
    // means no new help.
    int LastHelp() const { return QHelpWin->LastHelpNumber(); }

    // A dialog with a panel of controls, shown and active.
    struct Sample {
        // The form owns every control, so the unique_ptr frees them all; the panel is the parent
        // of the others, so a help lookup climbs control, panel, form. The button's handler counts
        // into this object.
        explicit Sample(int formHelp) : form(std::make_unique<TForm>(nullptr)) {
            form->SetHelpContext(formHelp);
            form->SetBounds(100, 100, 300, 200);
            panel = new TPanel(form.get());
            panel->SetParent(form.get());
            panel->SetBounds(10, 10, 200, 150);
            button = new TButton(form.get());
            button->SetParent(panel);
            button->SetBounds(10, 10, 80, 25);
            button->OnClick = [this](TObject*) { ++clicks; };
            edit = new TEdit(form.get());
            edit->SetParent(panel);
            edit->SetBounds(10, 50, 80, 22);
            label = new TLabel(form.get());
            label->SetParent(panel);
            label->SetBounds(100, 50, 60, 16);
            label->SetCaption("Name");
            speed = new TSpeedButton(form.get());
            speed->SetParent(panel);
            speed->SetBounds(10, 90, 30, 30);
            form->Show();
            // The wait's result is ignored; the tests that follow assume the form is active.
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(form->Widget()->window());
        }
        std::unique_ptr<TForm> form;
        TPanel* panel;
        TButton* button;
        TEdit* edit;
        TLabel* label;
        TSpeedButton* speed;
        int clicks = 0;
    };

    // Pressing Alt turns on the main window's AltHelpMode and the help cursor, as the tests check.
    static void PressAlt(QWidget* w) { QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier); }
    static void ReleaseAlt(QWidget* w) { QTest::keyRelease(w, Qt::Key_Alt); }

    TempDir home;
    // Declared after home, so the temporary directory exists before the INI path is built from it.
    TKivSetup settings{Dist, (home / "KIV.INI").string()};
    std::unique_ptr<TForm_KIV_Main> main;
    std::vector<TMessageBoxRequest> boxes;
};

// Alt plus a click on OK must show help and neither close the dialog nor store the year typed into
// Edit2.
TEST_F(AppHooksTest, AltAndTheOkButtonOfTheDynamicAnalysisDialogShowItsHelpInsteadOfActing) {
    ASSERT_NE(DynaDlg, nullptr);
    ASSERT_NE(QHelpWin, nullptr);
    const int fromYear = settings.FromYear;
    // RunModal runs the lambda while the dialog is modal; closing with mrCancel ends it.
    const TModalResult result = RunModal(*DynaDlg, [&] {
        QWidget* ok = DynaDlg->Button1->Widget();
        DynaDlg->Edit2->SetText(std::to_string(fromYear - 5));
        const std::string caption = DynaDlg->Caption();
        PressAlt(ok);
        EXPECT_EQ(Screen->Cursor(), TForm_KIV_Main::HelpCursor);
        QTest::mouseClick(ok, Qt::LeftButton, Qt::AltModifier);
        EXPECT_EQ(LastHelp(), 250) << "the dialog's number, as the button has none";
        // Still modal proves the OK button's handler never ran.
        EXPECT_TRUE(DynaDlg->Modal()) << "the press and its release never reached the button";
        EXPECT_EQ(main->HelpForm, DynaDlg);
        EXPECT_EQ(main->HelpControl, DynaDlg->Button1);
        // The quick-help window blinks the dialog's caption.
        QHelpWin->Timer1->OnTimer(QHelpWin->Timer1);
        EXPECT_EQ(DynaDlg->Caption(), "");
        QHelpWin->Timer1->OnTimer(QHelpWin->Timer1);
        EXPECT_EQ(DynaDlg->Caption(), caption);
        ReleaseAlt(ok);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        DynaDlg->SetModalResult(mrCancel);
    });
    EXPECT_EQ(result, mrCancel);
    // The From year is unchanged, so the value typed into Edit2 never reached the settings.
    EXPECT_EQ(settings.FromYear, fromYear) << "nothing stored";
}

// Quick help closed with Alt+F4 left help mode on, as the window manager keeps the release of
// Alt: every later command gave only its help until Alt was pressed and released alone.
TEST_F(AppHooksTest, AltHelpEndsWithAClickWithoutAltOrWhenTheProgramLosesTheFocus) {
    // clicks counts the button's clicks after help mode ends: the "without Alt" case already
    // clicked it once, hence 2.
    const struct {
        const char* what;
        std::function<void(Sample&)> meanwhile;
        int clicks;  // of the button, once clicked after
    } cases[] = {
        {"a click without Alt", [](Sample& s) { QTest::mouseClick(s.button->Widget(), Qt::LeftButton); }, 2},
        {"the focus lost",
         [](Sample&) {
             // Sent straight to the application, as when the program loses the focus to another
             // one.
             QEvent lost(QEvent::ApplicationDeactivate);
             QApplication::sendEvent(qApp, &lost);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sample sample(250);
        // A baseline: 200 at the end means the later click showed no help.
        QHelpWin->ShowHelp(200);
        PressAlt(sample.form->Widget());
        ASSERT_TRUE(main->AltHelpMode);
        c.meanwhile(sample);
        EXPECT_FALSE(main->AltHelpMode);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        QTest::mouseClick(sample.button->Widget(), Qt::LeftButton);
        EXPECT_EQ(sample.clicks, c.clicks) << "the button acts";
        EXPECT_EQ(LastHelp(), 200) << "no help shown";
    }
}

// With the quick-help window deleted, an Alt click is passed on and the button's handler runs
// once.
TEST_F(AppHooksTest, WithoutTheQuickHelpWindowAHelpClickActsAsUsual) {
    delete QHelpWin;
    Sample sample(250);
    PressAlt(sample.button->Widget());
    QTest::mouseClick(sample.button->Widget(), Qt::LeftButton, Qt::AltModifier);
    ReleaseAlt(sample.button->Widget());
    EXPECT_EQ(sample.clicks, 1);
}

// The form's 300 is never shown, since the panel carries 320 in every case. A label uses its focus
// control's number, falling back to that control's parents; a speed button uses its Tag, and a
// negative Tag beeps.
TEST_F(AppHooksTest, AHelpClickShowsTheNumberOfTheControlItsParentsOrItsFocusControl) {
    BeepCounter beeps;
    Sample sample(300);
    sample.panel->SetHelpContext(320);
    sample.label->SetFocusControl(sample.edit);
    struct Case {
        const char* what;
        int buttonHelp, editHelp, speedTag;
        QWidget* (*target)(Sample&);
        // shown 0 means a beep is expected instead of help.
        int shown;  // 0: a beep
    };
    const Case cases[] = {
        {"its own number", 330, 0, 0, [](Sample& s) { return s.button->Widget(); }, 330},
        {"the panel's", 0, 0, 0, [](Sample& s) { return s.button->Widget(); }, 320},
        {"a label: its focus control's", 0, 340, 0, [](Sample& s) { return s.label->Widget(); }, 340},
        {"a label: the panel's through the focus control", 0, 0, 0, [](Sample& s) { return s.label->Widget(); }, 320},
        {"a speed button: its tag", 0, 0, 380, [](Sample& s) { return s.speed->Widget(); }, 380},
        {"a negative tag beeps", 0, 0, -830, [](Sample& s) { return s.speed->Widget(); }, 0},
        {"the panel itself", 0, 0, 0, [](Sample& s) { return s.panel->Widget(); }, 320},
    };
    // Alt stays pressed for all cases, so every click is a help click.
    PressAlt(sample.form->Widget());
    for (const Case& c : cases) {
        sample.button->SetHelpContext(c.buttonHelp);
        sample.edit->SetHelpContext(c.editHelp);
        sample.speed->SetTag(c.speedTag);
        QHelpWin->ShowHelp(200);
        const int beepsBefore = beeps.beeps;
        QWidget* target = c.target(sample);
        // The point near the bottom-right corner is inside each target and, on the panel
        // (200x150), lies past its children, which end at x 160 and y 120, so the panel itself is
        // hit.
        QTest::mouseClick(target, Qt::LeftButton, Qt::AltModifier, QPoint(target->width() - 3, target->height() - 3));
        if (c.shown > 0)
            EXPECT_EQ(LastHelp(), c.shown) << c.what;
        else
            EXPECT_EQ(beeps.beeps, beepsBefore + 1) << c.what;
        EXPECT_EQ(main->HelpForm, sample.form.get()) << c.what;
    }
    ReleaseAlt(sample.form->Widget());
    // No help click reached the button's handler.
    EXPECT_EQ(sample.clicks, 0);
}

// The first help button click arms one help click; the next click shows the form's 250 instead of
// acting and ends the mode.
TEST_F(AppHooksTest, TheHelpButtonGivesHelpForOneClickAndShowsItsOwnHelpWhileOn) {
    Sample sample(250);
    HelpButton().Click();
    EXPECT_TRUE(main->HelpButtonMode);
    EXPECT_EQ(Screen->Cursor(), TForm_KIV_Main::HelpCursor);
    QTest::mouseClick(sample.button->Widget(), Qt::LeftButton);
    EXPECT_EQ(LastHelp(), 250);
    EXPECT_EQ(sample.clicks, 0);
    EXPECT_FALSE(main->HelpButtonMode);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    QTest::mouseClick(sample.button->Widget(), Qt::LeftButton);
    EXPECT_EQ(sample.clicks, 1) << "the next click acts";

    // Clicking the help button while the mode is on shows its own help, 999, and turns the mode
    // off.
    HelpButton().Click();
    HelpButton().Click();
    EXPECT_EQ(LastHelp(), 999);
    EXPECT_FALSE(main->HelpButtonMode);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(AppHooksTest, F1ShowsTheHelpOfTheFocusedControlOrItsDialog) {
    Sample sample(250);
    struct Case {
        int editHelp, panelHelp, shown;
    };
    // The focused edit's number, else the panel's, else the dialog's: 340, then 320, then 250.
    for (const Case& c : {Case{340, 320, 340}, Case{0, 320, 320}, Case{0, 0, 250}}) {
        sample.edit->SetHelpContext(c.editHelp);
        sample.panel->SetHelpContext(c.panelHelp);
        QHelpWin->ShowHelp(200);
        sample.edit->SetFocus();
        QTest::keyClick(sample.edit->Widget(), Qt::Key_F1);
        EXPECT_EQ(LastHelp(), c.shown) << c.editHelp << " " << c.panelHelp;
    }
}

// F12 opens one message box only while the language object is in test mode.
TEST_F(AppHooksTest, F12ShowsTheTokenNumbersOnlyInTestMode) {
    Sample sample(250);
    for (const bool testMode : {false, true}) {
        boxes.clear();
        main->KIV_Language->TestMode = testMode;
        QTest::keyClick(sample.edit->Widget(), Qt::Key_F12);
        EXPECT_EQ(boxes.size(), testMode ? 1u : 0u) << testMode;
    }
    // Restored so test mode does not carry into other code that reads it.
    main->KIV_Language->TestMode = false;
}

TEST_F(AppHooksTest, AMenuCommandResetsTheHelpCursor) {
    int chosen = 0;
    // The check runs inside the command, proving the cursor was reset before it.
    Item("miExit").OnClick = [&](TObject*) {
        ++chosen;
        EXPECT_EQ(Screen->Cursor(), crDefault) << "reset before the command";
    };
    Screen->SetCursor(TForm_KIV_Main::HelpCursor);
    Item("miExit").Action()->trigger();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(AppHooksTest, AnExceptionInAButtonOrMenuHandlerShowsOneBoxAndTheProgramGoesOn) {
    Sample sample(250);
    TMenuItem& item = Item("miExit");
    struct Case {
        const char* what;
        // A reference to the real OnClick field, so assigning it below replaces the live handler.
        TNotifyEvent& handler;
        std::function<void()> choose;
    };
    const Case cases[] = {
        {"a button", sample.button->OnClick, [&] { QTest::mouseClick(sample.button->Widget(), Qt::LeftButton); }},
        {"a menu item", item.OnClick,
         [&] {
             // Chosen from its open menu with the keyboard, as a person does.
             QMenu* menu = item.Parent()->Action()->menu();
             // The menu is popped up and waited for so that Return reaches it with the item
             // active.
             menu->popup(QPoint(0, 0));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
             menu->setActiveAction(item.Action());
             QTest::keyClick(menu, Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The thrown message must come back as the text of exactly one error box.
        c.handler = [](TObject*) { throw std::runtime_error("Incorrect Latitude Value!"); };
        c.choose();
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].type, mtError) << c.what;
        EXPECT_EQ(boxes[0].text, "Incorrect Latitude Value!") << c.what;
        bool ran = false;
        // A zero-delay timer that fires within the wait shows the event loop still runs after the
        // exception.
        QTimer::singleShot(0, [&] { ran = true; });
        QTest::qWait(20);
        EXPECT_TRUE(ran) << c.what;
    }
}

TEST_F(AppHooksTest, TheSearchListQueuedDuringLoadingFillsOnceLoadingEnds) {
    // As the dialog queues its list when it shows.
    const auto alive = std::make_shared<bool>(true);
    auto queueList = [&] {
        SearchDlg->PrepareMode(TSearchDlg::Countries);
        QueueDialogIdleWork(true, alive, [] { SearchDlg->FillPending(); });
    };
    HourglassCounter fills;
    // While Loading is true, queued idle work is held; two queued requests lead to a single fill
    // once LoadingDone is called.
    main->Loading = true;
    queueList();
    queueList();
    QTest::qWait(20);
    EXPECT_TRUE(SearchDlg->ListPending()) << "nothing runs while loading";
    EXPECT_EQ(fills.shown, 0);
    main->LoadingDone();
    QTest::qWait(20);
    EXPECT_FALSE(SearchDlg->ListPending());
    EXPECT_EQ(fills.shown, 1);
    const int countries = SearchDlg->ListBox1->Items().Count();
    EXPECT_GT(countries, 0);

    // Work queued once the program runs is done on the next pass; asking twice is one pass.
    queueList();
    queueList();
    EXPECT_TRUE(SearchDlg->ListPending());
    QTest::qWait(20);
    EXPECT_FALSE(SearchDlg->ListPending());
    EXPECT_EQ(fills.shown, 2);
    EXPECT_EQ(SearchDlg->ListBox1->Items().Count(), countries);
}

TEST_F(AppHooksTest, ThePickerOfTheProgramFillsItsListOnTheIdlePass) {
    int listed = -1;
    // Runs inside PickCountry's modal loop: it waits for the idle pass, reads the count only if
    // the list is filled, then cancels; listed stays -1 otherwise and fails the check.
    QTimer::singleShot(0, [&] {
        QTest::qWait(20);
        if (!SearchDlg->ListPending())
            listed = SearchDlg->ListBox1->Items().Count();
        SearchDlg->SetModalResult(mrCancel);
    });
    EXPECT_EQ(SearchDlg->PickCountry(), mrCancel);
    EXPECT_GT(listed, 0);
}

// The child-window items are enabled only while child windows exist. Copy is enabled for the wheel
// and interpretation windows but not for the aspects window, and not for the wheel on its calendar
// tab.
TEST_F(AppHooksTest, TheChildWindowItemsFollowTheChildWindowsAndCopyTheActiveOne) {
    const char* childItems[] = {"miCloseName", "miCascade", "miTile", "miArrangeIcon",
                                "miMinimizeAllWindows", "miRestoreAllWindows", "miCloseAllWindows"};
    auto expectChildItems = [&](bool enabled, const char* when) {
        for (const char* name : childItems)
            EXPECT_EQ(Item(name).Enabled(), enabled) << name << " " << when;
    };
    auto* wheel = dynamic_cast<TWheelWin*>(main->FWheelWin.Form());
    TForm* interpretation = main->FInterpWin.Form();
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(interpretation, nullptr);
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->Widget()->window()));

    struct Step {
        TForm* activate;
        bool copy;
    };
    main->OpenAspectsWindow();
    for (const Step& s : {Step{wheel, true}, Step{main->FAspectsWin.Form(), false}, Step{interpretation, true}}) {
        s.activate->Show();
        EXPECT_EQ(Screen->ActiveForm(), s.activate);
        EXPECT_EQ(Item("miCopyToClipboard").Enabled(), s.copy) << s.activate->Caption();
    }
    wheel->Show();
    wheel->PageControl1->SetActivePage(wheel->TabSheet2);
    // Runs the tab sheet's show handler after switching the page.
    wheel->TabSheet2Show(wheel);
    // Showing another window and then the wheel again makes the check follow a fresh activation of
    // the wheel.
    interpretation->Show();
    wheel->Show();
    EXPECT_EQ(wheel->GetCurrentTab(), 2);
    EXPECT_EQ(Screen->ActiveForm(), wheel);
    EXPECT_FALSE(Item("miCopyToClipboard").Enabled()) << "the wheel window on its calendar tab";
    expectChildItems(true, "with child windows");

    // Closes the first child each time, counting down from the starting count, so a child that
    // stays open cannot loop forever; qWait lets each close finish.
    for (int n = main->MDIChildCount(); n > 0; --n) {
        main->MDIChildren(0)->Close();
        QTest::qWait(1);
    }
    ASSERT_EQ(main->MDIChildCount(), 0);
    expectChildItems(false, "after the last closed");
    EXPECT_FALSE(Item("miCopyToClipboard").Enabled());
    EXPECT_EQ(Screen->ActiveForm(), main.get());
    // Opening one child window enables the items again.
    main->OpenSymbolsWindow();
    expectChildItems(true, "after one opened");
}

} // namespace
