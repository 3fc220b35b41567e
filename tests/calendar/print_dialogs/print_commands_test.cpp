/*
 * Tests that the print menu items and the horoscope button each show their print dialog modally
 * without printing. It also checks that a deleted interpretation dialog is made again under the
 * main window, that a language switch marks the book list as unfilled, and that a list fill which
 * handles waiting events fills only once. Each ModalAnswer answers every modal showing of one
 * dialog type with its callback, and RunJob of the base fixture records any queued job in jobs.
 */
#include <QTest>

#include <functional>

#include "book_text_titles.h"
#include "buttons.h"
#include "hourglass_counter.h"
#include "list_controls.h"
#include "menus.h"
#include "modal_answer.h"
#include "print_book_excerpts_dlg.h"
#include "print_dialogs_hub_fixture.h"
#include "search_dlg.h"

namespace {

// The print commands of the menu and the tool bar, with the book excerpt dialog made too.
class PrintCommandsTest : public PrintDialogsHubTest {
protected:
    void SetUp() override {
        PrintDialogsHubTest::SetUp();
        // The translation follows the main window's language before the factory runs a second
        // time, and the assert below requires that this run leaves the book excerpt dialog made.
        translation.Language = hub->KIV_Language;
        KivTranslation = &translation;
        PrintDialogsFactory(*hub);
        ASSERT_NE(PBookDlg, nullptr);
    }
    void TearDown() override {
        PrintDialogsHubTest::TearDown();
        // The global pointer refers to this fixture's own member, so it is cleared before the
        // fixture is destroyed.
        KivTranslation = nullptr;
    }
    // Looks up a component of the form by name and clicks it as a control; a component that is no
    // TControl makes the reference cast throw std::bad_cast.
    static void ClickControl(TForm& form, const char* name) { dynamic_cast<TControl&>(*form.FindComponent(name)).Click(); }

    TKivTranslation translation;
};

TEST_F(PrintCommandsTest, EachCommandShowsItsDialogModally) {
    int wheel = 0, interpretation = 0, book = 0;
    ModalAnswer<TPWhlDlg> wheelLayout([&](TPWhlDlg& dialog) {
        EXPECT_TRUE(dialog.PrintMode) << "the layout dialog prints";
        ++wheel;
    });
    ModalAnswer<TPIntDlg> printInterpretation([&](TPIntDlg&) { ++interpretation; });
    ModalAnswer<TPBookDlg> bookExcerpts([&](TPBookDlg& dialog) {
        dialog.FillPendingList();
        ++book;
        // Button2 ends the modal run, and the final jobs check expects that it queues nothing.
        dialog.Button2->Click();
    });
    MenuItemNamed(*hub, "miPrintWheel").Click();
    EXPECT_EQ(wheel, 1);
    MenuItemNamed(*hub, "miPrintInterpretation").Click();
    ClickControl(*hub, "horoBtn");
    // The menu item and horoBtn each show the interpretation dialog once, so the count reaches 2.
    EXPECT_EQ(interpretation, 2);
    MenuItemNamed(*hub, "miPrintBook").Click();
    EXPECT_EQ(book, 1);
    EXPECT_TRUE(jobs.empty()) << "nothing printed without OK";
}

TEST_F(PrintCommandsTest, APrintInterpretationDialogThatIsGoneIsMadeAgain) {
    delete PIntDlg;
    // Deleting the dialog must also clear the global pointer, or the menu command would not make
    // the dialog again.
    ASSERT_EQ(PIntDlg, nullptr);
    ModalAnswer<TPIntDlg> shown([](TPIntDlg&) {});
    MenuItemNamed(*hub, "miPrintInterpretation").Click();
    EXPECT_EQ(shown.shown, 1);
    ASSERT_NE(PIntDlg, nullptr);
    EXPECT_EQ(PIntDlg->Owner(), hub);
}

TEST_F(PrintCommandsTest, ALanguageSwitchLeavesTheBookListToBeFilledAgain) {
    ModalAnswer<TPBookDlg> book([](TPBookDlg& dialog) {
        dialog.FillPendingList();
        dialog.Button2->Click();
    });
    MenuItemNamed(*hub, "miPrintBook").Click();
    ASSERT_TRUE(PBookDlg->ListFilled);
    // After this item the language reports DK, and the book list must then count as unfilled so
    // that it is filled again in the new language.
    MenuItemNamed(*hub, "smLngv2").Click();
    ASSERT_EQ(hub->KIV_Language->GetCountry().str(), "DK");
    EXPECT_FALSE(PBookDlg->ListFilled);
}

// Before, a book list fill that handled the waiting events, an idle pass among them, filled the
// list a second time inside the first.
TEST_F(PrintCommandsTest, AListFillThatProcessesEventsRunsOnce) {
    // The search dialog is made here only because the second case uses it.
    SearchDlg = TForm::NewForm<TSearchDlg>(hub, *hub->KIV_Language, collection);
    struct Case {
        const char* what;
        std::function<void()> queue;
        std::function<bool()> pending;
        std::function<int()> listed;
    };
    const Case cases[] = {
        {"the book list", [] { PBookDlg->FillPending = true; }, [] { return PBookDlg->FillPending; },
         [] { return PBookDlg->ListBox1->Items().Count(); }},
        {"the search list", [] { SearchDlg->PrepareMode(TSearchDlg::Countries); },
         [] { return SearchDlg->ListPending(); }, [] { return SearchDlg->ListBox1->Items().Count(); }},
    };
    // Every hourglass that a fill shows runs one more idle pass from inside that fill, so
    // fills.shown stays at 1 only if the nested pass starts no second fill. qWaitFor keeps the
    // event loop running until the pending flag is cleared.
    for (const Case& c : cases) {
        // Another idle pass runs in the middle of the fill.
        HourglassCounter fills([this] { hub->AppIdle(); });
        c.queue();
        hub->RequestIdlePass();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.pending(); })) << c.what;
        EXPECT_EQ(fills.shown, 1) << c.what;
        EXPECT_GT(c.listed(), 0) << c.what;
    }
}

} // namespace
