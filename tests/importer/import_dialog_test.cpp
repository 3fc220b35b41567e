/*
 * Tests the import dialog by building a form from a folder list, a destination, a name and an
 * import routine, then driving its click and timer handlers directly and checking captions, log
 * lines and whether the window is open. HeldRoutine supplies a routine that blocks on a condition
 * variable until the test releases it, so a test can inspect the form while an import is running.
 * The fixture releases a routine that is still waiting in TearDown, so no worker is left blocked
 * when the form goes away. The remaining tests check the language texts and write screenshots into
 * the grab folder.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "buttons.h"
#include "form_grab.h"
#include "import_dialog.h"
#include "list_controls.h"
#include "name_tables.h"
#include "progress_bar.h"
#include "temp_dir.h"
#include "text_controls.h"
#include "timer.h"

namespace {

// An import that logs a line and then waits until the test lets it end.
class HeldRoutine {
public:
    // The lambda captures this, so the HeldRoutine must outlive every form that runs it; in the
    // fixture, held is declared before form, so it is built first and destroyed last.
    TImportRoutine Routine() {
        return [this](const std::vector<std::string>& folders, const std::string&, std::atomic<int>& progress,
                      const TImportLog& log) {
            // The count lets a test tell that repeated clicks during an import started no second
            // run.
            ++runs;
            // Progress is set before the first log line, so a timer tick taken after that line
            // reads 40.
            progress = 40;
            log("started with " + std::to_string(folders.size()));
            std::unique_lock lock(mutex_);
            // The predicate form means a Release made before the wait is not lost, and a spurious
            // wakeup does not end the wait.
            changed_.wait(lock, [this] { return released_; });
            // Clearing the flag makes the next run of the same routine wait for its own Release;
            // the refusal test starts a second import and relies on this.
            released_ = false;
            log("last line");
        };
    }
    // The flag is set under the mutex before notifying. A Release with no run waiting makes the
    // next run pass its wait at once.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // This is atomic because the worker increments it while the test thread reads it.
    std::atomic<int> runs{0};

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
};

struct DialogFixture : testing::Test {
    HeldRoutine held;
    // The folders do not exist; the held routine only counts them.
    TfmMain form{nullptr, {"/old/one", "/old/two"}, "/new", "Selvarin", held.Routine()};

    void SetUp() override {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->window()));
    }
    void TearDown() override {
        // Without this, a failing test could destroy the form while its worker is still blocked in
        // the wait.
        if (form.Importing()) {
            held.Release();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Importing(); }));
        }
    }
    // qWaitFor keeps processing events until the import ends, or fails after its default timeout
    // of five seconds.
    void WaitForEnd() { ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Importing(); })); }
    // Reading the top-level window's visibility covers closing by the button, by the close box and
    // by the countdown timer alike.
    bool Open() const { return form.Widget()->window()->isVisible(); }
};

} // namespace

TEST_F(DialogFixture, ListsTheFoldersCheckedAndImportsTheCheckedOnesOnce) {
    ASSERT_EQ(form.CheckListBox1->Items().Count(), 2);
    EXPECT_EQ(form.CheckListBox1->Items()[1], "/old/two");
    EXPECT_TRUE(form.CheckListBox1->Checked(0));
    EXPECT_TRUE(form.CheckListBox1->Checked(1));
    // With the first folder unchecked, only one folder is passed, so the log line reads "started
    // with 1".
    form.CheckListBox1->SetChecked(0, false);

    // The held routine still blocks after the first click, so the second click and the direct
    // handler call must be ignored; runs stays 1.
    form.btImport->Click();
    form.btImport->Click();
    form.btImportClick();
    // Log lines come from the worker, so the test waits for the first line rather than reading it
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.mmoLog->Lines().Count() == 1; }));
    EXPECT_EQ(held.runs, 1);
    EXPECT_FALSE(form.btImport->Enabled());
    EXPECT_EQ(form.mmoLog->Lines()[0], "started with 1");
    // The timer handler is called directly; it copies the routine's 40 into the label.
    form.Timer1Timer();
    EXPECT_EQ(form.lblProgPct->Caption(), "40%");

    held.Release();
    WaitForEnd();
    EXPECT_EQ(form.mmoLog->Lines().Count(), 2);
    EXPECT_EQ(form.mmoLog->Lines()[1], "last line");
    EXPECT_TRUE(form.btImport->Enabled());
    // Once the import ends, the countdown starts at 5 and the close timer runs.
    EXPECT_EQ(form.btCancel->Caption(), "Closing.. (5)");
    EXPECT_TRUE(form.tmrCls->Enabled());
}

TEST_F(DialogFixture, RefusesEveryCloseWhileTheWorkerRuns) {
    form.btImportClick();
    // The button and the close box are both refused while the routine is held.
    form.btCancelClick();
    EXPECT_TRUE(Open());
    form.Widget()->window()->close();  // the close box
    EXPECT_TRUE(Open());

    held.Release();
    WaitForEnd();
    // A further import while the countdown runs: its last tick is refused too.
    form.btImportClick();
    for (int tick = 0; tick < 5; ++tick)
        form.tmrClsTimer();
    EXPECT_TRUE(Open());
    EXPECT_FALSE(form.tmrCls->Enabled());

    held.Release();
    WaitForEnd();
    // The end of the second import restarts the countdown at 5; a cancel click after that closes
    // the dialog at once.
    EXPECT_EQ(form.Countdown(), 5);
    EXPECT_TRUE(form.tmrCls->Enabled());
    form.btCancelClick();
    EXPECT_FALSE(Open());
}

TEST_F(DialogFixture, CountsDownFiveToOneAndClosesAtTheFifthTick) {
    form.btImportClick();
    held.Release();
    WaitForEnd();
    std::vector<std::string> captions;
    // The first tick still shows 5, so the fifth tick both shows 1 and closes the dialog.
    for (int tick = 0; tick < 5; ++tick) {
        ASSERT_TRUE(Open());
        form.tmrClsTimer();
        captions.push_back(form.btCancel->Caption());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Closing.. (5)", "Closing.. (4)", "Closing.. (3)", "Closing.. (2)",
                                                  "Closing.. (1)"}));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(form.tmrCls->Enabled());
}

// Each case is set to French first and then to its own language, so every text must be replaced.
// The lower-case "german" still matches, and the unknown language gets the English texts.
TEST(ImportDialog, ShowsTheLanguagesTexts) {
    const struct {
        const char* language;
        const char* caption;
        const char* import;
        const char* closing;
        const char* font;
    } cases[] = {
        {"English", "Selvarin Software Installation - Data Import", "Yes, import old Name data", "Closing.. (5)",
         "MS Sans Serif"},
        {"german", "Kiv-Softwareinstallation - Datenimport", "Ja, importieren Sie alte Namensdaten",
         "Schließen.. (5)", "Tahoma"},
        {"Danish", "Kiv-softwareinstallation - Dataimport", "Ja, importer gamle navnedata", "Lukning.. (5)",
         "MS Sans Serif"},
        {"Spanish", "Instalación del software Kiv: importación de datos", "Sí, importar datos de nombres antiguos",
         "Clausura.. (5)", "Tahoma"},
        {"Klingon", "Selvarin Software Installation - Data Import", "Yes, import old Name data", "Closing.. (5)",
         "MS Sans Serif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // With no folders and a routine that does nothing, the import ends at once, so the closing
        // caption can be read.
        TfmMain form(nullptr, {}, "/new", "Selvarin",
                     [](const std::vector<std::string>&, const std::string&, std::atomic<int>&, const TImportLog&) {});
        form.SetLanguage("French");
        form.SetLanguage(c.language);
        EXPECT_EQ(form.Caption(), c.caption);
        EXPECT_EQ(form.btImport->Caption(), c.import);
        EXPECT_EQ(form.btImport->Font().Name, c.font);
        form.Show();
        form.btImportClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Importing(); }));
        EXPECT_EQ(form.btCancel->Caption(), c.closing);
    }
}

// Each language's dialog after an import, under a title bar with its caption, to be looked at.
TEST(ImportDialog, GrabsInEveryLanguage) {
    const std::filesystem::path folder = SELVARIN_GRAB_DIR;
    for (const char* language :
         {"English", "Dutch", "German", "French", "Norwegian", "Swedish", "Portuguese", "Danish", "Spanish"}) {
        // The routine logs a fixed sample: with two folders the last line reads "2 names
        // imported".
        TfmMain form(nullptr, {"/home/anna/.local/share/Tarnwick/Selvarin/Data", "/media/backup/Selvarin/Data"},
                     "/new", "Selvarin",
                     [](const std::vector<std::string>& folders, const std::string&, std::atomic<int>& progress,
                        const TImportLog& log) {
                         log("Starting data import..");
                         log("Added name: Søren Hansen");
                         log("Data import completed successfully. " + std::to_string(folders.size()) +
                             " names imported.");
                         progress = 100;
                     });
        form.SetLanguage(language);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->window()));
        form.btImportClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Importing(); }));
        // The close timer is stopped so the window stays open for the grab. Timer1Timer then
        // copies the final progress into the bar and the label.
        form.tmrCls->SetEnabled(false);
        form.Timer1Timer();
        // The short wait lets pending paints finish before the grab.
        QTest::qWait(20);
        EXPECT_TRUE(SaveFormGrab(form, folder / (std::string("ImportDialog") + language + ".png")));
    }
}

// After a 400-person import the closing line was out of sight, and the label read 92-98% under a
// full bar.
TEST(ImportDialog, TheLogFollowsItsLastLineAndTheLabelEndsWithTheBar) {
    const std::filesystem::path grabs = SELVARIN_GRAB_DIR;
    for (const char* language : {"English", "Danish"}) {
        SCOPED_TRACE(language);
        TempDir root;
        MakeNameTable(root / "dest", {});
        std::vector<Person> persons;
        // The first names Person1000 to Person1399 are all distinct, so all 400 persons are added:
        // 402 lines means the start line, 400 "Added" lines and the completion line.
        for (int i = 0; i < 400; ++i)
            persons.push_back({"Person" + std::to_string(1000 + i), "Hansen", "Århus", 5615, false, "", ""});
        MakeNameTable(root / "old", persons);
        // No routine is passed here, and the test expects 402 real log lines from the tables built
        // above.
        TfmMain form(nullptr, {(root / "old").string()}, (root / "dest").string(), "Selvarin");
        form.SetLanguage(language);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->window()));
        form.btImportClick();
        // A 60 second timeout allows for the 400-record run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Importing(); }, 60000));
        form.tmrCls->SetEnabled(false);
        QTest::qWait(20);
        EXPECT_EQ(form.mmoLog->Lines().Count(), 402);
        EXPECT_EQ(form.mmoLog->Lines()[401], "Data import completed successfully. 400 names imported.");
        // The control's text equals the joined lines with their final character dropped, so the
        // lines do not leave an empty line below the last one.
        EXPECT_EQ(form.mmoLog->Text(), form.mmoLog->Lines().Text().substr(0, form.mmoLog->Lines().Text().size() - 1));
        const QScrollBar* bar = static_cast<QPlainTextEdit*>(form.mmoLog->Widget())->verticalScrollBar();
        // The maximum must be above zero, so the log really overflows and being at the maximum
        // means it was scrolled to the end.
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum()) << "the last line is in sight";
        // No Timer1Timer call is made here, so the bar and the label must reach 100 by the end of
        // the import itself.
        EXPECT_EQ(form.ProgressBar1->Position(), 100);
        EXPECT_EQ(form.lblProgPct->Caption(), "100%");
        EXPECT_TRUE(SaveFormGrab(form, grabs / (std::string("ImportDialog400Persons") + language + ".png")));
    }
}
