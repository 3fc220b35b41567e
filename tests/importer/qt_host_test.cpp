/*
 * Drives the library's ShowUI dialog in this process. ShowUI is loaded with dlopen, and the modal
 * dialog is steered by a QTimer that fires every 20 ms while ShowUI blocks in its own event loop.
 * Each tick looks up the active modal widget. The first tick that finds the dialog reads what the
 * dialog offers and clicks the import button; in the first test it also installs an EventSpy on
 * Cancel to record the countdown captions and the log. After ShowUI returns, the tests compare
 * what was seen and read the destination NAME.DAT back with ReadPersons.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "name_tables.h"
#include "temp_dir.h"

using testing::ElementsAre;

namespace {

using ShowFunction = void (*)(const char* const*, const char*, const char*, const char*);

ShowFunction LoadShowUI() {
    // The handle is never closed, so the library stays loaded for the rest of the run. A null
    // result leaves the reason in dlerror, which the caller's assertion prints.
    void* library = dlopen(SELVARIN_DIST_DIR "/libondrix.so", RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<ShowFunction>(dlsym(library, "ShowUI")) : nullptr;
}

// Returns the first child of the given type. Push buttons must also match text exactly, so once a
// caption changes, for example during the countdown, the old text finds nothing.
template <class Widget> Widget* Find(QWidget* dialog, const QString& text = {}) {
    for (Widget* widget : dialog->findChildren<Widget*>()) {
        if constexpr (std::is_same_v<Widget, QPushButton>) {
            if (widget->text() != text)
                continue;
        }
        return widget;
    }
    return nullptr;
}

// Calls back on every event of the object it watches.
class EventSpy : public QObject {
public:
    EventSpy(QObject* watched, std::function<void(QEvent*)> onEvent) : onEvent_(std::move(onEvent)) {
        // Installed at construction; the filter stays on watched until the spy is destroyed.
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        onEvent_(event);
        // Returning false passes every event on, so the dialog behaves as it would without the
        // spy.
        return false;
    }

private:
    std::function<void(QEvent*)> onEvent_;
};

// What the test saw of the dialog while ShowUI ran it.
struct Seen {
    // Folder texts of the list in row order; checked holds their check states at the same indices.
    QStringList folders;
    std::vector<bool> checked;
    // The log lines as they stood when the first Closing caption appeared, that is, when the
    // import had ended.
    QStringList logAtEnd;
    QStringList cancelCaptions;
};

} // namespace

// The installer's own QApplication runs the dialog; the test drives it through its widgets only.
TEST(QtHost, ImportsThroughTheDialogAndClosesAfterTheCountdown) {
    const ShowFunction showUI = LoadShowUI();
    ASSERT_NE(showUI, nullptr) << dlerror();

    TempDir root;
    const Person anna{"Anna", "Berg", "Oslo", 5955, true, PictureBytes('b'), "Line one\nLine two"};
    // The non-ASCII names and towns, pictures with zero bytes, and notes with a line break must
    // all arrive unchanged.
    const Person soren{"Søren", "Hansen", "Århus", 5615, false, PictureBytes('s'), "Noter"};
    MakeNameTable(root / "old1", {anna, soren});
    // The same person in upper case in a second folder; the expected log shows 0 names imported
    // from it.
    MakeNameTable(root / "old2", {{"SØREN", "HANSEN", "Odense", 5540, false, "", ""}});
    MakeNameTable(root / "dest", {});
    const TempDir temp;
    // TMPDIR points at an empty folder, so the final check can tell that the import left nothing
    // behind.
    setenv("TMPDIR", temp.str().c_str(), 1);

    Seen seen;
    QTimer driver;
    driver.setInterval(20);
    bool clicked = false;
    std::unique_ptr<EventSpy> spy;
    // Runs inside ShowUI's event loop; ticks before the dialog is up find no modal widget and do
    // nothing.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // clicked makes the reading, the spy and the click happen once; later ticks pass through.
        if (!clicked) {
            QListView* list = Find<QListView>(dialog);
            for (int i = 0; list && i < list->model()->rowCount(); ++i) {
                const QModelIndex line = list->model()->index(i, 0);
                seen.folders << line.data().toString();
                seen.checked.push_back(line.data(Qt::CheckStateRole).toInt() == Qt::Checked);
            }
            QPushButton* import = Find<QPushButton>(dialog, "Yes, import old Name data");
            QPushButton* cancel = Find<QPushButton>(dialog, "Cancel");
            // An ASSERT inside the lambda returns only from this tick, not from the test.
            ASSERT_NE(import, nullptr);
            ASSERT_NE(cancel, nullptr);
            // Each caption of the Cancel button once the import has ended, the last one as the
            // dialog closes; watched from before the import, which may end before the next tick.
            spy = std::make_unique<EventSpy>(cancel, [&, cancel](QEvent*) {
                // The caption is read on every event of the button, so a caption change is seen at
                // the button's next event.
                const QString caption = cancel->text();
                // Captions not starting with "Closing", and repeats of the last recorded one, are
                // skipped. value(-1) on an empty list gives an empty string, so the first Closing
                // caption always passes.
                if (!caption.startsWith("Closing") ||
                    seen.cancelCaptions.value(seen.cancelCaptions.size() - 1) == caption)
                    return;
                if (seen.cancelCaptions.isEmpty())
                    seen.logAtEnd = Find<QPlainTextEdit>(cancel->window())->toPlainText().split('\n');
                seen.cancelCaptions << caption;
            });
            QTest::mouseClick(import, Qt::LeftButton);
            clicked = true;
        }
    });
    driver.start();

    const std::string old1 = (root / "old1").string(), old2 = (root / "old2").string();
    const char* folders[] = {old1.c_str(), old2.c_str(), nullptr};
    // Blocks until the dialog closes; the folder array ends with a null pointer.
    showUI(folders, (root / "dest").c_str(), "Selvarin", "English");
    driver.stop();
    // The spy is destroyed only after ShowUI has returned, once no more events can reach it.
    spy.reset();
    unsetenv("TMPDIR");

    EXPECT_EQ(seen.folders, (QStringList{QString::fromStdString(old1), QString::fromStdString(old2)}));
    EXPECT_EQ(seen.checked, (std::vector<bool>{true, true}));
    // One start line, the two added names, then one completion line for each folder: 2 names from
    // the first, 0 from the second.
    EXPECT_EQ(seen.logAtEnd, (QStringList{"Starting data import..", "Added name: Anna Berg",
                                          "Added name: Søren Hansen",
                                          "Data import completed successfully. 2 names imported.",
                                          "Data import completed successfully. 0 names imported."}));
    // The countdown runs from 5 to 1, each caption recorded once.
    EXPECT_EQ(seen.cancelCaptions, (QStringList{"Closing.. (5)", "Closing.. (4)", "Closing.. (3)", "Closing.. (2)",
                                                "Closing.. (1)"}));
    // Only the first folder's two persons reach the destination, whole and in that order.
    EXPECT_THAT(ReadPersons(root / "dest"), ElementsAre(anna, soren));
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

// Before the program's first start the person table is made from the shipped tables first.
TEST(QtHost, AFreshInstallationGetsTheShippedTablesBeforeTheImport) {
    const ShowFunction showUI = LoadShowUI();
    ASSERT_NE(showUI, nullptr) << dlerror();
    TempDir root;
    const Person newcomer{"Ingrid", "Vølund", "Tromsø", 6965, false, PictureBytes('i'), ""};
    MakeNameTable(root / "old", {newcomer});
    // The Data folder exists but holds no tables, as before the program's first start.
    const std::filesystem::path dest = root / "fresh" / "Data";
    std::filesystem::create_directories(dest);

    QTimer driver;
    driver.setInterval(20);
    bool clicked = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // The button is matched by its Danish caption because the language argument is Danish.
        if (QPushButton* import = Find<QPushButton>(dialog, "Ja, importer gamle navnedata"); import && !clicked) {
            QTest::mouseClick(import, Qt::LeftButton);
            clicked = true;
        }
        // The Danish countdown; a click on it closes the dialog at once.
        if (QPushButton* closing = Find<QPushButton>(dialog, "Lukning.. (5)"))
            QTest::mouseClick(closing, Qt::LeftButton);
    });
    driver.start();
    const std::string old = (root / "old").string();
    const char* folders[] = {old.c_str(), nullptr};
    // Blocks until the countdown click closes the dialog.
    showUI(folders, dest.c_str(), "Selvarin", "Danish");
    driver.stop();

    const std::vector<Person> shipped = ReadPersons(SELVARIN_DIST_DIR "/Data");
    const std::vector<Person> persons = ReadPersons(dest);
    // The shipped persons plus the one imported; the places table must have been copied alongside.
    ASSERT_EQ(persons.size(), shipped.size() + 1);
    EXPECT_NE(std::find(persons.begin(), persons.end(), newcomer), persons.end());
    EXPECT_TRUE(std::filesystem::exists(dest / "PLACESUK.DAT"));
}
