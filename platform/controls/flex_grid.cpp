/*
 * The grid keeps a map from (col, row) to a cell format, and a cell gets an entry only when a
 * setter writes it while it is current. Reads of a cell with no entry fall back to a shared
 * default format and to the grid's normal or fixed colour and font. Each setter goes through Edit,
 * which repaints and creates the entry, and each getter goes through Current, which never creates
 * one. Mouse presses and moves record the cell under the pointer before the base grid handles
 * them, and a press also makes that cell current. DrawCell paints the back colour, then the
 * picture, then the text, each placed by Place.
 */
#include "flex_grid.h"

#include <algorithm>

#include <QWidget>

#include "canvas.h"
#include "graphic.h"

namespace {

// Where an item of size width x height goes in rect for an alignment.
TPoint Place(const TRect& rect, int width, int height, TCellAlignment alignment) {
    // alignment / 3 picks left, centre or right and alignment % 3 picks top, centre or bottom; the
    // free space times the index over 2 gives the offset. For caCenterCenter (4), an item 40 wide
    // in a rect 100 wide starts at Left + 60 * 1 / 2 = Left + 30.
    const int horizontal = std::clamp(alignment / 3, 0, 2);
    const int vertical = std::clamp(alignment % 3, 0, 2);
    return {rect.Left + (rect.Width() - width) * horizontal / 2,
            rect.Top + (rect.Height() - height) * vertical / 2};
}

} // namespace

TFlexGrid::TFlexGrid(TComponent* owner) : TCustomGrid(owner) {
    SetColor(clAppWorkSpace);
    SetDefaultRowHeight(16);
    // With tracking on, MouseMove runs without a button held, so MouseRow and MouseCol follow the
    // pointer.
    Widget()->setMouseTracking(true);
}

void TFlexGrid::SetRow(int row) {
    // std::max keeps the range valid on an empty grid, where the row becomes 0. With 10 rows,
    // SetRow(12) stores 9.
    row_ = std::clamp(row, 0, std::max(0, RowCount() - 1));
}

void TFlexGrid::SetCol(int col) {
    col_ = std::clamp(col, 0, std::max(0, ColCount() - 1));
}

void TFlexGrid::SizeChanged() {
    // After the counts change, the current cell is clamped again so that it never lies past the
    // grid.
    SetRow(row_);
    SetCol(col_);
}

const TFlexGrid::CellFormat* TFlexGrid::Find(int col, int row) const {
    const auto it = cells_.find({col, row});
    // A null result means the cell was never written and the defaults apply.
    return it == cells_.end() ? nullptr : &it->second;
}

const TFlexGrid::CellFormat& TFlexGrid::Current() const {
    // One default format serves every cell without an entry, so reading never adds entries.
    static const CellFormat plain;
    const CellFormat* format = Find(col_, row_);
    return format ? *format : plain;
}

TFlexGrid::CellFormat& TFlexGrid::Edit() {
    // operator[] adds a default format for the current cell when it has none. Each setter comes
    // through here, so writing a value equal to the default still creates an entry.
    Invalidate();
    return cells_[{col_, row_}];
}

std::string TFlexGrid::Text() const {
    return Current().text;
}

void TFlexGrid::SetText(std::string_view text) {
    Edit().text = text;
}

TColor TFlexGrid::CellBackColor() const {
    // A cell without a colour of its own answers the fixed or normal back colour, as DrawCell
    // paints it.
    return Current().backColor.value_or(IsFixed(col_, row_) ? backColorFixed_ : backColor_);
}

void TFlexGrid::SetCellBackColor(TColor color) {
    Edit().backColor = color;
}

TCellAlignment TFlexGrid::CellAlignment() const {
    return Current().alignment;
}

void TFlexGrid::SetCellAlignment(TCellAlignment alignment) {
    Edit().alignment = alignment;
}

std::shared_ptr<TGraphic> TFlexGrid::CellPicture() const {
    return Current().picture;
}

void TFlexGrid::SetCellPicture(std::shared_ptr<TGraphic> picture) {
    Edit().picture = std::move(picture);
}

TCellAlignment TFlexGrid::CellPictureAlignment() const {
    return Current().pictureAlignment;
}

void TFlexGrid::SetCellPictureAlignment(TCellAlignment alignment) {
    Edit().pictureAlignment = alignment;
}

