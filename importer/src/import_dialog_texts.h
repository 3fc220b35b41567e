#pragma once

#include <string>
#include <string_view>

// The import dialog's texts in one language. Caption null: the application's name followed by
// " Software Installation - Data Import".
struct TImportDialogTexts {
    const char* Language;
    const char* Caption;
    const char* Title;
    const char* FoundFolders;
    const char* Question;
    const char* Import;
    const char* Cancel;
    const char* Log;
    const char* Progress;
    const char* Closing;  // "%d": the seconds left
    bool Tahoma;          // the headings and buttons switch to "Tahoma"
};

// The texts of the language named without regard to case; English for a name of no language.
const TImportDialogTexts& ImportDialogTexts(std::string_view language);
const TImportDialogTexts& EnglishImportDialogTexts();
// The closing text with the seconds left.
std::string ClosingText(const TImportDialogTexts& texts, int seconds);
