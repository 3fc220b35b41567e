/*
 * Checks that giving a list box the focus leaves it with no chosen line and raises no OnClick,
 * while a mouse click on a line chooses it and raises OnClick once.
 */
#include <gtest/gtest.h>

#include <QListView>
#include <QTest>

#include "list_controls.h"
#include "shown_form.h"

namespace {

TEST(ListBoxChoice, TheFocusChoosesNoLine) {
    // Before: the list chose its first line on getting the focus and raised OnClick for it.
    auto form = ShownForm();
    auto* list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(0, 0, 100, 100);
    list->Items().Add("one");
    list->Items().Add("two");
    list->SetItemIndex(-1);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    list->SetFocus();
    // A short wait lets the focus events be handled before the checks run.
    QTest::qWait(10);
    ASSERT_TRUE(list->Focused());
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);

    auto* widget = static_cast<QListView*>(list->Widget());
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualRect(widget->model()->index(1, 0)).center());
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