TFont TFlexGrid::CellFont(int col, int row, const CellFormat& format) const {
    // Only the parts the format holds override the base font. A stored fontBold of false clears
    // bold even on a bold base font; an unset one keeps the base style.
    TFont font = IsFixed(col, row) ? fontFixed_ : Font();
    if (format.fontName)
        font.Name = *format.fontName;
    if (format.fontSize)
        font.SetSize(*format.fontSize);
    if (format.fontBold)
        font.Style = *format.fontBold ? TFontStyles(font.Style | fsBold) : TFontStyles(font.Style & ~fsBold);
    return font;
}

std::string TFlexGrid::CellFontName() const {
    return CellFont(col_, row_, Current()).Name;
}

void TFlexGrid::SetCellFontName(std::string_view name) {
    Edit().fontName = std::string(name);
}

int TFlexGrid::CellFontSize() const {
    return CellFont(col_, row_, Current()).Size();
}

void TFlexGrid::SetCellFontSize(int points) {
    Edit().fontSize = points;
}

bool TFlexGrid::CellFontBold() const {
    return (CellFont(col_, row_, Current()).Style & fsBold) != 0;
}

void TFlexGrid::SetCellFontBold(bool bold) {
    Edit().fontBold = bold;
}

int TFlexGrid::CellFontWidth() const {
    return Current().fontWidth;
}

void TFlexGrid::SetCellFontWidth(int width) {
    Edit().fontWidth = width;
}

void TFlexGrid::SetColWidth(int col, int twips) {
    // (2t + 15) / 30 rounds to the nearest pixel with halves up: 100 twips gives 215 / 30 = 7
    // pixels. Negative widths count as 0.
    SetColWidths(col, (2 * std::max(0, twips) + TwipsPerPixel) / (2 * TwipsPerPixel));
}

void TFlexGrid::SetFontFixed(const TFont& font) {
    fontFixed_ = font;
    Invalidate();
}

void TFlexGrid::SetBackColor(TColor color) {
    backColor_ = color;
    Invalidate();
}

void TFlexGrid::SetBackColorFixed(TColor color) {
    backColorFixed_ = color;
    Invalidate();
}

void TFlexGrid::Clear() {
    // Only the formats go; row_ and col_ stay.
    cells_.clear();
    Invalidate();
}

void TFlexGrid::UpdateMouseCell(int x, int y) {
    const Cell cell = CellAt(x, y);
    mouseRow_ = cell.row;
    mouseCol_ = cell.col;
}

void TFlexGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    UpdateMouseCell(x, y);
    // A press outside the cells leaves the row at -1 and the current cell where it was. The base
    // handler runs after, so its handlers see the new current cell.
    if (mouseRow_ >= 0) {
        SetRow(mouseRow_);
        SetCol(mouseCol_);
    }
    TCustomGrid::MouseDown(button, shift, x, y);
}

void TFlexGrid::MouseMove(TShiftState shift, int x, int y) {
    // The cell is recorded before the base handler, so OnMouseMove reads the new cell.
    UpdateMouseCell(x, y);
    TCustomGrid::MouseMove(shift, x, y);
}

void TFlexGrid::DrawCell(int col, int row, const TRect& rect) {
    static const CellFormat plain;
    const CellFormat* found = Find(col, row);
    const CellFormat& format = found ? *found : plain;
    TCanvas& canvas = Canvas();
    canvas.Brush = {format.backColor.value_or(IsFixed(col, row) ? backColorFixed_ : backColor_), bsSolid};
    canvas.FillRect(rect);
    // The picture keeps its own size and may overhang a smaller cell.
    if (format.picture && !format.picture->Empty()) {
        const TPoint at = Place(rect, format.picture->Width(), format.picture->Height(), format.pictureAlignment);
        canvas.Draw(at.X, at.Y, *format.picture);
    }
    // A cell without text needs no font or text layout.
    if (format.text.empty())
        return;
    canvas.Font = CellFont(col, row, format);
    // A clear brush keeps the text from blanking the picture under it.
    canvas.Brush.Style = bsClear;
    TRect textRect{rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom};
    const int height = canvas.TextHeight(format.text);
    // Place with width 0 gives only the vertical offset. For caLeftCenter (1), the text top
    // becomes rect.Top + (rect height - text height) / 2; DrawText then handles the horizontal
    // part.
    textRect.Top = Place(textRect, 0, height, format.alignment).Y;
    // Indexed by alignment / 3, the same horizontal choice Place makes.
    const unsigned horizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    canvas.DrawText(format.text, textRect,
                    DT_SINGLELINE | DT_NOPREFIX | horizontal[std::clamp(format.alignment / 3, 0, 2)]);
}
