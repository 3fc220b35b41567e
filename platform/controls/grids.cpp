/*
 * TCustomGrid holds the counts, a sparse map of column widths over a default, and one row height.
 * It finds positions by summing widths from column 0. Paint fills each cell's full pitch with the
 * line colour, then lets DrawCell paint the area inside. TStringGrid keeps texts in a sparse map
 * keyed by column and row. Every move of its current cell, including re-clamping after a count
 * change through SizeChanged, goes through MoveTo.
 */
#include "grids.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "canvas.h"

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    SetColor(clWindow);
}

// Fewer columns also cut FixedCols. Widths stored for dropped columns stay in the map and return
// if the count grows again.
void TCustomGrid::SetColCount(int count) {
    colCount_ = std::max(0, count);
    fixedCols_ = std::min(fixedCols_, colCount_);
    SizeChanged();
    Invalidate();
}

void TCustomGrid::SetRowCount(int count) {
    rowCount_ = std::max(0, count);
    fixedRows_ = std::min(fixedRows_, rowCount_);
    SizeChanged();
    Invalidate();
}

void TCustomGrid::SetFixedCols(int count) {
    fixedCols_ = std::clamp(count, 0, colCount_);
    SizeChanged();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int count) {
    fixedRows_ = std::clamp(count, 0, rowCount_);
    SizeChanged();
    Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = std::max(0, width);
    Invalidate();
}

int TCustomGrid::ColWidths(int col) const {
    const auto it = colWidths_.find(col);
    return it == colWidths_.end() ? defaultColWidth_ : it->second;
}

void TCustomGrid::SetColWidths(int col, int width) {
    colWidths_[col] = std::max(0, width);
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
    rowHeight_ = std::max(0, height);
    Invalidate();
}

// Cost grows with col, since every width before it is summed.
int TCustomGrid::ColLeft(int col) const {
    int left = 0;
    for (int c = 0; c < col; ++c)
        left += ColWidths(c);
    return left;
}

// With widths 64 and height 24, cell (2,1) spans 128,24 to 191,47. Pixel column 192 and row 48 are
// its grid line. A zero width or height collapses the rect onto its corner.
TRect TCustomGrid::CellRect(int col, int row) const {
    const int left = ColLeft(col);
    const int top = row * rowHeight_;
    return {left, top, left + std::max(0, ColWidths(col) - 1), top + std::max(0, rowHeight_ - 1)};
}

// Columns are found by running sums: with widths 64, x = 130 passes 64 and 128 and stops below
// 192, giving column 2. The rowHeight_ guard avoids dividing by zero.
TCustomGrid::Cell TCustomGrid::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || rowHeight_ <= 0 || y >= rowCount_ * rowHeight_)
        return {};
    int left = 0;
    for (int c = 0; c < colCount_; ++c) {
        left += ColWidths(c);
        if (x < left)
            return {c, y / rowHeight_};
    }
    return {};
}

void TCustomGrid::Paint() {
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    // The loops stop at the client's right and bottom edges. left is ColLeft kept incrementally.
    for (int row = 0; row < rowCount_ && row * rowHeight_ < client.Bottom; ++row) {
        for (int col = 0, left = 0; col < colCount_ && left < client.Right; left += ColWidths(col), ++col) {
            const TRect cell = CellRect(col, row);
            // The line on the right and bottom edge; a cell of width or height 1 is only line.
            canvas.Brush = {clSilver, bsSolid};
            canvas.FillRect({cell.Left, cell.Top, left + ColWidths(col), cell.Top + rowHeight_});
            if (cell.Width() > 0 && cell.Height() > 0)
                DrawCell(col, row, cell);
        }
    }
}

bool TCustomGrid::WidgetEvent(QObject* watched, QEvent* event) {
    // Returning false lets the popup menu show as usual; otherwise the handler's Handled decides.
    if (event->type() != QEvent::ContextMenu || watched != Widget() || !OnContextPopup)
        return false;
    const QPoint p = static_cast<QContextMenuEvent*>(event)->pos();
    bool handled = false;
    OnContextPopup(this, TPoint{p.x(), p.y()}, handled);
    return handled;
}

TStringGrid::TStringGrid(TComponent* owner) : TCustomGrid(owner) {}

const std::string& TStringGrid::Cells(int col, int row) const {
    // The static empty string lets a missing cell return a reference.
    static const std::string empty;
    const auto it = cells_.find({col, row});
    return it == cells_.end() ? empty : it->second;
}

void TStringGrid::SetCells(int col, int row, std::string_view text) {
    // Only non-empty texts are stored, so clearing a cell and never setting it look alike.
    if (text.empty())
        cells_.erase({col, row});
    else
        cells_[{col, row}] = std::string(text);
    Invalidate();
}

void TStringGrid::MoveTo(int col, int row) {
    // The max keeps clamp's bounds ordered when no non-fixed cell exists. With ColCount 1 and
    // FixedCols 1 the column stays 1. With ColCount 5 and FixedCols 1, MoveTo(0, r) gives column
    // 1.
    const int newCol = std::clamp(col, FixedCols(), std::max(FixedCols(), ColCount() - 1));
    const int newRow = std::clamp(row, FixedRows(), std::max(FixedRows(), RowCount() - 1));
    // The flag is set only on a real move, so the next digit replaces the text.
    if (newCol != col_ || newRow != row_)
        freshEdit_ = true;
    col_ = newCol;
    row_ = newRow;
    Invalidate();
}

