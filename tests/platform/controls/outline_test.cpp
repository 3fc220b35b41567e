/*
 * Checks the outline control through its tree widget. PlanetOutline builds a small two-level tree
 * on a shown form, and each test reads it back both through the node API and through the Qt tree
 * view underneath. TreeOf reaches that view, and LineOf turns a node's text into its row on
 * screen, so mouse events and pixel checks can land on a chosen node. A node inside a closed
 * parent has no row, so an empty rectangle from LineOf also serves as the check that a node is
 * hidden.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTreeView>

#include "control_pixels.h"
#include "outline.h"
#include "shown_form.h"

namespace {

QTreeView* TreeOf(TOutline& outline) {
    // The cast relies on the outline's widget being a QTreeView, and every helper and test here
    // reaches the outline through it.
    return static_cast<QTreeView*>(outline.Widget());
}

// The line of the node with the text, in the coordinates of the outline's viewport.
QRect LineOf(TOutline& outline, const char* text) {
    QTreeView* tree = TreeOf(outline);
    QAbstractItemModel* model = tree->model();
    // The search runs recursively from the first top-level row with a hit limit of -1, so it
    // gathers every node with exactly this text and a duplicate text is caught instead of one
    // being picked.
    const QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, text, -1, Qt::MatchExactly | Qt::MatchRecursive);
    // Zero matches, or several, give an empty rectangle. A node whose parent is closed also gives
    // one, since the view has no rectangle for a hidden row.
    return found.size() == 1 ? tree->visualRect(found.front()) : QRect();
}

// An outline filling a shown form: "Planets" with "Sun" and "Moon", then "Signs".
struct PlanetOutline {
    // Members are built in declaration order, so the form exists before the outline it owns. The
    // planets pointer is set only here in the body. Planets carries data 7 and its children 1 and
    // 2, while Signs is added without data.
    PlanetOutline() {
        outline->SetParent(form.get());
        outline->SetAlign(alClient);
        planets = outline->Add("Planets", 7);
        outline->AddChild(*planets, "Sun", 1);
        outline->AddChild(*planets, "Moon", 2);
        outline->Add("Signs");
    }
    std::unique_ptr<TForm> form = ShownForm(200, 150);
    TOutline* outline = new TOutline(form.get());
    TOutlineNode* planets;
};

TEST(Outline, NodesKeepTextDataAndOrderAndJoinTheirPathWithTheSeparator) {
    PlanetOutline o;
    TOutline& outline = *o.outline;
    // Count and Items index only top-level nodes, so the two children of Planets are not counted.
    ASSERT_EQ(outline.Count(), 2);
    EXPECT_EQ(outline.Items(0), o.planets);
    EXPECT_EQ(o.planets->Data(), 7);
    ASSERT_EQ(o.planets->Count(), 2);
    EXPECT_TRUE(o.planets->HasItems());
    TOutlineNode* moon = o.planets->Items(1);
    EXPECT_EQ(moon->Text(), "Moon");
    EXPECT_EQ(moon->Data(), 2);
    EXPECT_EQ(moon->Parent(), o.planets);
    EXPECT_FALSE(moon->HasItems());
    EXPECT_EQ(outline.Items(1)->Parent(), nullptr);
    // Signs was added without a data value, so it reads back 0.
    EXPECT_EQ(outline.Items(1)->Data(), 0);

    EXPECT_EQ(outline.ItemSeparator(), "\\");
    EXPECT_EQ(moon->FullPath(), "Planets\\Moon");
    // FullPath is built on each call from the current separator, so the change also reaches nodes
    // that already exist.
    outline.SetItemSeparator("/");
    EXPECT_EQ(moon->FullPath(), "Planets/Moon");

    outline.SetSelected(moon);
    EXPECT_EQ(outline.Selected(), moon);
    // Clearing must drop the selection as well as the nodes, and the model behind the view must
    // empty with them.
    outline.Clear();
    EXPECT_EQ(outline.Count(), 0);
    EXPECT_EQ(outline.Selected(), nullptr);
    EXPECT_EQ(TreeOf(outline)->model()->rowCount(), 0);
}

TEST(Outline, AClickSelectsTheNodeAndADoubleClickOpensAndClosesIt) {
    PlanetOutline o;
    QWidget* viewport = TreeOf(*o.outline)->viewport();
    int doubleClicks = 0;
    o.outline->OnDblClick = [&](TObject*) { ++doubleClicks; };

    QTest::mouseClick(viewport, Qt::LeftButton, {}, LineOf(*o.outline, "Signs").center());
    EXPECT_EQ(o.outline->Selected(), o.outline->Items(1));
    // Sun lies under the closed Planets and has no row yet.
    EXPECT_TRUE(LineOf(*o.outline, "Sun").isEmpty()) << "a node starts closed";

    // As the desktop delivers it: the second press comes with a double-click event.
    const QPoint at = LineOf(*o.outline, "Planets").center();
    // The sequence is a click, then a second press, a double-click event and a release, which is
    // the order the desktop delivers a double click in. It must give one OnDblClick and leave the
    // node selected and open.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &doubleClick);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(o.outline->Selected(), o.planets);
    EXPECT_TRUE(o.planets->Expanded());
    // Moon gets a row only once Planets is open, so this click depends on the double click above
    // having expanded it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, LineOf(*o.outline, "Moon").center());
    EXPECT_EQ(o.outline->Selected(), o.planets->Items(1));
}

TEST(Outline, LinesHaveTheItemHeightAndOnlyNodesWithChildrenABox) {
    PlanetOutline o;
    TOutline& outline = *o.outline;
    outline.SetItemHeight(13);
    outline.SetColor(clYellow);
    // With Planets closed its children take no rows, so Signs is the second visible line and
    // starts at 1 × 13 = 13.
    EXPECT_EQ(LineOf(outline, "Planets").height(), 13);
    EXPECT_EQ(LineOf(outline, "Signs").top(), 13);

    // The box is drawn in the text colour left of the text; the rest of the margin keeps the colour.
    const auto darkInMargin = [&](const char* text) {
        QTreeView* tree = TreeOf(outline);
        const QImage shown = Shown(outline);
        // LineOf answers in viewport coordinates, but the grabbed image covers the whole widget
        // with its frame, so the row is shifted by the viewport's offset.
        const QRect line = LineOf(outline, text).translated(tree->viewport()->pos());
        int dark = 0;
        // Only the indentation strip at the left edge is scanned, where the expand box sits, and
        // only exactly black pixels are counted.
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = 0; x < tree->indentation(); ++x)
                dark += PixelOf(shown, x, y) == clBlack;
        return dark;
    };
    const int plus = darkInMargin("Planets");
    EXPECT_GT(plus, 30) << "a box before the node with children";
    EXPECT_EQ(darkInMargin("Signs"), 0) << "no box before a node without children";
    o.planets->SetExpanded(true);
    EXPECT_EQ(darkInMargin("Planets"), plus - 4) << "the plus loses its upright bar once the node is open";
    // This point lies below the last line, so it shows the background colour set above.
    EXPECT_EQ(PixelOf(Shown(outline), 150, 140), clYellow);

    EXPECT_GT(TreeOf(outline)->frameWidth(), 0) << "a single border by default";
    outline.SetBorderStyle(TBorderStyle::bsNone);
    // bsNone removes the frame completely, leaving a frame width of 0.
    EXPECT_EQ(TreeOf(outline)->frameWidth(), 0);
}

} // namespace
