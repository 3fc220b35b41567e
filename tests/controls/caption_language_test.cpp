/*
 * Tests TsfLanguage against a caption file written into a fresh folder. Under the default
 * language, Translate returns the caption it is given. Under German it looks tokens up in [std],
 * appends missing ones to the file, and recaptions forms named in [FormNames] along with their
 * Form_Caption label. The file name per language and the single shared instance are checked too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "astro_utils.h"
#include "caption_language.h"
#include "file_text.h"
#include "forms.h"
#include "text_controls.h"
#include "temp_dir.h"

namespace {

// Placeholder holds the text that Translate treats as missing, and Unknown a real translation.
constexpr const char* GermanFile =
    "[std]\n"
    "Unknown=Unbekannt\n"
    "Placeholder=xxxx\n"
    "[FormNames]\n"
    "PersonDlg=Person\n";

class CaptionLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileText(dir / "German.man", GermanFile);
        // Only the folder is set here; each test picks its own language afterwards.
        language.SetFilePath(dir.str());
    }

    // A form with a name, a caption and, when asked, a caption label named "Form_Caption".
    static std::unique_ptr<TForm> MakeForm(const std::string& name, const std::string& caption, bool captionLabel) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetName(name);
        form->SetCaption(caption);
        if (captionLabel) {
            // The label takes the name that recaptioning also updates; MakeForm("OrbsDlg", ...,
            // false) gives a form with neither a listed name nor a label.
            auto* label = new TLabel(form.get());
            label->SetName("Form_Caption");
            label->SetParent(form.get());
        }
        return form;
    }

    TempDir dir;
    TsfLanguage language{nullptr};
};

TEST_F(CaptionLanguage, WithoutAFileCaptionsPassThrough) {
    EXPECT_EQ(language.Translate("Unknown", "Unknown Time"), "Unknown Time");
    language.SetLangID(German);
    // Switching to German and back must leave the file byte for byte as written.
    language.SetLangID(DefLanguage);
    EXPECT_EQ(language.Translate("Unknown", "Unknown Time"), "Unknown Time");
    EXPECT_EQ(ReadFileText(dir / "German.man"), GermanFile);
}

TEST_F(CaptionLanguage, TranslatesTokensAndCollectsTheMissingOnes) {
    language.SetLangID(German);
    EXPECT_EQ(language.FileName(), (dir / "German.man").string());
    EXPECT_EQ(language.Translate("Unknown", "Unknown Time"), "Unbekannt");
    EXPECT_EQ(language.Translate("", "No token"), "No token");
    // The unknown token returns its caption and is appended to the file. A later call with another
    // caption returns the stored text, as the last check shows.
    EXPECT_EQ(language.Translate("Overwrite", "Overwrite duplicate names"), "Overwrite duplicate names");
    // A caption that reads "xxxx" counts as missing and is written over.
    EXPECT_EQ(language.Translate("Placeholder", "Shown"), "Shown");
    const std::string written = ReadFileText(dir / "German.man");
    EXPECT_NE(written.find("Overwrite=Overwrite duplicate names"), std::string::npos) << written;
    EXPECT_NE(written.find("Placeholder=Shown"), std::string::npos) << written;
    EXPECT_EQ(language.Translate("Overwrite", "changed design"), "Overwrite duplicate names");
}

TEST_F(CaptionLanguage, AFileThatCannotBeWrittenIsLeftAlone) {
    // New files cannot be created under /proc, so writing the missing tokens fails; Translate
    // still returns the captions and no file appears.
    language.SetFilePath("/proc/selvarin-caption-files");
    language.SetLangID(Danish);
    EXPECT_EQ(language.Translate("Unknown", "Unknown Time"), "Unknown Time");
    EXPECT_EQ(language.Translate("Other", "Other caption"), "Other caption");
    EXPECT_FALSE(std::filesystem::exists("/proc/selvarin-caption-files/Danish.man"));
}

TEST_F(CaptionLanguage, RecaptionsTheFormsFromFormNames) {
    auto named = MakeForm("PersonDlg", "Person dialog", true);
    auto other = MakeForm("OrbsDlg", "Orbs", false);
    language.SetLangID(German);
    EXPECT_EQ(named->Caption(), "Person");
    auto* captionLabel = dynamic_cast<TControl*>(named->FindComponent("Form_Caption"));
    ASSERT_NE(captionLabel, nullptr);
    EXPECT_EQ(captionLabel->Caption(), "Person");
    EXPECT_EQ(other->Caption(), "Orbs");

    // Returning to the default language does not restore designed captions; whatever the form and
    // label show at that moment stays.
    named->SetCaption("Designed");
    language.SetLangID(DefLanguage);
    EXPECT_EQ(named->Caption(), "Designed") << "without a file the captions stay";
    EXPECT_EQ(captionLabel->Caption(), "Designed");
}

TEST(CaptionLanguageFiles, EveryLanguageHasItsFileInTheProgramFolder) {
    struct Case {
        tLangID id;
        const char* file;
    };
    // The file name is not always the language's name: Portuguese maps to "Portu.man".
    // GetProgramFolder's answer is joined without a separator.
    for (const Case& c : {Case{German, "German.man"}, Case{Portuguese, "Portu.man"}, Case{Swedish, "Swedish.man"},
                          Case{English, "English.man"}}) {
        TsfLanguage language(nullptr);
        language.SetLangID(c.id);
        EXPECT_EQ(language.FileName(), GetProgramFolder() + c.file);
    }
}

TEST(CaptionLanguageFiles, OneInstanceServesTheControls) {
    // Both calls return the same object, which starts in the default language.
    EXPECT_EQ(&sfLanguageInstance(), &sfLanguageInstance());
    EXPECT_EQ(sfLanguageInstance().LangID(), DefLanguage);
}

}  // namespace