void TStringGrid::SetEditing(bool editing) {
    editing_ = editing;
    freshEdit_ = true;
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    const Cell cell = CellAt(x, y);
    col = cell.col;
    row = cell.row;
}

std::string TStringGrid::CellHintAt(int x, int y, TPoint& at) {
    const Cell cell = CellAt(x, y);
    if (cell.col < 0 || !OnCellHint)
        return {};
    at = {x, y};
    return OnCellHint(this, cell.col, cell.row, at);
}

void TStringGrid::KeyPress(TKeyChar& key) {
    TCustomGrid::KeyPress(key);
    if (!editing_ || key == 0 || IsFixed(col_, row_))
        return;
    // Entering a cell holding "42" and typing 7 gives "7"; typing 3 next gives "73".
    std::string text = freshEdit_ ? std::string() : Cells(col_, row_);
    // Backspace always trims the stored text, even on a fresh edit: "42" becomes "4".
    if (key == 8) {
        text = Cells(col_, row_);
        if (!text.empty())
            text.pop_back();
    } else if (key >= '0' && key <= '9') {
        // At the limit the digit is dropped and the key is left as it was.
        if (int(text.size()) >= maxCellLength_)
            return;
        text += char(key);
    } else {
        return;
    }
    // Zeroing the key marks it consumed; later digits append.
    freshEdit_ = false;
    key = 0;
    SetCells(col_, row_, text);
}

bool TStringGrid::WidgetEvent(QObject* watched, QEvent* event) {
    // Without a cell hint handler the control's own hint shows as usual.
    if (event->type() == QEvent::ToolTip && watched == Widget() && OnCellHint) {
        const QPoint p = static_cast<QHelpEvent*>(event)->pos();
        TPoint at;
        const std::string hint = CellHintAt(p.x(), p.y(), at);
        // Returning true in both cases keeps the control's own hint from showing over the cells.
        if (hint.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(Widget()->mapToGlobal(QPoint(at.X, at.Y)), QString::fromStdString(hint), Widget());
        return true;
    }
    return TCustomGrid::WidgetEvent(watched, event);
}

void TStringGrid::SetCol(int col) {
    MoveTo(col, row_);
}

void TStringGrid::SetRow(int row) {
    MoveTo(col_, row);
}

void TStringGrid::SizeChanged() {
    // Shrinking the counts pulls the current cell back inside the non-fixed cells.
    MoveTo(col_, row_);
}

void TStringGrid::SetRowSelect(bool rowSelect) {
    rowSelect_ = rowSelect;
    Invalidate();
}

void TStringGrid::SetFixedColor(TColor color) {
    fixedColor_ = color;
    Invalidate();
}

void TStringGrid::KeyDown(TKeyCode& key, TShiftState shift) {
    TCustomGrid::KeyDown(key, shift);
    // Arrow keys step one cell and are clamped by MoveTo at the edges. Handled keys are set to 0
    // below.
    switch (key) {
    case vk::Up:
        MoveTo(col_, row_ - 1);
        break;
    case vk::Down:
        MoveTo(col_, row_ + 1);
        break;
    case vk::Left:
        MoveTo(col_ - 1, row_);
        break;
    case vk::Right:
        MoveTo(col_ + 1, row_);
        break;
    case vk::Return:
        // Ends the cell's edit, as in a grid of cell editors; the dialog's default button waits.
        if (!editing_)
            return;
        freshEdit_ = true;
        break;
    default:
        return;
    }
    key = 0;
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const Cell cell = CellAt(x, y);
    // Left presses on fixed cells or outside every cell leave the current cell alone.
    if (button == mbLeft && cell.col >= 0 && !IsFixed(cell.col, cell.row))
        MoveTo(cell.col, cell.row);
    TCustomGrid::MouseDown(button, shift, x, y);
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect) {
    TCanvas& canvas = Canvas();
    // With RowSelect every non-fixed cell of the current row counts as selected.
    const bool selected = !IsFixed(col, row) && row == row_ && (rowSelect_ || col == col_);
    // OnDrawCell replaces all of the grid's own drawing; gdFocused comes only with gdSelected.
    if (OnDrawCell) {
        TGridDrawState state = 0;
        if (IsFixed(col, row))
            state |= gdFixed;
        if (selected)
            state |= gdSelected;
        if (selected && Focused())
            state |= gdFocused;
        OnDrawCell(this, col, row, rect, state);
        return;
    }
    canvas.Font = Font();
    if (selected)
        canvas.Font.Color = clHighlightText;
    canvas.Brush = {selected ? clHighlight : IsFixed(col, row) ? fixedColor_ : Color(), bsSolid};
    canvas.FillRect(rect);
    // The text is inset 2 pixels on each side and drawn as one vertically centred line, with &
    // printed as is.
    TRect textRect{rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom};
    canvas.DrawText(Cells(col, row), textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
