/*
 * Tests TForm's modal loop, closing, events, placement and MDI children, and Screen's tracking of
 * the active form, against the Qt widgets behind them. Dialog builds a form with an edit, a
 * default OK button answering mrOk and a cancel button answering mrNo. Modal tests queue their
 * actions with Later, which run inside ShowModal's event loop, and check the result after
 * ShowModal returns. Where a key leaves the result at mrNone, the queued step sets mrCancel so the
 * loop still ends. MDI tests make the form Application's main form and reset it at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>

#include "application.h"
#include "buttons.h"
#include "exceptions.h"
#include "menus.h"
#include "screen.h"
#include "shown_form.h"
#include "text_controls.h"

namespace {

// A dialog as the program builds them: an edit, an OK button (default) and a cancel button.
class Dialog : public TForm {
public:
    // created stays false unless something raises OnCreate after construction; the first modal
    // test expects TForm::NewForm to do so.
    explicit Dialog(TComponent* owner) : TForm(owner) {
        SetBounds(50, 50, 300, 200);
        edit = new TEdit(this);
        edit->SetParent(this);
        edit->SetBounds(10, 10, 100, 24);
        ok = new TButton(this);
        ok->SetParent(this);
        ok->SetBounds(10, 100, 80, 25);
        ok->SetModalResult(mrOk);
        // OK is both the default button, taking Return, and the source of mrOk.
        ok->SetDefault(true);
        cancel = new TButton(this);
        cancel->SetParent(this);
        cancel->SetBounds(100, 100, 80, 25);
        // Cancel answers mrNo rather than mrCancel, so the tests can tell this button apart from a
        // plain Close, which gives mrCancel.
        cancel->SetModalResult(mrNo);
        cancel->SetCancel(true);
        OnCreate = [this](TObject*) { created = true; };
    }
    TEdit* edit;
    TButton* ok;
    TButton* cancel;
    bool created = false;
};

// Runs the step once the modal loop has started.
void Later(std::function<void()> step) {
    // A zero timeout fires only when control reaches an event loop. Callers call ShowModal right
    // after, so its loop runs the step.
    QTimer::singleShot(0, std::move(step));
}

void TypeInto(TEdit* edit, Qt::Key key) {
    // Focus first, so the key reaches the edit and the form's key handling sees it coming from
    // there.
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), key);
}

TEST(FormModal, ShowModalAnswersTheResultOfWhatClosedIt) {
    struct Case {
        const char* name;
        std::function<void(Dialog&)> close;
        TModalResult expected;
    };
    // Close and closing the window both answer mrCancel; setting mrYes ends the loop with mrYes.
    const Case cases[] = {
        {"OK button", [](Dialog& d) { QTest::mouseClick(d.ok->Widget(), Qt::LeftButton); }, mrOk},
        {"Enter in the edit", [](Dialog& d) { TypeInto(d.edit, Qt::Key_Return); }, mrOk},
        {"Escape in the edit", [](Dialog& d) { TypeInto(d.edit, Qt::Key_Escape); }, mrNo},
        {"Close", [](Dialog& d) { d.Close(); }, mrCancel},
        {"window closed", [](Dialog& d) { d.Widget()->window()->close(); }, mrCancel},
        {"result set", [](Dialog& d) { d.SetModalResult(mrYes); }, mrYes},
    };
    // One dialog serves every case, so each case also checks that the previous one left it hidden
    // and not modal, ready to be shown modally again.
    std::unique_ptr<Dialog> dialog(TForm::NewForm<Dialog>(nullptr));
    EXPECT_TRUE(dialog->created);
    for (const Case& c : cases) {
        // The lambda captures c by reference. The step runs inside the ShowModal call of the same
        // iteration, while c is still current.
        Later([&] { c.close(*dialog); });
        EXPECT_EQ(dialog->ShowModal(), c.expected) << c.name;
        EXPECT_FALSE(dialog->Visible()) << c.name;
        EXPECT_FALSE(dialog->Modal()) << c.name;
    }
}

// Enter and Escape closed the form before the focused box's exit handler ran, which then ran
// while the form was closing; a mouse click on the button runs it first.
TEST(FormModal, EnterAndEscapeLetTheFocusedBoxExitBeforeTheButtonClicks) {
    struct Case {
        const char* name;
        Qt::Key key;
        bool refuse;
        TModalResult expected;
    };
    const Case cases[] = {
        {"Escape", Qt::Key_Escape, false, mrNo},
        {"Enter", Qt::Key_Return, false, mrOk},
        {"Escape, the box refuses its exit", Qt::Key_Escape, true, mrNone},
        {"Enter, the box refuses its exit", Qt::Key_Return, true, mrNone},
    };
    for (const Case& c : cases) {
        Dialog dialog(nullptr);
        std::vector<std::string> steps, stepsOfTheKey;
        bool refusing = c.refuse;
        // The exit handler notes whether the dialog is still modal when it runs. When refusing, it
        // pulls the focus back to the edit, which the test expects to stop the button from
        // clicking and to leave mrNone.
        dialog.edit->OnExit = [&](TObject*) {
            steps.push_back(dialog.Modal() ? "exit" : "exit after closing");
            if (refusing)
                dialog.edit->SetFocus();
        };
        dialog.ok->OnClick = dialog.cancel->OnClick = [&](TObject*) { steps.push_back("click"); };
        TModalResult resultOfTheKey = mrNone;
        Later([&] {
            // The window is made active first, so that SetFocus on the edit takes effect and the
            // key goes to it.
            QWidget* window = dialog.Widget()->window();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << c.name;
            TypeInto(dialog.edit, c.key);
            // Snapshot taken straight after the key, before the loop closes the form, so exit
            // calls made while closing are not counted.
            stepsOfTheKey = steps;
            resultOfTheKey = dialog.ModalResult();
            // Stops refusing, so the exit handler no longer pulls the focus back while the dialog
            // closes.
            refusing = false;
            if (resultOfTheKey == mrNone)
                dialog.SetModalResult(mrCancel);
        });
        dialog.ShowModal();
        EXPECT_EQ(resultOfTheKey, c.expected) << c.name;
        const std::vector<std::string> expected =
            c.refuse ? std::vector<std::string>{"exit"} : std::vector<std::string>{"exit", "click"};
        EXPECT_EQ(stepsOfTheKey, expected) << c.name;
        // In refusing cases, closing may add another exit, so only the snapshot is compared.
        if (!c.refuse)
            EXPECT_EQ(steps, expected) << c.name;
    }
}

// Return on a focused button clicked the default button: Cancel, Tabbed to, ran OK.
TEST(FormModal, ReturnOnAFocusedButtonPressesThatButton) {
    struct Case {
        const char* name;
        int focus;  // 0 the edit, 1 OK, 2 Cancel, 3 a button without a result
        Qt::Key key;
        TModalResult expected;
        std::vector<std::string> clicks;
    };
    // Return or Enter on a focused button clicks that button, not the default. Escape clicks
    // cancel even from a button without a result. Return on that button clicks it but leaves
    // mrNone.
    const Case cases[] = {
        {"Return on Cancel", 2, Qt::Key_Return, mrNo, {"cancel"}},
        {"Enter on Cancel", 2, Qt::Key_Enter, mrNo, {"cancel"}},
        {"Return on OK", 1, Qt::Key_Return, mrOk, {"ok"}},
        {"Return on another button", 3, Qt::Key_Return, mrNone, {"other"}},
        {"Escape on another button", 3, Qt::Key_Escape, mrNo, {"cancel"}},
        {"Return in the edit", 0, Qt::Key_Return, mrOk, {"ok"}},
    };
    for (const Case& c : cases) {
        Dialog dialog(nullptr);
        // A button with no modal result, owned and freed by the dialog.
        auto* other = new TButton(&dialog);
        other->SetParent(&dialog);
        other->SetBounds(190, 100, 80, 25);
        std::vector<std::string> clicks;
        dialog.ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
        dialog.cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
        other->OnClick = [&](TObject*) { clicks.push_back("other"); };
        // Indexed by Case::focus.
        TWinControl* const focus[] = {dialog.edit, dialog.ok, dialog.cancel, other};
        TModalResult resultOfTheKey = mrNone;
        Later([&] {
            QWidget* window = dialog.Widget()->window();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << c.name;
            TWinControl* target = focus[c.focus];
            target->SetFocus();
            QTest::keyClick(target->Widget(), c.key);
            resultOfTheKey = dialog.ModalResult();
            if (resultOfTheKey == mrNone)
                dialog.SetModalResult(mrCancel);
        });
        dialog.ShowModal();
        EXPECT_EQ(resultOfTheKey, c.expected) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST(FormModal, ARefusedCloseKeepsTheFormOpen) {
    Dialog dialog(nullptr);
    int queries = 0;
    // Refuses the first query and allows later ones. The test expects the first Close to be
    // refused, and setting mrOk to query again, giving two queries.
    dialog.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
    Later([&] {
        dialog.Close();
        // The check is queued again, so it runs after the refused Close has been handled.
        Later([&] {
            EXPECT_TRUE(dialog.Visible());
            dialog.SetModalResult(mrOk);
        });
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(queries, 2);
}

TEST(FormModal, AVisibleFormCannotBeShownModally) {
    Dialog dialog(nullptr);
    dialog.Show();
    // ShowModal on a form that is already visible throws EInvalidOperation.
    EXPECT_THROW(dialog.ShowModal(), EInvalidOperation);
}

TEST(FormModal, AFormFreedWhileModalEndsItsLoop) {
    auto* dialog = new Dialog(nullptr);
    // Deleting the dialog from inside its own modal loop ends ShowModal with mrCancel.
    Later([dialog] { delete dialog; });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

TEST(FormClose, TheCloseActionDecidesWhatBecomesOfTheForm) {
    struct Case {
        TCloseAction action;
        bool visible;
        TWindowState state;
    };
    // caHide hides the form, caNone leaves it as it was, and caMinimize keeps it visible but
    // minimised.
    for (const Case& c :
         {Case{caHide, false, wsNormal}, Case{caNone, true, wsNormal}, Case{caMinimize, true, wsMinimized}}) {
        Dialog dialog(nullptr);
        dialog.OnClose = [&](TObject*, TCloseAction& action) { action = c.action; };
        dialog.Show();
        dialog.Close();
        EXPECT_EQ(dialog.Visible(), c.visible) << c.action;
        EXPECT_EQ(dialog.WindowState(), c.state) << c.action;
    }
}

TEST(FormClose, CaFreeFreesTheFormOnceTheEventHasReturned) {
    auto* dialog = new Dialog(nullptr);
    bool destroyed = false;
    dialog->OnDestroy = [&](TObject*) { destroyed = true; };
    dialog->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    dialog->Show();
    dialog->Close();
    // caFree defers the deletion: the form still exists when Close returns and is destroyed once
    // pending events are processed.
    EXPECT_FALSE(destroyed);
    QApplication::processEvents();
    EXPECT_TRUE(destroyed);
}

TEST(FormEvents, ShowAndActivationReachTheirHandlers) {
    Dialog dialog(nullptr);
    int shows = 0, activations = 0;
    dialog.OnShow = [&](TObject*) { ++shows; };
    dialog.OnActivate = [&](TObject*) { ++activations; };
    dialog.Show();
    QWidget* window = dialog.Widget()->window();
    // Activation comes from the window system, so the test waits for it; the count is only bounded
    // below because activation may arrive more than once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(shows, 1);
    EXPECT_GE(activations, 1);
    EXPECT_EQ(Screen->ActiveForm(), &dialog);
}

TEST(FormPlacement, BoundsAndWindowStateReadBackAsSet) {
    Dialog dialog(nullptr);
    dialog.SetBounds(30, 40, 320, 210);
    // BoundsRect is left, top, right, bottom: 30 + 320 = 350 and 40 + 210 = 250.
    EXPECT_EQ(dialog.BoundsRect(), (TRect{30, 40, 350, 250}));
    // A maximise set before showing reads back at once, and restoring after showing gives back the
    // bounds set before.
    dialog.SetWindowState(wsMaximized);
    EXPECT_EQ(dialog.WindowState(), wsMaximized);
    dialog.Show();
    dialog.SetWindowState(wsNormal);
    EXPECT_EQ(dialog.WindowState(), wsNormal);
    EXPECT_EQ(dialog.BoundsRect(), (TRect{30, 40, 350, 250}));
}

TEST(FormMdi, ChildFormsLiveInTheMainFormsArea) {
    TForm main(nullptr);
    TForm orphan(nullptr);
    // Before any MDI main form exists, fsMDIChild on a form without an owner throws
    // EInvalidOperation.
    EXPECT_THROW(orphan.SetFormStyle(fsMDIChild), EInvalidOperation);

    main.SetFormStyle(fsMDIForm);
    Application->SetMainForm(&main);
    main.Show();
    auto* first = new TForm(&main);
    first->SetFormStyle(fsMDIChild);
    first->SetCaption("Wheel");
    auto* second = new TForm(&main);
    second->SetFormStyle(fsMDIChild);
    EXPECT_EQ(main.MDIChildCount(), 2);
    EXPECT_EQ(main.MDIChildren(0), first);
    // Taking the MDI child style is enough to show the child.
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Caption(), "Wheel");

    int activated = 0;
    first->OnActivate = [&](TObject*) { ++activated; };
    // Showing an existing child makes it the active child and raises its OnActivate once.
    first->Show();
    EXPECT_EQ(main.ActiveMDIChild(), first);
    EXPECT_EQ(activated, 1);

    // Deleting a child drops it from the main form's count.
    delete second;
    EXPECT_EQ(main.MDIChildCount(), 1);
    Application->SetMainForm(nullptr);
}

// Before, the children's frames took Ctrl+W as their close key as well, and the key did nothing.
TEST(FormMdi, TheMenuKeysOfTheMainFormWorkWhileAChildIsActive) {
    TForm main(nullptr);
    main.SetFormStyle(fsMDIForm);
    Application->SetMainForm(&main);
    auto* menu = new TMainMenu(&main);
    auto* file = new TMenuItem(&main);
    file->SetCaption("&File");
    menu->Items()->Add(file);
    int printed = 0;
    auto* print = new TMenuItem(&main);
    print->SetCaption("Print");
    print->SetShortCut("Ctrl+W");
    print->OnClick = [&](TObject*) { ++printed; };
    file->Add(print);
    main.SetMenu(menu);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.Widget()->window()));
    auto* child = new TForm(&main);
    child->SetFormStyle(fsMDIChild);
    int closes = 0;
    child->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    auto* edit = new TEdit(child);
    edit->SetParent(child);
    child->Show();
    edit->SetFocus();
    ASSERT_EQ(main.ActiveMDIChild(), child);

    // The key goes to whatever holds the focus, the edit inside the child, so the shortcut has to
    // reach the main form's menu from inside the child.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(closes, 0);
    // Ctrl+F4 closes the child through its frame and raises its OnClose once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(closes, 1) << "the frame's own close key";
    Application->SetMainForm(nullptr);
}

// Makes main the program's main form, an MDI form of the size given, and shows it.
void ShowMdiMainForm(TForm& main, int width, int height) {
    main.SetFormStyle(fsMDIForm);
    Application->SetMainForm(&main);
    main.SetBounds(0, 0, width, height);
    main.Show();
}

TEST(FormMdi, TileFillsTheClientAreaWithTheShownChildren) {
    TForm main(nullptr);
    ShowMdiMainForm(main, 601, 400);
    std::vector<TForm*> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(new TForm(&main));
        children.back()->SetFormStyle(fsMDIChild);
    }
    // One child is hidden and one minimised, so only the two shown, normal children are tiled.
    children[2]->Hide();
    children[3]->SetWindowState(wsMinimized);
    // The children's frames lie in the viewport of the main form's MDI area.
    const QWidget* viewport = children[0]->Widget()->parentWidget()->parentWidget()->parentWidget();
    const int w = viewport->width(), h = viewport->height();

    EXPECT_TRUE(children[0]->Widget()->isVisible()) << "the contents show inside the frame";

    main.SetTileMode(tbVertical);
    main.Tile();
    // Vertical tiling sets the two side by side, each half the viewport width by integer division;
    // horizontal tiling below stacks them, each half the height.
    EXPECT_EQ(children[0]->BoundsRect(), (TRect{0, 0, w / 2, h}));
    EXPECT_EQ(children[1]->BoundsRect(), (TRect{w / 2, 0, w, h}));
    EXPECT_EQ(children[3]->WindowState(), wsMinimized);

    main.SetTileMode(tbHorizontal);
    main.Tile();
    EXPECT_EQ(children[0]->BoundsRect(), (TRect{0, 0, w, h / 2}));
    EXPECT_EQ(children[1]->BoundsRect(), (TRect{0, h / 2, w, h}));
    Application->SetMainForm(nullptr);
}

// Was: each child took the size hint that the frames lack and kept only a title bar.
TEST(FormMdi, CascadeStepsTheShownChildrenDownAndRightEachAtAUsableSize) {
    TForm main(nullptr);
    ShowMdiMainForm(main, 601, 400);
    struct Child {
        const char* what;
        TRect bounds;
        TWindowState state;
        TForm* form = nullptr;
    };
    // Covers a child that starts maximised, one too small to use, one larger than the area, and
    // one minimised that cascading leaves alone.
    std::vector<Child> children = {
        {"active and maximised", {0, 0, 350, 250}, wsMaximized},
        {"title bar only", {0, 0, 100, 20}, wsNormal},
        {"larger than the area", {0, 0, 900, 700}, wsNormal},
        {"minimised", {0, 0, 300, 200}, wsMinimized},
    };
    for (Child& c : children) {
        c.form = new TForm(&main);
        c.form->SetFormStyle(fsMDIChild);
        c.form->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Width(), c.bounds.Height());
        // Only the minimised child gets its state here; the first child is maximised after it is
        // shown and active.
        if (c.state == wsMinimized)
            c.form->SetWindowState(c.state);
    }
    TForm* active = children[0].form;
    active->Show();
    active->SetWindowState(wsMaximized);
    ASSERT_EQ(main.ActiveMDIChild(), active);
    QWidget* inner = active->Widget();
    // Walks up from the form's widget to its QMdiSubWindow frame to reach the QMdiArea and its
    // viewport size.
    while (inner && !qobject_cast<QMdiSubWindow*>(inner))
        inner = inner->parentWidget();
    auto* frame = qobject_cast<QMdiSubWindow*>(inner);
    ASSERT_NE(frame, nullptr);
    QMdiArea* area = frame->mdiArea();
    const int w = area->viewport()->width(), h = area->viewport()->height();
    // The usable size of 350 by 250 must fit inside the viewport for the later width and height
    // checks to mean anything.
    ASSERT_LT(350, w);
    ASSERT_LT(250, h);

    main.Cascade();
    // A set of the cascaded children's tops, so children sharing a top would show as fewer than
    // three.
    std::set<int> steps;
    for (const Child& c : children) {
        SCOPED_TRACE(c.what);
        const TRect r = c.form->BoundsRect();
        if (c.state == wsMinimized) {
            EXPECT_EQ(c.form->WindowState(), wsMinimized);
            continue;
        }
        EXPECT_EQ(c.form->WindowState(), wsNormal);
        EXPECT_EQ(r.Left, r.Top) << "on the diagonal from the top left";
        steps.insert(r.Top);
        EXPECT_LE(r.Right, w);
        EXPECT_LE(r.Bottom, h);
        // Each cascaded child is at least half the viewport in each direction, so the 100 by 20
        // child is enlarged.
        EXPECT_GE(r.Width(), w / 2);
        EXPECT_GE(r.Height(), h / 2);
    }
    EXPECT_EQ(steps.size(), 3u);
    const int titleBar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    // Consecutive tops differ by at least the title bar height read from the frame's style.
    for (auto i = steps.begin(); std::next(i) != steps.end(); ++i)
        EXPECT_GE(*std::next(i) - *i, titleBar) << "each title bar shows";
    // The active child takes the largest top, the last diagonal step, and is also last in the
    // stacking order.
    EXPECT_EQ(active->Top(), *steps.rbegin()) << "the active window comes last";
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).back(), frame) << "and stays on top";
    EXPECT_EQ(main.ActiveMDIChild(), active);
    EXPECT_EQ(active->Width(), 350) << "restored to its usable size";
    EXPECT_EQ(active->Height(), 250);
    const TRect large = children[2].form->BoundsRect();
    // The 900 by 700 child ends at the viewport's right and bottom edges.
    EXPECT_EQ(large.Right, w) << "cut to the area";
    EXPECT_EQ(large.Bottom, h);
    Application->SetMainForm(nullptr);
}

} // namespace

namespace {

TEST(ScreenActiveForm, FollowsTheMdiChildrenAndReportsEachChange) {
    TForm main(nullptr);
    main.SetFormStyle(fsMDIForm);
    Application->SetMainForm(&main);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.Widget()->window()));
    std::vector<TForm*> changes;
    // Records the active form at each report, so both the number of reports and the form reported
    // are checked.
    Screen->OnActiveFormChange = [&](TObject*) { changes.push_back(Screen->ActiveForm()); };
    auto* first = new TForm(&main);
    first->SetFormStyle(fsMDIChild);
    auto* second = new TForm(&main);
    second->SetFormStyle(fsMDIChild);

    struct Step {
        TForm* show;
        TForm* active;
    };
    // Showing a child that is not active makes it active with exactly one report; showing the
    // already active first child afterwards gives none.
    for (const Step& s : {Step{first, first}, Step{second, second}, Step{first, first}}) {
        changes.clear();
        s.show->Show();
        EXPECT_EQ(Screen->ActiveForm(), s.active);
        EXPECT_EQ(changes, std::vector<TForm*>{s.active});
    }
    changes.clear();
    first->Show();
    EXPECT_TRUE(changes.empty()) << "no change, no report";

    // Deleting both children leaves the main form active, and the last report names it.
    delete first;
    delete second;
    EXPECT_EQ(Screen->ActiveForm(), &main) << "the main form once the last child is gone";
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), &main);
    // Both handlers and the main form are shared, so they are cleared for later tests.
    Screen->OnActiveFormChange = nullptr;
    Application->SetMainForm(nullptr);
}

} // namespace
