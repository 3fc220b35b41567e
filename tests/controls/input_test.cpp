/*
 * Drives real keyboard and mouse input through Qt's test functions into a shown form. It checks
 * the click count and resulting state for check boxes, speed buttons and radio groups. Each
 * InputCase picks the control, how its caption is translated, whether a button is disabled, the
 * input to send, and the expected clicks and state. The test builds the control, attaches a
 * counting OnClick and a state reader, sends the input to the control's widget and compares both
 * numbers. Translation cases change the shared language object, which TearDown puts back to the
 * default language with no file path.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QTest>

#include "caption_language.h"
#include "check_box.h"
#include "file_text.h"
#include "radio_group.h"
#include "shown_form.h"
#include "speed_button.h"
#include "temp_dir.h"

namespace {

enum Target { CheckBox, PlatformSpeedButton, StyledSpeedButton, RadioGroup };
// How the caption "&Box" with the token "Box" meets the caption file that makes it "&Kasten".
enum Translation { None, LanguageChosenAfter, TokenNamedAfter };

using Input = std::function<void(QWidget* control)>;

// With Alt held, the key goes to the control's window, so the accelerator must be found from
// there. Otherwise it goes to whichever widget has focus when the input runs.
Input Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return [key, modifiers](QWidget* control) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(modifiers & Qt::AltModifier ? control->window() : focused, key, modifiers);
    };
}

// Press, release, double-click and release at one point inside the control, the sequence of a real
// double click.
void PressReleaseDoubleClickRelease(QWidget* control) {
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(control, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
}

struct InputCase {
    const char* name;
    Target target;
    Translation translation;
    bool secondDisabled;  // the speed button itself, or the group's second button
    Input input;
    int clicks;
    int state;  // the check box checked (1) or not; the group's ItemIndex; 0 for a speed button
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class Inputs : public ::testing::TestWithParam<InputCase> {
protected:
    // Each case gets a fresh shown form, so controls from earlier cases cannot take the input.
    void SetUp() override { form = ShownForm(); }
    void TearDown() override {
        sfLanguageInstance().SetLangID(DefLanguage);
        sfLanguageInstance().SetFilePath("");
    }

    void Translate(TOwnerDrawnButton* box, Translation translation) {
        // The German caption file maps the token Box to "&Kasten", which moves the accelerator
        // from B to K.
        WriteFileText(dir / "German.man", "[std]\nBox=&Kasten\n");
        TsfLanguage& language = sfLanguageInstance();
        language.SetFilePath(dir.str());
        // TokenNamedAfter chooses German before the caption and token are set, and
        // LanguageChosenAfter chooses it after. Both orders must end with the translated caption.
        if (translation == TokenNamedAfter)
            language.SetLangID(German);
        box->SetCaption("&Box");
        box->SetTokenName("Box");
        if (translation == LanguageChosenAfter)
            language.SetLangID(German);
        ASSERT_EQ(box->Caption(), "&Kasten");
    }

    TempDir dir;
    std::unique_ptr<TForm> form;
};

TEST_P(Inputs, ReachTheControlAsTheyShould) {
    const InputCase& c = GetParam();
    int clicks = 0;
    auto count = [&clicks](TObject*) { ++clicks; };
    // Speed buttons have no state to report, so this default reader gives 0.
    std::function<int()> state = [] { return 0; };
    QWidget* widget = nullptr;
    switch (c.target) {
    case CheckBox: {
        auto* box = new TsfChkBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(10, 10, 140, 16);
        if (c.translation == None)
            box->SetCaption("&Box");
        else
            Translate(box, c.translation);
        box->OnClick = count;
        state = [box] { return box->Checked() ? 1 : 0; };
        widget = box->Widget();
        break;
    }
    case PlatformSpeedButton:
    case StyledSpeedButton: {
        // The same speed-button cases run on the platform class and on the styled one, both held
        // through the TSpeedButton pointer.
        TSpeedButton* button = c.target == StyledSpeedButton ? new TsfSpeedButton(form.get())
                                                             : new TSpeedButton(form.get());
        button->SetParent(form.get());
        button->SetCaption("&Zed");
        // For a speed button, secondDisabled disables the button itself.
        button->SetEnabled(!c.secondDisabled);
        button->OnClick = count;
        widget = button->Widget();
        break;
    }
    case RadioGroup: {
        auto* group = new TsfRadioGroup(form.get());
        group->SetParent(form.get());
        group->SetBounds(10, 10, 200, 100);
        TStringList lines;
        lines.SetText("one\ntwo\nthree\n");
        group->SetItems(lines);
        // The group starts on its first button, checked and focused, so the arrows have a known
        // start.
        group->SetItemIndex(0);
        group->Buttons(1)->SetEnabled(!c.secondDisabled);
        group->Buttons(0)->SetFocus();
        group->OnClick = count;
        // The index counts only if the checked button also has focus, so an arrow key must move
        // both. Otherwise the state is -1.
        state = [group] {
            const int index = group->ItemIndex();
            return index >= 0 && group->Buttons(index)->Focused() ? index : -1;
        };
        widget = group->Buttons(0)->Widget();
        break;
    }
    }
    c.input(widget);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(state(), c.state);
}

// A check box double click gives two clicks, which toggle it back to unchecked. Alt+K works once
// the caption reads "&Kasten", and Alt+B then does nothing. Up from the first button wraps to
// index 2. Down passes the disabled second button to reach index 2 as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, Inputs,
    ::testing::Values(
        // The second press of a double click counted for nothing on the check box.
        InputCase{"checkBoxDoubleClickIsTwoClicks", CheckBox, None, false, PressReleaseDoubleClickRelease, 2, 0},
        // The accelerator stayed on the caption before its translation.
        InputCase{"translatedAcceleratorToggles", CheckBox, LanguageChosenAfter, false, Keys(Qt::Key_K, Qt::AltModifier), 1, 1},
        InputCase{"untranslatedAcceleratorIsGone", CheckBox, LanguageChosenAfter, false, Keys(Qt::Key_B, Qt::AltModifier), 0, 0},
        InputCase{"tokenNameBringsItsAccelerator", CheckBox, TokenNamedAfter, false, Keys(Qt::Key_K, Qt::AltModifier), 1, 1},
        // Speed buttons had no accelerator.
        InputCase{"speedButtonAccelerator", PlatformSpeedButton, None, false, Keys(Qt::Key_Z, Qt::AltModifier), 1, 0},
        InputCase{"styledSpeedButtonAccelerator", StyledSpeedButton, None, false, Keys(Qt::Key_Z, Qt::AltModifier), 1, 0},
        InputCase{"disabledSpeedButtonIgnoresIt", PlatformSpeedButton, None, true, Keys(Qt::Key_Z, Qt::AltModifier), 0, 0},
        // Arrow keys did nothing in a radio group.
        InputCase{"arrowDownChecksTheNextButton", RadioGroup, None, false, Keys(Qt::Key_Down), 1, 1},
        InputCase{"arrowRightToo", RadioGroup, None, false, Keys(Qt::Key_Right), 1, 1},
        InputCase{"arrowUpGoesRoundToTheLast", RadioGroup, None, false, Keys(Qt::Key_Up), 1, 2},
        InputCase{"arrowPassesADisabledButton", RadioGroup, None, true, Keys(Qt::Key_Down), 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
