/*
 * Tests TKivTranslation: splitting a four-part key into numbers, mapping category indices to text
 * numbers, and joining texts into topic titles. The fixture registers a token for each text number
 * the titles use, with the value "t" followed by the number, so a title shows which texts were
 * joined. Language must point at a TLanguageTexts before any text is looked up; the last test
 * shows that without one every text and title is empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "book_text_titles.h"
#include "language_texts.h"

namespace {

class KivTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each token is parsed from a line of the form n="tn".
        for (int n : {17, 116, 117, 126, 130, 131, 137, 138, 704, 705, 203})
            texts.Tokens().ParseLine(std::to_string(n) + "=\"t" + std::to_string(n) + "\"");
        translation.Language = &texts;
    }
    // title starts as "unchanged" so that a call which writes nothing would show. GetTopicTitle
    // takes code4 before code3, the reverse of this helper's order.
    std::string Title(int book, int chapter, int code3, int code4) const {
        std::string title = "unchanged";
        translation.GetTopicTitle(book, chapter, title, code4, code3);
        return title;
    }
    TLanguageTexts texts{"UK"};
    TKivTranslation translation;
};

TEST_F(KivTranslationTest, KeysSplitIntoTheirFourNumbers) {
    struct Case {
        const char* key;
        int book, chapter, code3, code4;
    };
    // A key is book and chapter as two two-digit numbers, then a space, then code3 and code4.
    // Missing or non-digit parts count 0.
    const Case cases[] = {
        {"0112 0510", 1, 12, 5, 10},
        {"0203 0112", 2, 3, 1, 12},
        {"0112", 1, 12, 0, 0},      // short: the missing parts are 0
        {"01x2 05", 1, 2, 5, 0},    // a non-digit counts 0
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int book = -1, chapter = -1, code3 = -1, code4 = -1;
        TKivTranslation::SplitCode(c.key, book, chapter, code3, code4);
        EXPECT_EQ(book, c.book) << c.key;
        EXPECT_EQ(chapter, c.chapter) << c.key;
        EXPECT_EQ(code3, c.code3) << c.key;
        EXPECT_EQ(code4, c.code4) << c.key;
    }
}

TEST_F(KivTranslationTest, TitlesJoinTheCategoryTextsAndTheBook) {
    // Book 1, chapter 1 joins three category texts and book 1's t116, separated by spaces.
    EXPECT_EQ(Title(1, 1, 1, 1), "t126 t704 t138 t116");
    EXPECT_EQ(Title(1, 12, 1, 5), "t130 t116");
    // Book 2 brings a house part: the ordinal of code4 6 joined straight to t17, before book 2's
    // t117.
    EXPECT_EQ(Title(2, 4, 1, 6), "t131 t705 " + texts.GetOrdinal(6) + "t17 t117");
}

TEST_F(KivTranslationTest, KeysOutsideTheTablesGiveShortTitlesWithoutRaising) {
    // Before: a Code3 outside the first category, or a chapter outside 1..19, raised or read
    // outside the chapter rows.
    EXPECT_EQ(Title(1, 12, 7, 5), "t130 t116");
    // Chapters 0 and 20 lie outside 1..19: the chapter part is empty, leaving a leading space
    // before the book text.
    EXPECT_EQ(Title(1, 0, 1, 1), " t116");
    EXPECT_EQ(Title(1, 20, 1, 1), " t116");
    EXPECT_EQ(Title(1, 1, 99, 1), " t704 t138 t116");
    int book, chapter, code3, code4;
    TKivTranslation::SplitCode("0112", book, chapter, code3, code4);
    // A short key splits to codes 0, which gives the same short title.
    EXPECT_EQ(Title(book, chapter, code3, code4), " t116");
}

TEST_F(KivTranslationTest, CategoriesMapIndicesToTexts) {
    struct Case {
        int category, index, textNo;
    };
    // A textNo of -1 marks an index outside its category or a category outside the tables; 0 marks
    // a slot without text. GetText gives an empty string for both.
    const Case cases[] = {
        {0, 1, 116},  {0, 10, 125}, {0, 11, -1}, {1, 1, 126},  {1, 12, 137}, {1, 0, -1},  {2, 1, 0},
        {2, 2, -1},   {3, 12, 149}, {4, 77, 17}, {5, 1, 175},  {6, 13, 199}, {7, 1, 127}, {7, 2, -1},
        {8, 5, 130},  {9, 1, 131},  {10, 3, 202}, {11, 1, -1}, {12, 9, 203}, {13, 1, -1}, {-1, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translation.GetTextNo(c.category, c.index), c.textNo) << c.category << " " << c.index;
    EXPECT_EQ(translation.GetText(0, 11), "");
    EXPECT_EQ(translation.GetText(2, 1), "");
    EXPECT_EQ(translation.GetText(12, 1), "t203");
}

TEST_F(KivTranslationTest, TheHouseCategoryIsTheOrdinalAndTheHouseWord) {
    // In the UK texts the house text is the ordinal followed directly by token 17. The Brazilian
    // texts put the word first, without its leading space, and the number after it.
    EXPECT_EQ(translation.GetText(4, 3), texts.GetOrdinal(3) + "t17");
    EXPECT_EQ(translation.GetText(4, 3), "3rdt17");
    TLanguageTexts brazilian("BR");
    brazilian.Tokens().ParseLine("17=\" Casa\"");
    translation.Language = &brazilian;
    EXPECT_EQ(translation.GetText(4, 3), "Casa 3");
}

TEST(KivTranslation, WithoutALanguageEveryTextIsEmpty) {
    TKivTranslation translation;
    EXPECT_EQ(translation.GetText(1, 1), "");
    std::string title = "x";
    translation.GetTopicTitle(1, 1, title, 1, 1);
    EXPECT_EQ(title, "");
}

} // namespace
