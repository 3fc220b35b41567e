/*
 * Checks the group dialog that collects persons from the NAME table: ComboBox1 chooses "All Names"
 * or a stored group, ListBox1 lists that choice's persons, BitBtn1 adds the selected ones to
 * ListBox2 and BitBtn2 removes the current one. The fixture owns ShippedHelp, which supplies the
 * language and the tables, and helpers to read a list's lines, read the collected persons back
 * through the GetSelected calls, append a person and set a multiple selection. Groups are read
 * when the dialog is made while names are read again on every showing, and the collected list
 * stays between modal runs. Button1 ends a run with result 1 and Button2 with result 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "buttons.h"
#include "form_grab.h"
#include "group_dlg.h"
#include "kiv_data.h"
#include "list_controls.h"
#include "modal_run.h"
#include "shipped_help.h"

namespace {

class GroupDlgTest : public ::testing::Test {
protected:
    std::vector<std::string> Items(const TListBox& list) const { return list.Items().Lines(); }
    // Joins first and last name with "|" so two persons whose displayed texts look the same still
    // give distinct entries.
    std::vector<std::string> Collected(const TGroupDlg& dialog) const {
        std::vector<std::string> names;
        for (int i = 0; i < dialog.GetSelectedCount(); ++i)
            names.push_back(dialog.GetSelectedFirstName(i) + "|" + dialog.GetSelectedLastName(i));
        return names;
    }
    void AddPerson(const std::string& first, const std::string& last) {
        TKivTable& names = shipped.tables.NAME();
        names.Append();
        names.FieldByName("FirstName").SetAsString(first);
        names.FieldByName("LastName").SetAsString(last);
        names.Post();
    }
    // Clears every row first, so only the given rows end up selected.
    void Select(TListBox& list, std::initializer_list<int> rows) {
        for (int i = 0; i < list.Items().Count(); ++i)
            list.SetSelected(i, false);
        for (int row : rows)
            list.SetSelected(row, true);
    }

    ShippedHelp shipped;
};

TEST_F(GroupDlgTest, TheGroupBoxListsAllNamesAndTheShippedGroups) {
    TGroupDlg dialog(nullptr, shipped.language, shipped.tables);
    EXPECT_EQ(dialog.ComboBox1->Items().Lines(), (std::vector<std::string>{"All Names", "Family", "Friends"}));
    EXPECT_EQ(dialog.ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(Items(*dialog.ListBox1).size(), std::size_t(shipped.tables.NAME().RecordCount()));
    EXPECT_TRUE(dialog.BitBtn1->Enabled());
    EXPECT_FALSE(dialog.BitBtn2->Enabled());
    EXPECT_EQ(dialog.ListBox1->ItemIndex(), 0);

    dialog.ComboBox1->SetItemIndex(1);
    // The change handler is called directly after the index is set, so the list is refilled for
    // the first stored group.
    dialog.ComboBox1->OnChange(dialog.ComboBox1);
    EXPECT_EQ(Items(*dialog.ListBox1), (std::vector<std::string>{"Anna Berg", "Søren Kjærgård"}));

    shipped.tables.GROUPS().AppendRecord({"Later"});
    TGroupDlg again(nullptr, shipped.language, shipped.tables);
    // The first dialog keeps its three entries; only a dialog made after the new group sees four.
    EXPECT_EQ(dialog.ComboBox1->Items().Count(), 3) << "groups are read once, when the dialog is made";
    EXPECT_EQ(again.ComboBox1->Items().Count(), 4);
}

TEST_F(GroupDlgTest, AnEmptyPersonTableLeavesAddDisabled) {
    TKivTable& names = shipped.tables.NAME();
    // Delete moves to the next record, so the loop has no step of its own and ends at Eof.
    for (names.First(); !names.Eof();)
        names.Delete();
    TGroupDlg dialog(nullptr, shipped.language, shipped.tables);
    EXPECT_TRUE(Items(*dialog.ListBox1).empty());
    EXPECT_FALSE(dialog.BitBtn1->Enabled());
}

TEST_F(GroupDlgTest, AddCollectsTheSelectionOnceAndOnePersonAtATimeWalksDown) {
    TGroupDlg dialog(nullptr, shipped.language, shipped.tables);
    const std::vector<std::string> all = Items(*dialog.ListBox1);
    ASSERT_GE(all.size(), 4u);

    Select(*dialog.ListBox1, {0, 2});
    dialog.BitBtn1->Click();
    EXPECT_EQ(Items(*dialog.ListBox2), (std::vector<std::string>{all[0], all[2]}));
    // The collected list's current row is the last person added, index 1.
    EXPECT_EQ(dialog.ListBox2->ItemIndex(), 1);
    EXPECT_TRUE(dialog.BitBtn2->Enabled());

    Select(*dialog.ListBox1, {0, 1, 2});
    dialog.BitBtn1->Click();
    // Rows 0 and 2 are already collected and skipped; only row 1 is added, after them.
    EXPECT_EQ(Items(*dialog.ListBox2), (std::vector<std::string>{all[0], all[2], all[1]})) << "no duplicates";

    TGroupDlg walk(nullptr, shipped.language, shipped.tables);
    // With one current row and no multiple selection, every click adds that person and moves the
    // current row down by one.
    walk.ListBox1->SetItemIndex(0);
    for (std::size_t i = 0; i < all.size(); ++i)
        walk.BitBtn1->Click();
    EXPECT_EQ(Items(*walk.ListBox2), all);
    // After the last row the current row stays on it instead of moving on.
    EXPECT_EQ(walk.ListBox1->ItemIndex(), int(all.size()) - 1);
    EXPECT_TRUE(walk.BitBtn2->Enabled()) << "adding the last one ends the walk";
}

TEST_F(GroupDlgTest, RemoveKeepsThePositionOrTakesTheOneBefore) {
    TGroupDlg dialog(nullptr, shipped.language, shipped.tables);
    const std::vector<std::string> all = Items(*dialog.ListBox1);
    Select(*dialog.ListBox1, {0, 1, 2});
    dialog.BitBtn1->Click();

    // Removing row 0 keeps the current row at 0, now on the next person.
    dialog.ListBox2->SetItemIndex(0);
    dialog.BitBtn2->Click();
    EXPECT_EQ(Items(*dialog.ListBox2), (std::vector<std::string>{all[1], all[2]}));
    EXPECT_EQ(dialog.ListBox2->ItemIndex(), 0);
    dialog.ListBox2->SetItemIndex(1);
    // Removing the last row moves the current row to the one before it; removing the only one left
    // disables BitBtn2.
    dialog.BitBtn2->Click();
    EXPECT_EQ(dialog.ListBox2->ItemIndex(), 0) << "the last one removed: the one before";
    EXPECT_TRUE(dialog.BitBtn2->Enabled());
    dialog.BitBtn2->Click();
    EXPECT_EQ(dialog.GetSelectedCount(), 0);
    EXPECT_FALSE(dialog.BitBtn2->Enabled());
}

// Before, a person whose text matched a collected one could not be collected.
TEST_F(GroupDlgTest, LookAlikePersonsAreBothCollectedAndComeBackWhole) {
    // Both new persons display as "Anna Marie Berg", so only their separate first and last names
    // tell them apart.
    AddPerson("Anna Marie", "Berg");
    AddPerson("Anna", "Marie Berg");
    TGroupDlg dialog(nullptr, shipped.language, shipped.tables);
    std::vector<int> rows;
    for (int i = 0; i < dialog.ListBox1->Items().Count(); ++i)
        if (dialog.ListBox1->Items()[i] == "Anna Marie Berg")
            rows.push_back(i);
    ASSERT_EQ(rows.size(), 2u);
    for (int row : rows) {
        Select(*dialog.ListBox1, {row});
        dialog.BitBtn1->Click();
    }
    std::vector<std::string> collected = Collected(dialog);
    std::ranges::sort(collected);
    EXPECT_EQ(collected, (std::vector<std::string>{"Anna Marie|Berg", "Anna|Marie Berg"}));
    // Indexes outside the collected list give empty names.
    EXPECT_EQ(dialog.GetSelectedFirstName(2), "");
    EXPECT_EQ(dialog.GetSelectedLastName(-1), "");
}

// Before, the names were read once: a deleted person stayed in the list, a new one was missing.
TEST_F(GroupDlgTest, EachShowingReadsTheNamesAgain) {
    TGroupDlg dialog(nullptr, shipped.language, shipped.tables);
    const std::vector<std::string> before = Items(*dialog.ListBox1);
    ASSERT_FALSE(before.empty());
    TKivTable& names = shipped.tables.NAME();
    // One person is deleted and another added after the dialog was made; the list shown on the
    // next run must reflect both.
    names.First();
    names.Delete();
    AddPerson("Zelda", "Ny");
    std::vector<std::string> shown;
    const TModalResult result = RunModal(dialog, [&] {
        shown = Items(*dialog.ListBox1);
        dialog.Button2->Click();
    });
    EXPECT_EQ(result, 2);
    // Sorted before comparing, since the new person's row position is not checked.
    std::vector<std::string> expected(before.begin() + 1, before.end());
    expected.push_back("Zelda Ny");
    std::ranges::sort(shown);
    std::ranges::sort(expected);
    EXPECT_EQ(shown, expected);
}

TEST_F(GroupDlgTest, TheCollectedListStaysAndALanguageChangeRenamesAllNames) {
    TGroupDlg dialog(nullptr, shipped.language, shipped.tables);
    dialog.ListBox1->SetItemIndex(0);
    dialog.BitBtn1->Click();
    // The grab path is copied into the inner lambda so it stays valid while the dialog runs.
    const auto run = [&dialog](const std::filesystem::path& grab) {
        return RunModal(dialog, [&dialog, grab] {
            SaveFormGrab(dialog, grab);
            dialog.Button1->Click();
        });
    };
    EXPECT_EQ(run(std::filesystem::path(SELVARIN_GRAB_DIR) / "GroupDlg_UK.png"), 1);
    shipped.SwitchTo("DK");
    // As the main window does for every form on a change of language.
    shipped.language.TranslateForm(dialog);
    // Index 2 is chosen before showing; the showing puts the combo box back on its first entry.
    dialog.ComboBox1->SetItemIndex(2);
    EXPECT_EQ(run(std::filesystem::path(SELVARIN_GRAB_DIR) / "GroupDlg_DK.png"), 1);
    EXPECT_EQ(dialog.ComboBox1->Items()[0], "Alle personer");
    EXPECT_EQ(dialog.ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(dialog.GetSelectedCount(), 1) << "kept between uses";
    EXPECT_EQ(RunModal(dialog, [&dialog] { dialog.Button2->Click(); }), 2);
}

} // namespace
