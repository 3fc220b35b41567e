/*
 * Tests the quick help window. The globals QHelpWin and QuickHelpAvailable follow one live window
 * and are cleared when it is destroyed. ShowHelp reads a help text by number into Memo1 and does
 * not read the same number in the same language again; a missing number beeps. ShowBookText shows
 * a book record in RichEdit_KIV instead, and a later ShowHelp loads its text again. Words marked
 * with "*" open their keyword help in the popup when double-clicked. Each test gets fresh shipped
 * tables and settings, its own window, a ScriptedOpener that records opened addresses, and
 * BeepCounter where beeps are counted.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "application.h"
#include "beep_counter.h"
#include "key_word_window.h"
#include "memory_stream.h"
#include "quick_help_window.h"
#include "screen.h"
#include "scripted_opener.h"
#include "shipped_help.h"
#include "text_controls.h"
#include "timer.h"

namespace {

class QuickHelpTest : public ::testing::Test {
protected:
    // Checks the top-level window, which Hide makes invisible.
    bool Shown() const { return help->Widget()->window()->isVisible(); }
    std::string MemoText() const { return help->Memo1->Text(); }
    // Edits the record in place, so a window that reads the table again would show the new text.
    void ChangeHelpText(int number, const std::string& text) {
        TKivTable& table = shipped.tables.HELP();
        ASSERT_TRUE(table.FindKey({number}));
        table.Edit();
        table.FieldByName("HelpText").SetAsString(text);
        table.Post();
    }
    // Double-clicks the help text at the character `into` of the first occurrence of word.
    void DoubleClickWord(const QString& word, int into) {
        auto* editor = static_cast<QPlainTextEdit*>(help->Memo1->Widget());
        QTextCursor cursor(editor->document());
        cursor.setPosition(int(editor->toPlainText().indexOf(word)) + into);
        // The caret rectangle's centre lies between two characters; one pixel to the right lands
        // inside the character at `into`.
        const QPoint at = editor->cursorRect(cursor).center() + QPoint(1, 0);
        // Kept in screen coordinates, for checking the popup's place, and given to the real
        // cursor, which the popup is placed from.
        clicked = editor->viewport()->mapToGlobal(at);
        QCursor::setPos(clicked);
        QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, at);
    }

    ShippedHelp shipped;
    std::unique_ptr<TQHelpWin> help =
        std::make_unique<TQHelpWin>(nullptr, shipped.language, shipped.tables, shipped.settings);
    // Records the addresses the window asks to open instead of opening them.
    ScriptedOpener opener;
    std::vector<std::string>& opened = opener.opened;
    QPoint clicked;
};

TEST_F(QuickHelpTest, ExistsWhileItLives) {
    EXPECT_TRUE(QuickHelpAvailable);
    EXPECT_EQ(QHelpWin, help.get());
    EXPECT_EQ(help->HelpContext(), 706);
    EXPECT_EQ(help->FormStyle(), fsStayOnTop);
    help.reset();
    EXPECT_FALSE(QuickHelpAvailable);
    EXPECT_EQ(QHelpWin, nullptr);
    // Must return quietly with no window alive.
    ShowQuickHelp(200);  // nothing to show it in
}

TEST_F(QuickHelpTest, ShowsAHelpTextOnceAndAgainAfterALanguageSwitch) {
    help->ShowHelp(200);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(help->Memo1->Visible());
    EXPECT_FALSE(help->RichEdit_KIV->Visible());
    EXPECT_EQ(help->Caption(), "Quick Help");
    EXPECT_EQ(help->Memo1->Lines()[0], "Person");
    const std::string english = MemoText();
    // The English text holds a marked keyword written with an underscore.
    EXPECT_NE(english.find("*zone_time"), std::string::npos);

    ChangeHelpText(200, "Changed");
    help->Hide();
    // The table now says "Changed", yet the cached English text stays, and the hidden window is
    // shown again.
    help->ShowHelp(200);
    EXPECT_TRUE(Shown()) << "brought to the front again";
    EXPECT_EQ(MemoText(), english) << "the same number in the same language is not read again";

    shipped.SwitchTo("DK");
    // A new language reads the same number again, now with the Danish caption and keyword.
    help->ShowHelp(200);
    EXPECT_EQ(help->Caption(), "Hurtig hjælp");
    EXPECT_NE(MemoText().find("*zonetid"), std::string::npos);
    EXPECT_EQ(help->LastLanguage(), "DK");
}

TEST_F(QuickHelpTest, AMissingNumberBeepsEveryTimeAndShowsNothing) {
    BeepCounter counter;
    // Zero, a negative number and an unknown number each beep once; asking for 4711 a second time
    // beeps again.
    help->ShowHelp(0);
    help->ShowHelp(-3);
    EXPECT_EQ(counter.beeps, 2);
    help->ShowHelp(4711);
    EXPECT_EQ(counter.beeps, 3);
    EXPECT_FALSE(Shown());
    help->ShowHelp(4711);
    EXPECT_EQ(counter.beeps, 4);
    EXPECT_FALSE(Shown());
}

TEST_F(QuickHelpTest, AMissingNumberDoesNotPassForTheTextShownBefore) {
    // Before: the missing number counted as shown, and asking for it again showed help 200 as its text.
    help->ShowHelp(200);
    help->Hide();
    BeepCounter counter;
    // The missing number neither shows nor replaces the last number shown, which stays 200.
    help->ShowHelp(4711);
    help->ShowHelp(4711);
    EXPECT_EQ(counter.beeps, 2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(help->LastHelpNumber(), 200);
}

TEST_F(QuickHelpTest, DebugHelpShowsTheMissingNumber) {
    // With DebugHelp the missing number is shown as a message in the rich text box and added to
    // the caption; the beep still sounds.
    shipped.settings.DebugHelp = true;
    BeepCounter counter;
    help->ShowHelp(4711);
    EXPECT_EQ(counter.beeps, 1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(help->RichEdit_KIV->Visible());
    EXPECT_EQ(help->RichEdit_KIV->Text(), "Help Text not found: help no 4711!");
    EXPECT_EQ(help->Caption(), "Quick Help[4711]");
    help->ShowHelp(200);
    EXPECT_EQ(help->Caption(), "Quick Help[200]");
    EXPECT_TRUE(help->Memo1->Visible());
}

TEST_F(QuickHelpTest, BookTextsShowTheirAttitudeAndText) {
    TKivTable& book = shipped.tables.BOOK();
    // Reads the Text blob of the book record with the given four-part key.
    auto bodyOf = [&](const std::vector<TValue>& key) {
        EXPECT_TRUE(book.FindKey(key));
        TMemoryStream text;
        TDataCollection::BlobToStream(book.FieldByName("Text"), text);
        return std::string(text.View());
    };
    // The book key "0101 0101" is split into two-character parts: {"01", "01", "01", "01"}; "0112
    // 0101" becomes {"01", "12", "01", "01"}.
    const std::string sunInAries = bodyOf({"01", "01", "01", "01"});
    // The attitude is read from the record found last, the one for "0101 0101", and is shown on
    // its own line above the text.
    const std::string attitude = book.FieldByName("Attitude").AsString();
    ASSERT_GT(attitude.size(), 1u);

    help->ShowHelp(200);
    help->ShowBookText("0101 0101");
    EXPECT_TRUE(help->RichEdit_KIV->Visible());
    EXPECT_FALSE(help->Memo1->Visible());
    EXPECT_EQ(help->RichEdit_KIV->Text(), attitude + "\n" + sunInAries);
    // After a book text the help number reads -2, so the next ShowHelp(200) is no longer taken as
    // already shown.
    EXPECT_EQ(help->LastHelpNumber(), -2);
    EXPECT_EQ(help->LastBookKey(), "0101 0101");

    const std::string sunReference = bodyOf({"01", "12", "01", "01"});
    book.Edit();
    // The attitude of the "0112 0101" record is blanked, so only its text is shown.
    book.FieldByName("Attitude").SetAsString("");
    book.Post();
    help->ShowBookText("0112 0101");  // no attitude
    EXPECT_EQ(help->RichEdit_KIV->Text(), sunReference);
    // An unknown key and a key too short to split both give the not-found text.
    help->ShowBookText("9999 9999");
    EXPECT_EQ(help->RichEdit_KIV->Text(), "Book Text Not Found!");
    help->ShowBookText("01");
    EXPECT_EQ(help->RichEdit_KIV->Text(), "Book Text Not Found!");

    help->ShowHelp(200);
    EXPECT_TRUE(help->Memo1->Visible()) << "a help request after a book text loads its text again";
    EXPECT_FALSE(help->RichEdit_KIV->Visible());
}

TEST_F(QuickHelpTest, AMarkedKeywordShowsItsHelpInThePopup) {
    help->SetBounds(20, 20, 500, 300);
    help->ShowHelp(50);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help->Widget()->window()));
    BeepCounter counter;
    // Double-clicks inside the marked word "*house_system."; its help text opens the popup without
    // a beep.
    DoubleClickWord("*house_system.", 4);
    EXPECT_EQ(counter.beeps, 0);
    ASSERT_TRUE(help->Popup->Widget()->isVisible());
    EXPECT_EQ(help->Popup->Text().substr(0, 12), "HOUSE SYSTEM");
    // The popup is placed 10 pixels up and left of the click.
    EXPECT_EQ(help->Popup->Left(), clicked.x() - 10);
    EXPECT_EQ(help->Popup->Top(), clicked.y() - 10);

    QTest::mouseMove(help->Memo1->Widget(), QPoint(5, 5));
    EXPECT_FALSE(help->Popup->Widget()->isVisible()) << "moving over the text hides it";

    DoubleClickWord("Interpretation", 2);
    EXPECT_FALSE(help->Popup->Widget()->isVisible());
    EXPECT_EQ(counter.beeps, 0) << "a word without a mark does nothing";

    // A marked word with no keyword help beeps once and leaves the popup hidden.
    help->Memo1->SetText("See *unknown_word, please");
    DoubleClickWord("*unknown_word,", 3);
    EXPECT_EQ(counter.beeps, 1);
    EXPECT_FALSE(help->Popup->Widget()->isVisible());
}

TEST_F(QuickHelpTest, TheLinkBandsActOnlyWithAKnownSite) {
    help->ShowBookText("0101 0101");
    // Without a site, a point at y 55 keeps the text cursor and a click there opens nothing and
    // leaves the window shown.
    help->RichEdit_KIV->MouseMove({}, 20, 55);
    EXPECT_EQ(help->RichEdit_KIV->Cursor(), crIBeam);
    help->RichEdit_KIV->MouseDown(mbLeft, {}, 20, 55);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Shown());

    shipped.settings.Site = "https://example.org/";
    // With a site, y 30 keeps the text cursor and y 170 shows the hand; a click at y 190 opens the
    // site once and hides the window.
    help->RichEdit_KIV->MouseMove({}, 20, 30);
    EXPECT_EQ(help->RichEdit_KIV->Cursor(), crIBeam);
    help->RichEdit_KIV->MouseMove({}, 20, 170);
    EXPECT_EQ(help->RichEdit_KIV->Cursor(), crHandPoint);
    help->RichEdit_KIV->MouseDown(mbLeft, {}, 20, 30);
    EXPECT_TRUE(opened.empty());
    help->RichEdit_KIV->MouseDown(mbLeft, {}, 20, 190);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/");
    EXPECT_FALSE(Shown());
}

TEST_F(QuickHelpTest, TheRegisteredControlGetsItsCaptionBack) {
    TForm other(nullptr);
    other.SetCaption("Wheel");
    help->SetBlinkControl(&other);
    help->ShowHelp(200);
    // Each timer tick toggles the registered control's caption between blank and its own text.
    help->Timer1->OnTimer(help->Timer1);
    EXPECT_EQ(other.Caption(), "");
    help->Timer1->OnTimer(help->Timer1);
    EXPECT_EQ(other.Caption(), "Wheel");
    help->Timer1->OnTimer(help->Timer1);
    // Hide puts the caption back even when the last tick blanked it.
    help->Hide();
    EXPECT_EQ(other.Caption(), "Wheel");
    // While Closing is set, SetBlinkControl leaves the earlier control registered, so the next
    // tick blanks "Wheel" again.
    help->Closing = true;
    TForm later(nullptr);
    help->SetBlinkControl(&later);
    help->ShowHelp(250);
    help->Timer1->OnTimer(help->Timer1);
    EXPECT_EQ(other.Caption(), "") << "a closing main window registers nothing new";
}

TEST_F(QuickHelpTest, ActivationTakesTheInterpretationColourAndFont) {
    shipped.settings.InterpBackgroundColor = clYellow;
    help->ShowHelp(200);
    help->Activate();
    // Activation copies InterpBackgroundColor to both the window and its rich text box.
    EXPECT_EQ(help->RichEdit_KIV->Color(), clYellow);
    EXPECT_EQ(help->Color(), clYellow);
    EXPECT_EQ(help->RichEdit_KIV->Font().Size(), 10);
    // The settings' font record is replaced by the box's font, size 10.
    EXPECT_TRUE(shipped.settings.InterpFont.Valid) << "an invalid record takes the box's font";
    EXPECT_EQ(shipped.settings.InterpFont.Size, 10);
    ASSERT_TRUE(Application->OnDeactivate);
    help->Popup->Show();
    // While the window is active, the application's deactivation hides the popup; Deactivate then
    // clears the handler.
    Application->OnDeactivate(nullptr);
    EXPECT_FALSE(help->Popup->Widget()->isVisible());
    help->Deactivate();
    EXPECT_FALSE(Application->OnDeactivate);
}

} // namespace
