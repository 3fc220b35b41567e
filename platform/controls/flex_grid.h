#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "grids.h"

class TGraphic;

// Positions of a text or picture in its cell: 3 × horizontal (0 left, 1 centre, 2 right) +
// vertical (0 top, 1 centre, 2 bottom).
using TCellAlignment = int;
constexpr TCellAlignment caLeftTop = 0, caLeftCenter = 1, caCenterCenter = 4;

// A grid whose cells are reached through a current cell: Row and Col choose it, and the Cell...
// properties and Text read and write that cell's text and format. Every cell can be current, the
// fixed ones too. Normal cells are drawn in Font on BackColor, fixed cells in FontFixed on
// BackColorFixed, each unless the cell has a font or back colour of its own; the cell's picture is
// drawn at its own size, then its text. The cells are drawn through the canvas, so a cell in the
// symbol font shows the chart glyphs. The current cell is not marked.
class TFlexGrid : public TCustomGrid {
public:
    explicit TFlexGrid(TComponent* owner);

    // The current cell, clamped to the grid; reading answers the clamped value.
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    TColor CellBackColor() const;
    void SetCellBackColor(TColor color);
    TCellAlignment CellAlignment() const;
    void SetCellAlignment(TCellAlignment alignment);
    // One picture may serve many cells; nullptr removes it.
    std::shared_ptr<TGraphic> CellPicture() const;
    void SetCellPicture(std::shared_ptr<TGraphic> picture);
    TCellAlignment CellPictureAlignment() const;
    void SetCellPictureAlignment(TCellAlignment alignment);
    std::string CellFontName() const;
    void SetCellFontName(std::string_view name);
    // Points.
    int CellFontSize() const;
    void SetCellFontSize(int points);
    bool CellFontBold() const;
    void SetCellFontBold(bool bold);
    // Kept for the callers that set it; the glyphs keep their own width.
    int CellFontWidth() const;
    void SetCellFontWidth(int width);

    // Twips: 15 to the pixel. A width is stored as the nearest whole pixel (halves up), so reading
    // it back answers that pixel width times 15.
    int ColWidth(int col) const { return ColWidths(col) * TwipsPerPixel; }
    void SetColWidth(int col, int twips);
    static constexpr int TwipsPerPixel = 15;

    const TFont& FontFixed() const { return fontFixed_; }
    void SetFontFixed(const TFont& font);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    TColor BackColorFixed() const { return backColorFixed_; }
    void SetBackColorFixed(TColor color);

    // The cell under the mouse pointer, updated before OnMouseMove runs; -1 outside the cells.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Removes every cell's text, picture and format; counts, widths and the current cell stay.
    void Clear();

    // A press makes the cell under the mouse current before OnMouseDown and OnClick run.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

protected:
    void DrawCell(int col, int row, const TRect& rect) override;
    void SizeChanged() override;

private:
    struct CellFormat {
        std::string text;
        std::optional<TColor> backColor;
        TCellAlignment alignment = caLeftCenter;
        std::shared_ptr<TGraphic> picture;
        TCellAlignment pictureAlignment = caLeftTop;
        std::optional<std::string> fontName;
        std::optional<int> fontSize;
        std::optional<bool> fontBold;
        int fontWidth = 0;
    };
    const CellFormat* Find(int col, int row) const;
    const CellFormat& Current() const;
    // The current cell's format, made when it has none; the grid is repainted.
    CellFormat& Edit();
    TFont CellFont(int col, int row, const CellFormat& format) const;
    void UpdateMouseCell(int x, int y);

    std::map<std::pair<int, int>, CellFormat> cells_;
    int row_ = 0;
    int col_ = 0;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    TFont fontFixed_;
    TColor backColor_ = clWindow;
    TColor backColorFixed_ = clBtnFace;
};
