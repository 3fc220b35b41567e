#include "grids.h"

#include <algorithm>

#include <QContextMenuEvent>

#include "canvas.h"

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    SetColor(clWindow);
}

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

int TCustomGrid::ColLeft(int col) const {
    int left = 0;
    for (int c = 0; c < col; ++c)
        left += ColWidths(c);
    return left;
}

TRect TCustomGrid::CellRect(int col, int row) const {
    const int left = ColLeft(col);
    const int top = row * rowHeight_;
    return {left, top, left + std::max(0, ColWidths(col) - 1), top + std::max(0, rowHeight_ - 1)};
}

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
    if (event->type() != QEvent::ContextMenu || watched != Widget() || !OnContextPopup)
        return false;
    const QPoint p = static_cast<QContextMenuEvent*>(event)->pos();
    bool handled = false;
    OnContextPopup(this, TPoint{p.x(), p.y()}, handled);
    return handled;
}

TStringGrid::TStringGrid(TComponent* owner) : TCustomGrid(owner) {}

const std::string& TStringGrid::Cells(int col, int row) const {
    static const std::string empty;
    const auto it = cells_.find({col, row});
    return it == cells_.end() ? empty : it->second;
}

void TStringGrid::SetCells(int col, int row, std::string_view text) {
    if (text.empty())
        cells_.erase({col, row});
    else
        cells_[{col, row}] = std::string(text);
    Invalidate();
}

void TStringGrid::MoveTo(int col, int row) {
    col_ = std::clamp(col, FixedCols(), std::max(FixedCols(), ColCount() - 1));
    row_ = std::clamp(row, FixedRows(), std::max(FixedRows(), RowCount() - 1));
    Invalidate();
}

void TStringGrid::SetCol(int col) {
    MoveTo(col, row_);
}

void TStringGrid::SetRow(int row) {
    MoveTo(col_, row);
}

void TStringGrid::SizeChanged() {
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
    default:
        return;
    }
    key = 0;
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const Cell cell = CellAt(x, y);
    if (button == mbLeft && cell.col >= 0 && !IsFixed(cell.col, cell.row))
        MoveTo(cell.col, cell.row);
    TCustomGrid::MouseDown(button, shift, x, y);
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect) {
    TCanvas& canvas = Canvas();
    const bool selected = !IsFixed(col, row) && row == row_ && (rowSelect_ || col == col_);
    canvas.Font = Font();
    if (selected)
        canvas.Font.Color = clHighlightText;
    canvas.Brush = {selected ? clHighlight : IsFixed(col, row) ? fixedColor_ : Color(), bsSolid};
    canvas.FillRect(rect);
    TRect textRect{rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom};
    canvas.DrawText(Cells(col, row), textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
