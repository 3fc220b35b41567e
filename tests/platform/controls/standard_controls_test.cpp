/*
 * Checks the standard controls through their widgets and events. Place puts a control of a given
 * type on a form. Each test drives it by program calls or by Qt mouse and key events and records
 * the events it fires. The common thread is which changes fire OnClick or OnChange, since a change
 * made by the program and one made by the user often differ, and how indexes and counts are
 * clamped. Tests that send real input use ShownForm so the window is exposed and active; the rest
 * use a form that is never shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QListView>
#include <QRadioButton>
#include <QTest>

#include "buttons.h"
#include "canvas.h"
#include "containers.h"
#include "list_controls.h"
#include "menus.h"
#include "shown_form.h"
#include "text_controls.h"
#include "timer.h"

namespace {

template <class Control> Control* Place(TForm& form, int left, int top, int width, int height) {
    // The form both owns the control and is its parent, so the form frees it.
    auto* control = new Control(&form);
    control->SetParent(&form);
    control->SetBounds(left, top, width, height);
    return control;
}

TEST(CheckBox, EveryChangeOfStateClicksAndTheSameStateDoesNot) {
    TForm form(nullptr);
    auto* box = Place<TCheckBox>(form, 0, 0, 100, 20);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
    // Setting the state the box already has fires no click, so the two calls give one.
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box->SetAllowGrayed(true);
    // Grayed is accepted only after AllowGrayed. It counts as a change, fires a click and reads as
    // not checked.
    box->SetState(cbGrayed);
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST(RadioButton, CheckingOneUnchecksItsSiblingsAndClicksOnlyIt) {
    TForm form(nullptr);
    auto* panel = Place<TPanel>(form, 0, 0, 200, 100);
    std::vector<TRadioButton*> buttons;
    std::vector<TObject*> clicked;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TRadioButton(&form);
        b->SetParent(panel);
        b->OnClick = [&](TObject* sender) { clicked.push_back(sender); };
        buttons.push_back(b);
    }
    // This radio button sits on the form itself, so it is in a different group from the three on
    // the panel.
    auto* elsewhere = Place<TRadioButton>(form, 0, 120, 100, 20);
    elsewhere->SetChecked(true);
    // The earlier click is cleared so only the clicks below are counted.
    clicked.clear();

    buttons[0]->SetChecked(true);
    // Checking buttons[2] unchecks buttons[0], but the click goes only to the button that became
    // checked.
    buttons[2]->SetChecked(true);
    EXPECT_EQ(clicked, (std::vector<TObject*>{buttons[0], buttons[2]}));
    EXPECT_FALSE(buttons[0]->Checked());
    EXPECT_TRUE(elsewhere->Checked()) << "another parent is another group";
    // The button is already checked, so there is no click.
    buttons[2]->SetChecked(true);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST(RadioGroup, ItemIndexIsClampedAndFollowsTheItems) {
    auto form = ShownForm();
    auto* group = Place<TRadioGroup>(*form, 0, 0, 200, 120);
    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    for (const char* item : {"Strong", "Medium", "Weak"})
        group->Items().Add(item);

    struct Case {
        int set;
        int expected;
    };
    // 7 is past the last item and clamps to 2, and any negative value clears the choice to -1.
    for (const Case& c : {Case{7, 2}, Case{1, 1}, Case{-5, -1}}) {
        group->SetItemIndex(c.set);
        EXPECT_EQ(group->ItemIndex(), c.expected) << c.set;
    }
    // The two clicks come from the settings 7 and 1.
    EXPECT_EQ(clicks, 2) << "clearing the choice clicks nothing";
    EXPECT_TRUE(group->Widget()->findChildren<QRadioButton*>().size() == 3);
    for (QRadioButton* b : group->Widget()->findChildren<QRadioButton*>())
        EXPECT_FALSE(b->isChecked());

    group->SetItemIndex(2);
    group->Items().Delete(2);
    // Deleting the checked last item of three moves the choice to index 1.
    EXPECT_EQ(group->ItemIndex(), 1) << "removing the checked last item moves to the new last one";
    QRadioButton* first = group->Widget()->findChildren<QRadioButton*>()[0];
    // The click lands near the left edge of the first button, on its indicator, and checks it as a
    // user would.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, first->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 0);
}

TEST(RadioGroup, ButtonsFillColumnsTopDown) {
    TForm form(nullptr);
    auto* group = Place<TRadioGroup>(form, 0, 0, 210, 100);
    for (const char* item : {"a", "b", "c", "d", "e"})
        group->Items().Add(item);
    // Five items in two columns put three in the first column and two in the second, filled
    // top-down.
    group->SetColumns(2);
    const auto buttons = group->Widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_EQ(buttons[3]->x(), 8 + 100) << "the fourth button starts the second column";
    EXPECT_EQ(buttons[3]->y(), buttons[0]->y());
    EXPECT_GT(buttons[2]->y(), buttons[1]->y());
    group->SetColumns(0);
    // Columns are clamped to 1..16, so 0 gives 1 and 20 gives 16.
    EXPECT_EQ(group->Columns(), 1);
    group->SetColumns(20);
    EXPECT_EQ(group->Columns(), 16);
}

TEST(Memo, LinesAndTextAreOne) {
    TForm form(nullptr);
    auto* memo = Place<TMemo>(form, 0, 0, 200, 100);
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    memo->Lines().Add("Sun in Leo");
    memo->Lines().Add("Moon in Virgo");
    // Lines join into Text with "\n", and setting Text splits it back into lines.
    EXPECT_EQ(memo->Text(), "Sun in Leo\nMoon in Virgo");
    memo->SetText("one\ntwo\nthree");
    EXPECT_EQ(memo->Lines().Lines(), (std::vector<std::string>{"one", "two", "three"}));
    // Each Add and the SetText fire OnChange once, giving 2 + 1 = 3.
    EXPECT_EQ(changes, 3);
}

TEST(Memo, ARightClickWithoutAPopupMenuShowsNoMenuOfQts) {
    auto form = ShownForm(300, 200);
    auto* memo = Place<TMemo>(*form, 0, 0, 200, 100);
    memo->SetText("Sun in Leo");
    int downs = 0;
    memo->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int, int) { downs += button == mbRight; };
    // The memo's mouse input arrives on the viewport of its scroll area, found by the object name
    // Qt gives it.
    QWidget* viewport = memo->Widget()->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(viewport, nullptr);
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(20, 10));
    // The context menu event is sent separately between press and release, as it comes after a
    // right click.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 10), viewport->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(viewport, &menuEvent);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(downs, 1);
    // Any visible top-level QMenu would count as a shown menu.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(widget) && widget->isVisible()) << "a menu of its own";
}

TEST(Label, ACaptionInTheSymbolFontShowsTheSymbolsOfItsCodes) {
    TForm form(nullptr);
    auto* label = Place<TLabel>(form, 0, 0, 60, 20);
    label->SetCaption("\u00b8");
    // Changing only the font name to the symbol font remaps each code of the caption to another
    // character. Going back to an ordinary font shows the codes as they are.
    TFont font = label->Font();
    font.Name = "KIV Sans Serif";
    label->SetFont(font);
    EXPECT_EQ(static_cast<QLabel*>(label->Widget())->text(), QString("\u2609"));
    // The mapping applies to each character and follows caption changes while the font stays.
    label->SetCaption("\u00b8\u00b8");
    EXPECT_EQ(static_cast<QLabel*>(label->Widget())->text(), QString("\u2609\u2609"));
    font.Name = "Arial";
    label->SetFont(font);
    EXPECT_EQ(static_cast<QLabel*>(label->Widget())->text(), QString("\u00b8\u00b8"));
}

TEST(ListControls, TheProgramsChoiceDoesNotClickTheUsersDoes) {
    auto form = ShownForm();
    auto* list = Place<TListBox>(*form, 0, 0, 120, 100);
    auto* combo = Place<TComboBox>(*form, 150, 0, 120, 24);
    combo->SetStyle(csDropDownList);
    std::vector<std::string> events;
    list->OnClick = [&](TObject*) { events.push_back("list click " + std::to_string(list->ItemIndex())); };
    combo->OnClick = [&](TObject*) { events.push_back("combo click"); };
    combo->OnChange = [&](TObject*) { events.push_back("combo change " + combo->Text()); };
    for (const char* name : {"Placidus", "Koch", "Equal"}) {
        list->Items().Add(name);
        combo->Items().Add(name);
    }
    // Choices made by the program fire no events, in the list or in the combo.
    list->SetItemIndex(1);
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), "Equal");
    EXPECT_TRUE(events.empty());

    auto* view = static_cast<QListView*>(list->Widget());
    // A user click on the third row fires OnClick, which reads the new index 2.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    combo->SetFocus();
    // Up in the drop-down list moves from index 2 to 1. It fires OnClick before OnChange, and the
    // text is already "Koch" by then.
    QTest::keyClick(combo->Widget(), Qt::Key_Up);
    EXPECT_EQ(events, (std::vector<std::string>{"list click 2", "combo click", "combo change Koch"}));
    // Unlike the radio group, the list does not clamp an index past the end; it clears it to -1.
    list->SetItemIndex(9);
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST(SpeedButton, GroupedButtonsBehaveAsRadioButtons) {
    auto form = ShownForm();
    std::vector<TSpeedButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(Place<TSpeedButton>(*form, 30 * i, 0, 25, 25));
        // Sharing group index 1 makes the three buttons a group in which at most one is down.
        buttons.back()->SetGroupIndex(1);
    }
    auto* loose = Place<TSpeedButton>(*form, 100, 0, 25, 25);
    loose->SetDown(true);
    EXPECT_FALSE(loose->Down()) << "Down is ignored without a group";

    int clicks = 0;
    buttons[1]->OnClick = [&](TObject*) { ++clicks; };
    auto click = [](TSpeedButton* b) { QTest::mouseClick(b->Widget(), Qt::LeftButton, {}, QPoint(5, 5)); };
    buttons[0]->SetDown(true);
    // A click on buttons[1] puts it down, releases buttons[0] and fires the OnClick of buttons[1]
    // once.
    click(buttons[1]);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(buttons[1]->Down());
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_EQ(buttons[1]->State(), bsExclusive);
    click(buttons[1]);
    EXPECT_TRUE(buttons[1]->Down()) << "without AllowAllUp the down button stays down";

    // AllowAllUp is set on buttons[2] only, yet it lets the down buttons[1] come up when clicked.
    buttons[2]->SetAllowAllUp(true);
    click(buttons[1]);
    EXPECT_FALSE(buttons[1]->Down()) << "AllowAllUp is shared by the group";
}

TEST(TabSet, OnChangeCanRefuseANewTab) {
    TForm form(nullptr);
    auto* tabs = Place<TTabSet>(form, 0, 0, 300, 24);
    for (const char* tab : {"Day", "Month", "Year"})
        tabs->Tabs().Add(tab);
    tabs->SetTabIndex(0);
    std::vector<int> asked;
    // OnChange gets the requested index before the change and can refuse it by clearing allow.
    // Here 2 is refused, so the index stays 0.
    tabs->OnChange = [&](TObject*, int newTab, bool& allow) {
        asked.push_back(newTab);
        allow = newTab != 2;
    };
    tabs->SetTabIndex(2);
    EXPECT_EQ(tabs->TabIndex(), 0);
    tabs->SetTabIndex(1);
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(asked, (std::vector<int>{2, 1}));
}

TEST(PageControls, PagesAreChosenByIndexOrName) {
    TForm form(nullptr);
    auto* notebook = Place<TNotebook>(form, 0, 0, 200, 200);
    for (const char* page : {"Wheel", "Calendar"})
        notebook->Pages().Add(page);
    ASSERT_EQ(notebook->PageCount(), 2);
    auto* edit = new TEdit(&form);
    // A page is a parent for controls, like any other container.
    edit->SetParent(notebook->Page(1));
    // The name match ignores case, so "calendar" selects the page named "Calendar".
    notebook->SetActivePage("calendar");
    EXPECT_EQ(notebook->PageIndex(), 1);
    EXPECT_EQ(notebook->ActivePage(), "Calendar");

    auto* pages = Place<TPageControl>(form, 0, 0, 200, 200);
    auto* first = new TTabSheet(&form);
    first->SetPageControl(pages);
    auto* second = new TTabSheet(&form);
    second->SetPageControl(pages);
    second->SetCaption("Aspects");
    // Sheets take their index in the order they were attached, so second is index 1.
    pages->SetActivePage(second);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    // Deleting a sheet removes it from its page control, and the active page stays second.
    delete first;
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->ActivePage(), second);
    // Deleting the page control detaches its sheets. The sheet named second lives on because the
    // form owns it.
    delete pages;
    EXPECT_EQ(second->PageControl(), nullptr);
}

TEST(Menus, ChoosingAnItemClicksItAndItemsGoWithTheirMenu) {
    TForm form(nullptr);
    auto* popup = new TPopupMenu(&form);
    std::vector<TObject*> clicked;
    for (int i = 0; i < 3; ++i) {
        auto* item = new TMenuItem(&form);
        // The caption "-" turns item 1 into a separator.
        item->SetCaption(i == 1 ? "-" : "Item " + std::to_string(i));
        item->SetTag(i);
        item->OnClick = [&](TObject* sender) { clicked.push_back(sender); };
        popup->Items()->Add(item);
    }
    EXPECT_TRUE(popup->Items()->Items(1)->Action()->isSeparator());
    EXPECT_EQ(popup->Items()->Items(1)->Caption(), "-");
    EXPECT_EQ(popup->Items()->Items(1)->Action()->text(), "") << "no text drawn on the line";
    // Triggering the Qt action counts as choosing the item: its OnClick fires with the item as
    // sender.
    popup->Items()->Items(2)->Action()->trigger();
    EXPECT_EQ(clicked, std::vector<TObject*>{popup->Items()->Items(2)});

    popup->Items()->Clear();
    EXPECT_EQ(popup->Items()->Count(), 0);
    // The form owned the items, so clearing the menu deletes them and leaves only the popup among
    // the form's components.
    EXPECT_EQ(form.ComponentCount(), 1) << "the items were freed";
}

TEST(Menus, AnOwnerDrawnItemPaintsItselfHighlightedUnderKeyboardAndMouse) {
    auto form = ShownForm();
    auto* popup = new TPopupMenu(form.get());
    struct Painting {
        bool selected;
        TRect rect;
    };
    std::vector<Painting> paintings;
    // The helper returns each item's QAction, so the test can find the item's place in the shown
    // menu.
    const auto add = [&](const char* caption, bool ownerDrawn) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        if (ownerDrawn)
            item->OnDrawItem = [&](TObject*, TCanvas& canvas, bool selected, const TRect& rect) {
                paintings.push_back({selected, rect});
                canvas.Brush.Color = selected ? clRed : clLime;
                canvas.FillRect(rect);
            };
        popup->Items()->Add(item);
        return item->Action();
    };
    QAction* drawn = add("Drawn", true);
    // The separator gets a drawing handler too, but the style draws it. That is why every recorded
    // painting must lie at the top of the Drawn row.
    add("-", true);
    QAction* plain = add("Plain", false);
    popup->Popup(40, 40);
    QMenu* menu = popup->Menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRect drawnRect = menu->actionGeometry(drawn);
    const auto colourAt = [&](QPoint p) { return menu->grab().toImage().pixelColor(p); };

    // Down highlights the first action, Drawn, so its handler paints it red.
    QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), drawn);
    EXPECT_EQ(colourAt(drawnRect.center()), QColor(Qt::red)) << "highlighted by the keyboard";
    ASSERT_FALSE(paintings.empty());
    EXPECT_TRUE(paintings.back().selected);
    // TRect's right and bottom are exclusive while QRect's are inclusive, hence the + 1.
    EXPECT_EQ(paintings.back().rect, Rect(drawnRect.left(), drawnRect.top(), drawnRect.right() + 1,
                                          drawnRect.bottom() + 1));

    QTest::mouseMove(menu, menu->actionGeometry(plain).center());
    ASSERT_EQ(menu->activeAction(), plain);
    // With the mouse on Plain, Drawn is painted unselected in lime, which reads back as Qt::green.
    EXPECT_EQ(colourAt(drawnRect.center()), QColor(Qt::green));
    EXPECT_NE(colourAt(menu->actionGeometry(plain).center()), QColor(Qt::green)) << "drawn by the style";
    QTest::mouseMove(menu, drawnRect.center());
    EXPECT_EQ(colourAt(drawnRect.center()), QColor(Qt::red)) << "highlighted by the mouse";
    for (const Painting& p : paintings)
        EXPECT_EQ(p.rect.Top, drawnRect.top()) << "the separator is the style's own";
    menu->hide();
}

TEST(Menus, RadioItemsUncheckTheirGroupAndChoosingLeavesChecksAlone) {
    TForm form(nullptr);
    auto* popup = new TPopupMenu(&form);
    const auto add = [&](bool radio, int group) {
        auto* item = new TMenuItem(&form);
        item->SetCaption("Item");
        item->SetRadioItem(radio);
        item->SetGroupIndex(group);
        popup->Items()->Add(item);
        return item;
    };
    TMenuItem* a = add(true, 1);
    TMenuItem* b = add(true, 1);
    TMenuItem* otherGroup = add(true, 2);
    TMenuItem* plain = add(false, 1);
    // Checking a radio item unchecks the other radio items with the same group index. Items in
    // other groups and items that are not radio items keep their checks.
    a->SetChecked(true);
    otherGroup->SetChecked(true);
    plain->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(otherGroup->Checked()) << "another group";
    EXPECT_TRUE(plain->Checked()) << "not a radio item";

    // Qt would toggle a checkable action on its own; here only the command decides.
    b->Action()->trigger();
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(b->Action()->isChecked());
    // a was unchecked when b was checked, and triggering its action leaves it unchecked.
    a->Action()->trigger();
    EXPECT_FALSE(a->Action()->isChecked());

    // The shortcut and help context are stored per item, so an item without a shortcut reads back
    // an empty one.
    a->SetShortCut("Ctrl+O");
    a->SetHelpContext(101);
    EXPECT_EQ(a->ShortCut(), "Ctrl+O");
    EXPECT_EQ(a->HelpContext(), 101);
    EXPECT_EQ(b->ShortCut(), "");
}

TEST(Timer, FiresWhileEnabled) {
    TForm form(nullptr);
    auto* timer = new TTimer(&form);
    // The timer fires once an interval is set, without any call to enable it. qWait runs the event
    // loop so the ticks can arrive.
    timer->SetInterval(10);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    QTest::qWait(60);
    EXPECT_GT(ticks, 0);
    timer->SetEnabled(false);
    const int stopped = ticks;
    // After the timer is disabled, no tick arrives during the next 40 ms.
    QTest::qWait(40);
    EXPECT_EQ(ticks, stopped);
}

TEST(Edit, UpperCaseModeTurnsTypedLettersAndMaxLengthStopsTyping) {
    auto form = ShownForm();
    auto* edit = Place<TEdit>(*form, 0, 0, 100, 24);
    edit->SetCharCase(ecUpperCase);
    edit->SetMaxLength(4);
    edit->SetFocus();
    // Each typed letter turns upper case, and typing stops at 4 characters, so "uk-dk" becomes
    // "UK-D".
    QTest::keyClicks(edit->Widget(), "uk-dk");
    EXPECT_EQ(edit->Text(), "UK-D");
}

} // namespace
