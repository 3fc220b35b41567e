/*
 * Checks form helpers: range checking of an edit with correction, beep and refocus; a key filter
 * for numeric entry; date box arrangement by a short date format; clearing texts; the hourglass
 * cursor; information boxes; and prefix search in a list box. ActiveForm shows a form and waits
 * for its window to become active, so focus changes can be seen. BeepCounter counts beeps and
 * ScriptedBoxes records the message boxes requested while each exists.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include <QApplication>
#include <QTest>

#include "application.h"
#include "astro_controls.h"
#include "beep.h"
#include "beep_counter.h"
#include "buttons.h"
#include "forms.h"
#include "list_controls.h"
#include "screen.h"
#include "scripted_boxes.h"
#include "text_controls.h"
#include "timer.h"

namespace {

std::unique_ptr<TForm> ActiveForm() {
    auto form = std::make_unique<TForm>(nullptr);
    form->Show();
    QWidget* window = form->Widget()->window();
    window->activateWindow();
    // The wait's result is not checked, so the tests go on even if activation times out.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window);
    return form;
}

TEST(CheckEditRange, ClampsToTheNearerBoundWithABeepAndTheFocusBack) {
    struct Case {
        const char* text;
        int min, max;
        bool result;
        const char* after;
        int beeps;
    };
    const Case cases[] = {
        {"", 1501, 2099, false, "", 0},
        {"2020", 1501, 2099, true, "2020", 0},
        {"1501", 1501, 2099, true, "1501", 0},
        {"1400", 1501, 2099, false, "1501", 1},
        {"2200", 1501, 2099, false, "2099", 1},
        {"x", 1, 12, false, "1", 1}, // not a number: read as 0
        {"x", 0, 59, true, "x", 0},
    };
    auto form = ActiveForm();
    auto* box = new TEdit(form.get());
    box->SetParent(form.get());
    auto* other = new TEdit(form.get());
    other->SetParent(form.get());
    for (const Case& c : cases) {
        BeepCounter counter;
        box->SetText(c.text);
        // Focus goes elsewhere first, so a return of focus to the checked box can be seen.
        other->SetFocus();
        EXPECT_EQ(CheckEditRange(*box, c.min, c.max), c.result) << c.text;
        EXPECT_EQ(box->Text(), c.after) << c.text;
        EXPECT_EQ(counter.beeps, c.beeps) << c.text;
        // After a beep the checked box is active again; otherwise focus stays where it was.
        EXPECT_EQ(form->ActiveControl(), c.beeps ? box : other) << c.text;
    }
}

TEST(CheckEditRange, ADisabledBoxIsCorrectedButNotFocused) {
    auto form = ActiveForm();
    auto* box = new TEdit(form.get());
    box->SetParent(form.get());
    auto* other = new TEdit(form.get());
    other->SetParent(form.get());
    other->SetFocus();
    box->SetEnabled(false);
    box->SetText("99");
    BeepCounter counter;
    // A disabled box is still clamped to 59 with a beep, but focus stays on the other box.
    EXPECT_FALSE(CheckEditRange(*box, 0, 59));
    EXPECT_EQ(box->Text(), "59");
    EXPECT_EQ(counter.beeps, 1);
    EXPECT_EQ(form->ActiveControl(), other);
}

TEST(NumericKeyFilter, PassesCodesUpToSixtyFourButTheBlankAndDropsTheRestWithABeep) {
    struct Case {
        TKeyChar key;
        bool passes;
    };
    // Backspace (8), Enter (13), '.', '-' and '@' (64) pass; the blank (32) and every letter are
    // set to 0 and beep.
    const Case cases[] = {{U'0', true},  {U'9', true},  {8, true},     {13, true},   {U'.', true}, {U'-', true},
                          {U'@', true},  {U' ', false}, {U'A', false}, {U'a', false}, {U'æ', false}};
    for (const Case& c : cases) {
        BeepCounter counter;
        TKeyChar key = c.key;
        NumericKeyFilter(nullptr, key);
        EXPECT_EQ(key, c.passes ? c.key : 0) << int(c.key);
        EXPECT_EQ(counter.beeps, c.passes ? 0 : 1) << int(c.key);
    }
}

TEST(ArrangeDateEdits, OrdersTheBoxesAndTheirTabOrderByTheShortDateFormat) {
    struct Case {
        const char* format;
        std::array<int, 3> labelLefts; // year, month, day
        std::array<int, 3> tabOrders;
    };
    // Pairs are 30 + 50 - 2 = 78 (year) and 30 + 40 - 2 = 68 wide, starting at 10.
    const Case cases[] = {
        {"dd/MM/yyyy", {146, 78, 10}, {2, 1, 0}}, // English and Danish: day, month, year
        {"M/d/yyyy", {146, 10, 78}, {2, 0, 1}},   // US: month, day, year
        {"yyyy-MM-dd", {10, 88, 156}, {0, 1, 2}}, // ISO: year, month, day
    };
    // Before arranging, the labels stand at 10, 88 and 156. Day-first formats pack them from 10 in
    // step of 68: day 10, month 78, year 78 + 68 = 146.
    for (const Case& c : cases) {
        TForm form(nullptr);
        std::array<TLabel*, 3> labels;
        std::array<TEdit*, 3> boxes;
        int left = 10;
        for (int i = 0; i < 3; ++i) {
            labels[i] = new TLabel(&form);
            labels[i]->SetParent(&form);
            labels[i]->SetAutoSize(false);
            labels[i]->SetBounds(left, 20, 30, 16);
            boxes[i] = new TEdit(&form);
            boxes[i]->SetParent(&form);
            const int width = i == 0 ? 50 : 40;
            boxes[i]->SetBounds(left + 28, 40, width, 24);
            left += 30 + width - 2;
        }
        ArrangeDateEdits(*labels[0], *boxes[0], *labels[1], *boxes[1], *labels[2], *boxes[2], c.format);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(labels[i]->Left(), c.labelLefts[i]) << c.format << " pair " << i;
            EXPECT_EQ(boxes[i]->Left(), c.labelLefts[i] + 28) << c.format << " pair " << i;
            // Tab order follows the order shown, and each box keeps its 28-pixel offset from its
            // label and its top of 40.
            EXPECT_EQ(boxes[i]->TabOrder(), c.tabOrders[i]) << c.format << " pair " << i;
            EXPECT_EQ(boxes[i]->Top(), 40);
        }
    }
}

TEST(ClearControlTexts, EmptiesEditsLabelsAndButtonsOnly) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    auto* label = new TLabel(&form);
    auto* button = new TBitBtn(&form);
    auto* check = new TCheckBox(&form);
    auto* timer = new TTimer(&form);
    for (TControl* c : std::initializer_list<TControl*>{edit, label, button, check})
        c->SetText("text");
    // The timer is accepted in the list and ignored; the check box keeps its text.
    ClearControlTexts({edit, label, button, check, timer});
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(label->Caption(), "");
    EXPECT_EQ(button->Caption(), "");
    EXPECT_EQ(check->Caption(), "text");
}

TEST(SetHourglass, ShowsTheHourglassAndAnswersTheCursorToPutBack) {
    Screen->SetCursor(crHandPoint);
    // The previous cursor is returned so the caller can restore it, as the next lines do.
    const TCursor previous = SetHourglass();
    EXPECT_EQ(previous, crHandPoint);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetScreenCursor(previous);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // The screen cursor is reset so later tests start from the default.
    Screen->SetCursor(crDefault);
}

TEST(ShowInfo, ShowsAnInformationBoxWithOkUnderTheApplicationsTitle) {
    ScriptedBoxes boxes;
    Application->SetTitle("Kiv Selvarin");
    // Both calls produce an information box with only an OK button, captioned with the application
    // title.
    ShowInfo("The period may span three years at most.");
    ShowInfoBox("Press OK to continue...");
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const TMessageBoxRequest& r : boxes.shown) {
        EXPECT_EQ(r.type, mtInformation);
        EXPECT_EQ(r.buttons, mbOK);
        EXPECT_EQ(r.caption, "Kiv Selvarin");
    }
    EXPECT_EQ(boxes.shown[1].text, "Press OK to continue...");
}

} // namespace

TEST(ListBoxPrefixSearch, FindsTheFirstItemInItemOrderWithoutRegardToCase) {
    TListBox list(nullptr);
    for (const char* item : {"Aarhus", "colding", "Copenhagen", "Ørsted", "København"}) list.Items().Add(item);
    struct Case {
        const char* prefix;
        const char* found;
    };
    // Matching ignores case, non-ASCII letters included. "co" finds "colding" because it comes
    // before "Copenhagen"; an empty prefix or no match returns empty text.
    for (const Case& c : {Case{"co", "colding"}, {"CO", "colding"}, {"cop", "Copenhagen"}, {"ør", "Ørsted"},
                          {"KØ", "København"}, {"", ""}, {"x", ""}, {"Aarhusx", ""}})
        EXPECT_EQ(ListBoxPrefixSearch(list, c.prefix), c.found) << '"' << c.prefix << '"';
}
