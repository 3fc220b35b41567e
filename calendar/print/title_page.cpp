/*
 * Prints the title page: the picture across the top, then a two-column area that holds the help
 * text. It also looks up help texts by record number and draws a line figure from a point table,
 * scaled to `FigureWidth` at the current column and line.
 */
#include "kiv_printer.h"
#include "document_scope.h"

#include <array>
#include <cstdint>

#include "canvas.h"
#include "graphic_controls.h"
#include "kiv_data.h"
#include "memory_stream.h"
#include "printer.h"

namespace {

constexpr int TitlePageHelpRecord = 11002;
constexpr int FigureGridWidth = 10071;
constexpr int FigureGridHeight = 2191;

struct FigurePoint {
    int x, y;
};

constexpr FigurePoint FigurePoints[] = {
#include "title_figure_points.inc"
};

// Polyline k runs from point Starts[k] to point Starts[k + 1] - 1 (1-based).
constexpr std::array<int, 16> FigureStarts = {1,    275,  428,  515,  785,  1006, 1238, 1359,
                                              1412, 1451, 1486, 1503, 1538, 1556, 1593, 1654};
// The last start is one past the last point, so the table must hold exactly 1653 points.
static_assert(std::size(FigurePoints) == FigureStarts.back() - 1);

} // namespace

// Returns an empty string when there are no tables, the help table is inactive, or the record is
// missing. Its callers then print nothing.
std::string TKivPrinter::HelpText(int number) {
    if (!Tables)
        return {};
    TKivTable& help = Tables->HELP();
    if (!help.Active() || !help.FindKey({number}))
        return {};
    TMemoryStream text;
    TDataCollection::BlobToStream(help.FieldByName("HelpText"), text);
    return std::string(text.View());
}

void TKivPrinter::DrawFigure() {
    TCanvas& canvas = printer_.Canvas();
    canvas.Pen = TPen{clBlack, 1};
    const int left = ColumnLeft(column_);
    // One factor serves both axes, so the figure keeps the proportions of its grid.
    const double f = double(FigureWidth) / FigureGridWidth;
    // Fifteen polylines. Each begins with `MoveTo`, so consecutive polylines are not joined.
    for (std::size_t k = 0; k + 1 < FigureStarts.size(); ++k)
        for (int i = FigureStarts[k]; i < FigureStarts[k + 1]; ++i) {
            const FigurePoint& p = FigurePoints[i - 1];
            const int x = left + int(p.x * f);
            const int y = y_ + int(p.y * f);
            if (i == FigureStarts[k])
                canvas.MoveTo(x, y);
            else
                canvas.LineTo(x, y);
        }
}

void TKivPrinter::PrintTitlePage() {
    NewPage();
    CurrentPage = 1;
    HeaderTitle = jobTitle_;
    // A page outside the range is still counted and titled, but nothing is drawn.
    if (!PageInRange())
        return;
    const LayoutScope layout(*this);
    // The picture keeps the old top, and the text area starts below it plus two body lines.
    const int pictureTop = metrics_.TopY;
    metrics_.TopY += metrics_.PictureHeight + 2 * metrics_.BodyLine;
    y_ = metrics_.TopY;
    column_ = 0;
    Columns = 2;
    // Two columns with the gap of the column pitch between them.
    metrics_.ColumnWidth = int(std::int64_t(100) * (metrics_.RightX - metrics_.LeftX) / (ColumnSpace + 100));
    FigureWidth = metrics_.ColumnWidth * 2 / 3;
    // The figure's height is two thirds of the column width times the grid's height-to-width
    // ratio, matching `FigureWidth`.
    FigureHeight = int(std::int64_t(metrics_.ColumnWidth) * 2 * FigureGridHeight / (3 * FigureGridWidth));
    ContentsIndex = 0;

    const std::string text = HelpText(TitlePageHelpRecord);
    StartPageIfNeeded();
    MarkOutput();
    if (PrintPicture && PrintPicture->Graphic())
        printer_.Canvas().StretchDraw({metrics_.PictureLeft, pictureTop, metrics_.PictureLeft + metrics_.PictureWidth,
                                       pictureTop + metrics_.PictureHeight},
                                      *PrintPicture->Graphic());
    if (!text.empty())
        PrintText(text);
}
