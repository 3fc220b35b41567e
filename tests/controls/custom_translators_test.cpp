/*
 * Checks that the custom control translators give tagged check boxes, radio buttons, radio groups
 * and styled speed buttons their texts and screen font when a form is translated. SetUp writes a
 * text file and a standard file into a temporary folder and points an active language at it. Each
 * test then adds controls to the form through Add and calls TranslateForm once. A control's tag
 * picks its text, and tag 0, a tag with no text and a negative tag show what must be left alone.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "check_box.h"
#include "control_translators.h"
#include "custom_translators.h"
#include "forms.h"
#include "language.h"
#include "radio_group.h"
#include "speed_button.h"
#include "temp_dir.h"

namespace {

class CustomTranslators : public ::testing::Test {
protected:
    void SetUp() override {
        // The standard and custom translators are both registered before any form is translated.
        RegisterControlTranslators();
        RegisterCustomControlTranslators();
        // Texts 5 and 6 are what tags 5 and 6 should show. Nothing is written for 7, which the
        // speed-button test uses as a tag without text.
        std::ofstream(folder / "KIV_UK.TXT") << "5=\"Five\"\n6=\"Six\"\n";  // 7 has no text
        // Every translated control in these tests is expected to take this font name and charset
        // 238.
        std::ofstream(folder / "KIV.STD") << "[Screen]\nFont=DejaVu Serif\nCharset=238\n";
        language.SetCountry("UK");
        language.SetActive(true);
    }

    template <class T>
    T* Add(int tag, const std::string& caption) {
        // The control is created with the form as owner, and the test keeps only the raw pointer.
        // SetParent puts it among the controls of the form that TranslateForm is given.
        auto* control = new T(&form);
        control->SetParent(&form);
        control->SetTag(tag);
        control->SetCaption(caption);
        return control;
    }

    // Declared before language because members are built in declaration order, and language's
    // initialiser reads the folder's path.
    TempDir folder;
    TLanguage language{nullptr, folder.str() + "/"};
    TForm form{nullptr};
};

TEST_F(CustomTranslators, BoxesTakeTheirCaptionAndFontAndGroupsTheFont) {
    auto* box = Add<TsfChkBox>(5, "design box");
    auto* radio = Add<TsfRadio>(6, "design radio");
    // Tag 0 must be left alone, caption and font both. Its font is changed first so that keeping
    // it is visible.
    auto* untagged = Add<TsfChkBox>(0, "design untagged");
    TFont own = untagged->Font();
    own.Name = "DejaVu Sans Mono";
    untagged->SetFont(own);
    // Shares tag 5 with the check box, so text "Five" exists for it, yet only its font may change.
    auto* group = Add<TsfRadioGroup>(5, "design group");
    language.TranslateForm(form);
    EXPECT_EQ(box->Caption(), "Five");
    EXPECT_EQ(box->Font().Name, "DejaVu Serif");
    EXPECT_EQ(box->Font().Charset, 238);
    EXPECT_EQ(radio->Caption(), "Six");
    EXPECT_EQ(radio->Font().Name, "DejaVu Serif");
    EXPECT_EQ(untagged->Caption(), "design untagged");
    EXPECT_EQ(untagged->Font().Name, "DejaVu Sans Mono");
    EXPECT_EQ(group->Caption(), "design group") << "a group keeps its caption";
    EXPECT_EQ(group->Font().Name, "DejaVu Serif");
}

TEST_F(CustomTranslators, SpeedButtonsKeepTheirCaptionForAnEmptyText) {
    auto* named = Add<TsfSpeedButton>(5, "design");
    // Tag 7 has no line in the text file, so the design caption must stay instead of becoming
    // empty.
    auto* untitled = Add<TsfSpeedButton>(7, "design");
    // Tag -6 against the existing text 6: the styled speed button is expected to leave its hint
    // empty.
    auto* hinted = Add<TsfSpeedButton>(-6, "design");
    language.TranslateForm(form);
    EXPECT_EQ(named->Caption(), "Five");
    EXPECT_EQ(named->Font().Name, "DejaVu Serif");
    EXPECT_EQ(untitled->Caption(), "design");
    EXPECT_EQ(hinted->Hint(), "") << "not the platform's speed button";
}

}  // namespace
