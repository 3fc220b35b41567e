/*
 * Exercises TStringGrid and TFlexGrid by building small grids on a form and driving them through
 * setters and simulated Qt mouse and key events. The painted result is grabbed and checked by
 * counting pixels of known colours. DayGrid and OrbGrid build the two string-grid layouts the
 * tests share, and MonthGrid builds the flex grid. Each test makes its own form, so no grid state
 * carries from one test to the next. Tests that look at pixels or send input use ShownForm, while
 * those that only read cells use a plain TForm. PixelsOf and CentreOf turn rectangles from
 * CellRect into pixel counts and click points.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTest>

#include "bitmap.h"
#include "buttons.h"
#include "control_pixels.h"
#include "flex_grid.h"
#include "grids.h"
#include "menus.h"
#include "shown_form.h"
#include "symbol_font.h"

namespace {

// Counts the pixels of the colour in the rectangle, taking Right and Bottom as exclusive, so a
// rectangle from CellRect is covered without reaching into the next cell's first column or row.
int PixelsOf(const QImage& image, const TRect& rect, TColor colour) {
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            count += PixelOf(image, x, y) == colour;
    return count;
}

// Integer division rounds the centre down; a cell from x 32 to 64 gives 48.
QPoint CentreOf(const TRect& rect) {
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

// Neither colour equals clWhite or clSilver, which the tests also look for, so the checks can tell
// text and fixed cells apart from body cells and grid lines.
constexpr TColor Ink = RGB(0, 0, 79);
constexpr TColor Cream = RGB(255, 255, 236);

// The day grid of the calendar: a time column, a subject column and a body column never shown.
TStringGrid* DayGrid(TForm& form) {
    auto* grid = new TStringGrid(&form);
    grid->SetParent(&form);
    // The height is 19 rows of 18 pixels, 342; the two columns below take 162 of the 164 pixels of
    // width.
    grid->SetBounds(0, 0, 164, 19 * 18);
    // Only two columns are counted, yet cells of column 2 can still be written and read back.
    grid->SetColCount(2);
    grid->SetRowCount(19);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetColWidths(0, 51);
    grid->SetColWidths(1, 111);
    grid->SetDefaultRowHeight(18);
    grid->SetRowSelect(true);
    TFont font;
    font.Name = "Verdana";
    font.SetSize(8);
    font.Style = fsBold;
    font.Color = Ink;
    grid->SetFont(font);
    grid->SetFixedColor(Cream);
    grid->SetColor(clWhite);
    grid->SetCells(0, 0, "Time");
    grid->SetCells(1, 0, "Event");
    // Labels go in half-hour steps: row 1 gives 8 + 2/2 = 9, is odd so gets ':00', and gets the
    // '0' prefix, making '09:00'; row 2 gives '09:30', row 3 gives '10:00', and row 18 gives 8 +
    // 19/2 = 17 with ':30'. Only rows 1 and 2 get the prefix, because every later hour already has
    // two digits.
    for (int row = 1; row < 19; ++row)
        grid->SetCells(0, row, (row < 3 ? "0" : "") + std::to_string(8 + (row + 1) / 2) + ((row % 2) ? ":00" : ":30"));
    return grid;
}

TEST(StringGrid, FixedRowShowsItsTextInTheFontColourOnTheFixedColour) {
    auto form = ShownForm(300, 400);
    TStringGrid* grid = DayGrid(*form);
    grid->SetRow(3);
    // Row 3 is chosen before the grab, so a single picture can check the fixed row, a blank body
    // cell, the highlighted row and the grid line.
    const QImage shown = Shown(*grid);

    const TRect header = grid->CellRect(1, 0);
    EXPECT_EQ(PixelOf(shown, header.Right - 2, header.Top + 1), Cream);
    EXPECT_GT(PixelsOf(shown, header, Ink), 10) << "\"Event\" is written in the grid's font colour";
    const TRect empty = grid->CellRect(1, 1);
    EXPECT_EQ(PixelOf(shown, empty.Left + 5, empty.Top + 5), clWhite);
    const TRect selected = grid->CellRect(1, 3);
    EXPECT_NE(PixelOf(shown, selected.Right - 2, selected.Top + 2), clWhite) << "the selected row is highlighted";
    // The Right of a CellRect is the first pixel past the cell, which is where the silver line
    // between the columns is painted.
    EXPECT_EQ(PixelOf(shown, header.Right, header.Top + 3), clSilver) << "grid line";
}

TEST(StringGrid, AColumnThatIsNotShownKeepsItsTexts) {
    // A plain form that is never shown is enough here, because only the cell texts are read.
    TForm form(nullptr);
    TStringGrid* grid = DayGrid(form);
    grid->SetCells(2, 5, "Dentist at the corner");
    grid->SetCells(1, 5, "Dentist");
    EXPECT_EQ(grid->Cells(2, 5), "Dentist at the corner");
    EXPECT_EQ(grid->Cells(1, 5), "Dentist");
    // Writing an empty text reads back as empty, the same as for a cell never written.
    grid->SetCells(2, 5, "");
    EXPECT_EQ(grid->Cells(2, 5), "");
    EXPECT_EQ(grid->Cells(7, 40), "") << "a cell never written is empty";
}

TEST(StringGrid, TheSelectedRowStaysInTheRowsBelowTheFixedOne) {
    auto form = ShownForm(300, 400);
    TStringGrid* grid = DayGrid(*form);
    // The focus is set first so that the key presses below reach the grid widget.
    grid->SetFocus();
    struct Case {
        int set;
        int expected;
    };
    // Row is clamped to 1..18: anything below 1, the fixed row 0 included, becomes 1, and anything
    // past the last row becomes 18.
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{18, 18}, Case{25, 18}, Case{7, 7}}) {
        grid->SetRow(c.set);
        EXPECT_EQ(grid->Row(), c.expected) << "SetRow(" << c.set << ")";
    }

    // The first click is at the centre of a body cell and moves the row; the second is on the
    // header cell of the same column and leaves the row at 4.
    QTest::mouseClick(grid->Widget(), Qt::LeftButton, {}, CentreOf(grid->CellRect(1, 4)));
    EXPECT_EQ(grid->Row(), 4);
    QTest::mouseClick(grid->Widget(), Qt::LeftButton, {}, CentreOf(grid->CellRect(1, 0)));
    EXPECT_EQ(grid->Row(), 4) << "a click on the fixed row selects nothing";

    grid->SetRow(2);
    QTest::keyClick(grid->Widget(), Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1);
    QTest::keyClick(grid->Widget(), Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1) << "the up key stops at the first row below the fixed one";
    // With five rows, row 4 is the last one; shrinking to three rows leaves rows 0 to 2, so the
    // selection drops to row 2.
    grid->SetRowCount(5);
    grid->SetRow(4);
    grid->SetRowCount(3);
    EXPECT_EQ(grid->Row(), 2) << "fewer rows move the selection up";
}

// Key presses reach OnKeyDown as the grid's own key codes, with F2 checked as F1 + 1. A double
// click both raises OnDblClick once and moves the selection to the clicked row.
TEST(StringGrid, DeleteAndF2ReachTheKeyHandlerAndADoubleClickItsHandler) {
    auto form = ShownForm(300, 400);
    TStringGrid* grid = DayGrid(*form);
    grid->SetFocus();
    std::vector<TKeyCode> keys;
    grid->OnKeyDown = [&](TObject* sender, TKeyCode& key, TShiftState) {
        EXPECT_EQ(sender, grid);
        keys.push_back(key);
    };
    int doubleClicks = 0;
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    QTest::keyClick(grid->Widget(), Qt::Key_Delete);
    QTest::keyClick(grid->Widget(), Qt::Key_F2);
    EXPECT_EQ(keys, (std::vector<TKeyCode>{vk::Delete, TKeyCode(vk::F1 + 1)}));
    QTest::mouseDClick(grid->Widget(), Qt::LeftButton, {}, CentreOf(grid->CellRect(1, 6)));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(grid->Row(), 6);
}

// A grid of orbs: one fixed row and column, three-digit values.
TStringGrid* OrbGrid(TForm& form) {
    auto* grid = new TStringGrid(&form);
    grid->SetParent(&form);
    // Four columns of 32 pixels and four rows of 16 pixels exactly fill the 128 by 64 bounds, so a
    // point at x 128 or y 64 already lies outside the cells.
    grid->SetBounds(0, 0, 4 * 32, 4 * 16);
    grid->SetColCount(4);
    grid->SetRowCount(4);
    grid->SetDefaultColWidth(32);
    grid->SetDefaultRowHeight(16);
    // Each cell takes at most three characters; with editing on, typed digits change the current
    // cell.
    grid->SetMaxCellLength(3);
    grid->SetEditing(true);
    return grid;
}

// Typing goes to column 1, row 1, the first body cell, which is where the cases read their
// results.
TEST(StringGrid, EditingTakesDigitsOnlyAndStartsAnewInAMovedToCell) {
    auto form = ShownForm(300, 200);
    TStringGrid* grid = OrbGrid(*form);
    grid->SetFocus();
    grid->SetCells(1, 1, "12");
    grid->SetCells(2, 1, "7");
    struct Case {
        const char* typed;
        int col;
        const char* expected;
    };
    const Case cases[] = {
        {"34", 1, "34"},     // the first digit replaces the text, the next one adds to it
        {"a-5.", 1, "345"},  // letters and punctuation never enter; still the same cell
        {"9", 1, "345"},     // three digits at most
        {"<<6", 1, "36"},    // backspace ("<") takes the last character away
    };
    // Each character is sent as its own key, with '<' standing for Backspace. The cases run in
    // order on the same cell, each starting from the text the one before it left.
    for (const Case& c : cases) {
        for (const char* k = c.typed; *k; ++k)
            if (*k == '<') {
                QTest::keyClick(grid->Widget(), Qt::Key_Backspace);
            } else {
                QTest::keyClicks(grid->Widget(), QString(QChar(*k)));
            }
        EXPECT_EQ(grid->Cells(c.col, 1), c.expected) << c.typed;
    }
    // Right moves to column 2, row 1, which holds the '7' set above; the typed 8 replaces that
    // text rather than making '78'.
    QTest::keyClick(grid->Widget(), Qt::Key_Right);
    QTest::keyClicks(grid->Widget(), "8");
    EXPECT_EQ(grid->Cells(2, 1), "8") << "a cell moved to starts anew";
    grid->SetEditing(false);
    QTest::keyClicks(grid->Widget(), "1");
    EXPECT_EQ(grid->Cells(2, 1), "8") << "no editing, no change";
}

// Before, Return in a cell pressed the dialog's default button: the orbs dialog closed as OK.
TEST(StringGrid, ReturnEndsACellsEditAndReachesTheDefaultButtonOnlyWithoutEditing) {
    auto form = ShownForm(300, 200);
    TStringGrid* grid = OrbGrid(*form);
    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetBounds(200, 150, 80, 25);
    // The default button is what Return would press on the form, and its presses are counted.
    ok->SetDefault(true);
    int pressed = 0;
    ok->OnClick = [&](TObject*) { ++pressed; };
    grid->SetFocus();
    QTest::keyClicks(grid->Widget(), "12");
    // With editing on, Return only ends the edit of cell 1,1, which now holds '12', and no press
    // is counted.
    QTest::keyClick(grid->Widget(), Qt::Key_Return);
    EXPECT_EQ(pressed, 0);
    QTest::keyClicks(grid->Widget(), "3");
    EXPECT_EQ(grid->Cells(1, 1), "3") << "the edit ended: the next digit starts the cell anew";
    grid->SetEditing(false);
    // Once editing is off, Return passes through to the default button.
    QTest::keyClick(grid->Widget(), Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
}

TEST(StringGrid, OwnDrawingGetsEachCellsStateAndTheMouseFindsItsCell) {
    auto form = ShownForm(300, 200);
    TStringGrid* grid = OrbGrid(*form);
    // Column 2, row 3 is made current before the grid is shown, so that cell is drawn with
    // gdSelected.
    grid->SetCol(2);
    grid->SetRow(3);
    std::map<std::pair<int, int>, TGridDrawState> states;
    // The handler records the state of every cell it is asked to paint and fills each cell red.
    // The 16 states checked below mean all four by four cells were drawn, the fixed first row and
    // column included.
    grid->OnDrawCell = [&](TObject*, int col, int row, const TRect& rect, TGridDrawState state) {
        states[{col, row}] = state;
        grid->Canvas().Brush = {clRed, bsSolid};
        grid->Canvas().FillRect(rect);
    };
    grid->SetFocus();
    const QImage shown = Shown(*grid);
    const auto state = [&](int col, int row) { return states.at(std::pair(col, row)); };
    EXPECT_EQ(states.size(), 16u);
    EXPECT_EQ(state(0, 2), TGridDrawState(gdFixed));
    EXPECT_EQ(state(1, 0), TGridDrawState(gdFixed));
    EXPECT_EQ(state(1, 1), TGridDrawState(0));
    // Only the gdSelected bit is compared, so the cell may carry other state bits as well.
    EXPECT_EQ(state(2, 3) & gdSelected, TGridDrawState(gdSelected));
    EXPECT_EQ(PixelOf(shown, 40, 20), clRed) << "the handler paints in place of the grid";

    struct Point {
        int x, y, col, row;
    };
    // Points map through 32-pixel columns and 16-pixel rows: (33,17) lies one pixel into column 1
    // and row 1, and (127,63) is the last pixel of cell 3,3. A point at x 128 or y 64 is past the
    // grid and gives -1 for both.
    for (const Point& p : {Point{0, 0, 0, 0}, Point{33, 17, 1, 1}, Point{127, 63, 3, 3}, Point{128, 10, -1, -1},
                           Point{10, 64, -1, -1}}) {
        // Starting both outputs at 9 shows that MouseToCell writes them, -1 included, rather than
        // leaving them unchanged.
        int col = 9, row = 9;
        grid->MouseToCell(p.x, p.y, col, row);
        EXPECT_EQ(std::pair(col, row), std::pair(p.col, p.row)) << p.x << "," << p.y;
    }
}

TEST(StringGrid, ACellsHintComesFromItsHandlerAtThePointItGives) {
    auto form = ShownForm(300, 200);
    TStringGrid* grid = OrbGrid(*form);
    TPoint at;
    EXPECT_EQ(grid->CellHintAt(40, 20, at), "") << "no handler, no hint";
    // CellHintAt finds the cell under the point and passes it to the handler, which returns the
    // text and sets where the hint goes. At (70,5) the cell is column 70/32 = 2 and row 0, so the
    // answer is 'column 2' placed at (2*32, 0*16 + 19) = (64, 19). At (70,40) the row is 2, so
    // there is no text.
    grid->OnCellHint = [](TObject*, int col, int row, TPoint& where) {
        where = {col * 32, row * 16 + 19};
        return row == 0 && col > 0 ? "column " + std::to_string(col) : std::string();
    };
    EXPECT_EQ(grid->CellHintAt(70, 5, at), "column 2");
    EXPECT_EQ(std::pair(at.X, at.Y), std::pair(64, 19));
    EXPECT_EQ(grid->CellHintAt(70, 40, at), "");
    EXPECT_EQ(grid->CellHintAt(200, 5, at), "") << "outside the cells";
}

// OnContextPopup gets the click point in grid coordinates and runs before the menu's OnPopup, so
// any change it makes to the items is what the menu shows. Setting handled stops the menu from
// opening.
TEST(StringGrid, ARightClickRunsThePopupHandlerBeforeTheMenuOpens) {
    auto form = ShownForm(300, 400);
    TStringGrid* grid = DayGrid(*form);
    auto* menu = new TPopupMenu(form.get());
    auto* add = new TMenuItem(menu);
    add->SetCaption("Add Event");
    menu->Items()->Add(add);
    grid->SetPopupMenu(menu);
    std::vector<std::string> order;
    grid->OnContextPopup = [&](TObject* sender, TPoint at, bool&) {
        EXPECT_EQ(sender, grid);
        EXPECT_EQ(at, (TPoint{20, 30}));
        add->SetEnabled(false);
        order.push_back("handler");
    };
    menu->OnPopup = [&](TObject*) {
        EXPECT_FALSE(add->Enabled()) << "the menu opens with what the handler set";
        order.push_back("menu");
    };
    auto rightClick = [&] {
        // The context event is sent straight to the widget with both its local and its global
        // position. The menu is hidden afterwards so that the next right click starts with it
        // closed.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 30), grid->Widget()->mapToGlobal(QPoint(20, 30)));
        QCoreApplication::sendEvent(grid->Widget(), &event);
        menu->Menu()->hide();
    };
    rightClick();
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "menu"}));

    // This handler only sets handled, so nothing disables the item and neither 'order' entry is
    // added.
    grid->OnContextPopup = [&](TObject*, TPoint, bool& handled) { handled = true; };
    order.clear();
    rightClick();
    EXPECT_TRUE(order.empty()) << "a handler that handles the click keeps the menu closed";
}

// The month grid of the calendar, in part: a date column, a count column and three point columns.
TFlexGrid* MonthGrid(TForm& form) {
    auto* grid = new TFlexGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 320, 200);
    grid->SetColCount(5);
    grid->SetRowCount(8);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    for (int col = 0; col < 5; ++col)
        grid->SetColWidth(col, 900);
    return grid;
}

// Builds a square bitmap filled wholly with one colour; a 6-pixel square covers 36 pixels.
std::shared_ptr<TBitmap> Square(int size, TColor colour) {
    auto bitmap = std::make_shared<TBitmap>(size, size);
    bitmap->Canvas().Brush = {colour, bsSolid};
    bitmap->Canvas().FillRect({0, 0, size, size});
    return bitmap;
}

TEST(FlexGrid, ColumnWidthsInTwipsRoundToTheNearestPixel) {
    TForm form(nullptr);
    TFlexGrid* grid = MonthGrid(form);
    struct Case {
        int twips;
        int pixels;
    };
    // SetColWidth takes twips and rounds to the nearest pixel at 15 twips per pixel: 700/15 = 46.7
    // gives 47, 950/15 = 63.3 gives 63, 7/15 = 0.47 gives 0 and 8/15 = 0.53 gives 1. ColWidth
    // reads back the rounded pixels times 15, so 700 reads back as 705.
    for (const Case& c : {Case{700, 47}, Case{950, 63}, Case{15, 1}, Case{7, 0}, Case{8, 1}, Case{0, 0}}) {
        grid->SetColWidth(1, c.twips);
        EXPECT_EQ(grid->ColWidths(1), c.pixels) << c.twips << " twips";
        EXPECT_EQ(grid->ColWidth(1), c.pixels * 15) << "read back as the pixel width in twips";
    }
    grid->SetColWidth(1, 700);
    // Column 0 keeps its 900 twips, which is 60 pixels, so column 2 starts after 60 + 47.
    EXPECT_EQ(grid->CellRect(2, 0).Left, 60 + 47) << "the next column starts after 47 pixels";
}

TEST(FlexGrid, TheCurrentCellIsClampedToTheGrid) {
    TForm form(nullptr);
    TFlexGrid* grid = MonthGrid(form);
    struct Case {
        int row, col, expectedRow, expectedCol;
    };
    // Row and Col are clamped to 0..7 and 0..4, the fixed row and column included, whereas the
    // string grid keeps its selection below the fixed row.
    for (const Case& c : {Case{40, 2, 7, 2}, Case{-1, 9, 0, 4}, Case{0, 0, 0, 0}, Case{3, 4, 3, 4}}) {
        grid->SetRow(c.row);
        grid->SetCol(c.col);
        EXPECT_EQ(grid->Row(), c.expectedRow) << c.row;
        EXPECT_EQ(grid->Col(), c.expectedCol) << c.col;
    }
    grid->SetRow(40);
    // The text is written to the clamped row 7, and reading it back after SetRow(7) finds it
    // there.
    grid->SetText("beyond");
    grid->SetRow(7);
    EXPECT_EQ(grid->Text(), "beyond") << "the text went to the last row";
}

TEST(FlexGrid, APictureAndABackColourFillTheirCell) {
    auto form = ShownForm(400, 300);
    TFlexGrid* grid = MonthGrid(*form);
    // The cell setters act on the current cell, so row and column are set before each group. The
    // picture and yellow back colour go to column 3, row 2, and the lime back colour and centred
    // text go to column 1, row 4.
    grid->SetRow(2);
    grid->SetCol(3);
    grid->SetCellPictureAlignment(caCenterCenter);
    grid->SetCellPicture(Square(6, clRed));
    grid->SetCellBackColor(clYellow);
    EXPECT_EQ(grid->CellBackColor(), clYellow);
    grid->SetRow(4);
    grid->SetCol(1);
    grid->SetCellBackColor(clLime);
    grid->SetCellAlignment(caCenterCenter);
    grid->SetText("3 event(s)");
    const QImage shown = Shown(*grid);

    // CellRect takes the column first, so this is the cell that was given the picture.
    const TRect cell = grid->CellRect(3, 2);
    const QPoint centre = CentreOf(cell);
    EXPECT_EQ(PixelsOf(shown, cell, clRed), 36) << "the whole picture is in the cell";
    EXPECT_EQ(PixelOf(shown, centre.x(), centre.y()), clRed);
    for (const TPoint p : {TPoint{cell.Left, cell.Top}, TPoint{cell.Right - 1, cell.Bottom - 1}})
        EXPECT_EQ(PixelOf(shown, p.X, p.Y), clYellow) << "the back colour fills the cell";
    const ColourBox red = BoxOf(shown, clRed);
    // The red box's margins on the two sides may differ by one pixel when the spare space in the
    // cell is odd.
    EXPECT_LE(std::abs((red.left - cell.Left) - (cell.Right - 1 - red.right)), 1) << "centred across";
    EXPECT_LE(std::abs((red.top - cell.Top) - (cell.Bottom - 1 - red.bottom)), 1) << "centred down";

    const TRect count = grid->CellRect(1, 4);
    EXPECT_EQ(PixelOf(shown, count.Left + 1, count.Top + 1), clLime);
    // Any pixel that is not lime counts as text, so more than 20 of them means the text was drawn.
    EXPECT_GT(count.Width() * count.Height() - PixelsOf(shown, count, clLime), 20) << "the text shows";
    EXPECT_EQ(PixelOf(shown, grid->CellRect(2, 3).Left + 2, grid->CellRect(2, 3).Top + 2),
              ColorToRGB(clWindow))
        << "other cells keep the grid's back colour";
}

TEST(FlexGrid, CellsInTheSymbolFontShowTheChartGlyphs) {
    auto form = ShownForm(400, 300);
    TFlexGrid* grid = MonthGrid(*form);
    // A white fixed colour makes every non-white pixel in a header cell ink, which is what ink()
    // counts.
    grid->SetBackColorFixed(clWhite);
    // Both header cells get the same glyph code, centred at size 14. Only column 3, the current
    // cell once the loop ends, is switched to the symbol font, so the two cells show one code in
    // two fonts.
    for (int col : {2, 3}) {
        grid->SetRow(0);
        grid->SetCol(col);
        grid->SetCellAlignment(caCenterCenter);
        grid->SetCellFontSize(14);
        grid->SetText(GlyphChar(0xB8));
    }
    grid->SetCellFontName(SymbolFontName);
    EXPECT_EQ(grid->CellFontName(), SymbolFontName);
    const QImage shown = Shown(*grid);
    auto ink = [&](int col) {
        const TRect cell = grid->CellRect(col, 0);
        return cell.Width() * cell.Height() - PixelsOf(shown, cell, clWhite);
    };
    EXPECT_GT(ink(3), 3 * ink(2)) << "the Sun's circle, not the small cedilla of the plain font";
}

TEST(FlexGrid, ClearRemovesTextsPicturesAndFormats) {
    auto form = ShownForm(400, 300);
    TFlexGrid* grid = MonthGrid(*form);
    // Clear is checked on the current cell, row 1, column 2. Its text, picture, bold, font width
    // and back colour return to their defaults, while Row and the column width set in twips stay
    // as they were.
    grid->SetRow(1);
    grid->SetCol(2);
    grid->SetText("Date");
    grid->SetCellFontBold(true);
    grid->SetCellFontWidth(5);
    grid->SetCellPicture(Square(6, clRed));
    grid->SetCellBackColor(clYellow);
    grid->SetColWidth(2, 1500);
    grid->Clear();
    EXPECT_EQ(grid->Text(), "");
    EXPECT_EQ(grid->CellPicture(), nullptr);
    EXPECT_FALSE(grid->CellFontBold());
    EXPECT_EQ(grid->CellFontWidth(), 0);
    EXPECT_EQ(grid->CellBackColor(), clWindow);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->ColWidth(2), 1500) << "the layout stays";
    const QImage shown = Shown(*grid);
    // The grab after Clear shows the picture is gone from the painted cell too, not only from
    // CellPicture.
    EXPECT_EQ(PixelsOf(shown, grid->CellRect(2, 1), clRed), 0);
}

TEST(FlexGrid, TheMouseCellIsKnownToTheMoveHandlerAndAClickMakesItCurrent) {
    auto form = ShownForm(400, 300);
    TFlexGrid* grid = MonthGrid(*form);
    std::vector<std::pair<int, int>> seen;
    // MouseRow and MouseCol are read inside the move handler and stored as (row, column) pairs.
    grid->OnMouseMove = [&](TObject*, TShiftState, int, int) { seen.emplace_back(grid->MouseRow(), grid->MouseCol()); };
    int clicks = 0;
    // The click handler checks that Row and Col already hold the clicked cell, 5 and 3, by the
    // time it runs.
    grid->OnClick = [&](TObject*) {
        ++clicks;
        EXPECT_EQ(grid->Row(), 5);
        EXPECT_EQ(grid->Col(), 3);
    };
    QTest::mouseMove(grid->Widget(), CentreOf(grid->CellRect(3, 5)));
    QTest::mouseMove(grid->Widget(), CentreOf(grid->CellRect(0, 0)));
    // With five 60-pixel columns the cells end at x 300, so (310,190) lies past the last column
    // and both values read -1.
    QTest::mouseMove(grid->Widget(), QPoint(310, 190));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{5, 3}, {0, 0}, {-1, -1}}));

    QTest::mouseClick(grid->Widget(), Qt::LeftButton, {}, CentreOf(grid->CellRect(3, 5)));
    EXPECT_EQ(clicks, 1);
}

} // namespace
