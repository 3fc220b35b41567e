/*
 * Maps a category and an index to a language token and builds interpretation titles from them.
 * GetTextNo picks the token from the Ranges table, with fixed answers for categories 4, 11 and 12,
 * and GetText fetches it from Language. GetTopicTitle joins the texts of a chapter's two
 * categories from rows_ with its linking token, then appends the book title of category 0.
 */
#include "book_text_titles.h"

#include "astro_utils.h"
#include "language_texts.h"

namespace {

constexpr int TextNone = -1;
constexpr int HouseWordToken = 17;

// Row i is chapter i + 1: first category, second category, linking token. The constructor copies
// one row per element of rows_, so the 19 rows must match its size.
constexpr std::array<int, 3> ChapterRows[] = {
    {1, 3, 704},  {5, 3, 704},  {1, 4, 704},  {9, 4, 705},  {1, 1, 706}, {1, 5, 706}, {8, 1, 707},
    {9, 1, 705},  {9, 5, 705},  {7, 3, 707},  {7, 4, 707},  {2, 1, -1},  {2, 3, -1},  {2, 4, -1},
    {2, 5, -1},   {10, 12, -1}, {6, 12, -1},  {2, 12, -1},  {6, 12, -1},
};

struct CategoryRange {
    int first;
    int last;
    int base;  // the text of index i is base + i
};

// Categories 0 to 10: the valid indices and the text of each (2 has none, 7 only text 127); category
// 4 is the house word for any index.
constexpr CategoryRange Ranges[] = {
    {1, 10, 115}, {1, 12, 125}, {1, 1, -1}, {1, 12, 137}, {0, -1, 0}, {1, 12, 174},
    {1, 13, 186}, {1, 1, 126},  {1, 5, 125}, {1, 5, 130}, {1, 3, 199},
};

// The number in two characters of the key from `at`; a missing or non-digit character counts 0.
int TwoDigits(const std::string& key, std::size_t at) {
    // Example: key "0312 0504" gives book 3, chapter 12, code 3 of 5 and code 4 of 4. A non-digit
    // still shifts, so "1a" gives 10.
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = i < key.size() ? key[i] : '0';
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return value;
}

} // namespace

TKivTranslation* KivTranslation = nullptr;

TKivTranslation::TKivTranslation() {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i] = {ChapterRows[i][0], ChapterRows[i][1], ChapterRows[i][2]};
}

int TKivTranslation::GetTextNo(int Category, int Index) const {
    switch (Category) {
    case 4:
        return HouseWordToken;
    case 11:
        return TextNone;
    case 12:
        return 203;
    default:
        break;
    }
    if (Category < 0 || Category > 10)
        return TextNone;
    const CategoryRange& range = Ranges[Category];
    if (Index < range.first || Index > range.last)
        return TextNone;
    // Example: category 3, index 5 gives 137 + 5 = 142. Category 2 gives 0, which GetText treats
    // as no text.
    return range.base + Index;
}

std::string TKivTranslation::GetText(int Category, int Index) const {
    if (!Language)
        return {};
    const int n = GetTextNo(Category, Index);
    // The ordinal comes straight before the house word. For "BR" the word comes first with a blank
    // between, and the trims drop that blank when either part is empty.
    if (Category == 4) {
        const std::string ordinal = Language->GetOrdinal(Index);
        if (Language->GetCountry().str() == "BR")
            return TrimLeftBlanks(TrimRightBlanks(Language->GetToken(n) + " " + ordinal));
        return ordinal + Language->GetToken(n);
    }
    return n <= 0 ? std::string() : Language->GetToken(n);
}

void TKivTranslation::SplitCode(const std::string& Key, int& Book, int& Chapter, int& Code3, int& Code4) {
    Book = TwoDigits(Key, 0);
    Chapter = TwoDigits(Key, 2);
    Code3 = TwoDigits(Key, 5);
    Code4 = TwoDigits(Key, 7);
}

void TKivTranslation::GetTopicTitle(int Book, int Chapter, std::string& Title, int Code4, int Code3) const {
    if (!Language) {
        Title.clear();
        return;
    }
    Title.clear();
    if (Chapter >= 1 && Chapter <= int(rows_.size())) {
        const ChapterRow& row = rows_[std::size_t(Chapter - 1)];
        // Example: chapter 1, code 3 of 2 and code 4 of 5 join token 127, token 704 and token 142.
        if (row.linkingText < 0)
            Title = GetText(row.secondCategory, Code4);
        else
            Title = GetText(row.firstCategory, Code3) + " " + Language->GetToken(row.linkingText) + " " +
                    GetText(row.secondCategory, Code4);
    }
    // A chapter outside 1..19 leaves only a blank and the book's title, e.g. token 116 for book 1.
    Title += " " + GetText(0, Book);
}
