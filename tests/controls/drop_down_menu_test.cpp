/*
 * Tests the drop-down menu's own popup, which holds a single placeholder item, and how a click on
 * that item reaches the menu's OnClick. It also checks that a string list given through SetItems
 * is stored without creating popup items.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drop_down_menu.h"
#include "menus.h"

namespace {

TEST(DropDownMenu, HoldsOneEmptyItemThatReportsItsNumber) {
    TDropDownMenu menu(nullptr);
    TPopupMenu& popup = menu.PopupMenu();
    EXPECT_EQ(popup.Name(), "MyName");
    EXPECT_FALSE(popup.AutoPopup());
    ASSERT_EQ(popup.Items()->Count(), 1);
    TMenuItem* item = popup.Items()->Items(0);
    EXPECT_EQ(item->Caption(), "Empty...");
    EXPECT_EQ(item->Name(), "N1");
    EXPECT_TRUE(item->Enabled());
    EXPECT_FALSE(item->Checked());

    item->Click();  // without a handler nothing happens

    std::vector<std::pair<TObject*, int>> clicks;
    // The handler receives a sender and an item number, recorded in order.
    menu.OnClick = [&](TObject* sender, int number) { clicks.emplace_back(sender, number); };
    item->Click();
    ASSERT_EQ(clicks.size(), 1u);
    // The sender is the drop-down menu, not the menu item, and the placeholder reports number 0.
    EXPECT_EQ(clicks[0].first, &menu);
    EXPECT_EQ(clicks[0].second, 0);
}

TEST(DropDownMenu, LinesMakeNoItems) {
    TDropDownMenu menu(nullptr);
    TStringList lines;
    lines.SetText("one\ntwo\nthree\n");
    menu.SetItems(lines);
    EXPECT_EQ(menu.Items().Count(), 3);
    EXPECT_EQ(menu.Items()[2], "three");
    // The three lines are kept in Items, while the popup still holds only its placeholder.
    EXPECT_EQ(menu.PopupMenu().Items()->Count(), 1);
}

}  // namespace
