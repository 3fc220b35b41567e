/*
 * Keeps area series and the chart that draws them linked from both sides: a series joins or leaves
 * a chart only through SetParentChart, which calls the chart's AddSeries and RemoveSeries, and
 * either destructor breaks the link so neither keeps a pointer to a destroyed object. Every change
 * to a series or the axis range invalidates the chart. PlotRect and PointPosition are the one
 * layout that Paint and the click hit test share, so a click finds the point drawn under the
 * mouse.
 */
#include "chart.h"

#include <algorithm>
#include <cstdlib>

#include "canvas.h"

namespace {
constexpr int Margin = 4;
constexpr int LabelGap = 2;
} // namespace

TAreaSeries::TAreaSeries(TComponent* owner) : TComponent(owner) {}

TAreaSeries::~TAreaSeries() {
    SetParentChart(nullptr);
}

void TAreaSeries::SetParentChart(TChart* chart) {
    // Without this return a series set twice to the same chart would be listed in it twice.
    if (chart_ == chart)
        return;
    if (chart_)
        chart_->RemoveSeries(this);
    chart_ = chart;
    if (chart_)
        chart_->AddSeries(this);
}

void TAreaSeries::Clear() {
    points_.clear();
    Changed();
}

int TAreaSeries::Add(double value, std::string_view label, TColor color) {
    points_.push_back({value, std::string(label), color});
    Changed();
    // The new point is the last one, so its index is the count after appending; the third point
    // answers 2.
    return Count() - 1;
}

void TAreaSeries::Changed() {
    if (chart_)
        chart_->Invalidate();
}

TChart::TChart(TComponent* owner) : TGraphicControl(owner) {
    SetColor(clWhite);
    SetOpaque(true);
    SetBounds(0, 0, 400, 250);
}

// The loop runs over a copy, as each SetParentChart call erases the series from series_ through
// RemoveSeries.
TChart::~TChart() {
    // The series may outlive the chart in their owner.
    for (TAreaSeries* series : std::vector(series_))
        series->SetParentChart(nullptr);
}

void TChart::SetLeftAxisRange(double minimum, double maximum) {
    leftMin_ = minimum;
    leftMax_ = maximum;
    Invalidate();
}

void TChart::AddSeries(TAreaSeries* series) {
    series_.push_back(series);
    Invalidate();
}

void TChart::RemoveSeries(TAreaSeries* series) {
    std::erase(series_, series);
    Invalidate();
}

TRect TChart::PlotRect() const {
    // The font is set before measuring because the label row under the plot is one text line high;
    // a 400 by 250 chart with text 13 high gets {4, 4, 396, 231}, and the max calls keep the plot
    // at least one pixel wide and high.
    TCanvas& canvas = const_cast<TChart*>(this)->Canvas();
    canvas.Font = Font();
    const int labelHeight = canvas.TextHeight("0");
    return {Margin, Margin, std::max(Margin + 1, Width() - Margin),
            std::max(Margin + 1, Height() - Margin - labelHeight - LabelGap)};
}

TPoint TChart::PointPosition(int index, int count, double value) const {
    const TRect plot = PlotRect();
    const int span = plot.Width() - 1;
    // With one point it stands in the middle; otherwise the first is at Left and the last at Left
    // + span: for 5 points on plot Left 4, Right 396 the span is 391 and point 2 lands at 4 + 782
    // / 4 = 199.
    const int x = count <= 1 ? plot.Left + span / 2 : plot.Left + index * span / (count - 1);
    const double range = leftMax_ - leftMin_;
    // With range 0..100 and a plot from 4 to 231, value 25 gives share 0.25 and y = 230 - int(56.5
    // + 0.5) = 173; a range of zero or less puts every value on the bottom line.
    const double share = range > 0 ? std::clamp((value - leftMin_) / range, 0.0, 1.0) : 0.0;
    const int y = plot.Bottom - 1 - int(share * (plot.Height() - 1) + 0.5);
    return {x, y};
}

int TChart::PointAt(const TAreaSeries& series, int x, int y) const {
    const TRect plot = PlotRect();
    if (series.Count() == 0 || x < plot.Left || x >= plot.Right || y < plot.Top || y >= plot.Bottom)
        return -1;
    int nearest = 0;
    // Only the horizontal distance counts, so the value passed is irrelevant; a tie keeps the
    // lower index because the comparison is strict.
    for (int i = 1; i < series.Count(); ++i)
        if (std::abs(PointPosition(i, series.Count(), 0).X - x) <
            std::abs(PointPosition(nearest, series.Count(), 0).X - x))
            nearest = i;
    return nearest;
}

void TChart::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (!OnClickSeries || !EventsAllowed())
        return;
    // For a press inside the plot every series with points has a nearest point, so the first such
    // series in list order takes the click; the copy lets the handler add or remove series.
    for (TAreaSeries* series : std::vector(series_))
        if (const int index = PointAt(*series, x, y); index >= 0) {
            OnClickSeries(this, series, index, button, shift, x, y);
            return;
        }
}

void TChart::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
    const TRect plot = PlotRect();
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clGray;
    canvas.Brush.Style = bsClear;
    // The grey frame lies one pixel outside the plot so the series never cover it; later series
    // paint over earlier ones.
    canvas.Rectangle(plot.Left - 1, plot.Top - 1, plot.Right + 1, plot.Bottom + 1);
    for (const TAreaSeries* series : series_)
        PaintSeries(canvas, *series, plot);
}

void TChart::PaintSeries(TCanvas& canvas, const TAreaSeries& series, const TRect& plot) {
    const int count = series.Count();
    canvas.Font = Font();
    for (int i = 0; i < count; ++i) {
        const TPoint p = PointPosition(i, count, series.Value(i));
        if (i + 1 < count) {
            // Each stretch to the next point is filled in the colour of the point it starts at.
            const TPoint q = PointPosition(i + 1, count, series.Value(i + 1));
            canvas.Pen.Color = series.Color(i);
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = series.Color(i);
            canvas.Polygon({{p.X, plot.Bottom - 1}, p, q, {q.X, plot.Bottom - 1}});
        } else if (count == 1) {
            canvas.Pen.Color = series.Color(i);
            canvas.MoveTo(p.X, plot.Bottom - 1);
            canvas.LineTo(p.X, p.Y - 1);
        }
        const std::string& label = series.Label(i);
        const int width = canvas.TextWidth(label);
        // Labels are centred under their point but kept inside the client width: on a 400 wide
        // chart a 60 wide label at x 390 starts at 340, one at x 10 starts at 0.
        const int left = std::clamp(p.X - width / 2, 0, std::max(0, Width() - width));
        canvas.Brush.Style = bsClear;
        canvas.TextOut(left, plot.Bottom + LabelGap, label);
    }
}
