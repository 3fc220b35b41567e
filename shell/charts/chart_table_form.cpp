/*
 * Holds the common base of the small chart windows together with the drawing helpers they share.
 * The constructor applies a TChartTableDesign and installs an OnClose that stores the placement
 * and frees the form. DoCreate translates, captions and restores the saved placement before Resize
 * may save it again. The destructor clears the main window's slot. The free functions split an
 * area into equal cells, pick font heights from the cell size and draw grid lines and centred
 * text; PaintPositionTable combines them into the 12-row tables of the position windows.
 */
#include "chart_table_form.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro_utils.h"
#include "canvas.h"
#include "horoscope.h"
#include "language.h"
#include "layout_controls.h"
#include "symbol_font.h"

// design is kept by reference, so it must outlive the form; the windows pass constants at
// namespace scope.
TChartTableForm::TChartTableForm(TForm_KIV_Main& main, const TChartTableDesign& design)
    : TForm(&main), main_(main), design_(design) {
    SetName(design.Name);
    SetFormStyle(fsMDIChild);
    // Only the size comes from the design; the position stays as it is until DoCreate restores a
    // saved one.
    SetBounds(Left(), Top(), design.Width, design.Height);
    SetColor(clWhite);
    TFont font;
    font.Name = SymbolFontName;
    font.Color = clNavy;
    font.SetSize(design.FontSize);
    SetFont(font);
    SetHelpContext(design.HelpNumber);
    // The placement is stored before caFree has the form freed, so the last size and position
    // survive the close.
    OnClose = [this](TObject*, TCloseAction& action) {
        SavePlacement();
        action = caFree;
    };
}

TChartTableForm::~TChartTableForm() {
    // The slot is found through pointers to members; the check leaves the slot alone when it
    // already holds another window.
    if (TWindowSlot& slot = main_.*design_.Slot; slot.Form() == this)
        slot.Set(nullptr);
}

void TChartTableForm::DoCreate() {
    Language().TranslateForm(*this);
    // The caption is set after the translation, so the chart's names replace the translated
    // caption; without a chart that caption stays.
    if (const THoroscope* h = Horoscope())
        SetCaption(h->FirstName().str() + " " + h->LastName().str());
    if (const TWindowPlacementRec& saved = main_.Settings().Windows.*design_.Placement; saved.Valid)
        RestoreFormPlacement(*this, saved);
    // Set even when nothing was restored, so that from here on each resize stores the placement.
    placed_ = true;
    TForm::DoCreate();
}

void TChartTableForm::Resize() {
    TForm::Resize();
    if (placed_)
        SavePlacement();
    // Cell sizes follow the client size, so every resize repaints everything.
    Invalidate();
}

void TChartTableForm::SavePlacement() {
    TWindowPlacementRec& saved = main_.Settings().Windows.*design_.Placement;
    // The stored record is handed to SaveFormPlacement and replaced by what it returns.
    saved = SaveFormPlacement(this, saved);
}

TFont TChartTableForm::SymbolFont(int height) const {
    // Only the name and height change; colour and style stay the form's.
    TFont font = Font();
    // The interface font of a language may have replaced the form's font name.
    font.Name = SymbolFontName;
    font.SetHeight(height);
    return font;
}

TSignPosition SignPositionOf(double longitude) {
    // 245.07 / 30 = 8.17, so sign 8, and 245.07 - 240 leaves 5.07 within it.
    const int sign = int(std::trunc(longitude / 30));
    return {sign, FormatTwoDecimals(longitude - 30.0 * sign)};
}

TCellFontHeights CellFontHeights(int cellWidth, int rowHeight) {
    // A 20-by-16 cell gives c = 16, glyphs 10 pixels high and small texts 8.
    const int c = std::min(cellWidth, rowHeight);
    return {c * 2 / 3, c / 2};
}

void DrawGridLines(TCanvas& canvas, const TRect& area, std::span<const int> xs, std::span<const int> ys) {
    // The pen is set on each call because other drawing on the canvas may have changed it.
    canvas.Pen.Color = clBtnFace;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    for (int x : xs) {
        canvas.MoveTo(x, area.Top);
        canvas.LineTo(x, area.Bottom);
    }
    for (int y : ys) {
        canvas.MoveTo(area.Left, y);
        canvas.LineTo(area.Right, y);
    }
}

void DrawCentred(TCanvas& canvas, const TRect& cell, std::string_view text) {
    // A clear brush keeps the text from painting a box over the grid lines; a text wider than the
    // cell starts left of it.
    canvas.Brush.Style = bsClear;
    const TSize size = canvas.TextExtent(text);
    canvas.TextOut(cell.Left + (cell.Width() - size.cx) / 2, cell.Top + (cell.Height() - size.cy) / 2, text);
}

void PaintPositionTable(TCanvas& canvas, const TFont& font, const TRect& area, std::span<const int> stops,
                        int fontColumns, bool active, const std::function<std::string(int row, int column)>& text) {
    constexpr int Rows = 12;
    const int w = area.Width();
    const int h = area.Height();
    const int columns = int(stops.size());
    std::vector<int> xs, ys;
    for (int c = 0; c + 1 < columns; ++c)
        xs.push_back(area.Left + stops[std::size_t(c)] * w / stops.back());
    for (int r = 1; r < Rows; ++r)
        ys.push_back(area.Top + CellEdge(r, h, Rows));
    DrawGridLines(canvas, area, xs, ys);
    // Inactive or missing charts get the grid but no texts.
    if (!active)
        return;

    const TCellFontHeights heights = CellFontHeights(w / fontColumns, h / Rows);
    // The first column starts at the area's left and the last ends at its right; the others run
    // between neighbouring lines in xs.
    const auto cell = [&](int r, int c) {
        return TRect{c == 0 ? area.Left : xs[std::size_t(c - 1)], area.Top + CellEdge(r, h, Rows),
                     c + 1 == columns ? area.Right : xs[std::size_t(c)], area.Top + CellEdge(r + 1, h, Rows)};
    };
    // Two passes set the font height only twice: the first draws every column but 1 at glyph
    // height, the second only column 1 at the small height.
    const auto drawColumns = [&](int height, bool small) {
        canvas.Font = font;
        canvas.Font.SetHeight(height);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < columns; ++c)
                if ((c == 1) == small)
                    DrawCentred(canvas, cell(r, c), text(r, c));
    };
    drawColumns(heights.Glyph, false);
    drawColumns(heights.Small, true);
}
