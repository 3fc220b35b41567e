/*
 * Exercises the global Application object inside a running Qt event loop. The tests cover how
 * exceptions from event handlers and idle work become error boxes or go to OnException, the order
 * in which queued idle work runs, the event hook, the hourglass and screen cursors, F1 help
 * numbers, and menu command notification. Every handler a test installs on Application is cleared
 * again, because Application is shared by all later tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "application.h"
#include "beep.h"
#include "buttons.h"
#include "containers.h"
#include "cursor.h"
#include "menus.h"
#include "screen.h"
#include "scripted_boxes.h"
#include "shown_form.h"
#include "text_controls.h"

namespace {

// The first click throws, and the exception becomes one error box. Its caption is the application
// title and its text is the exception message. The program must not stop.
TEST(ApplicationExceptions, AnExceptionInAClickHandlerShowsOneBoxAndTheProgramGoesOn) {
    ScriptedBoxes boxes;
    Application->SetTitle("Selvarin");
    auto form = ShownForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(10, 10, 80, 25);
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        if (++clicks == 1)
            throw std::runtime_error("Incorrect Latitude Value!");
    };
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].type, mtError);
    EXPECT_EQ(boxes.shown[0].caption, "Selvarin");
    EXPECT_EQ(boxes.shown[0].text, "Incorrect Latitude Value!");

    bool timerRan = false;
    // A zero-delay timer that fires proves the event loop still dispatches events after the
    // exception.
    QTimer::singleShot(0, [&] { timerRan = true; });
    QTest::qWait(20);
    EXPECT_TRUE(timerRan) << "the event loop goes on";
    // The second click does not throw, so it reaches the handler without adding a box.
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// With OnException set, the exception goes to the handler with the clicked button as sender, and
// no box is shown.
TEST(ApplicationExceptions, AnInstalledHandlerReplacesTheBox) {
    ScriptedBoxes boxes;
    auto form = ShownForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->OnClick = [](TObject*) { throw std::logic_error("kernel failure"); };
    std::vector<std::pair<TObject*, std::string>> handled;
    Application->OnException = [&](TObject* sender, const std::exception& e) {
        handled.push_back({sender, e.what()});
    };
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    // The handler is cleared before the checks, so that a failed ASSERT cannot leave it installed
    // on the shared Application.
    Application->OnException = nullptr;
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].first, button);
    EXPECT_EQ(handled[0].second, "kernel failure");
}

// Each item logs its name and then runs a nested event loop for 30 ms. If the queue started the
// next item from inside that loop, the log would read "fill list nested".
TEST(ApplicationIdle, QueuedWorkRunsOnceEachInOrderAndNeverInsideOtherWork) {
    std::vector<std::string> log;
    int depth = 0;
    auto work = [&](std::string name) {
        // The name is captured by copy because it is the outer lambda's parameter and ends when
        // that lambda returns. The log and depth are captured by reference and outlive the test's
        // waits.
        return [&, name] {
            log.push_back(name + (depth > 0 ? " nested" : ""));
            ++depth;
            // A modal loop inside the work, as a progress box has, must not start the next item.
            QTest::qWait(30);
            --depth;
        };
    };
    Application->QueueIdleWork(work("print"));
    Application->QueueIdleWork(work("fill list"));
    // Queuing never runs the work at once; the items wait until the event loop turns.
    EXPECT_TRUE(log.empty()) << "queued work waits for the event loop";
    QTest::qWait(200);
    EXPECT_EQ(log, (std::vector<std::string>{"print", "fill list"}));
    EXPECT_EQ(Application->PendingIdleWork(), 0);
}

// The first item's exception shows its message in one box, and the queue still goes on to the
// second item.
TEST(ApplicationIdle, AFailingItemShowsItsErrorAndTheNextOneStillRuns) {
    ScriptedBoxes boxes;
    bool secondRan = false;
    Application->QueueIdleWork([] { throw std::runtime_error("Cannot Create ms!"); });
    Application->QueueIdleWork([&] { secondRan = true; });
    QTest::qWait(50);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cannot Create ms!");
    EXPECT_TRUE(secondRan);
}

// The hook sees each event before its receiver. Returning true eats the event, so the press on the
// button never becomes a click. Other events pass through because the hook returns false for them.
TEST(ApplicationHook, TheEventHookSeesEventsFirstAndCanEatThem) {
    auto form = ShownForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    int seenPresses = 0;
    Application->SetEventHook([&](QObject* receiver, QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress || receiver != button->Widget())
            return false;
        ++seenPresses;
        return true; // help mode: the click does not reach its control
    });
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    // Once the hook is removed, the next click reaches OnClick as usual.
    Application->SetEventHook(nullptr);
    EXPECT_EQ(seenPresses, 1);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// THourglass sets the wait cursor as Qt's override cursor. Its destructor removes the override
// even when the scope is left by an exception, and Screen's own cursor stays crDefault.
TEST(ApplicationCursor, TheHourglassOfEngineCodeSwitchesTheScreenCursorAndPutsItBack) {
    Screen->SetCursor(crDefault);
    try {
        THourglass hourglass;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("computation failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);

    // Cursor number 5 is registered with a cursor shape and then chosen by number. Choosing
    // crDefault removes the override entirely.
    Screen->SetCustomCursor(5, QCursor(Qt::WhatsThisCursor));
    SetScreenCursor(5);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    SetScreenCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

namespace {

// Pressing F1 in the edit reports its help context if it is non-zero, and otherwise the nearest
// parent's. For example, edit 0 and panel 320 report 320. When all three are 0, OnHelp is not
// called at all.
TEST(ApplicationHelp, F1AsksForTheNumberOfTheFocusedControlOrOfItsNearestParentWithOne) {
    auto form = ShownForm();
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 200, 100);
    auto* edit = new TEdit(form.get());
    edit->SetParent(panel);
    edit->SetBounds(10, 10, 80, 22);
    std::vector<int> asked;
    Application->OnHelp = [&](int number) { asked.push_back(number); };
    struct Case {
        int form, panel, edit;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {250, 320, 340, {340}}, {250, 320, 0, {320}}, {250, 0, 0, {250}}, {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        form->SetHelpContext(c.form);
        panel->SetHelpContext(c.panel);
        edit->SetHelpContext(c.edit);
        asked.clear();
        edit->SetFocus();
        QTest::keyClick(edit->Widget(), Qt::Key_F1);
        EXPECT_EQ(asked, c.asked) << c.form << " " << c.panel << " " << c.edit;
    }
    Application->OnHelp = nullptr;
}

// When the item's action fires, as it does when a user chooses the item, OnMenuCommand is told
// before OnClick runs. Calling Click from code runs only the command, without telling
// OnMenuCommand.
TEST(ApplicationMenuCommand, IsToldBeforeTheItemsCommandRuns) {
    TPopupMenu popup(nullptr);
    auto* item = new TMenuItem(&popup);
    popup.Items()->Add(item);
    std::vector<std::string> log;
    Application->OnMenuCommand = [&](TObject* sender) { log.push_back(sender == item ? "told" : "other"); };
    item->OnClick = [&](TObject*) { log.push_back("command"); };
    item->Action()->trigger();
    item->Click();
    Application->OnMenuCommand = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"told", "command", "command"})) << "a call in code is no choice";
}

} // namespace
