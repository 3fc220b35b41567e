#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "color.h"
#include "controls.h"

class TChart;

// One series of an area chart: points in order, each with a value, a label under the bottom
// axis and a colour.
class TAreaSeries : public TComponent {
public:
    explicit TAreaSeries(TComponent* owner);
    ~TAreaSeries() override;

    // The chart that shows the series; nullptr for none.
    TChart* ParentChart() const { return chart_; }
    void SetParentChart(TChart* chart);

    void Clear();
    // Appends a point; answers its index.
    int Add(double value, std::string_view label, TColor color);
    int Count() const { return int(points_.size()); }
    double Value(int index) const { return points_.at(std::size_t(index)).value; }
    const std::string& Label(int index) const { return points_.at(std::size_t(index)).label; }
    TColor Color(int index) const { return points_.at(std::size_t(index)).color; }

private:
    struct Point {
        double value;
        std::string label;
        TColor color;
    };
    void Changed();

    std::vector<Point> points_;
    TChart* chart_ = nullptr;
};

// Sender, the series, the index of the clicked point, then the mouse button, the shift state and
// the point in client coordinates.
using TChartClickSeriesEvent =
    std::function<void(TChart* Sender, TAreaSeries* Series, int ValueIndex, TMouseButton Button, TShiftState Shift,
                       int X, int Y)>;

// A white chart of area series over a left axis of a fixed range without labels, the points
// spread evenly along the bottom axis under their labels; it shows no legend.
class TChart : public TGraphicControl {
public:
    explicit TChart(TComponent* owner);
    ~TChart() override;

    double LeftAxisMinimum() const { return leftMin_; }
    double LeftAxisMaximum() const { return leftMax_; }
    // Values outside the range are drawn at its ends.
    void SetLeftAxisRange(double minimum, double maximum);

    int SeriesCount() const { return int(series_.size()); }
    TAreaSeries* Series(int index) const { return series_.at(std::size_t(index)); }

    // The area the series are drawn in, in client coordinates.
    TRect PlotRect() const;
    // Where point index of a series of count points stands.
    TPoint PointPosition(int index, int count, double value) const;
    // The point of the series nearest to a client point inside the plot; -1 when none.
    int PointAt(const TAreaSeries& series, int x, int y) const;

    // A press of a mouse button on a point of a series.
    TChartClickSeriesEvent OnClickSeries;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;

private:
    friend class TAreaSeries;
    void AddSeries(TAreaSeries* series);
    void RemoveSeries(TAreaSeries* series);
    void PaintSeries(TCanvas& canvas, const TAreaSeries& series, const TRect& plot);

    std::vector<TAreaSeries*> series_;
    double leftMin_ = 0;
    double leftMax_ = 100;
};
