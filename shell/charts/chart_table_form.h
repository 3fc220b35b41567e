#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "exceptions.h"
#include "forms.h"
#include "kiv_setup.h"
#include "main_window.h"

class TCanvas;
class THoroscope;
class TLanguage;

// What a chart window is at design time.
struct TChartTableDesign {
    const char* Name;
    int Width, Height; // the window's size
    int FontSize;      // points of the navy symbol font
    int HelpNumber;
    // Where the settings keep its placement, and the main window's field that holds it.
    TWindowPlacementRec TWindowPlacements::*Placement;
    TWindowSlot TForm_KIV_Main::*Slot;
};

// The common life of the small chart windows: an MDI child of the main window on white, named
// after the current chart, placed where it was last, its placement stored on every resize and
// on close, freed on close and then gone from the main window's field.
class TChartTableForm : public TForm {
public:
    // Texts of the language, caption and saved placement.
    void DoCreate() override;

protected:
    TChartTableForm(TForm_KIV_Main& main, const TChartTableDesign& design);
    ~TChartTableForm() override;

    void Resize() override;

    TForm_KIV_Main& Main() const { return main_; }
    // The current chart; nullptr when the main window has none.
    THoroscope* Horoscope() const { return main_.KIV_Horoscope_1; }
    TLanguage& Language() const { return *main_.KIV_Language; }
    // The symbol font in the form's font colour, with the height in pixels.
    TFont SymbolFont(int height) const;

private:
    void SavePlacement();

    TForm_KIV_Main& main_;
    const TChartTableDesign& design_;
    // Resizes before the saved placement was applied would overwrite it with the design size.
    bool placed_ = false;
};

// Makes the main window's opener of kind create a Window (constructed from the main window).
template <class Window>
void InstallChartWindow(TChildWindowKind kind) {
    SetChildWindowFactory(kind, [](TComponent* owner) -> TForm* {
        auto* main = dynamic_cast<TForm_KIV_Main*>(owner);
        if (!main)
            throw EInvalidOperation("A chart window needs the main window as its owner");
        return TForm::NewForm<Window>(*main);
    });
}

// A longitude (D.MM) as its sign 0..11 and the degrees within the sign as "%4.2f" text:
// 59.59 is sign 1 at "29.59".
struct TSignPosition {
    int Sign;
    std::string Degrees;
};
TSignPosition SignPositionOf(double longitude);

// The edge n of count equal cells over size pixels.
constexpr int CellEdge(int n, int size, int count) {
    return n * size / count;
}

// Font heights in pixels for cells of the smaller size c: glyphs 2/3 of it, small texts half.
struct TCellFontHeights {
    int Glyph, Small;
};
TCellFontHeights CellFontHeights(int cellWidth, int rowHeight);

// One-pixel lines in the button-face colour across the whole area: vertical at each x, horizontal
// at each y.
void DrawGridLines(TCanvas& canvas, const TRect& area, std::span<const int> xs, std::span<const int> ys);
// The text on a clear brush, centred in the cell by its measured width and height.
void DrawCentred(TCanvas& canvas, const TRect& cell, std::string_view text);

// A table of 12 rows whose column k ends at stops[k] × width div stops.back(), with grid lines at
// the inner edges. With active, row r's column c shows text(r, c) (rows and columns from 0):
// column 1 in the small height, the others in the glyph height, the heights from the cell size
// width div fontColumns against the row height.
void PaintPositionTable(TCanvas& canvas, const TFont& font, const TRect& area, std::span<const int> stops,
                        int fontColumns, bool active, const std::function<std::string(int row, int column)>& text);
