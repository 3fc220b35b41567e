#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "controls.h"

// Handler of a right click before the control's popup menu shows; setting Handled keeps the menu
// closed. MousePos is in the control's coordinates.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// Cells in columns and rows laid out from the top-left corner without scrolling, the fixed rows and
// columns first. Widths and heights are pixels and include the one-pixel grid line on the cell's
// right and bottom edge.
class TCustomGrid : public TCustomControl {
public:
    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);

    // The width of columns that were given none of their own.
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    // The height of every row.
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);

    // The area of a cell without its grid line.
    TRect CellRect(int col, int row) const;

    TContextPopupEvent OnContextPopup;

protected:
    explicit TCustomGrid(TComponent* owner);
    // Paints one cell into rect (its area without the grid line).
    virtual void DrawCell(int col, int row, const TRect& rect) = 0;
    // The counts changed: the current cell is placed again.
    virtual void SizeChanged() {}
    void Paint() override;
    bool WidgetEvent(QObject* watched, QEvent* event) override;

    struct Cell {
        int col = -1;
        int row = -1;
    };
    // The cell at a point of the control; -1, -1 outside every cell.
    Cell CellAt(int x, int y) const;
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }

private:
    int ColLeft(int col) const;

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int rowHeight_ = 24;
    std::map<int, int> colWidths_;
};

// How a cell is drawn: a fixed cell, the current cell, and the current cell of the focused grid.
enum TGridDrawStateFlag : unsigned { gdFixed = 1, gdSelected = 2, gdFocused = 4 };
using TGridDrawState = unsigned;
// Paints a cell in place of the grid; rect is the cell's area without its grid line.
using TDrawCellEvent = std::function<void(TObject* Sender, int Col, int Row, const TRect& Rect, TGridDrawState State)>;
// The hint of a cell, empty for none; At, in the grid's coordinates, is where it shows.
using TCellHintEvent = std::function<std::string(TObject* Sender, int Col, int Row, TPoint& At)>;

// A grid of texts with a current cell, or a current row with RowSelect, that stays in the non-fixed
// cells. Cells keep texts in any column and row, also in those the grid does not show. Font draws
// every cell; Color fills the normal cells and FixedColor the fixed ones; the current cell or row
// shows in the highlight colours. Mouse presses and the arrow keys move the current cell.
class TStringGrid : public TCustomGrid {
public:
    explicit TStringGrid(TComponent* owner);

    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, std::string_view text);

    // Clamped to the non-fixed cells.
    int Col() const { return col_; }
    void SetCol(int col);
    int Row() const { return row_; }
    void SetRow(int row);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool rowSelect);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor color);
    // With editing on, digits typed on the current cell replace its text, the first digit after
    // the current cell moved starting anew; Backspace takes the last character away; Return ends
    // the cell's edit without pressing the form's default button. No other character enters a
    // cell. MaxCellLength bounds a cell's text.
    bool Editing() const { return editing_; }
    void SetEditing(bool editing);
    int MaxCellLength() const { return maxCellLength_; }
    void SetMaxCellLength(int length) { maxCellLength_ = length; }

    // The cell at a point of the grid: -1, -1 outside every cell.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The hint shown over the point: OnCellHint's answer for the cell there, empty without one.
    std::string CellHintAt(int x, int y, TPoint& at);

    void KeyDown(TKeyCode& key, TShiftState shift) override;
    void KeyPress(TKeyChar& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

    TDrawCellEvent OnDrawCell;
    TCellHintEvent OnCellHint;

protected:
    void DrawCell(int col, int row, const TRect& rect) override;
    void SizeChanged() override;
    bool WidgetEvent(QObject* watched, QEvent* event) override;

private:
    void MoveTo(int col, int row);

    std::map<std::pair<int, int>, std::string> cells_;
    int col_ = 1;
    int row_ = 1;
    bool rowSelect_ = false;
    TColor fixedColor_ = clBtnFace;
    bool editing_ = false;
    bool freshEdit_ = true;
    int maxCellLength_ = 64;
};
