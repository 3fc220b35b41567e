#pragma once

#include <string>
#include <string_view>

#include "astro_utils.h"
#include "component.h"
#include "kiv_events.h"
#include "language_texts.h"
#include "translation.h"

class THelpDataSet;

// The interface language: loads the tokens of one language, answers its texts (TLanguageTexts),
// and translates forms by the tags of their components.
//
// Tokens come from the first source that exists: the file "KIV_" + code + ".TXT" in the
// program folder, record 11000 of HelpTable, then OnGetTokens.
class TLanguage : public TComponent, public TLanguageTexts {
public:
    // programFolder with a trailing "/": where the token files and "KIV.STD" lie.
    explicit TLanguage(TComponent* owner, std::string programFolder = GetProgramFolder());

    // Sets the language (its first two characters). Reads the interface font from [Screen] of
    // "KIV.STD"; when active, loads the new language's tokens and fires OnChange, and after a
    // failed load goes back to the previous language and its tokens without firing OnChange.
    void SetCountry(std::string_view code);

    bool Active() const { return active_; }
    // On: only with a language code whose tokens load, then OnChange fires. Off: only the flag.
    void SetActive(bool active);

    // Reads the tokens of the current language; true when the source chosen gave any line.
    // Errors of the help table reach the caller.
    bool LoadTokens();

    TNotifyEvent OnChange;
    // Shows the token numbers on F12 (the main window asks for it).
    bool TestMode = false;
    // Not owned; nullptr when there is none.
    THelpDataSet* HelpTable = nullptr;
    // Fills the stream with the token text of a language; read from the stream's position on.
    TGetTokensEvent OnGetTokens;

    // The interface font of [Screen]; an empty name keeps the components' fonts.
    const std::string& GetFontName() const { return font_.Name; }
    void SetFontName(std::string_view name) { font_.Name = name; }
    int Charset() const { return font_.Charset; }
    bool Bold() const { return font_.Bold; }
    int FontSize() const { return font_.Size; }

    // While set, tagged components show "[" + tag + "]" instead of their texts.
    bool TestDisplay() const { return testDisplay_; }
    void SetTestDisplay(bool on) { testDisplay_ = on; }

    // Gives the component and everything it owns, recursively, the texts of their tags and the
    // interface font through the translators of their classes (translation.h). A component
    // tagged 2000 or more is left alone together with what it owns.
    void TranslateComponent(TComponent& component);
    void TranslateForm(TComponent& form) { TranslateComponent(form); }

private:
    void ReadScreenSettings();

    std::string programFolder_;
    bool active_ = false;
    bool testDisplay_ = false;
    TInterfaceFont font_;
};
