/*
 * Exercises the search dialog's pickers for names, countries, places, zones, summer rules and
 * groups, and checks what each lists, selects, returns and deletes. Most tests hand WhenPicking a
 * lambda that acts on the dialog while it is shown, then call a Pick method whose modal result
 * follows from the lambda's clicks. Tests that delete rows check the tables afterwards through
 * Stored and FindKey. The person dialog shares the fixture, so some tests also check how a pick or
 * a delete changes it. A subclass reruns the fixture with the "DK" code to check typed Danish
 * letters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>

#include <tuple>

#include "buttons.h"
#include "held_lock.h"
#include "kiv_data.h"
#include "list_controls.h"
#include "person_dialogs_fixture.h"
#include "quick_help_window.h"

namespace {

class SearchDlgTest : public ::testing::Test, public PersonDialogs {
protected:
    // The code defaults to "UK"; DanishSearchDlgTest passes "DK" instead.
    explicit SearchDlgTest(const std::string& code = "UK") : PersonDialogs(code) {}
    // Returns an empty string when nothing is selected (index -1), so tests can compare without
    // indexing out of range.
    std::string Selected() const {
        const int index = search.ListBox1->ItemIndex();
        return index < 0 ? "" : search.ListBox1->Items()[index];
    }
    // Every added person gets the same remaining fields, so only the two names tell rows apart.
    void AddPerson(const std::string& first, const std::string& last) {
        shipped.tables.NAME().AppendRecord({first, last, std::string("Denmark"), std::string("Aarhus"),
                                            std::string("19700101"), std::string("120000")});
    }
    // True when a NAME row with exactly this first and last name exists.
    bool Stored(const std::string& first, const std::string& last) {
        return shipped.tables.NAME().FindKey({first, last});
    }
};

// After PrepareMode a list is empty, all three buttons are off and CloseQuery refuses; FillPending
// fills it. Label2 is the count followed by the mode's text, whose leading space gives e.g. "12
// countries" for 12 items.
TEST_F(SearchDlgTest, EachModeOpensEmptyAndRefusesToCloseUntilItsListIsFilled) {
    TKivTable& states = shipped.tables.STATES();
    ASSERT_TRUE(states.FindKey({std::string("Denmark")}));
    // Places mode lists the places of one state, so the Denmark row's StateID is set first.
    search.SetStateID(states.FieldByName("StateID").AsString());
    const std::pair<TSearchDlg::TMode, const char*> modes[] = {
        {TSearchDlg::Countries, " countries"}, {TSearchDlg::Places, " places"},
        {TSearchDlg::Zones, " time zones"},     {TSearchDlg::Summers, " summer time rules"},
        {TSearchDlg::GroupsMode, " Groups"},    {TSearchDlg::Names, " Names"}};
    for (const auto& [mode, countText] : modes) {
        search.PrepareMode(mode);
        EXPECT_EQ(search.ListBox1->Items().Count(), 0) << countText;
        EXPECT_FALSE(search.Button1->Enabled() || search.Button2->Enabled() || search.Button3->Enabled());
        EXPECT_FALSE(search.CloseQuery()) << countText;
        search.FillPending();
        EXPECT_GT(search.ListBox1->Items().Count(), 0) << countText;
        EXPECT_EQ(search.Label2->Caption(), std::to_string(search.ListBox1->Items().Count()) + countText);
        EXPECT_TRUE(search.Button2->Enabled() && search.CloseQuery()) << countText;
    }
}

TEST_F(SearchDlgTest, EachPickerFillsItsListOnceShown) {
    WhenPicking(search, [&] {
        // Button2 acts as cancel here, so PickCountry returns mrCancel once the list has been
        // checked.
        EXPECT_GT(search.ListBox1->Items().Count(), 200);
        search.Button2->Click();
    });
    EXPECT_EQ(search.PickCountry(), mrCancel);
}

TEST_F(SearchDlgTest, SwappedNamesAreFoundByTypingAndOkReturnsBothNames) {
    WhenPicking(search, [&] {
        // ButtonExchange shows names last name first, so typing "ber" lands on "Berg Anna", yet
        // the results keep first and last apart.
        search.ButtonExchange->Click();
        TypeInto(*search.Edit1, "ber");
        EXPECT_EQ(Selected(), "Berg Anna");
        search.Button1->Click();
    });
    EXPECT_EQ(search.PickName(true), mrOk);
    EXPECT_EQ(search.SelectedFirstName(), "Anna");
    EXPECT_EQ(search.SelectedLastName(), "Berg");
    EXPECT_EQ(search.SelectedText(), "Anna Berg");
}

// Swap put 100,000 names into the sorted list one by one; all at once they must take the same
// places, equal last names and equal lines too, each line with its own person.
TEST_F(SearchDlgTest, SwapSortsEqualLastNamesByFirstNameAndEveryLineKeepsItsPerson) {
    // Two of these persons both read "Berg Carl Anna" once swapped, and "berg Bo" differs from the
    // others only in case.
    for (const auto& [first, last] : {std::pair{"Carl", "Berg"}, {"Bo", "berg"}, {"Anna", "Berg Carl"}, {"Carl Anna", "Berg"}})
        AddPerson(first, last);
    std::vector<std::string> bergs;
    const auto pickAt = [&](int skip) {
        WhenPicking(search, [&, skip] {
            search.ButtonExchange->Click();
            bergs.clear();
            for (const std::string& line : search.ListBox1->Items().Lines())
                if (line.starts_with("Berg") || line.starts_with("berg"))
                    bergs.push_back(line);
            // IndexOf finds the first of the two equal lines, so a skip of 1 reaches the second.
            search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Berg Carl Anna") + skip);
            search.Button1->Click();
        });
        EXPECT_EQ(search.PickName(true), mrOk);
        return search.SelectedFirstName() + "|" + search.SelectedLastName();
    };
    // Equal lines in the order of the persons' keys.
    EXPECT_EQ(pickAt(0), "Anna|Berg Carl");
    EXPECT_EQ(pickAt(1), "Carl Anna|Berg");
    // "berg Bo" falls between "Berg Anna" and "Berg Carl", so case does not split equal last
    // names, which sort by first name.
    EXPECT_EQ(bergs, (std::vector<std::string>{"Berg Anna", "berg Bo", "Berg Carl", "Berg Carl Anna", "Berg Carl Anna"}));
}

TEST_F(SearchDlgTest, ADoubleClickOnAnItemPicksIt) {
    WhenPicking(search, [&] {
        auto* list = static_cast<QListView*>(search.ListBox1->Widget());
        // Row 0 is "Anna Berg" in the unswapped list; a double-click at its centre stands in for
        // OK.
        const QRect item = list->visualRect(list->model()->index(0, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    });
    EXPECT_EQ(search.PickName(true), mrOk);
    EXPECT_EQ(search.SelectedText(), "Anna Berg");
}

TEST_F(SearchDlgTest, LookAlikeNamesAndAHashPickAndDeleteTheirOwnPerson) {
    // Both look-alikes show as "Anna Marie Berg", so which comes first is left open and the test
    // only needs the two picks to differ.
    AddPerson("Anna Marie", "Berg");
    AddPerson("Anna", "Marie Berg");
    // A "#" inside the name checks that the typed prefix "jo#" matches that character as it
    // stands.
    AddPerson("Jo#hn", "Doe");
    const auto pickAt = [&](int skip, const char* prefix) {
        WhenPicking(search, [&, skip, prefix] {
            TypeInto(*search.Edit1, prefix);
            // Typing selects the first match; skip moves down from it to a later one.
            search.ListBox1->SetItemIndex(search.ListBox1->ItemIndex() + skip);
            search.Button1->Click();
        });
        EXPECT_EQ(search.PickName(true), mrOk);
        return search.SelectedFirstName() + "|" + search.SelectedLastName();
    };
    const std::string first = pickAt(0, "anna m"), second = pickAt(1, "anna m");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == "Anna Marie|Berg" || first == "Anna|Marie Berg") << first;
    EXPECT_TRUE(second == "Anna Marie|Berg" || second == "Anna|Marie Berg") << second;
    EXPECT_EQ(pickAt(0, "jo#"), "Jo#hn|Doe");

    // Deleting the second of the look-alikes leaves the first; the "#" name goes as a whole.
    const auto split = [](const std::string& pair) {
        // Splits at the first '|'; none of these names contain one.
        const auto bar = pair.find('|');
        return std::pair{pair.substr(0, bar), pair.substr(bar + 1)};
    };
    // Each deletion must leave the first look-alike, since its row is checked after every pass.
    const std::tuple<const char*, int, std::string> deletions[] = {{"anna m", 1, second}, {"jo#", 0, "Jo#hn|Doe"}};
    for (const auto& [prefix, skip, deleted] : deletions) {
        WhenPicking(search, [&, prefix, skip] {
            TypeInto(*search.Edit1, prefix);
            search.ListBox1->SetItemIndex(search.ListBox1->ItemIndex() + skip);
            // The answer is queued before the click so the confirmation box is answered yes.
            AnswerQuestion(mrYes);
            search.ButtonDelete->Click();
            search.Button2->Click();
        });
        search.PickName(true);
        EXPECT_FALSE(Stored(split(deleted).first, split(deleted).second)) << deleted;
        EXPECT_TRUE(Stored(split(first).first, split(first).second)) << deleted;
    }
    // Anna Berg also matches "anna" but was never selected, so it must survive both deletions.
    EXPECT_TRUE(Stored("Anna", "Berg"));
}

// Activation comes back after every box shown over the dialog; only a new show starts empty.
TEST_F(SearchDlgTest, WhatWasTypedOutlastsABoxShownOverTheDialog) {
    // Activation and typed keys only reach the active window, so this waits until the dialog is
    // active.
    const auto activated = [&] {
        search.Widget()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(search.Widget()->window()));
    };
    // next starts non-empty so the final check fails if the second lambda never ran.
    std::string kept, next = "<not shown>";
    WhenPicking(search, [&] {
        activated();
        TypeInto(*search.Edit1, "s");
        // Answering No keeps the person, so the box only opens and closes over the dialog.
        AnswerQuestion(mrNo);
        search.ButtonDelete->Click();
        // As the desktop activates the dialog again once the question has closed.
        search.Activate();
        kept = search.Edit1->Text();
        search.Button2->Click();
    });
    search.PickName(true);
    WhenPicking(search, [&] {
        activated();
        next = search.Edit1->Text();
        search.Button2->Click();
    });
    search.PickName(true);
    EXPECT_EQ(kept, "s");
    EXPECT_EQ(next, "");
}

TEST_F(SearchDlgTest, ADeletedPersonLosesItsGroupsAndLeavesThePersonDialogCleared) {
    // Anna Berg is loaded in the person dialog first, so deleting her must also clear that dialog.
    dialog.LoadPerson("Anna", "Berg");
    WhenPicking(search, [&] {
        TypeInto(*search.Edit1, "anna");
        AnswerQuestion(mrYes);
        search.ButtonDelete->Click();
        search.Button2->Click();
    });
    search.PickName(true);
    EXPECT_FALSE(Stored("Anna", "Berg"));
    TKivTable& members = shipped.tables.NAMEGRPS();
    // Her Family membership row goes together with the person.
    EXPECT_FALSE(members.FindKey({std::string("Anna"), std::string("Berg"), std::string("Family")}));
    EXPECT_EQ(dialog.EditState(), InitClear);
    EXPECT_EQ(dialog.Edit_FirstName->Text(), "");
}

// The person went and its memberships stayed while their file was locked; a new person of that
// name then found itself in the groups.
TEST_F(SearchDlgTest, APersonWhoseMembershipsCannotBeRemovedStaysWithThem) {
    // The held lock keeps a write transaction on NAMEGRPS's file, so removing memberships fails
    // with EDatabaseError.
    THeldLock holder(shipped.tables.NAMEGRPS().FilePath(), "BEGIN IMMEDIATE");
    ASSERT_TRUE(holder.Held());
    WhenPicking(search, [&] {
        TypeInto(*search.Edit1, "anna");
        AnswerQuestion(mrYes);
        EXPECT_THROW(search.ButtonDelete->Click(), EDatabaseError);
        search.Button2->Click();
    });
    search.PickName(true);
    // The lock is released before the tables are read, so the checks see the committed state.
    EXPECT_EQ(holder.Release(), 0);
    EXPECT_TRUE(Stored("Anna", "Berg"));
    TKivTable& members = shipped.tables.NAMEGRPS();
    // With the memberships kept, the person row must stay too.
    EXPECT_TRUE(members.FindKey({std::string("Anna"), std::string("Berg"), std::string("Family")}));
}

TEST_F(SearchDlgTest, ADeletedGroupLosesItsMembershipsWithoutAQuestion) {
    dialog.LoadPerson("Anna", "Berg");
    WhenPicking(search, [&] {
        // Typing an empty text leaves the full group list to choose from.
        TypeInto(*search.Edit1, "");
        search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Family"));
        // No AnswerQuestion is queued: a group delete asks nothing.
        search.ButtonDelete->Click();
        EXPECT_EQ(search.ListBox1->Items().IndexOf("Family"), -1);
        search.Button2->Click();
    });
    search.PickGroup();
    TKivTable& members = shipped.tables.NAMEGRPS();
    EXPECT_FALSE(members.FindKey({std::string("Søren"), std::string("Kjærgård"), std::string("Family")}));
    // The person dialog's group list for Anna Berg empties as well.
    EXPECT_EQ(dialog.ListBoxGroups->Items().Count(), 0);
}

TEST_F(SearchDlgTest, AFailedOkKeepsTheListAndBeeps) {
    BeepCounter beeps;
    WhenPicking(search, [&] {
        const int count = search.ListBox1->Items().Count();
        // With no item selected OK cannot pick anything.
        search.ListBox1->SetItemIndex(-1);
        search.Button1->Click();
        // The list keeps its items and one beep marks the failed OK.
        EXPECT_EQ(search.ListBox1->Items().Count(), count);
        EXPECT_EQ(beeps.beeps, 1);
        search.Button2->Click();
    });
    EXPECT_EQ(search.PickZone(), mrCancel);
}

TEST_F(SearchDlgTest, SearchFirstOpensThePickerOncePerExecute) {
    int opened = 0;
    // Empty names make Execute open the picker first.
    dialog.LoadPerson("", "");
    const auto pickAnna = [&] {
        WhenPicking(search, [&] {
            ++opened;
            TypeInto(*search.Edit1, "anna");
            search.Button1->Click();
            // Every box shown over the dialog activates it again when it closes.
            WhenReady([&] { return !search.Modal(); }, [&] {
                dialog.Activate();
                dialog.OkClick();
            });
        });
    };
    pickAnna();
    EXPECT_EQ(dialog.Execute(true, true), mrOk);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialog.GetFirstName(), "Anna");
}

TEST_F(SearchDlgTest, SearchingDuringANewPersonAsksFirstAndCancelKeepsIt) {
    dialog.LoadPerson("", "");
    dialog.Edit_FirstName->SetText("New");
    dialog.Edit29->SetText("10");
    // Typing into a blank dialog puts it in NewName, the state whose question is under test.
    ASSERT_EQ(dialog.EditState(), NewName);
    bool picked = false;
    WhenReady([&] { return search.Modal(); }, [&] {
        picked = true;
        search.SetModalResult(mrCancel);
    });
    // Cancel on the question stops the search before the picker is shown, so picked stays false
    // and the typed fields stay.
    AnswerQuestion(mrCancel);
    dialog.SearchName(true);
    EXPECT_FALSE(picked);
    EXPECT_EQ(dialog.EditState(), NewName);
    EXPECT_EQ(dialog.Edit_FirstName->Text(), "New");
    EXPECT_EQ(dialog.Edit29->Text(), "10");
}

TEST_F(SearchDlgTest, ArrowKeysMoveTheSelectionAndWithShiftPreviewThePerson) {
    AddPerson("Bo", "Lund");
    dialog.LoadPerson("", "");
    BeepCounter beeps;
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* selected;
        const char* previewed;  // the person dialog's first name afterwards
        int beeps;
    };
    // The first Up beeps because "Anna Berg" is already at the top; Shift also copies the person
    // into the dialog, while Control with Shift moves on to "Selma " but leaves "Bo" shown.
    const Step steps[] = {{Qt::Key_Up, Qt::NoModifier, "Anna Berg", "", 1},
                          {Qt::Key_Down, Qt::NoModifier, "Bo Lund", "", 1},
                          {Qt::Key_Up, Qt::ShiftModifier, "Anna Berg", "Anna", 1},
                          {Qt::Key_Down, Qt::ShiftModifier, "Bo Lund", "Bo", 1},
                          {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "Selma ", "Bo", 1}};
    WhenPicking(search, [&] {
        auto* edit = search.Edit1->Widget();
        // Keys reach the focused box of the active window only.
        search.Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(search.Widget()->window()));
        edit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        for (const Step& step : steps) {
            QTest::keyClick(edit, step.key, step.modifiers);
            EXPECT_EQ(Selected(), step.selected) << step.selected;
            EXPECT_EQ(dialog.Edit_FirstName->Text(), step.previewed) << step.selected;
            EXPECT_EQ(beeps.beeps, step.beeps) << step.selected;
        }
        // Down from the last item cannot move and beeps a second time.
        search.ListBox1->SetItemIndex(search.ListBox1->Items().Count() - 1);
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(beeps.beeps, 2) << "past the last item";
        search.Button2->Click();
    });
    search.PickName(true);
    // A preview copies names without leaving InitClear.
    EXPECT_EQ(dialog.EditState(), InitClear) << "a preview leaves the edit state";
}

TEST_F(SearchDlgTest, TheViewBoxListsTheMembersOfAGroup) {
    WhenPicking(search, [&] {
        // Item 0 of the view box stands for all names; the others are group names.
        ASSERT_EQ(search.ComboBox1->Items()[0], "All Names");
        const int all = search.ListBox1->Items().Count();
        search.ComboBox1->SetItemIndex(search.ComboBox1->Items().IndexOf("Family"));
        // OnChange is called after each SetItemIndex to make the list follow the chosen view.
        search.ComboBox1->OnChange(search.ComboBox1);
        std::vector<std::string> shown;
        for (int i = 0; i < search.ListBox1->Items().Count(); ++i)
            shown.push_back(search.ListBox1->Items()[i]);
        EXPECT_EQ(shown, (std::vector<std::string>{"Anna Berg", "Søren Kjærgård"}));
        search.ComboBox1->SetItemIndex(0);
        search.ComboBox1->OnChange(search.ComboBox1);
        // Going back to item 0 restores the full count.
        EXPECT_EQ(search.ListBox1->Items().Count(), all);
        search.Button2->Click();
    });
    search.PickName(true);
}

TEST_F(SearchDlgTest, HelpGoesToEachModesText) {
    // The help window records the last help number it was asked for.
    TQHelpWin help(nullptr, shipped.language, shipped.tables, shipped.settings);
    // Zones and summer rules have help context 0, so only their context is checked, not the help
    // number.
    const std::pair<std::function<TModalResult()>, int> pickers[] = {
        {[&] { return search.PickName(true); }, 400},        {[&] { return search.PickCountry(); }, 420},
        {[&] { return search.PickPlace("Denmark"); }, 420},  {[&] { return search.PickZone(); }, 0},
        {[&] { return search.PickSummer(); }, 0},            {[&] { return search.PickGroup(); }, 221}};
    for (const auto& [pick, number] : pickers) {
        WhenPicking(search, [&, number] {
            EXPECT_EQ(search.Button3->HelpContext(), number);
            search.Button3->Click();
            search.Button2->Click();
        });
        pick();
        if (number > 0)
            EXPECT_EQ(help.LastHelpNumber(), number);
    }
}

class DanishSearchDlgTest : public SearchDlgTest {
protected:
    // Runs the same fixture with the Danish code.
    DanishSearchDlgTest() : SearchDlgTest("DK") {}
};

TEST_F(DanishSearchDlgTest, TypedDanishLettersFindTheirCountry) {
    WhenPicking(search, [&] {
        // A lowercase "ø" typed must select a country starting with uppercase "Ø".
        TypeInto(*search.Edit1, "øs");
        EXPECT_EQ(Selected(), "Østrig");
        search.Button1->Click();
    });
    EXPECT_EQ(search.PickCountry(), mrOk);
    EXPECT_EQ(search.SelectedText(), "Østrig");
}

} // namespace
