#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "component.h"

class TIniFile;

// The caption files of the owner-drawn controls, one per language.
enum tLangID { DefLanguage, English, French, German, Portuguese, Italian, Danish, Dutch, Czech, Norwegian, Swedish };

// Captions of the owner-drawn check boxes and radio buttons from a per-language INI file
// (section "std": token name = caption; section "FormNames": form name = form caption).
// While no file is open every caption passes through unchanged.
class TsfLanguage : public TComponent {
public:
    explicit TsfLanguage(TComponent* owner);
    ~TsfLanguage() override;

    tLangID LangID() const { return langID_; }
    // Opens the language's file (DefLanguage: none) in FilePath, or in the program folder when
    // FilePath is empty, and re-captions the forms on the screen from its "FormNames".
    void SetLangID(tLangID id);
    const std::string& FilePath() const { return filePath_; }
    void SetFilePath(std::string_view path) { filePath_ = path; }
    // The language's file name; its full path once the file is open.
    const std::string& FileName() const { return fileName_; }

    // The caption of the token in the open file. A token the file lacks (or whose caption reads
    // "xxxx") keeps the caption given, which is added to the file so that it collects the
    // missing ones; a file that cannot be written is left as it is.
    std::string Translate(std::string_view tokenName, std::string_view caption);

    // Calls changed after every change of language, until StopListening with the same listener:
    // what shows a translated caption follows the new one.
    void Listen(const void* listener, std::function<void()> changed) { listeners_[listener] = std::move(changed); }
    void StopListening(const void* listener) { listeners_.erase(listener); }

private:
    void RecaptionForms();

    tLangID langID_ = DefLanguage;
    std::string filePath_;
    std::string fileName_;
    std::unique_ptr<TIniFile> file_;
    std::map<const void*, std::function<void()>> listeners_;
};

// The one instance that every owner-drawn check box and radio button reads its caption through.
TsfLanguage& sfLanguageInstance();
