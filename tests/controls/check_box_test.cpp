/*
 * Drives a TsfChkBox on a shown white form with QTest mouse and key events. It checks state, click
 * count, caption translation, focus handling and rendered pixels. Parameterised suites cover state
 * sequences after clicks and writes, the tsMac box and its marks pixel by pixel, right alignment
 * in two styles, and the font colours for hover and focus. The fixture counts OnClick calls; Shown
 * and PixelOf read the box as it is drawn.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "caption_language.h"
#include "check_box.h"
#include "drawing_routines.h"
#include "control_pixels.h"
#include "file_text.h"
#include "shown_form.h"
#include "temp_dir.h"

namespace {

class CheckBox : public ::testing::Test {
protected:
    void SetUp() override {
        form = ShownForm();
        // A white face lets the caption and frame pixels be compared against clWhite.
        form->SetColor(clWhite);
        box = new TsfChkBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(10, 10, 140, 16);
        box->OnClick = [this](TObject*) { ++clicks; };
    }

    void ClickWithMouse() {
        // (5, 5) lies inside the box's 16-pixel square at the left, so the click lands on the
        // mark.
        QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    std::unique_ptr<TForm> form;
    TsfChkBox* box = nullptr;
    int clicks = 0;
};

enum Action { Click, CheckOn, CheckOff, SetGrayed };

struct StateCase {
    const char* name;
    bool allowGrayed;
    bool readOnly;
    std::vector<Action> actions;
    // states holds one entry per action, and clicks is the total of OnClick calls over the whole
    // sequence.
    std::vector<TCheckBoxState> states;  // after each action
    int clicks;
};

class CheckBoxStates : public CheckBox, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CheckBoxStates, FollowTheClicksAndWrites) {
    const StateCase& c = GetParam();
    box->SetAllowGrayed(c.allowGrayed);
    box->SetReadOnly(c.readOnly);
    for (std::size_t i = 0; i < c.actions.size(); ++i) {
        switch (c.actions[i]) {
        case Click: ClickWithMouse(); break;
        case CheckOn: box->SetChecked(true); break;
        case CheckOff: box->SetChecked(false); break;
        case SetGrayed: box->SetState(cbGrayed); break;
        }
        EXPECT_EQ(box->State(), c.states[i]) << "after action " << i;
    }
    EXPECT_EQ(clicks, c.clicks);
}

// With AllowGrayed, clicks step unchecked → grayed → checked → unchecked. Without it, clicks
// toggle, and a grayed box goes to checked. In grayedClicksToChecked the SetState also raises
// OnClick, hence 2. Writing the current value raises nothing, hence 1 for CheckOff, CheckOn,
// CheckOn. ReadOnly refuses clicks and writes alike.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CheckBoxStates,
    ::testing::Values(
        StateCase{"clicksCycleThroughGrayed", true, false, {Click, Click, Click}, {cbGrayed, cbChecked, cbUnchecked}, 3},
        StateCase{"clicksToggle", false, false, {Click, Click}, {cbChecked, cbUnchecked}, 2},
        StateCase{"grayedClicksToChecked", false, false, {SetGrayed, Click}, {cbGrayed, cbChecked}, 2},
        StateCase{"writingTheCurrentValueRaisesNothing", false, false, {CheckOff, CheckOn, CheckOn}, {cbUnchecked, cbChecked, cbChecked}, 1},
        StateCase{"readOnlyKeepsTheState", true, true, {Click, CheckOn, SetGrayed}, {cbUnchecked, cbUnchecked, cbUnchecked}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckBox, SpaceBarClicksAndAPressOutsideDoesNot) {
    box->SetFocus();
    // Space toggles the box and clicks once. The press inside followed by a release at x 500,
    // beyond the 140-wide box, neither toggles nor clicks, so clicks stays 1.
    QTest::keyClick(box->Widget(), Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    QTest::mousePress(box->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(box->Widget(), Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_TRUE(box->Checked()) << "released outside the box";
    EXPECT_EQ(clicks, 1);
}

TEST_F(CheckBox, AcceleratorFocusesAndToggles) {
    box->SetCaption("&Unknown Time");
    // Alt+U goes to the window and matches the & before U in the caption, which focuses the box
    // and toggles it.
    QTest::keyClick(form->Widget()->window(), Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(box->Focused());
    EXPECT_TRUE(box->Checked());
}

TEST_F(CheckBox, CheatTabKeepsTheFocus) {
    auto* next = new TsfChkBox(form.get());
    next->SetParent(form.get());
    next->SetBounds(10, 40, 140, 16);
    std::vector<TKeyCode> keys;
    box->OnKeyDown = [&](TObject*, TKeyCode& key, TShiftState) { keys.push_back(key); };
    // With CheatTab, Tab reaches OnKeyDown as vk::Tab and the focus stays put; without it, Tab
    // moves on to next.
    box->SetCheatTab(true);
    box->SetFocus();
    QTest::keyClick(box->Widget(), Qt::Key_Tab);
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(keys, std::vector<TKeyCode>{vk::Tab});
    box->SetCheatTab(false);
    QTest::keyClick(box->Widget(), Qt::Key_Tab);
    EXPECT_TRUE(next->Focused());
}

TEST_F(CheckBox, CaptionChangesShowAtOnce) {
    box->SetCaption("First");
    // Shown draws the box now, so a different image proves the new caption shows without waiting
    // for an event.
    const QImage before = Shown(*box);
    box->SetCaption("Second");
    EXPECT_NE(Shown(*box), before);
}

TEST_F(CheckBox, CaptionComesThroughTheCaptionFiles) {
    // The shared instance is changed here, so the end resets it to the default language and an
    // empty path for the other tests.
    TempDir dir;
    WriteFileText(dir / "German.man", "[std]\nUnknown=Unbekannt\n");
    TsfLanguage& language = sfLanguageInstance();
    language.SetFilePath(dir.str());
    language.SetLangID(German);
    box->SetCaption("Unknown Time");
    // Once a token is set, its translation replaces the caption; clearing the token brings back
    // the caption as set.
    box->SetTokenName("Unknown");
    EXPECT_EQ(box->Caption(), "Unbekannt");
    box->SetTokenName("");
    EXPECT_EQ(box->Caption(), "Unknown Time");
    language.SetLangID(DefLanguage);
    language.SetFilePath("");
}

// A grey with each channel 0x11 * k: Shade(0) is black, Shade(8) is 0x888888 and Shade(15) is
// 0xFFFFFF.
constexpr TColor Shade(int k) { return 0x111111 * k; }

struct MarkPixel {
    int x, y;
    TColor colour;
};

struct MarkCase {
    const char* name;
    TCheckBoxState state;
    TNvOS8CheckStyle checkStyle;
    std::vector<MarkPixel> pixels;  // relative to the box offset
};

class ShadedMarks : public CheckBox, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ShadedMarks, DrawTheirLinesAndSmoothingPixels) {
    const MarkCase& c = GetParam();
    // tsMac is the style that draws with these shades and smoothing pixels.
    box->SetStyle(tsMac);
    box->SetCheckStyle(c.checkStyle);
    box->SetState(c.state);
    const QImage shown = Shown(*box);
    for (const MarkPixel& p : c.pixels)
        EXPECT_EQ(PixelOf(shown, p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ")";
}

// Every enabled box: outline shade 0, fill 13, inner lines 15 at the top left and 8 at the bottom right.
// Lines leave out their end points: (3, 12) and (12, 3) keep the fill.
const std::vector<MarkPixel> EmptyBox = {{2, 2, Shade(0)},   {13, 13, Shade(0)}, {3, 11, Shade(15)}, {3, 3, Shade(15)},
                                         {11, 3, Shade(15)}, {4, 12, Shade(8)},  {12, 12, Shade(8)}, {12, 8, Shade(8)},
                                         {3, 12, Shade(13)}, {12, 3, Shade(13)}, {4, 4, Shade(13)}};

// A mark pixel at the same place as an EmptyBox pixel replaces it, so every place is checked once
// and against the mark's colour.
std::vector<MarkPixel> With(std::vector<MarkPixel> marks) {
    std::vector<MarkPixel> all = EmptyBox;
    std::erase_if(all, [&](const MarkPixel& p) {
        return std::ranges::any_of(marks, [&](const MarkPixel& m) { return m.x == p.x && m.y == p.y; });
    });
    all.insert(all.end(), marks.begin(), marks.end());
    return all;
}

// Outline-shade pixels of each line, with smoothing pixels in shades 7 and 10 beside them. The
// tick reaches x 14 and 15, past the box's outline at 13.
const std::vector<MarkPixel> Cross = {{5, 4, Shade(0)},  {10, 9, Shade(0)}, {5, 10, Shade(0)}, {10, 4, Shade(0)},
                                      {6, 10, Shade(7)}, {11, 5, Shade(7)}, {6, 11, Shade(10)}, {11, 11, Shade(10)}};
const std::vector<MarkPixel> Tick = {{4, 7, Shade(0)},   {6, 9, Shade(0)},   {14, 3, Shade(0)},  {5, 7, Shade(0)},
                                     {5, 9, Shade(10)},  {7, 11, Shade(7)},  {12, 6, Shade(7)},  {8, 11, Shade(10)},
                                     {14, 4, Shade(7)},  {15, 4, Shade(10)}, {14, 5, Shade(10)}};
const std::vector<MarkPixel> Grayed = {{5, 7, Shade(0)}, {10, 8, Shade(0)}, {6, 9, Shade(10)}, {10, 9, Shade(10)}};

// csYes ticks when checked and leaves the box empty when unchecked. csNo crosses only when
// checked. csYesNo ticks when checked and crosses when unchecked. Grayed draws its own mark.
INSTANTIATE_TEST_SUITE_P(
    States, ShadedMarks,
    ::testing::Values(MarkCase{"uncheckedYes", cbUnchecked, csYes, EmptyBox},
                      MarkCase{"uncheckedNo", cbUnchecked, csNo, EmptyBox},
                      MarkCase{"uncheckedYesNoCrosses", cbUnchecked, csYesNo, With(Cross)},
                      MarkCase{"checkedYesTicks", cbChecked, csYes, With(Tick)},
                      MarkCase{"checkedYesNoTicks", cbChecked, csYesNo, With(Tick)},
                      MarkCase{"checkedNoCrosses", cbChecked, csNo, With(Cross)},
                      MarkCase{"grayed", cbGrayed, csYes, With(Grayed)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckBox, DisabledShadedBoxIsGreyWithoutShading) {
    box->SetStyle(tsMac);
    box->SetCheckStyle(csYesNo);
    TFont font = box->Font();
    // A bold 12-point caption gives solid ink, so the darkest caption pixel shows the text's
    // colour.
    font.Style = fsBold;
    font.SetSize(12);
    box->SetFont(font);
    box->SetCaption("Disabled");
    box->SetEnabled(false);
    const QImage shown = Shown(*box);
    EXPECT_EQ(PixelOf(shown, 2, 2), Shade(8));
    EXPECT_EQ(PixelOf(shown, 5, 4), Shade(8)) << "the cross in the outline shade";
    EXPECT_EQ(PixelOf(shown, 3, 11), Shade(13)) << "no inner light line";
    EXPECT_EQ(PixelOf(shown, 12, 4), Shade(13)) << "no inner dark line";
    EXPECT_EQ(PixelOf(shown, 6, 10), Shade(13)) << "no smoothing";
    // The caption: no pixel darker than shade 8.
    int darkest = 255;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 19; x < shown.width(); ++x)
            darkest = std::min(darkest, GetRValue(PixelOf(shown, x, y)));
    EXPECT_EQ(darkest, 0x88);
}

TEST_F(CheckBox, PressedShadedBoxDarkensItsFill) {
    box->SetStyle(tsMac);
    // While pressed, the fill darkens to shade 7 and the inner lines become 5 and 9. The release
    // at the end leaves the box unpressed.
    QTest::mousePress(box->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    const QImage shown = Shown(*box);
    EXPECT_EQ(PixelOf(shown, 7, 7), Shade(7));
    EXPECT_EQ(PixelOf(shown, 3, 5), Shade(5));
    EXPECT_EQ(PixelOf(shown, 12, 5), Shade(9));
    QTest::mouseRelease(box->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
}

struct AlignCase {
    const char* name;
    tsStyle style;
};

class RightAligned : public CheckBox, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RightAligned, PutsTheBoxTwentyPixelsFromTheRightAndEndsTheCaptionBeforeIt) {
    box->SetStyle(GetParam().style);
    box->SetAlignment(rsRightAlign);
    box->SetCaption(std::string(60, 'W'));
    box->SetChecked(GetParam().style == tsFalt);
    const QImage shown = Shown(*box);
    // The box's left column is 20 pixels from the right. The tsMac frame starts 2 pixels in, in
    // Shade(0); the other style's frame starts at 0 in clBtnShadow. The pixel just left of it must
    // differ.
    const int x = box->ClientWidth() - 20;
    const TColor frame = GetParam().style == tsMac ? Shade(0) : ColorToRGB(clBtnShadow);
    const int inset = GetParam().style == tsMac ? 2 : 0;
    EXPECT_EQ(PixelOf(shown, x + inset, inset), frame);
    EXPECT_NE(PixelOf(shown, x + inset - 1, inset), frame);
    // The caption's ink stops before the 19 pixels at the right.
    for (int y = 0; y < shown.height(); ++y)
        for (int cx = box->ClientWidth() - 19; cx < x + inset; ++cx)
            EXPECT_EQ(PixelOf(shown, cx, y), clWhite) << cx << ", " << y;
    bool captionAtTheLeft = false;
    // A 60-W caption is longer than the room left, so its ink must start at x 1 or 2.
    for (int y = 0; y < shown.height(); ++y)
        captionAtTheLeft = captionAtTheLeft || PixelOf(shown, 1, y) != clWhite || PixelOf(shown, 2, y) != clWhite;
    EXPECT_TRUE(captionAtTheLeft);
}

INSTANTIATE_TEST_SUITE_P(Styles, RightAligned, ::testing::Values(AlignCase{"flat", tsFalt}, AlignCase{"shaded", tsMac}),
                         [](const auto& info) { return std::string(info.param.name); });

enum HoverStep { MouseIn, MouseOut, FocusIn, FocusOut, EnterAgain, Disable };

struct HoverCase {
    const char* name;
    std::vector<HoverStep> steps;
    std::vector<TColor> colours;  // after each step; Original stands for the colour before
};

// Original is the font colour the box starts with; Hover and Active are the colours the box is
// expected to set.
constexpr TColor Original = clBlack;
constexpr TColor Hover = 0xE8E8D2;
constexpr TColor Active = 0xD7FFFF;

class HoverColours : public CheckBox, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverColours, EndOnTheColourBefore) {
    const HoverCase& c = GetParam();
    // A dark face, on which the focus colour reads.
    form->SetColor(clNavy);
    TFont font = box->Font();
    font.Color = Original;
    box->SetFont(font);
    // other gives FocusOut somewhere to move the focus.
    auto* other = new TsfChkBox(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 40, 140, 16);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        switch (c.steps[i]) {
        // Entry and exit are called directly; EnterAgain repeats the focus entry without an exit
        // in between.
        case MouseIn: box->MouseEnter(); break;
        case MouseOut: box->MouseLeave(); break;
        case FocusIn: box->SetFocus(); break;
        case FocusOut: other->SetFocus(); break;
        case EnterAgain: box->DoEnter(); break;
        case Disable: box->SetEnabled(false); break;
        }
        EXPECT_EQ(box->Font().Color, c.colours[i]) << "after step " << i;
    }
}

// Every sequence ends on Original. While the box is focused the focus colour wins over hover, so
// in hoverThenFocus the mouse leaving keeps Active.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HoverColours,
    ::testing::Values(
        HoverCase{"hover", {MouseIn, MouseOut}, {Hover, Original}},
        HoverCase{"focus", {FocusIn, FocusOut}, {Active, Original}},
        HoverCase{"hoverThenFocus", {MouseIn, FocusIn, MouseOut, FocusOut}, {Hover, Active, Active, Original}},
        // The mouse's exit once restored a colour that its entry never saved.
        HoverCase{"focusThenHover", {FocusIn, MouseIn, FocusOut, MouseOut}, {Active, Active, Original, Original}},
        // Disabling a hovered box once left it in the hover colour.
        HoverCase{"disabledWhileHovered", {MouseIn, Disable, MouseOut}, {Hover, Original, Original}},
        HoverCase{"disabledBoxesStayPlain", {Disable, MouseIn}, {Original, Original}},
        // A second entry without an exit kept the focus colour after the focus had gone.
        HoverCase{"enteredTwice", {FocusIn, EnterAgain, FocusOut}, {Active, Active, Original}}),
    [](const auto& info) { return std::string(info.param.name); });

// The most contrast that any pixel of the caption (right of the box) has against the face.
double CaptionContrast(const QImage& image, TColor face) {
    // Starting at 1 means the answer is never below 1, even when the caption has no ink.
    double most = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 19; x < image.width(); ++x)
            most = std::max(most, ContrastRatio(PixelOf(image, x, y), face));
    return most;
}

// The focus colour, pale yellow, vanished on the grey face of the dialogs.
TEST_F(CheckBox, AFocusedCaptionReadsOnTheDefaultFaceAndRevertsWhenTheFocusLeaves) {
    form->SetColor(clBtnFace);
    const TColor face = ColorToRGB(clBtnFace);
    TFont font = box->Font();
    font.Color = clBlack;
    font.Style = fsBold;
    box->SetFont(font);
    box->SetCaption("Wheel Drawing");
    auto* other = new TsfChkBox(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 40, 140, 16);
    const QImage before = Shown(*box);

    // On clBtnFace the focused caption must reach MinFocusContrast against the face. Its ink box
    // to the right of x 19 must change, which the frame around the caption does.
    box->SetFocus();
    ASSERT_TRUE(box->Focused());
    const QImage focused = Shown(*box);
    EXPECT_GE(CaptionContrast(focused, face), THoverColours::MinFocusContrast);
    EXPECT_NE(focused, before) << "the focus shows";
    const TRect text{19, 0, box->Width(), box->Height()};
    EXPECT_NE(InkBoxOf(focused, face, text), InkBoxOf(before, face, text)) << "a frame around the caption";

    // Once the focus leaves, the font is black again and the box draws exactly as before.
    other->SetFocus();
    EXPECT_EQ(box->Font().Color, clBlack);
    EXPECT_EQ(Shown(*box), before);
}

}  // namespace
