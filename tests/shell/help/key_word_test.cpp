/*
 * Tests the keyword popup window and the keyword dialog that shows it. The popup tests feed text
 * streams at chosen offsets and check that the popup stays on the screen, leaves the focus with
 * the form's edit, and cuts its text at 1024 bytes without splitting a UTF-8 character. The dialog
 * tests load the shipped help tables, and click list items with the real mouse cursor moved there,
 * because the popup's top follows the cursor position. WriteKeywords rewrites the English keyword
 * file between deactivating and reactivating the tables, to test an empty table and one longer
 * than the list holds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QListView>
#include <QTest>

#include "application.h"
#include "key_word_dlg.h"
#include "key_word_window.h"
#include "kiv_table_set.h"
#include "list_controls.h"
#include "memory_stream.h"
#include "screen.h"
#include "shipped_help.h"
#include "shown_form.h"
#include "text_controls.h"

namespace {

TMemoryStream StreamOf(const std::string& text) {
    TMemoryStream stream;
    stream.WriteText(text);
    return stream;
}

TEST(KeyWordWindow, StaysOnTheScreenAndNeverTakesTheFocus) {
    auto form = ShownForm();
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetFocus();
    QWidget* window = form->Widget()->window();
    auto* popup = new TKeyWordWindow(form.get());
    EXPECT_EQ(popup->Color(), clYellow);

    popup->OffsetX = 100;
    popup->OffsetY = 120;
    // Three lines: the heading, a blank line and the body.
    const TMemoryStream shortText = StreamOf("HOUSE SYSTEM\r\n\r\nThe rule that divides the chart.");
    popup->ShowStream(&shortText);
    QTest::qWait(10);
    EXPECT_TRUE(popup->Widget()->isVisible());
    EXPECT_EQ(popup->Left(), 100);
    EXPECT_EQ(popup->Top(), 120);
    // The popup may exceed MaxWidth by up to 6 pixels, presumably its frame.
    EXPECT_LE(popup->Width(), popup->MaxWidth + 6);
    EXPECT_GT(popup->Height(), 3 * 10) << "three lines";
    // Showing the popup must neither activate it nor move the focus out of the edit.
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_TRUE(edit->Focused());

    struct Case {
        int x, y;
        std::string text;
    };
    // Each case must end wholly on the screen horizontally and not above or left of it, wherever
    // the offset put it.
    const Case cases[] = {
        {Screen->Width() - 20, 40, "near the right edge of the screen"},
        {30, 50, [] {
             std::string words;
             // Grows to 2000 characters exactly, 400 copies of "word ", far longer than one line
             // of the popup.
             while (words.size() < 2000)
                 words += "word ";
             return words;
         }()},
        {-40, -40, "above and left of the screen"},
    };
    for (const Case& c : cases) {
        popup->OffsetX = c.x;
        popup->OffsetY = c.y;
        const TMemoryStream stream = StreamOf(c.text);
        popup->ShowStream(&stream);
        EXPECT_GE(popup->Left(), 0) << c.text.substr(0, 20);
        EXPECT_GE(popup->Top(), 0) << c.text.substr(0, 20);
        EXPECT_LE(popup->Left() + popup->Width(), Screen->Width()) << c.text.substr(0, 20);
    }

    // A text taller than the screen starts at its top.
    std::string tall;
    for (int i = 0; i < 100; ++i)
        tall += "line\r\n";
    // A narrow MaxWidth and 100 lines make the popup taller than the screen, so its top is pulled
    // from 300 up to 0.
    popup->MaxWidth = 100;
    popup->OffsetX = 10;
    popup->OffsetY = 300;
    const TMemoryStream tallText = StreamOf(tall);
    popup->ShowStream(&tallText);
    EXPECT_GT(popup->Height(), Screen->Height());
    EXPECT_EQ(popup->Top(), 0);
    EXPECT_TRUE(edit->Focused());

    popup->HidePopup();
    EXPECT_FALSE(popup->Widget()->isVisible());
    // A null stream leaves the popup hidden.
    popup->ShowStream(nullptr);
    EXPECT_FALSE(popup->Widget()->isVisible());
}

TEST(KeyWordWindow, TheTextIsCutAtTheByteLimitOnACharacterBoundary) {
    TForm form(nullptr);
    auto* popup = new TKeyWordWindow(&form);
    // "æ", "ø" and "å" are two bytes each in UTF-8: 1023 + 2 = 1025 passes 1024, so "æ" is dropped
    // whole instead of being cut in half.
    const TMemoryStream stream = StreamOf(std::string(1023, 'a') + "æøå");
    popup->ShowStream(&stream);
    EXPECT_EQ(popup->Text(), std::string(1023, 'a'));
    // 1022 + 2 = 1024 bytes fits the limit exactly, so "æ" is kept.
    const TMemoryStream exact = StreamOf(std::string(1022, 'a') + "æ");
    popup->ShowStream(&exact);
    EXPECT_EQ(popup->Text(), std::string(1022, 'a') + "æ");
}

class KeyWordDlgTest : public ::testing::Test {
protected:
    void ShowDialog() {
        dialog->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->Widget()->window()));
    }
    void ClickItem(int index) {
        // The list box's widget is a QListView, so the item's rectangle comes from its model
        // index.
        auto* list = static_cast<QListView*>(dialog->ListBox1->Widget());
        const QRect item = list->visualRect(list->model()->index(index, 0));
        // The real cursor is moved as well, since the popup's top is taken from the screen cursor
        // position.
        QCursor::setPos(list->viewport()->mapToGlobal(item.center()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }
    // Replaces the English keyword table by one of these rows.
    void WriteKeywords(const std::vector<std::vector<TValue>>& rows) {
        // The tables are closed while KHLPUK.DAT is replaced and opened again so the dialog reads
        // the new rows.
        shipped.tables.SetActive(false);
        for (const TTableDef& def : KivTableDefs())
            if (def.Name == "KHLP") {
                std::filesystem::remove(shipped.dir / "KHLPUK.DAT");
                CreateTableFile((shipped.dir / "KHLPUK.DAT").string(), def, rows);
            }
        shipped.tables.SetActive(true);
    }
    ShippedHelp shipped;
    std::unique_ptr<TKeyWordDlg> dialog = std::make_unique<TKeyWordDlg>(nullptr, shipped.language, shipped.tables);
};

TEST_F(KeyWordDlgTest, ListsTheKeywordsAndShowsTheHelpOfTheOneClicked) {
    EXPECT_EQ(dialog->Caption(), "Search For Help On...");
    EXPECT_EQ(dialog->HelpContext(), 703);
    ShowDialog();
    const TStringList& items = dialog->ListBox1->Items();
    ASSERT_EQ(items.Count(), 6);
    EXPECT_EQ(items[0], "ASPECT");
    EXPECT_EQ(items[1], "HOUSE SYSTEM");
    EXPECT_EQ(items[5], "SUMMER TIME");
    // HelpNumbers runs parallel to Items: the second keyword has help number 2002.
    EXPECT_EQ(dialog->HelpNumbers()[1], 2002);
    EXPECT_EQ(dialog->Label1->Caption(), "Keywords: 6");
    // No keyword is selected until one is clicked.
    EXPECT_EQ(dialog->ListBox1->ItemIndex(), -1);

    ClickItem(1);
    ASSERT_TRUE(dialog->Popup->Widget()->isVisible());
    EXPECT_EQ(dialog->Popup->Text().substr(0, 12), "HOUSE SYSTEM");
    // The popup's left lies 10 pixels inside the list's right edge in screen coordinates, and its
    // top 10 pixels above the cursor.
    const TPoint listRight = dialog->ClientToScreen({dialog->ListBox1->Left() + dialog->ListBox1->Width(), 0});
    EXPECT_EQ(dialog->Popup->Left(), listRight.X - 10);
    EXPECT_EQ(dialog->Popup->Top(), Screen->CursorPos().Y - 10);
    EXPECT_EQ(QApplication::activeWindow(), dialog->Widget()->window());

    // Deactivating hides the popup and clears the application's deactivation handler.
    dialog->Deactivate();
    EXPECT_FALSE(dialog->Popup->Widget()->isVisible());
    EXPECT_FALSE(Application->OnDeactivate);
}

TEST_F(KeyWordDlgTest, AnActiveDialogTakesItsDeactivationHandlerWithIt) {
    ShowDialog();
    dialog->Activate();
    ASSERT_TRUE(Application->OnDeactivate);
    // Calling the handler first proves it is callable; destroying the dialog must then clear it.
    Application->OnDeactivate(nullptr);
    dialog.reset();
    EXPECT_FALSE(Application->OnDeactivate);
}

TEST_F(KeyWordDlgTest, AnEmptyKeywordTableCountsNone) {
    WriteKeywords({});
    ShowDialog();
    EXPECT_EQ(dialog->ListBox1->Items().Count(), 0);
    EXPECT_EQ(dialog->Label1->Caption(), "Keywords: 0");
}

TEST_F(KeyWordDlgTest, AtMostTheFirst1024KeywordsAreListed) {
    // Before: help numbers beyond the 1024th were written past the end of their array.
    std::vector<std::vector<TValue>> rows;
    // The help numbers cycle through 2001 to 2006, so row 1023 has 2001 + 1023 % 6 = 2004.
    for (int i = 0; i < 1030; ++i)
        rows.push_back({"WORD " + std::to_string(i), 2001 + i % 6});
    WriteKeywords(rows);
    ShowDialog();
    EXPECT_EQ(dialog->ListBox1->Items().Count(), 1024);
    EXPECT_EQ(dialog->HelpNumbers().size(), 1024u);
    EXPECT_EQ(dialog->Label1->Caption(), "Keywords: 1024");
    EXPECT_EQ(dialog->ListBox1->Items()[1023], "WORD 1023");
    EXPECT_EQ(dialog->HelpNumbers()[1023], 2001 + 1023 % 6);
}

TEST_F(KeyWordDlgTest, ListsTheDanishKeywordsInDanish) {
    // SwitchTo loads the Danish tables, so the label and the list come from them.
    shipped.SwitchTo("DK");
    ShowDialog();
    EXPECT_TRUE(dialog->Label1->Caption().starts_with("Nøgleord: "));
    EXPECT_GT(dialog->ListBox1->Items().Count(), 0);
}

} // namespace
