/*
 * Checks how the language component translates a built form. Tagged controls take the token of
 * their tag as caption, text or hint. Controls that are walked take the interface font from the
 * standard file. A tag of 2000 stops the walk into that control and what it owns. Before each
 * test, the fixture writes a token file and a standard file into a temporary folder and activates
 * the UK language. ShowTokenIds is checked to show tag numbers in blue only while its message box
 * is open.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "buttons.h"
#include "containers.h"
#include "control_translators.h"
#include "forms.h"
#include "language.h"
#include "language_forms.h"
#include "list_controls.h"
#include "menus.h"
#include "message_box.h"
#include "temp_dir.h"
#include "text_controls.h"

namespace {

// A small dialog built as the forms are: controls with their tags, owned by the form.
struct TaggedForm : TForm {
    // The form has no owner and is tagged only by the test that needs it, so its caption changes
    // only where a test gives it a tag that has a token.
    TaggedForm() : TForm(nullptr) {
        SetCaption("design caption");
        label = Add<TLabel>(5);
        edit = Add<TEdit>(6);
        emptyTokenButton = Add<TButton>(7);
        emptyTokenButton->SetCaption("design button");
        captionedBitBtn = Add<TBitBtn>(8);
        captionedBitBtn->SetCaption("design");
        // This button has the same tag as the captioned bitmap button but no caption, so the
        // translated text goes to its hint.
        glyphBitBtn = Add<TBitBtn>(8);
        // A negative tag asks for a hint: -9 takes token 9 as the hint.
        speedButton = Add<TSpeedButton>(-9);
        combo = Add<TComboBox>(0);
        memo = Add<TMemo>(0);
        // Tag 2000 halts translation here; the label below is owned and parented by the group so
        // the test can see that nothing beneath the stop is visited.
        stop = Add<TGroupBox>(2000);
        stop->SetCaption("design group");
        insideStop = new TLabel(stop);
        insideStop->SetParent(stop);
        insideStop->SetTag(5);
        insideStop->SetCaption("design inside");
        // Menu items are reached through the popup menu the form owns; tag 7 has no token in the
        // file, so untitledItem keeps its design caption.
        menu = new TPopupMenu(this);
        item = new TMenuItem(menu);
        item->SetTag(5);
        menu->Items()->Add(item);
        untitledItem = new TMenuItem(menu);
        untitledItem->SetTag(7);
        untitledItem->SetCaption("design item");
        menu->Items()->Add(untitledItem);
    }

    template <class T>
    T* Add(int tag) {
        auto* control = new T(this);
        control->SetParent(this);
        control->SetTag(tag);
        return control;
    }

    TLabel* label;
    TEdit* edit;
    TButton* emptyTokenButton;
    TBitBtn* captionedBitBtn;
    TBitBtn* glyphBitBtn;
    TSpeedButton* speedButton;
    TComboBox* combo;
    TMemo* memo;
    TGroupBox* stop;
    TLabel* insideStop;
    TPopupMenu* menu;
    TMenuItem* item;
    TMenuItem* untitledItem;
};

class LanguageFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the per-kind translators that the walk calls, before the language is
        // activated, so every test starts with them.
        RegisterControlTranslators();
        // Token 7 is absent, which gives the empty token that the button and menu item checks rely
        // on.
        std::ofstream(folder / "KIV_UK.TXT") << "5=\"Five\"\n6=\"Six\"\n8=\"Eight\"\n9=\"Nine\"\n";
        // [Screen] supplies the interface font: name, bold off, size 12 and charset 238. It is
        // read when the country is set, so the file is written first.
        std::ofstream(folder / "KIV.STD") << "[Screen]\nFont=DejaVu Serif\nBold=0\nSize=12\nCharset=238\n";
        language.SetCountry("UK");
        language.SetActive(true);
    }

    TempDir folder;
    // Declared after folder, so the temporary folder already exists when its path with a trailing
    // slash is handed to the language.
    TLanguage language{nullptr, folder.str() + "/"};
};

} // namespace

TEST_F(LanguageFormsTest, TaggedControlsTakeTheirTextsAndTheInterfaceFont) {
    TaggedForm form;
    // Tagging the form itself makes TranslateForm set the form's caption too.
    form.SetTag(5);
    language.TranslateForm(form);

    EXPECT_EQ(form.Caption(), "Five");
    EXPECT_EQ(form.label->Caption(), "Five");
    EXPECT_EQ(form.label->Font().Name, "DejaVu Serif");
    EXPECT_EQ(form.label->Font().Charset, 238);
    EXPECT_EQ(form.edit->Text(), "Six");
    // A platform button and a menu item keep their captions when the token is empty.
    EXPECT_EQ(form.emptyTokenButton->Caption(), "design button");
    EXPECT_EQ(form.untitledItem->Caption(), "design item");
    EXPECT_EQ(form.item->Caption(), "Five");
    // A bitmap button without a caption takes the text as its hint.
    EXPECT_EQ(form.captionedBitBtn->Caption(), "Eight");
    EXPECT_EQ(form.glyphBitBtn->Caption(), "");
    EXPECT_EQ(form.glyphBitBtn->Hint(), "Eight");
    EXPECT_EQ(form.speedButton->Hint(), "Nine");
    // Untagged: the memo and the combo box still take the font, the combo box also bold and size.
    EXPECT_EQ(form.memo->Font().Name, "DejaVu Serif");
    EXPECT_EQ(form.combo->Font().Name, "DejaVu Serif");
    EXPECT_EQ(form.combo->Font().Size(), 12);
    EXPECT_EQ(form.combo->Font().Style & fsBold, 0);
    EXPECT_EQ(form.Font().Name, "DejaVu Serif");
    EXPECT_EQ(form.Font().Size(), 12);
    // Tag 2000 stops the walk: neither the group nor what it owns changes.
    EXPECT_EQ(form.stop->Caption(), "design group");
    EXPECT_EQ(form.insideStop->Caption(), "design inside");
}

TEST_F(LanguageFormsTest, WithoutAnInterfaceFontTheFontsStay) {
    // Rewrites the standard file without a font name, so the translation keeps each control's own
    // font.
    std::ofstream(folder / "KIV.STD") << "[Screen]\nSize=12\n";
    language.SetCountry("DK");  // reads [Screen]; no DK tokens, so UK stays
    TaggedForm form;
    const TFont comboFont = form.combo->Font();
    const std::string labelFontName = form.label->Font().Name;
    language.TranslateForm(form);
    EXPECT_EQ(form.label->Caption(), "Five");
    EXPECT_EQ(form.label->Font().Name, labelFontName);
    EXPECT_EQ(form.combo->Font().Name, comboFont.Name);
    EXPECT_EQ(form.combo->Font().Size(), comboFont.Size());
    // The form is untagged in this test, so its caption stays.
    EXPECT_EQ(form.Caption(), "design caption");
}

TEST_F(LanguageFormsTest, ShowTokenIdsShowsTheTagsUntilConfirmed) {
    TaggedForm form;
    language.TranslateForm(form);
    const TColor colour = form.Font().Color;

    std::string captionWhileShown;
    TColor colourWhileShown = 0;
    std::string message;
    // The script records the caption, colour and message at the moment the box is shown, then
    // answers OK so that ShowTokenIds can restore the form.
    InstallMessageBoxScript([&](const TMessageBoxRequest& request) {
        captionWhileShown = form.label->Caption();
        colourWhileShown = form.Font().Color;
        message = request.text;
        return mrOk;
    });
    ShowTokenIds(language, form);
    // Clears the script, so no later message box answers through this lambda, which captures
    // locals of this test.
    InstallMessageBoxScript(nullptr);

    EXPECT_EQ(message, "Press OK to continue...");
    EXPECT_EQ(captionWhileShown, "[5]");
    EXPECT_EQ(colourWhileShown, clBlue);
    // After OK the texts and the colour return, and test display is off again.
    EXPECT_EQ(form.label->Caption(), "Five");
    EXPECT_EQ(form.Font().Color, colour);
    EXPECT_FALSE(language.TestDisplay());
}
