/*
 * Tests TListBox sorting, multiple selection and variable-height owner drawing, and the objects
 * carried by combo box items. PlaceList puts a list on a shown form. ItemCentre and Viewport give
 * the points and widget that simulated clicks need, because mouse events go to the view's
 * viewport. Key objects live on the test's stack and are stored by pointer in the item lists, so
 * every check that reads them runs while they are still in scope. The owner-draw tests collect
 * errors through Application->OnException and reset it before returning.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QListView>
#include <QTest>

#include "application.h"
#include "list_controls.h"
#include "shown_form.h"

namespace {

// A key of the caller's, carried by a list item.
struct Key : TObject {
    // The text lets a check tell which object is attached to a line after sorting or lookup.
    explicit Key(std::string k) : text(std::move(k)) {}
    std::string text;
};

TListBox* PlaceList(TForm& form, int height = 120) {
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    list->SetBounds(10, 10, 160, height);
    return list;
}

// Gives the centre of the item's rectangle in viewport coordinates, which is where clicks are
// sent.
QPoint ItemCentre(TListBox& list, int index) {
    auto* view = static_cast<QListView*>(list.Widget());
    return view->visualRect(view->model()->index(index, 0)).center();
}

QWidget* Viewport(TListBox& list) {
    return static_cast<QListView*>(list.Widget())->viewport();
}

TEST(ListBoxSorted, OrdersAsTheTableKeysDoAndEachItemKeepsItsKey) {
    auto form = ShownForm();
    auto* list = PlaceList(*form);
    Key orsted("03"), anna("01"), berg("02"), early("00");
    // Two lines are added unsorted; SetSorted(true) then orders them, and each later add goes
    // straight to its sorted place.
    list->Items().AddObject("Ørsted", &orsted);
    list->Items().AddObject("anna", &early);
    list->SetSorted(true); // sorts what is there
    // 'Berg' lands between 'anna' and 'Ørsted', at index 1.
    EXPECT_EQ(list->Items().AddObject("Berg", &berg), 1);
    list->Items().AddObject("Anna", &anna); // equal to "anna" without regard to case: after it
    ASSERT_EQ(list->Items().Lines(), (std::vector<std::string>{"anna", "Anna", "Berg", "Ørsted"}));
    // The keys read in line order come out as 00 to 03 only if each object moved with its line.
    std::vector<std::string> keys;
    for (int i = 0; i < list->Items().Count(); ++i)
        keys.push_back(static_cast<Key*>(list->Items().Objects(i))->text);
    EXPECT_EQ(keys, (std::vector<std::string>{"00", "01", "02", "03"}));
    auto* view = static_cast<QListView*>(list->Widget());
    // The Qt model holds the same order as Items.
    EXPECT_EQ(view->model()->index(3, 0).data().toString().toStdString(), "Ørsted");
}

TEST(ListBoxMultiSelect, SelCountAndSelectedAnswerTheUsersChoice) {
    auto form = ShownForm();
    auto* list = PlaceList(*form);
    for (const char* name : {"Sun", "Moon", "Mercury", "Venus"})
        list->Items().Add(name);
    list->SetMultiSelect(true);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(list->SelCount(), 0);

    // A plain click chooses item 0 and a Ctrl click adds item 2; each click raises OnClick.
    QTest::mouseClick(Viewport(*list), Qt::LeftButton, {}, ItemCentre(*list, 0));
    QTest::mouseClick(Viewport(*list), Qt::LeftButton, Qt::ControlModifier, ItemCentre(*list, 2));
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(list->Selected(0));
    EXPECT_FALSE(list->Selected(1));
    EXPECT_TRUE(list->Selected(2));
    EXPECT_FALSE(list->Selected(9));
    EXPECT_EQ(list->ItemIndex(), 2); // the focused item

    // Taking the focused item out of the choice still leaves it focused.
    QTest::mouseClick(Viewport(*list), Qt::LeftButton, Qt::ControlModifier, ItemCentre(*list, 2));
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(list->ItemIndex(), 2);

    // A plain click on item 1 drops the others, leaving {1}; the Shift click then extends from 1
    // to 3, giving {1, 2, 3}, and OnClick reaches 5.
    QTest::mouseClick(Viewport(*list), Qt::LeftButton, {}, ItemCentre(*list, 1));
    EXPECT_EQ(list->SelCount(), 1);
    QTest::mouseClick(Viewport(*list), Qt::LeftButton, Qt::ShiftModifier, ItemCentre(*list, 3));
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_FALSE(list->Selected(0));

    // Set from code, the choice becomes {0, 1, 2}, which is still three items.
    list->SetSelected(0, true);
    list->SetSelected(3, false);
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_EQ(clicks, 5); // the program's changes click nothing

    // A line added or deleted leaves the choice of the others as it was.
    list->Items().Insert(0, "Mars");
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_TRUE(list->Selected(1) && list->Selected(2) && list->Selected(3));
    // Deleting index 2 removes Moon, so Sun and Mercury stay chosen at 1 and 2.
    list->Items().Delete(2);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(1) && list->Selected(2));
    EXPECT_EQ(static_cast<QListView*>(list->Widget())->model()->index(2, 0).data().toString().toStdString(), "Mercury");
    EXPECT_EQ(clicks, 5);
}

TEST(ListBoxMultiSelect, WithoutItTheChoiceIsOneItem) {
    auto form = ShownForm();
    auto* list = PlaceList(*form);
    for (const char* name : {"Sun", "Moon"})
        list->Items().Add(name);
    // Without MultiSelect a Ctrl click replaces the choice, and SetSelected moves ItemIndex to the
    // line it selects.
    QTest::mouseClick(Viewport(*list), Qt::LeftButton, {}, ItemCentre(*list, 0));
    QTest::mouseClick(Viewport(*list), Qt::LeftButton, Qt::ControlModifier, ItemCentre(*list, 1));
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->Selected(1));
    list->SetSelected(0, true);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(list->SelCount(), 1);
}

TEST(ListBoxOwnerDraw, ItemsHaveTheMeasuredHeightsAndShowWhatTheHandlerDraws) {
    auto form = ShownForm();
    auto* list = PlaceList(*form, 150);
    const int heights[] = {14, 40, 22};
    const TColor colours[] = {clRed, clLime, clBlue};
    // lbOwnerDrawVariable makes each row take its height from OnMeasureItem and its content from
    // OnDrawItem.
    list->SetStyle(lbOwnerDrawVariable);
    list->OnMeasureItem = [&](TObject*, int index, int& height) { height = heights[index]; };
    std::vector<TOwnerDrawState> states(3);
    list->OnDrawItem = [&](TObject*, int index, TRect rect, TOwnerDrawState state) {
        states[std::size_t(index)] = state;
        // A selected item is filled with the brush as the list set it, the highlight, while every
        // other item gets its own colour.
        if (!state.Selected)
            list->Canvas().Brush.Color = colours[index];
        list->Canvas().FillRect(rect);
    };
    for (const char* title : {"Sun in Aries", "Moon in Taurus", "Venus in Leo"})
        list->Items().Add(title);
    list->SetItemIndex(1);
    auto* view = static_cast<QListView*>(list->Widget());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->visualRect(view->model()->index(i, 0)).height(), heights[i]) << i;

    const QImage grab = Viewport(*list)->grab().toImage();
    const auto colourAt = [&](int index) {
        // The grab is in device pixels, so the logical centre is scaled by the device pixel ratio
        // before the pixel is read.
        return grab.pixelColor(ItemCentre(*list, index) * grab.devicePixelRatio()).rgb() & 0xFFFFFF;
    };
    EXPECT_EQ(colourAt(0), 0xFF0000u);
    EXPECT_EQ(colourAt(2), 0x0000FFu);
    EXPECT_NE(colourAt(1), 0x00FF00u); // chosen: the highlight brush
    EXPECT_TRUE(states[1].Selected);
    EXPECT_FALSE(states[0].Selected);
}

TEST(ListBoxOwnerDraw, ClearedAndRefilledWhileShownMeasuresAndPaintsOnlyTheRowsItHas) {
    // Before, the list measured its chosen row after its items were gone: the handlers' lookup
    // threw out of Qt's painting, and every repaint threw again.
    auto form = ShownForm();
    auto* list = PlaceList(*form, 150);
    list->SetStyle(lbOwnerDrawVariable);
    list->SetMultiSelect(true);
    std::vector<std::string> raised;
    Application->OnException = [&](TObject*, const std::exception& e) { raised.push_back(e.what()); };
    std::vector<std::string> drawn;
    list->OnMeasureItem = [&](TObject*, int index, int& height) {
        // The height depends on the text length, so measuring calls Items()[index], which fails
        // for an index no longer in the list.
        height = 20 + int(list->Items()[index].size()) % 3;
    };
    list->OnDrawItem = [&](TObject*, int index, TRect rect, TOwnerDrawState) {
        const std::string& text = list->Items()[index];
        drawn.push_back(text);
        // Only the refilled lines start with 'Sol', so lime in row 1 shows it was painted from the
        // new items.
        list->Canvas().Brush.Color = text.starts_with("Sol") ? clLime : clRed;
        list->Canvas().FillRect(rect);
    };
    for (const char* title : {"Sun in Aries", "Moon in Taurus", "Venus in Leo"})
        list->Items().Add(title);
    // Two lines are chosen and row 2 is made current, so the clear has a chosen row to drop.
    list->SetSelected(2, true);
    list->SetSelected(0, true);
    list->SetItemIndex(2);
    QApplication::processEvents();

    // Clearing resets ItemIndex to -1 and empties the choice before the next paint.
    list->Items().Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->SelCount(), 0);
    QApplication::processEvents();
    TStringList danish;
    for (const char* title : {"Sol i Vædderen", "Solen i Tyren"})
        danish.Add(title);
    list->Items() = danish;
    // Draw calls are recorded only from the paint after the refill, so the set must hold just the
    // two new lines.
    drawn.clear();
    QApplication::processEvents();
    const QImage grab = Viewport(*list)->grab().toImage();
    // The handler captures locals of this test, so it is removed before they go out of scope.
    Application->OnException = nullptr;

    EXPECT_TRUE(raised.empty()) << raised.front();
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), (std::set<std::string>{"Sol i Vædderen", "Solen i Tyren"}));
    EXPECT_EQ(grab.pixelColor(ItemCentre(*list, 1) * grab.devicePixelRatio()).rgb() & 0xFFFFFF, 0x00FF00u);
}

TEST(ListBoxOwnerDraw, AFailingHandlerIsReportedOnceAndLeavesNoPaintCall) {
    auto form = ShownForm();
    auto* list = PlaceList(*form);
    list->SetStyle(lbOwnerDrawVariable);
    list->Items().Add("Sun");
    int failures = 0;
    list->OnDrawItem = [&](TObject*, int, TRect, TOwnerDrawState) {
        ++failures;
        throw std::runtime_error("no picture");
    };
    std::vector<std::string> raised;
    Application->OnException = [&](TObject*, const std::exception& e) { raised.push_back(e.what()); };
    // Each of the three forced repaints calls the throwing handler, yet OnException receives the
    // error only once.
    for (int i = 0; i < 3; ++i) {
        Viewport(*list)->repaint();
        QApplication::processEvents();
    }
    Application->OnException = nullptr;
    EXPECT_GE(failures, 3);
    EXPECT_EQ(raised, (std::vector<std::string>{"no picture"}));
}

// The combo box keeps each line's object, which is found again through ItemIndex, and Text shows
// the chosen line.
TEST(ComboBoxItems, CarryTheirObjects) {
    auto form = ShownForm();
    auto* combo = new TComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetStyle(csDropDownList);
    Key strong("Strong"), weak("Weak");
    combo->Items().AddObject("Strong orbs", &strong);
    combo->Items().AddObject("Weak orbs", &weak);
    combo->SetItemIndex(1);
    EXPECT_EQ(static_cast<Key*>(combo->Items().Objects(combo->ItemIndex()))->text, "Weak");
    EXPECT_EQ(combo->Text(), "Weak orbs");
}

} // namespace
