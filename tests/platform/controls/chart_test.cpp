/*
 * Places a 280×120 chart with one area series on a shown form and checks the grabbed image pixel
 * by pixel. The checks cover where each point stands, that the area below each point is filled and
 * the area above is left white, that values past the 0..10 axis are held at its ends, which point
 * a click reports, and what Clear and deleting the series do.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <vector>

#include "chart.h"
#include "shown_form.h"

namespace {

// Converts a grabbed Qt pixel to a TColor, so it can be compared with clRed and clWhite.
TColor PixelOf(const QImage& image, TPoint p) {
    const QRgb rgb = image.pixel(p.X, p.Y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The form is created by its member initializer before the constructor body parents the chart and
// series to it. OnClickSeries checks that the series is the right one and records the index of
// each clicked point.
struct ChartOnForm {
    ChartOnForm() {
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 280, 120);
        chart->SetLeftAxisRange(0, 10);
        series = new TAreaSeries(form.get());
        series->SetParentChart(chart);
        chart->OnClickSeries = [this](TChart*, TAreaSeries* s, int index, TMouseButton, TShiftState, int, int) {
            EXPECT_EQ(s, series);
            clicked.push_back(index);
        };
    }
    QImage Shown() const { return chart->Widget()->grab().toImage(); }

    std::unique_ptr<TForm> form = ShownForm(300, 150);
    TChart* chart;
    TAreaSeries* series;
    std::vector<int> clicked;
};

TEST(Chart, FillsTheAreaUnderThePointsOverTheFixedAxisAndReportsTheClickedPoint) {
    ChartOnForm c;
    const double values[] = {2, 8, 5, 10, 0, 12, 6};
    // Add returns the new point's index, 0 to 6 in insertion order.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(c.series->Add(values[i], std::to_string(i + 1), clRed), i);
    const QImage shown = c.Shown();
    const TRect plot = c.chart->PlotRect();
    for (int i = 0; i < 7; ++i) {
        const TPoint top = c.chart->PointPosition(i, 7, values[i]);
        // Seven points share six gaps across the plot, so point 0 stands at plot.Left and point 6
        // at plot.Left + plot.Width() − 1.
        EXPECT_EQ(top.X, plot.Left + i * (plot.Width() - 1) / 6) << i;
        // Values above 1 leave room for red 3 pixels below the point's top, and values below 9
        // leave room for white 3 pixels above it.
        if (values[i] > 1) {
            EXPECT_EQ(PixelOf(shown, {top.X, top.Y + 3}), clRed) << "under point " << i;
        }
        if (values[i] < 9) {
            EXPECT_EQ(PixelOf(shown, {top.X, top.Y - 3}), clWhite) << "above point " << i;
        }
    }
    // Values beyond the axis stand at its ends.
    EXPECT_EQ(c.chart->PointPosition(5, 7, 12).Y, c.chart->PointPosition(3, 7, 10).Y);
    EXPECT_EQ(c.chart->PointPosition(4, 7, -3).Y, plot.Bottom - 1);

    // Clicks near the plot's top, above any fill, still report the point whose column was hit. A
    // click below the plot reports nothing, so clicked holds exactly 3, 0, 6.
    for (int i : {3, 0, 6}) {
        const TPoint p = c.chart->PointPosition(i, 7, 0);
        QTest::mouseClick(c.chart->Widget(), Qt::LeftButton, {}, QPoint(p.X, plot.Top + 2));
    }
    QTest::mouseClick(c.chart->Widget(), Qt::LeftButton, {}, QPoint(5, plot.Bottom + 5));
    EXPECT_EQ(c.clicked, (std::vector<int>{3, 0, 6}));

    // After Clear no point is found, and the former fill shows white again.
    c.series->Clear();
    EXPECT_EQ(c.series->Count(), 0);
    EXPECT_EQ(c.chart->PointAt(*c.series, plot.Left + 5, plot.Top + 5), -1);
    EXPECT_EQ(PixelOf(c.Shown(), c.chart->PointPosition(3, 7, 5)), clWhite);
}

// Deleting a series before its chart removes it from the chart's list.
TEST(Chart, ASeriesFreedBeforeItsChartLeavesIt) {
    ChartOnForm c;
    delete c.series;
    EXPECT_EQ(c.chart->SeriesCount(), 0);
}

} // namespace
