/*
 * Tests the names window of the main window: what its outline lists, dragging a person's names out
 * by double click, the right-click popup, the background colour, and the stored placement. The
 * fixture loads settings, creates an 800 by 500 main window, waits until it is shown and installs
 * the names window; TearDown destroys the window and clears the factory and the dialog script.
 * Open goes through the hub, so a second call returns the window already open. Tree and LineOf
 * reach the Qt view behind the outline, so the tests can drive it with QTest mouse events.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <array>
#include <filesystem>

#include "common_dialogs.h"
#include "containers.h"
#include "main_window_fixture.h"
#include "menus.h"
#include "names_window.h"
#include "outline.h"
#include "screen.h"

namespace {

// The names window installed in the main window, with the placements of an empty settings file.
class NamesWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Placements start from what the settings file holds.
        settings.LoadFromIni(settings.GetIniFileName());
        CreateMainWindow(800, 500);
        // The window must be exposed before grabs and mouse events can reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(hub->Widget()->window()));
        InstallNamesWindow();
    }

    void TearDown() override {
        DestroyMainWindow();
        // Clears the factory so it does not carry over into the next test.
        SetChildWindowFactory(cwNames, nullptr);
        InstallCommonDialogScript(nullptr);
    }

    void SetLanguage(const char* code) {
        hub->KIV_Language->SetCountry(code);
        hub->KIV_Language->SetActive(true);
    }

    TWinNames* Open() {
        hub->OpenNamesWindow();
        // Answers nullptr when the hub holds no TWinNames, so the tests assert it first.
        return dynamic_cast<TWinNames*>(hub->FNamesWin.Form());
    }

    // Closes the window and lets it go.
    static void Close(TWinNames* names) {
        names->Close();
        // Handles pending events so that the close takes effect before the next check.
        QApplication::processEvents();
    }

    static QTreeView* Tree(TWinNames& names) { return static_cast<QTreeView*>(names.Outline->Widget()); }

    // The centre of the node's line, in the coordinates of the outline's viewport.
    static QPoint LineOf(TWinNames& names, const std::string& text) {
        // Searches the whole tree for exact text and answers (-1, -1) when no node, or more than
        // one, matches; callers check y >= 0.
        QAbstractItemModel* model = Tree(names)->model();
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, QString::fromStdString(text), -1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? Tree(names)->visualRect(found.front()).center() : QPoint(-1, -1);
    }

};

TEST_F(NamesWindowTest, TheRootHoldsEveryStoredPersonThenComeTheGroups) {
    struct Case {
        const char* code;
        const char* caption;
        const char* root;
    };
    // Each language opens its own window and closes it at the end of the pass.
    for (const Case& c : {Case{"UK", "Name List", "Personal"}, Case{"DK", "Navneliste", "Personlig"}}) {
        SetLanguage(c.code);
        TWinNames* names = Open();
        ASSERT_NE(names, nullptr) << c.code;
        EXPECT_EQ(names->Caption(), c.caption);
        const TOutline& outline = *names->Outline;
        ASSERT_EQ(outline.Count(), 2);
        const TOutlineNode& root = *outline.Items(0);
        EXPECT_EQ(root.Text(), c.root);
        // In the order of the table's primary key; the data is the first name's length in characters.
        std::vector<std::pair<std::string, int>> persons;
        for (int i = 0; i < root.Count(); ++i)
            persons.emplace_back(root.Items(i)->Text(), root.Items(i)->Data());
        // "Selma " keeps its trailing blank in the text, and its data is 5, the length of the
        // first name alone.
        EXPECT_EQ(persons, (std::vector<std::pair<std::string, int>>{
                               {"Anna Berg", 4}, {"Selma ", 5}, {"Seán O'Brien", 4}, {"Søren Kjærgård", 5}}));
        EXPECT_EQ(outline.Items(1)->Text(), "Groups");
        EXPECT_FALSE(outline.Items(1)->HasItems());

        outline.Items(0)->SetExpanded(true);
        names->Outline->SetSelected(root.Items(3));
        names->Outline->SetFocus();
        // The grab is saved under the language code, with the last person selected.
        const QImage grab = hub->Widget()->window()->grab().toImage();
        EXPECT_TRUE(grab.save(QString("names_window_%1.png").arg(c.code)));
        Close(names);
    }
}

TEST_F(NamesWindowTest, ADoubleClickDragsOnlyAPersonsNamesToAControlThatTakesOutlines) {
    // A separate form, with a panel filling it, serves as the drop target.
    TForm target(nullptr);
    target.SetBounds(260, 40, 200, 200);
    auto* wheel = new TPanel(&target);
    wheel->SetParent(&target);
    wheel->SetAlign(alClient);
    target.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(target.Widget()->window()));
    TWinNames* names = Open();
    ASSERT_NE(names, nullptr);
    names->Outline->Items(0)->SetExpanded(true);

    std::vector<std::pair<std::string, std::string>> drops;
    // Accepts only drags whose source is an outline.
    wheel->OnDragOver = [](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        accept = dynamic_cast<TOutline*>(source) != nullptr;
    };
    wheel->OnDragDrop = [&](TObject*, TObject*, int, int) {
        drops.emplace_back(names->GetDraggedFirstName(), names->GetDraggedLastName());
    };

    struct Case {
        std::string node;
        bool drags;
        std::string first, last;
    };
    // The root closes on its double click: "Groups" comes after it.
    for (const Case& c : {Case{"Søren Kjærgård", true, "Søren", "Kjærgård"}, Case{"Selma ", true, "Selma", ""},
                          Case{"Personal", false, "", ""}, Case{"Groups", false, "", ""}}) {
        drops.clear();
        QTreeView* tree = Tree(*names);
        const QPoint at = LineOf(*names, c.node);
        ASSERT_GE(at.y(), 0) << c.node;
        // Click, press and then a double-click event make up Qt's order for a real double click;
        // the press leaves the button down so a drag can start.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                                Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &doubleClick);
        EXPECT_EQ(names->Outline->Dragging(), c.drags) << c.node;

        // The outline holds the mouse while dragging; the button goes up over the wheel.
        const QPoint over = wheel->Widget()->mapToGlobal(QPoint(50, 50));
        // The move keeps the left button held, and the release over the panel ends the drag there.
        QMouseEvent move(QEvent::MouseMove, tree->mapFromGlobal(over), over, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(tree, &move);
        QTest::mouseRelease(tree, Qt::LeftButton, {}, tree->mapFromGlobal(over));
        if (c.drags)
            EXPECT_EQ(drops, (std::vector<std::pair<std::string, std::string>>{{c.first, c.last}})) << c.node;
        else
            EXPECT_TRUE(drops.empty()) << c.node;
        // Each case must end with no drag left running.
        EXPECT_FALSE(names->Outline->Dragging());
    }
}

TEST_F(NamesWindowTest, OnlyAPlainRightClickOpensThePopupAtTheClickPoint) {
    TWinNames* names = Open();
    ASSERT_NE(names, nullptr);
    QWidget* viewport = Tree(*names)->viewport();
    QMenu* menu = names->PopupMenu1->Menu();
    const QPoint at(30, 50);
    // Shift and Control right-clicks must not open the menu.
    for (Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QTest::mousePress(viewport, Qt::RightButton, keys, at);
        const bool plain = keys == Qt::NoModifier;
        EXPECT_EQ(menu->isVisible(), plain) << int(keys);
        if (plain)
            EXPECT_EQ(menu->pos(), viewport->mapToGlobal(at));
        // The menu is hidden each time, so the next modifier is checked from a closed menu.
        menu->hide();
        QTest::mouseRelease(viewport, Qt::RightButton, keys, at);
    }
}

TEST_F(NamesWindowTest, TheBackgroundColourStartsAtTheOutlinesAndTakesOnlyAConfirmedChoice) {
    TWinNames* names = Open();
    ASSERT_NE(names, nullptr);
    const TColor before = names->Outline->Color();
    TColor shown = clNone;
    bool confirm = false;
    // Records the colour the dialog opens with, offers red, and answers confirm.
    InstallCommonDialogScript([&](TCommonDialog& dialog) {
        auto& colours = dynamic_cast<TColorDialog&>(dialog);
        shown = colours.Color();
        colours.SetColor(clRed);
        return confirm;
    });

    names->BackgroundColor->Click();
    EXPECT_EQ(shown, before);
    EXPECT_EQ(names->Outline->Color(), before) << "cancelled";

    confirm = true;
    names->BackgroundColor->Click();
    EXPECT_EQ(names->Outline->Color(), clRed);
    // Only the outline changes; the settings file is never written.
    EXPECT_FALSE(std::filesystem::exists(settings.GetIniFileName())) << "the colour is not stored";
}

TEST_F(NamesWindowTest, ThePlacementIsStoredOnResizeAndCloseAndTakenOnTheNextOpening) {
    TWinNames* names = Open();
    ASSERT_NE(names, nullptr);
    // A second Open returns the same window instead of making another.
    EXPECT_EQ(Open(), names) << "an open window is brought forward";
    // Kept to check that closing removes exactly one form.
    const int forms = Screen->FormCount();

    // A resize alone already stores the placement.
    names->SetBounds(30, 20, 250, 300);
    const TWindowPlacementRec resized = settings.Windows.NameList;
    EXPECT_TRUE(resized.Valid);
    EXPECT_EQ((std::array{resized.Left, resized.Top, resized.Width, resized.Height}), (std::array{30, 20, 250, 300}));
    names->SetBounds(40, 25, 260, 310);
    Close(names);
    EXPECT_FALSE(hub->FNamesWin) << "the window went with its closing";
    EXPECT_EQ(Screen->FormCount(), forms - 1);
    const TWindowPlacementRec closed = settings.Windows.NameList;
    EXPECT_EQ((std::array{closed.Left, closed.Top, closed.Width, closed.Height}), (std::array{40, 25, 260, 310}));

    // Saving and reading back must give the same placement the close stored.
    settings.SaveToIni(settings.GetIniFileName(), true, {});
    TKivSetup reread(Dist, settings.GetIniFileName());
    reread.LoadFromIni(settings.GetIniFileName());
    EXPECT_EQ(reread.Windows.NameList, closed);

    // The new window takes the stored bounds.
    TWinNames* again = Open();
    ASSERT_NE(again, nullptr) << "a new window";
    EXPECT_EQ((std::array{again->Left(), again->Top(), again->Width(), again->Height()}), (std::array{40, 25, 260, 310}));
}

} // namespace
