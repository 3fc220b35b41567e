/*
 * Switches the program's caption language using .man files read as ini files. SetLangID picks the
 * file for an id, opens it from filePath_ or the program folder, recaptions every open form, and
 * then calls each listener. Translate looks a token up in the "std" section; when the token is
 * missing, it writes the given caption back under that token. sfLanguageInstance returns a
 * function-local static instance created on first use.
 */
#include "caption_language.h"

#include <array>
#include <filesystem>

#include "astro_utils.h"
#include "forms.h"
#include "ini_file.h"
#include "screen.h"

namespace {

// Passed to ReadString as the default, so a missing key can be told apart from one that is
// present.
constexpr std::string_view MissingCaption = "xxxx";

// Indexed by tLangID's numeric value. The at() call in SetLangID throws std::out_of_range for any
// value past these 11 entries.
constexpr std::array<std::string_view, 11> LanguageFiles = {
    "",           "English.man", "French.man",  "German.man",    "Portu.man",   "Italian.man",
    "Danish.man", "Dutch.man",   "Czech.man",   "Norwegian.man", "Swedish.man",
};

}  // namespace

TsfLanguage::TsfLanguage(TComponent* owner) : TComponent(owner) {}

TsfLanguage::~TsfLanguage() = default;

void TsfLanguage::SetLangID(tLangID id) {
    langID_ = id;
    fileName_ = std::string(LanguageFiles.at(std::size_t(id)));
    // The old file is released before the new one is opened, so a failed open leaves file_ null
    // and Translate returns captions unchanged.
    file_.reset();
    if (!fileName_.empty()) {
        const std::filesystem::path folder = filePath_.empty() ? GetProgramFolder() : filePath_;
        fileName_ = (folder / fileName_).string();
        try {
            file_ = std::make_unique<TIniFile>(fileName_);
        } catch (const EIniFileException&) {
            // An unreadable file is as good as none: captions pass through.
        }
    }
    // Forms are recaptioned before the listeners run.
    RecaptionForms();
    for (const auto& [listener, changed] : listeners_)
        changed();
}

void TsfLanguage::RecaptionForms() {
    // Each form keeps its current caption when the file has no FormNames entry for its name. A
    // Form_Caption control, if the form has one, is set to the form's caption.
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
        TForm* form = Screen->Forms(i);
        if (file_)
            form->SetCaption(file_->ReadString("FormNames", form->Name(), form->Caption()));
        if (auto* caption = dynamic_cast<TControl*>(form->FindComponent("Form_Caption")))
            caption->SetText(form->Caption());
        form->Invalidate();
    }
}

std::string TsfLanguage::Translate(std::string_view tokenName, std::string_view caption) {
    if (!file_ || tokenName.empty())
        return std::string(caption);
    const std::string text = file_->ReadString("std", tokenName, MissingCaption);
    if (text != MissingCaption)
        return text;
    // A missing token is stored with the given caption, so later lookups return that caption. A
    // failed save is ignored.
    file_->WriteString("std", tokenName, caption);
    try {
        file_->UpdateFile();
    } catch (const EIniFileException&) {
        // The program folder is usually read-only; collecting the missing keys is a courtesy.
    }
    return std::string(caption);
}

TsfLanguage& sfLanguageInstance() {
    static TsfLanguage instance(nullptr);
    return instance;
}
