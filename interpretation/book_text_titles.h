#pragma once

#include <array>
#include <string>

class TLanguageTexts;

// Turns the key of an interpretation text (book, chapter, code 3, code 4) into a title in the
// current language: "Sun in Aries Professional".
class TKivTranslation {
public:
    TKivTranslation();

    // Used for all texts; not owned. Without one every text is empty.
    const TLanguageTexts* Language = nullptr;

    // The token number of an index in a category; 0 or -1 when there is no text, also for an
    // index outside the category's range.
    int GetTextNo(int Category, int Index) const;
    // The text of GetTextNo; category 4 is the ordinal of the index and the house word.
    std::string GetText(int Category, int Index) const;
    // "BBCC 3344": book, chapter, code 3, code 4. Missing or non-digit characters count 0.
    static void SplitCode(const std::string& Key, int& Book, int& Chapter, int& Code3, int& Code4);
    // The title of the text, followed by a blank and the book's title; only that for a chapter
    // outside 1..19.
    void GetTopicTitle(int Book, int Chapter, std::string& Title, int Code4, int Code3) const;

private:
    struct ChapterRow {
        int firstCategory;
        int secondCategory;
        int linkingText;  // -1: the chapter's title names only the second category
    };
    std::array<ChapterRow, 19> rows_;
};

// The translation of the running program; start-up creates it once the application exists.
extern TKivTranslation* KivTranslation;
