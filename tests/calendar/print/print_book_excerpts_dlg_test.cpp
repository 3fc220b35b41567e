/*
 * Drives the book excerpts dialog through its modal loop as a user would. Each test shows the
 * dialog and waits until an idle pass has filled its title list. It then clicks rows and buttons
 * and checks the list, the counts, the help window and the printed PDF. Texts of the own book are
 * first added to the shipped book table, either one record at a time through the fixture or many
 * at once through a separate SQLite connection. The fixture's progress box and page dialog are
 * handed to the dialog, so the dialog must be deleted before the fixture frees them.
 */
#include "print_dialogs_fixture.h"

#include <QListView>
#include <QTest>

#include <set>

#include <sqlite3.h>

#include "book_text_titles.h"
#include "list_controls.h"
#include "print_book_excerpts_dlg.h"
#include "print_dialog.h"
#include "quick_help_window.h"
#include "scripted_boxes.h"
#include "text_collation.h"

namespace {

// Our own texts are filed under a book that the shipped table does not have.
constexpr const char* OwnBook = "77";

class PBookDlgTest : public PrintDialogsTest {
protected:
    void SetUp() override {
        PrintDialogsTest::SetUp();
        translation.Language = &language;
        // The help window is made before the dialog. The Show test reads what the window last
        // displayed through LastBookKey.
        help = TForm::NewForm<TQHelpWin>(nullptr, language, tables, settings);
        book = TForm::NewForm<TPBookDlg>(nullptr, language, tables, translation, printer, printDialog, *progress,
                                         *pageDlg);
    }
    void TearDown() override {
        // Clears any print dialog script a test installed, so it does not carry over into the next
        // test.
        InstallPrintDialogScript(nullptr);
        // The dialog goes first because it was given the progress box and page dialog, which the
        // base TearDown deletes.
        delete book;
        delete help;
        PrintDialogsTest::TearDown();
    }
    // With two-digit fields, OwnKey(4, 1) gives "7704 0101": book and chapter, a blank, then the
    // two codes. AddEmptyTexts and AddBookText cut keys at exactly these offsets.
    static std::string OwnKey(int chapter, int code3, int code4 = 1) {
        return OwnBook + TwoDigitText(chapter) + " " + TwoDigitText(code3) + TwoDigitText(code4);
    }
    // Shows the dialog modally; once its list is filled runs the steps, which end it. Steps that
    // leave it open end it with mrAbort.
    TModalResult WhenFilled(std::function<void()> steps) {
        // The zero-delay timer runs only once ShowModal has entered its loop. qWaitFor keeps
        // processing events until the idle fill clears FillPending, and the expectation fails if
        // that does not happen before its timeout.
        QTimer::singleShot(0, [this, steps = std::move(steps)] {
            EXPECT_TRUE(QTest::qWaitFor([this] { return !book->FillPending; }));
            steps();
            // Without this, steps that leave the dialog open would keep ShowModal from ever
            // returning.
            if (book->Modal() && book->ModalResult() == mrNone)
                book->SetModalResult(mrAbort);
        });
        return book->ShowModal();
    }
    // The keys listed of our own book.
    std::set<std::string> OwnKeysListed() const {
        std::set<std::string> keys;
        // Keys are matched by prefix, so shipped texts, which are filed under other books, are
        // never counted.
        for (int i = 0; i < book->ListBox1->Items().Count(); ++i)
            if (book->ItemKey(i).starts_with(OwnBook))
                keys.insert(book->ItemKey(i));
        return keys;
    }
    // Clicks item i as the user does, with Ctrl to add it to the choice.
    void ClickItem(int i, bool add = false) {
        auto* list = static_cast<QListView*>(book->ListBox1->Widget());
        // Scrolling first keeps the row inside the viewport; for a row scrolled out of view,
        // visualRect would put the click outside the list.
        list->scrollTo(list->model()->index(i, 0));
        const QRect rect = list->visualRect(list->model()->index(i, 0));
        // The click goes to the viewport, which takes the mouse input of a QListView, so the
        // list's own selection rules apply. Ctrl adds the row to the existing choice instead of
        // replacing it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                          rect.center());
    }
    // Texts without words, in one transaction of a connection of our own: quicker than the table's
    // one per record.
    void AddEmptyTexts(const std::vector<std::string>& keys) {
        TKivTable& table = tables.BOOK();
        // The table is closed while the other connection writes, and is reopened afterwards so
        // that it reads the new rows.
        table.SetActive(false);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(table.FilePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // A connection cannot use columns or indexes declared with a collation it has not
        // registered, so the collation is registered before any insert.
        RegisterTextCollation(db);
        // Without the explicit transaction, SQLite commits each insert on its own. The limit test
        // adds 2178 rows this way.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO BOOK (Book, Chapter, Code3, Code4, Attitude, Text) VALUES (?, ?, ?, ?, '', '')",
                           -1, &insert, nullptr);
        for (const std::string& key : keys) {
            // For "7701 0203" the parts are "77", "01", "02" and "03"; offset 4 is the blank and
            // is skipped.
            const std::string parts[] = {key.substr(0, 2), key.substr(2, 2), key.substr(5, 2), key.substr(7, 2)};
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_text(insert, i + 1, parts[i].c_str(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << key;
            // Reset lets the same statement run again; the next key's bindings replace these.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        table.SetActive(true);
    }
    // Answers -1 when no listed row has the key.
    int IndexOfKey(const std::string& key) const {
        for (int i = 0; i < book->ListBox1->Items().Count(); ++i)
            if (book->ItemKey(i) == key)
                return i;
        return -1;
    }

    // SetUp points its Language at the fixture's language before the dialog is made.
    TKivTranslation translation;
    // Shared with the dialog; the printing test scripts its answer through
    // InstallPrintDialogScript.
    TPrintDialog printDialog{nullptr};
    TQHelpWin* help = nullptr;
    TPBookDlg* book = nullptr;
};

TEST_F(PBookDlgTest, TheListFillsOnTheFirstIdlePassAndIsKeptUntilTheLanguageChanges) {
    bool pendingWhenShown = false, closable = true, anyEnabled = true;
    // This timer is queued before the one in WhenFilled, so it runs first, on the first pass of
    // the modal loop and before the fill. At that point the list is empty, the dialog refuses to
    // close and all five buttons are off.
    QTimer::singleShot(0, [&] {
        pendingWhenShown = book->FillPending && book->ListBox1->Items().Count() == 0;
        closable = book->CloseQuery();
        for (TButton* b : {book->Button1, book->Button2, book->Button3, book->Button4, book->Button5})
            anyEnabled = anyEnabled && b->Enabled();
    });
    std::vector<std::string> english;
    // Button2 ends the dialog with mrCancel. Button1 stays disabled until a row is chosen.
    EXPECT_EQ(WhenFilled([&] {
                  english = book->ListBox1->Items().Lines();
                  EXPECT_EQ(book->Label2->Caption(), std::to_string(english.size()));
                  EXPECT_TRUE(book->Button2->Enabled() && book->Button4->Enabled() && book->Button5->Enabled());
                  EXPECT_FALSE(book->Button1->Enabled()) << "nothing is chosen yet";
                  book->Button2->Click();
              }),
              mrCancel);
    EXPECT_TRUE(pendingWhenShown);
    EXPECT_FALSE(closable);
    EXPECT_FALSE(anyEnabled);
    // More than 50 shipped titles, in order by case-insensitive QString comparison.
    ASSERT_GT(english.size(), 50u);
    EXPECT_TRUE(std::is_sorted(english.begin(), english.end(), [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    }));

    bool filledAtOnce = false;
    // Checked on the first pass of the second opening: the list is already filled and has the same
    // lines.
    QTimer::singleShot(0, [&] { filledAtOnce = !book->FillPending && book->ListBox1->Items().Lines() == english; });
    WhenFilled([] {});
    EXPECT_TRUE(filledAtOnce) << "a second opening keeps the list";

    SwitchTo("DK");
    book->ListFilled = false;  // as the language change does
    std::vector<std::string> danish;
    WhenFilled([&] { danish = book->ListBox1->Items().Lines(); });
    EXPECT_FALSE(danish.empty());
    EXPECT_NE(danish, english);
    EXPECT_EQ(book->Caption(), language.GetToken(488));
}

TEST_F(PBookDlgTest, ChosenTitlesLeftAtALanguageChangeGiveWayToTheNewListWithoutAnError) {
    // Before, emptying the list measured the chosen row it no longer had: an error box came back
    // with every repaint and the list stayed blank.
    const ScriptedBoxes boxes;
    WhenFilled([&] {
        ClickItem(2);
        // Ctrl+A chooses every row, so many rows are still chosen when the list is emptied for the
        // new language.
        QTest::keyClick(book->ListBox1->Widget(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_GT(book->ListBox1->SelCount(), 2);
        book->Button2->Click();
    });
    SwitchTo("DK");
    book->ListFilled = false;  // as the language change does
    std::vector<std::string> danish;
    QImage shown;
    WhenFilled([&] {
        danish = book->ListBox1->Items().Lines();
        // Pending paint events run first, so the grab shows the refilled list.
        QApplication::processEvents();
        shown = static_cast<QListView*>(book->ListBox1->Widget())->viewport()->grab().toImage();
    });
    // The message is built only when the expectation fails, and then shown is not empty.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    ASSERT_FALSE(danish.empty());
    EXPECT_EQ(book->Label2->Caption(), std::to_string(danish.size()));
    EXPECT_EQ(book->ListBox1->SelCount(), 0);
    auto* list = static_cast<QListView*>(book->ListBox1->Widget());
    ASSERT_EQ(list->model()->rowCount(), int(danish.size()));
    EXPECT_GT(list->visualRect(list->model()->index(0, 0)).height(), 0) << "the first title is measured";
    int inked = 0;
    // Scans one pixel column a quarter of the way across the viewport. Any pixel with lightness
    // below 128 counts as ink.
    for (int y = 0; y < shown.height(); ++y)
        inked += shown.pixelColor(shown.width() / 4, y).lightness() < 128;
    EXPECT_GT(inked, 0) << "the titles are painted";
}

TEST_F(PBookDlgTest, OnlyChaptersOneToFifteenAreListedAndOfChapterTwoOnlyItsFirstPart) {
    struct Case {
        int chapter, code3;
        bool listed;
    };
    // Chapters 0, 16 and 19 lie outside one to fifteen. Chapter 2 is listed only with code3 1.
    const Case cases[] = {{0, 1, false},  {1, 1, true},   {1, 4, true},   {2, 1, true},  {2, 2, false},
                          {2, 10, false}, {15, 3, true},  {16, 1, false}, {19, 1, false}};
    std::set<std::string> expected;
    for (const Case& c : cases) {
        // Three words each; AddBookText gives every text the title "Keys of " followed by the
        // key's digits.
        AddBookText(OwnKey(c.chapter, c.code3), 3);
        if (c.listed)
            expected.insert(OwnKey(c.chapter, c.code3));
    }
    WhenFilled([] {});
    EXPECT_EQ(OwnKeysListed(), expected);
}

TEST_F(PBookDlgTest, AtMostTwoThousandTextsAreListedTheFirstInTheTablesOrder) {
    std::vector<std::string> keys;
    // 22 codes by 99 sub-codes make 2178 keys in chapter 1 of the own book, more than the limit.
    for (int code = 1; code <= 22; ++code)
        for (int code4 = 1; code4 <= 99; ++code4)
            keys.push_back(OwnKey(1, code, code4));
    AddEmptyTexts(keys);
    WhenFilled([] {});
    EXPECT_EQ(book->ListBox1->Items().Count(), TPBookDlg::MaxListed);
    EXPECT_EQ(book->Label2->Caption(), "2000");
    const std::set<std::string> own = OwnKeysListed();
    ASSERT_FALSE(own.empty());
    // Ours come last in the table; those listed are its first ones.
    int listedOwn = 0;
    // Walks the own keys in key order. At the first key not listed, the number walked must equal
    // the number listed, so the listed ones form an unbroken run from the start. For example, if
    // 300 are listed, they must be exactly the first 300.
    for (int code = 1; code <= 22; ++code)
        for (int code4 = 1; code4 <= 99; ++code4, ++listedOwn)
            if (!own.contains(OwnKey(1, code, code4))) {
                EXPECT_EQ(listedOwn, int(own.size()));
                return;
            }
}

TEST_F(PBookDlgTest, PrintWaitsForAChoiceAndShowNeedsAFocusedItem) {
    AddBookText(OwnKey(3, 1), 10);
    WhenFilled([&] {
        book->Button4->Click();
        EXPECT_EQ(help->LastBookKey(), "") << "nothing focused, nothing shown";
        const int i = IndexOfKey(OwnKey(3, 1));
        ASSERT_GE(i, 0);
        // A plain click both focuses and chooses the row, which enables Button1 and gives Button4
        // a key to show.
        ClickItem(i);
        EXPECT_TRUE(book->Button1->Enabled());
        book->Button4->Click();
        EXPECT_EQ(help->LastBookKey(), OwnKey(3, 1));
        // The help window's caption is the row's title text.
        EXPECT_EQ(help->Caption(), book->ListBox1->Items()[i]);
        EXPECT_TRUE(help->Visible());
    });
}

TEST_F(PBookDlgTest, PrintingTheChosenTextsWritesThemAndReportsTheJob) {
    // Four texts of 40 words each. Only the first three are chosen, so the fourth text's last word
    // must be absent from the PDF.
    const std::string keys[] = {OwnKey(4, 1), OwnKey(5, 1), OwnKey(6, 1), OwnKey(7, 1)};
    for (const std::string& key : keys)
        AddBookText(key, 40);
    // The first print dialog answers false, as if it were cancelled.
    InstallPrintDialogScript([](const TPrintDialog&, TPrintChoice&) { return false; });
    const ScriptedBoxes boxes;
    EXPECT_EQ(WhenFilled([&] {
                  for (int k = 0; k < 3; ++k)
                      ClickItem(IndexOfKey(keys[k]), k > 0);
                  ASSERT_EQ(book->ListBox1->SelCount(), 3);
                  book->Button1->Click();
                  EXPECT_TRUE(book->Modal() && book->ModalResult() == mrNone) << "a cancelled print dialog";
                  InstallPrintDialogScript([](const TPrintDialog&, TPrintChoice&) { return true; });
                  book->Button1->Click();
              }),
              mrOk);
    // Across both clicks only one box is shown, the job report: the cancelled print dialog gives
    // none.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, language.GetToken(694));
    const std::string pdf = Printer().LastDocumentPath();
    std::string words;
    // The words are joined with blanks so that each text's closing word can be found by substring.
    for (const PdfWord& w : PdfWords(pdf))
        words += w.text + " ";
    // Each closing word is "Last" followed by the book, chapter and two codes, as AddBookText
    // builds it.
    for (const char* last : {"Last77040101", "Last77050101", "Last77060101"})
        EXPECT_NE(words.find(last), std::string::npos) << last;
    EXPECT_EQ(words.find("Last77070101"), std::string::npos);
    EXPECT_NE(words.find(language.GetToken(498)), std::string::npos) << "the header";
}

} // namespace
