/*
 * Draws the aspect grid: a 15-by-15 table whose top row and left column carry the glyphs of points
 * 1 to 14, and whose inner cells show each aspect of the current chart as its glyph above its
 * deviation. The constructor builds a right-click popup with one background colour item. MouseDown
 * opens that popup, and BackgroundColorClick repaints after the colour dialog. Paint reads the
 * chart and its relation horoscope anew on each call, so RefreshChart only has to invalidate.
 */
#include "aspect_grid_window.h"

#include <array>

#include "astro_utils.h"
#include "canvas.h"
#include "common_dialogs.h"
#include "horoscope.h"
#include "language.h"
#include "menus.h"

namespace {

const TChartTableDesign Design{"WinAspects", 419, 303, 16, TWinAspects::HelpNumber, &TWindowPlacements::Aspects,
                               &TForm_KIV_Main::FAspectsWin};

// Point p sits in row p and column p, so cell (0, 0) stays empty.
constexpr int Cells = 15; // the points 1..14 and the headings
constexpr int BackgroundColourToken = 263;

} // namespace

// The popup and its item are created with the form as their owner.
TWinAspects::TWinAspects(TForm_KIV_Main& main) : TChartTableForm(main, Design) {
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    BackgroundColor = new TMenuItem(this);
    BackgroundColor->SetName("BackgroundColor");
    BackgroundColor->SetTag(BackgroundColourToken);
    BackgroundColor->SetCaption("Background Color...");
    BackgroundColor->OnClick = [this](TObject* sender) { BackgroundColorClick(sender); };
    PopupMenu1->Items()->Add(BackgroundColor);
}

// The shared dialog starts from the window's colour, and only an accepted choice changes the
// colour and repaints.
void TWinAspects::BackgroundColorClick(TObject*) {
    TColorDialog& dialog = *Main().ColorDialog;
    dialog.SetColor(Color());
    if (dialog.Execute()) {
        SetColor(dialog.Color());
        Invalidate();
    }
}

// The base handler runs for every button first; the click is turned into screen coordinates
// because Popup places the menu on the screen.
void TWinAspects::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TChartTableForm::MouseDown(button, shift, x, y);
    if (button != mbRight)
        return;
    const TPoint at = ClientToScreen({x, y});
    PopupMenu1->PopupComponent = this;
    PopupMenu1->Popup(at.X, at.Y);
}

void TWinAspects::Paint() {
    TCanvas& canvas = Canvas();
    const TRect area = ClientRect();
    const int w = area.Width();
    const int h = area.Height();
    // The 14 inner edges: a client width of 300 puts edge 1 at 20 and edge 14 at 280.
    std::array<int, Cells - 1> xs{}, ys{};
    for (int n = 1; n < Cells; ++n) {
        xs[std::size_t(n - 1)] = CellEdge(n, w, Cells);
        ys[std::size_t(n - 1)] = CellEdge(n, h, Cells);
    }
    DrawGridLines(canvas, area, xs, ys);

    // Integer division: with a width of 300 and a height of 240 the row height is 16, the cell
    // size is min(20, 16) = 16, glyphs are 10 pixels high and small texts 8.
    const int rowHeight = h / Cells;
    const TCellFontHeights heights = CellFontHeights(w / Cells, rowHeight);
    // Both sides of a cell come from CellEdge, so the cells tile the area exactly even when the
    // size is not a multiple of 15.
    const auto cell = [&](int row, int column) {
        return TRect{CellEdge(column, w, Cells), CellEdge(row, h, Cells), CellEdge(column + 1, w, Cells),
                     CellEdge(row + 1, h, Cells)};
    };
    canvas.Font = SymbolFont(heights.Glyph);
    for (int point = 1; point < Cells; ++point) {
        const std::string glyph = GlyphText(TLanguageTexts::GetPointGlyph(point));
        DrawCentred(canvas, cell(0, point), glyph);
        DrawCentred(canvas, cell(point, 0), glyph);
    }

    // Without a chart only the grid lines and the headings are painted.
    const THoroscope* chart = Horoscope();
    if (!chart)
        return;
    // The aspects of a chart in the cells of their points: row a, column b, or transposed.
    const auto drawAspects = [&](const THoroscope& source, TColor colour, bool transposed) {
        const TAspectList& aspects = source.Aspects();
        for (int k = 1; k <= aspects.Count(); ++k) {
            const TAspectEntry& aspect = aspects.Entry(k);
            // PointA picks the row and PointB the column; transposed swaps them.
            const TRect c = transposed ? cell(aspect.PointB, aspect.PointA) : cell(aspect.PointA, aspect.PointB);
            // The font is set again for each aspect because the small height set below would
            // otherwise carry over to the next glyph.
            canvas.Font = SymbolFont(heights.Glyph);
            canvas.Font.Color = colour;
            // The glyph fills the upper two thirds of the cell, and the deviation sits in a band
            // of a third of the row plus 2 pixels at the bottom.
            DrawCentred(canvas, {c.Left, c.Top, c.Right, c.Top + rowHeight * 2 / 3},
                        GlyphText(TLanguageTexts::GetAspectGlyph(aspect.Step)));
            canvas.Font.SetHeight(heights.Small);
            DrawCentred(canvas, {c.Left, c.Bottom - (rowHeight / 3 + 2), c.Right, c.Bottom},
                        DeviationText(aspect.Deviation));
        }
    };
    // Without a partner the aspects take the form's font colour (navy from the design); with one,
    // the chart's are blue and the partner's red.
    const THoroscope* partner = chart->RelationHoroscope();
    drawAspects(*chart, partner ? clBlue : Font().Color, false);
    if (partner)
        drawAspects(*partner, clRed, true);
}

// Arc-minutes over 60 give decimal degrees: 135 becomes 2.25, and as degrees and minutes that is
// "2.15".
std::string DeviationText(double arcMinutes) {
    return FormatTwoDecimals(DecimalToDegMin(arcMinutes / 60));
}

// Registers the window for the cwAspects kind.
void InstallAspectsWindow() {
    InstallChartWindow<TWinAspects>(cwAspects);
}
