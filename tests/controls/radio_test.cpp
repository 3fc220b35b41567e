/*
 * Tests the radio button control and the radio group built on it by driving them through setters,
 * Qt test mouse events and images of the shown form. Every fixture builds a fresh white form in
 * SetUp and parents its controls to that form or to a panel on it. The button tests cover sibling
 * unchecking, click, double-click and focus events, caption fonts and the shaded style's pixels.
 * The group tests cover column layout, clamping, item deletion, user clicks, a group that refuses
 * changes, colour and style propagation, and frame drawing. Parameterized suites take their
 * expectations from small case structs whose name becomes the test's suffix.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "containers.h"
#include "control_pixels.h"
#include "radio_group.h"
#include "shown_form.h"

namespace {

// Repeats k in each colour channel, so Shade(0) is black, Shade(8) is 0x888888 and Shade(15) is
// 0xFFFFFF; the pixel tables give their greys in these steps.
constexpr TColor Shade(int k) { return 0x111111 * k; }

class Radio : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before every test, so no checked state, focus or handler carries over from
        // one test to the next.
        form = ShownForm();
        form->SetColor(clWhite);
    }

    // The form is always the owner, but the parent is the caller's choice, and the parent decides
    // which buttons count as siblings; each button is 140 x 16 at x = 10.
    TsfRadio* AddRadio(TWinControl* parent, int top) {
        auto* radio = new TsfRadio(form.get());
        radio->SetParent(parent);
        radio->SetBounds(10, top, 140, 16);
        return radio;
    }

    // Passed as owner to every control the tests create; the tests keep only raw pointers to those
    // controls.
    std::unique_ptr<TForm> form;
};

TEST_F(Radio, CheckingOneUnchecksItsSiblingsAndRaisesOneClick) {
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 200, 100);
    std::vector<TsfRadio*> radios = {AddRadio(panel, 5), AddRadio(panel, 25), AddRadio(panel, 45)};
    TsfRadio* elsewhere = AddRadio(form.get(), 150);
    // Checked before the panel's buttons change, so the final check on it shows that checking
    // inside the panel leaves a button under another parent alone.
    elsewhere->SetChecked(true);
    std::vector<TObject*> clicked;
    for (TsfRadio* r : radios)
        r->OnClick = [&clicked](TObject* sender) { clicked.push_back(sender); };
    // Each of these two calls changes the value and raises one click, and checking button 2
    // unchecks button 0.
    radios[0]->SetChecked(true);
    radios[2]->SetChecked(true);
    EXPECT_EQ(clicked, (std::vector<TObject*>{radios[0], radios[2]}));
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_FALSE(radios[1]->Checked());
    EXPECT_TRUE(radios[2]->Checked());
    EXPECT_TRUE(elsewhere->Checked()) << "another parent's buttons stay";
    // Only the checked button of the group keeps a tab stop, so tabbing lands on the current
    // choice.
    EXPECT_TRUE(radios[2]->TabStop());
    EXPECT_FALSE(radios[0]->TabStop());

    clicked.clear();
    // Setting the value the button already has, and unchecking it, must both stay silent.
    radios[2]->SetChecked(true);
    radios[2]->SetChecked(false);
    EXPECT_TRUE(clicked.empty()) << "no click for the current value nor for unchecking";
}

TEST_F(Radio, MouseClickChecksAndDoubleClickIsReported) {
    TsfRadio* radio = AddRadio(form.get(), 10);
    int doubleClicks = 0;
    radio->OnDblClick = [&](TObject*) { ++doubleClicks; };
    // The point (5, 5) lies inside the 140 x 16 button, on its left where the circle is.
    QTest::mouseClick(radio->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(radio->Checked());
    QTest::mouseDClick(radio->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(Radio, FlatCaptionKeepsTheDefaultFont) {
    TsfRadio* plain = AddRadio(form.get(), 10);
    TsfRadio* bold = AddRadio(form.get(), 40);
    plain->SetCaption("Birth Analysis");
    bold->SetCaption("Birth Analysis");
    // The font is copied, changed in name, style, size and colour, and set back; in the default
    // flat style the two images must still match pixel for pixel.
    TFont font = bold->Font();
    font.Name = "DejaVu Serif";
    font.Style = fsBold;
    font.SetSize(12);
    font.Color = clRed;
    bold->SetFont(font);
    EXPECT_EQ(Shown(*bold), Shown(*plain));
    // Only after both switch to the shaded style may the bold button's image differ.
    bold->SetStyle(tsMac);
    plain->SetStyle(tsMac);
    EXPECT_NE(Shown(*bold), Shown(*plain)) << "the shaded style shows the control's font";
}

TEST_F(Radio, LeavingTheFocusRaisesExitOnly) {
    TsfRadio* radio = AddRadio(form.get(), 10);
    TsfRadio* other = AddRadio(form.get(), 40);
    // Both need a tab stop so that focus can move from one to the other.
    radio->SetTabStop(true);
    other->SetTabStop(true);
    std::vector<std::string> events;
    radio->OnEnter = [&](TObject*) { events.push_back("enter"); };
    radio->OnExit = [&](TObject*) { events.push_back("exit"); };
    radio->SetFocus();
    other->SetFocus();
    // Moving focus away must add just "exit", not a second "enter".
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

// One state of the shaded button: whether it is checked and enabled, and the colours expected at
// chosen points.
struct ShadedCase {
    const char* name;
    bool checked;
    bool enabled;
    std::vector<std::tuple<int, int, TColor>> pixels;  // relative to (x, c)
};

class ShadedRadio : public Radio, public ::testing::WithParamInterface<ShadedCase> {};

// A 20-pixel-high button: the circle's box starts at c = 3.
TEST_P(ShadedRadio, DrawsItsCircleAndShading) {
    const ShadedCase& p = GetParam();
    TsfRadio* radio = AddRadio(form.get(), 10);
    radio->SetHeight(20);
    radio->SetStyle(tsMac);
    radio->SetChecked(p.checked);
    radio->SetEnabled(p.enabled);
    const QImage shown = Shown(*radio);
    const int c = 3;
    // Enabled buttons draw the outline in black, disabled ones in Shade(8), 0x888888.
    const TColor outline = Shade(p.enabled ? 0 : 8);
    // The outline's bounds are the circle (1, 1)-(13, 13) of the box, the pixels at its
    // flattened sides included.
    EXPECT_EQ(BoxOf(shown, outline, 0, 19), (ColourBox{1, c + 1, 12, c + 12}));
    // Each table y is offset by c, so the entry (5, 1) is read at image pixel (5, 4).
    for (auto [x, y, colour] : p.pixels)
        EXPECT_EQ(PixelOf(shown, x, c + y), colour) << "(" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    States, ShadedRadio,
    ::testing::Values(ShadedCase{"unchecked",
                                 false,
                                 true,
                                 {{5, 1, Shade(0)}, {1, 8, Shade(0)}, {3, 6, Shade(15)}, {4, 4, Shade(14)},
                                  {3, 10, Shade(8)}, {10, 8, Shade(10)}, {7, 7, Shade(13)}}},
                      ShadedCase{"checked",
                                 true,
                                 true,
                                 {{3, 3, Shade(4)}, {2, 6, Shade(4)}, {10, 9, Shade(10)}, {7, 7, Shade(0)},
                                  {4, 6, Shade(0)}, {9, 7, Shade(0)}}},
                      ShadedCase{"disabled", false, false, {{3, 6, Shade(13)}, {10, 8, Shade(13)}, {5, 2, Shade(13)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds a 210 x 130 group on the form whose OnClick counts group clicks in groupClicks.
class RadioGroup : public Radio {
protected:
    void SetUp() override {
        Radio::SetUp();
        group = new TsfRadioGroup(form.get());
        group->SetParent(form.get());
        group->SetBounds(10, 10, 210, 130);
        group->OnClick = [this](TObject*) { ++groupClicks; };
    }

    // Replaces the group's items with "Book 1" to "Book count"; for 3 the captions are Book 1,
    // Book 2 and Book 3.
    void SetLines(int count) {
        TStringList lines;
        for (int i = 0; i < count; ++i)
            lines.Add("Book " + std::to_string(i + 1));
        group->SetItems(lines);
    }

    TsfRadioGroup* group = nullptr;
    int groupClicks = 0;
};

// Five items in two columns need ceil(5 / 2) = 3 rows, filled down a column first: buttons 0 to 2
// take the first column at x = 8 and buttons 3 and 4 the second, 100 pixels to the right, level
// with rows 0 and 1.
TEST_F(RadioGroup, FiveItemsInTwoColumnsMakeThreeRows) {
    group->SetColumns(2);
    SetLines(5);
    ASSERT_EQ(group->ButtonCount(), 5);
    const auto b = [&](int i) { return group->Buttons(i); };
    EXPECT_EQ(b(0)->Left(), 8);
    EXPECT_EQ(b(3)->Left(), 8 + 100);
    EXPECT_EQ(b(3)->Top(), b(0)->Top()) << "button 3 opens the second column";
    EXPECT_EQ(b(4)->Top(), b(1)->Top());
    // Rows follow each other with no gap: each step down equals one button's height.
    EXPECT_EQ(b(1)->Top() - b(0)->Top(), b(0)->Height());
    EXPECT_EQ(b(2)->Top() - b(1)->Top(), b(0)->Height());
    EXPECT_EQ(b(0)->Width(), 100);
    EXPECT_TRUE(b(4)->Visible());
    EXPECT_EQ(b(2)->Caption(), "Book 3");
}

// Columns are held within 1 to 16; an item index past the end becomes the last item (7 becomes 2)
// and a negative one becomes -1, which leaves every button unchecked.
TEST_F(RadioGroup, ColumnsAndItemIndexAreClamped) {
    SetLines(3);
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 1);
    group->SetColumns(20);
    EXPECT_EQ(group->Columns(), 16);
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_TRUE(group->Buttons(2)->Checked());
    group->SetItemIndex(-5);
    EXPECT_EQ(group->ItemIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(group->Buttons(i)->Checked());
}

TEST_F(RadioGroup, RemovingTheCheckedLastLineMovesTheIndex) {
    SetLines(4);
    group->SetItemIndex(3);
    // The counter is reset so that only what the deletion raises is counted.
    groupClicks = 0;
    group->Items().Delete(3);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(group->ButtonCount(), 3);
    EXPECT_TRUE(group->Buttons(2)->Checked());
    EXPECT_EQ(groupClicks, 0) << "the group checks the button itself without a click";
}

// A click that changes the choice raises one group click; a click on the already checked button
// raises none, as with a single button.
TEST_F(RadioGroup, EachUserClickRaisesOneGroupClick) {
    SetLines(3);
    QTest::mouseClick(group->Buttons(1)->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(groupClicks, 1);
    QTest::mouseClick(group->Buttons(2)->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_FALSE(group->Buttons(1)->Checked());
    EXPECT_EQ(groupClicks, 2);
    QTest::mouseClick(group->Buttons(2)->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(groupClicks, 2) << "the checked button again";
}

// A group whose choice is fixed.
class FixedGroup : public TsfRadioGroup {
public:
    using TsfRadioGroup::TsfRadioGroup;
    // Returning false makes the group refuse every change of choice, both from the mouse and from
    // the space key.
    bool CanModify() const override { return false; }
};

TEST_F(RadioGroup, AGroupThatCannotChangeIgnoresClicksAndSpaces) {
    auto* fixed = new FixedGroup(form.get());
    fixed->SetParent(form.get());
    fixed->SetBounds(230, 10, 150, 100);
    TStringList lines;
    lines.SetText("one\ntwo\n");
    fixed->SetItems(lines);
    std::vector<TKeyChar> groupKeys;
    fixed->OnKeyPress = [&](TObject*, TKeyChar& key) { groupKeys.push_back(key); };
    std::vector<TKeyChar> buttonKeys;
    TGroupButton* button = fixed->Buttons(1);
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button->Checked());
    EXPECT_EQ(fixed->ItemIndex(), -1);
    TKeyChar space = U' ';
    // The group's handler still receives the space with its value, while the caller's key comes
    // back as 0; other keys such as 'a' pass through unchanged.
    button->KeyPress(space);
    EXPECT_EQ(space, 0u) << "the space is dropped";
    TKeyChar letter = U'a';
    button->KeyPress(letter);
    EXPECT_EQ(letter, U'a');
    EXPECT_EQ(groupKeys, (std::vector<TKeyChar>{U' ', U'a'})) << "keys reach the group's handler";
}

TEST_F(RadioGroup, ColoursReachTheButtons) {
    SetLines(2);
    // The mouse-move colour and the enabled state reach the buttons at once.
    group->SetMouseMoveColor(clRed);
    EXPECT_EQ(group->Buttons(0)->MouseMoveColor(), clRed) << "at once";
    // The active colour is only stored; SetColumns makes the group arrange its buttons again, and
    // that passes it on.
    group->SetActiveColor(clBlue);
    EXPECT_NE(group->Buttons(0)->ActiveColor(), clBlue);
    group->SetColumns(2);
    EXPECT_EQ(group->Buttons(1)->ActiveColor(), clBlue) << "at the next arrangement";
    group->SetBaseColor(0x000000);
    EXPECT_EQ(group->Buttons(1)->Ramp()[15], 0x888888);
    group->SetEnabled(false);
    EXPECT_FALSE(group->Buttons(0)->Enabled());
}

// Like the active colour, the style stays tsFalt on the buttons until SetColumns arranges them
// again.
TEST_F(RadioGroup, StyleIsAppliedWhenTheButtonsAreArranged) {
    SetLines(2);
    group->SetStyle(tsMac);
    EXPECT_EQ(group->Buttons(0)->Style(), tsFalt);
    group->SetColumns(2);
    EXPECT_EQ(group->Buttons(0)->Style(), tsMac);
}

// One frame layout: column count, enabled state and drawing style.
struct FrameCase {
    const char* name;
    int columns;
    bool enabled;
    tsStyle style;
};

class GroupFrame : public RadioGroup, public ::testing::WithParamInterface<FrameCase> {};

// The frame ran below the caption, so the first circle straddled it, and the group's panel
// showed its parent's colour beside the buttons.
TEST_P(GroupFrame, CaptionSitsOnTheTopLineAndTheButtonsInsideOnTheGroupsColour) {
    const FrameCase c = GetParam();
    group->SetColor(clBtnFace);
    group->SetCaption("Books");
    group->SetColumns(c.columns);
    group->SetStyle(c.style);
    SetLines(3);
    group->SetItemIndex(1);
    group->SetEnabled(c.enabled);
    const QImage shown = Shown(*group);
    // Half the font's height, the caption's vertical middle, is where the test expects the top
    // frame line.
    const int line = QFontMetrics(group->Widget()->font()).height() / 2;
    const TColor shadow = ColorToRGB(clBtnShadow);
    const TColor face = ColorToRGB(clBtnFace);
    // The shadow colour must appear on the top line near the right end and on the left edge below
    // the line; above the line the group's own colour must show.
    EXPECT_EQ(PixelOf(shown, group->Width() - 10, line), shadow) << "the top line";
    EXPECT_EQ(PixelOf(shown, 0, line + 20), shadow) << "the left line";
    EXPECT_EQ(PixelOf(shown, 4, line - 1), face) << "above the line, the group's colour";
    // captionTop starts at the image height and captionBottom at -1, so if the scan finds no
    // caption pixel both expectations below fail.
    int captionTop = shown.height(), captionBottom = -1;
    // Every pixel above the first button between x = 9 and 39 that is neither face nor shadow is
    // taken to belong to the caption.
    for (int y = 0; y < group->Buttons(0)->Top(); ++y)
        for (int x = 9; x < 40; ++x)
            if (PixelOf(shown, x, y) != face && PixelOf(shown, x, y) != shadow) {
                captionTop = std::min(captionTop, y);
                captionBottom = std::max(captionBottom, y);
            }
    EXPECT_LT(captionTop, line) << "the caption reaches above the line";
    EXPECT_GT(captionBottom, line) << "and below it";
    for (int i = 0; i < group->ButtonCount(); ++i) {
        const TGroupButton* b = group->Buttons(i);
        EXPECT_GT(b->Top(), line + 1) << "button " << i << " below the top line";
        EXPECT_LT(b->Top() + 14, group->Height() - 2) << "button " << i << " above the bottom line";
        // The point 3 pixels inside the button's right edge at half its height must show the
        // group's colour.
        EXPECT_EQ(PixelOf(shown, b->Left() + b->Width() - 3, b->Top() + b->Height() / 2), face)
            << "button " << i << " on the group's colour";
    }
    // A point near the bottom-left corner, inside the frame, checks the panel's colour below the
    // buttons.
    EXPECT_EQ(PixelOf(shown, 4, group->Height() - 5), face) << "the group's panel";
}

// The three layouts: one flat enabled column, two shaded columns, and one flat disabled column.
INSTANTIATE_TEST_SUITE_P(Layouts, GroupFrame,
                         ::testing::Values(FrameCase{"flat", 1, true, tsFalt},
                                           FrameCase{"shadedTwoColumns", 2, true, tsMac},
                                           FrameCase{"disabled", 1, false, tsFalt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
