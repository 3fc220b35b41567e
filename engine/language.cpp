/*
 * Holds the interface language. SetCountry and SetActive decide when the token table is reloaded,
 * and LoadTokens fills it from the first source present. TranslateComponent writes token texts and
 * the interface font into a component tree, and the font is reread from KIV.STD on each change of
 * language.
 */
#include "language.h"

#include <filesystem>

#include "help_data_set.h"
#include "ini_file.h"
#include "memory_stream.h"

namespace {

// The value searched for in the help table's "Helpno" field.
constexpr int HelpTokenRecord = 11000;
constexpr int FirstStopTag = 2000;

} // namespace

TLanguage::TLanguage(TComponent* owner, std::string programFolder)
    : TComponent(owner), programFolder_(std::move(programFolder)) {}

void TLanguage::ReadScreenSettings() {
    // Missing keys give charset 0, no font name (so components keep their fonts), bold on and size
    // −1.
    const TIniFile standard(programFolder_ + "KIV.STD");
    font_.Charset = standard.ReadInteger("Screen", "Charset", 0);
    font_.Name = standard.ReadString("Screen", "Font", "");
    font_.Bold = standard.ReadBool("Screen", "Bold", true);
    font_.Size = standard.ReadInteger("Screen", "Size", -1);
}

void TLanguage::SetCountry(std::string_view code) {
    const TCountry country(code.substr(0, 2));
    if (country == country_) return;
    ReadScreenSettings();
    const TCountry previous = country_;
    country_ = country;
    // While inactive, only the code is stored; its tokens load when SetActive(true) runs.
    if (!active_) return;
    if (LoadTokens()) {
        if (OnChange) OnChange(this);
        return;
    }
    // The failed load emptied the table: the previous language's texts come back.
    country_ = previous;
    LoadTokens();
}

void TLanguage::SetActive(bool active) {
    if (active == active_) return;
    if (!active) {
        active_ = false;
        return;
    }
    // With no code, or with no lines loaded, the flag stays off and OnChange does not fire.
    if (country_.empty() || !LoadTokens()) return;
    active_ = true;
    if (OnChange) OnChange(this);
}

bool TLanguage::LoadTokens() {
    // The table is emptied first, so a source that gives nothing leaves no stale tokens behind.
    tokens_.Clear();
    const std::string file = programFolder_ + "KIV_" + country_.str() + ".TXT";
    std::vector<std::string> lines;
    if (std::filesystem::exists(file)) {
        TMemoryStream stream;
        stream.LoadFromFile(file);
        lines = SplitLines(stream.View());
    } else if (HelpTable) {
        HelpTable->Open();
        // A help table without the record yields no lines, and OnGetTokens is then not tried.
        if (HelpTable->Locate("Helpno", std::to_string(HelpTokenRecord))) lines = SplitLines(HelpTable->FieldText("HelpText"));
    } else if (OnGetTokens) {
        TMemoryStream stream;
        OnGetTokens(this, country_.str(), stream);
        lines = SplitLines(stream.ReadRest());
    }
    return tokens_.ParseLines(lines) > 0;
}

void TLanguage::TranslateComponent(TComponent& component) {
    const int tag = component.Tag();
    if (tag >= FirstStopTag) return;
    if (const TTranslator* translate = FindTranslator(component)) {
        std::string caption;
        std::string hint;
        TTranslation translation{.Font = font_};
        // A positive tag names the caption token and a negative one the hint token: tag −250 gives
        // the hint of token 250. Tag 0 passes only the font.
        if (tag > 0) {
            caption = testDisplay_ ? "[" + std::to_string(tag) + "]" : GetToken(tag);
            translation.Caption = &caption;
        } else if (tag < 0) {
            hint = GetToken(-tag);
            translation.Hint = &hint;
        }
        (*translate)(component, translation);
    }
    // Owned components are visited even when this one has no translator.
    for (int i = 0; i < component.ComponentCount(); ++i) TranslateComponent(*component.Components(i));
}
