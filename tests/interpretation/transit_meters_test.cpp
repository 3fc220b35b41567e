/*
 * Tests the transit meter and aspect meter controls by reading pixels back from what they show on
 * a form, from their printable picture and from a rasterised PDF page. MeterLayout recomputes
 * where a meter puts its frame, drawing area and ticks from the size of "00" in its font, and the
 * pixel checks are made at those positions. MeterForm hosts each meter on a 460 by 200 form in the
 * button face colour; tests show the form before grabbing, and Fill turns the meter off around its
 * writes. Several grabs are saved as PNG files for a person to look at.
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "birth_charts.h"
#include "bitmap.h"
#include "canvas.h"
#include "control_pixels.h"
#include "expect_raise.h"
#include "forms.h"
#include "interpretation_fixture.h"
#include "pdf_page.h"
#include "temp_dir.h"
#include "transit_meters.h"

namespace {

void SaveGrab(const QImage& image, const std::string& name) {
    // The grab directory may not exist yet on a fresh build, so it is created before each save.
    std::filesystem::create_directories(SELVARIN_GRAB_DIR);
    // A failed save ends only this helper, not the calling test, which goes on with its pixel
    // checks.
    ASSERT_TRUE(image.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/" + name + ".png")));
}

// Measures on a canvas of its own so that only the font decides the size, which MeterLayout then
// uses as a meter does.
TSize DigitsIn(const TFont& font) {
    TCanvas canvas;
    canvas.Font = font;
    return canvas.TextExtent("00");
}

// Where a meter drawn into rect puts its frame, drawing area and ticks, given the size of "00".
struct MeterLayout {
    // With a client rect starting at 0, 150 wide, and a 14-pixel "00": left is 0 + 7 - 1 = 6,
    // right is 150 - 7 = 143 and w is 138; bottom leaves room for one label row and one tick below
    // the frame.
    MeterLayout(const TSize& digits, const TRect& rect, int tickSize)
        : digits(digits), left(rect.Left + digits.cx / 2 - 1), right(rect.Right - digits.cx / 2), top(rect.Top),
          bottom(rect.Bottom - digits.cy - tickSize), w(right - left + 1), h(bottom - top + 1) {}
    TRect Area() const { return {left + 2, top + 2, right - 2, bottom - 2}; }
    // k counts from 1, so tick 1 is at left; with w = 138 and 36 ticks, tick 2 is at 1 * 138 / 36
    // + 6 = 9, the division dropping the fraction.
    int TickX(int k, int ticks) const { return (k - 1) * w / ticks + left; }

    TSize digits;
    int left, right, top, bottom, w, h;
};

MeterLayout LayoutOf(TTransitMeter& meter) {
    // Uses the meter's current font and tick size, so a layout taken before SetTickSize no longer
    // matches the meter.
    return {DigitsIn(meter.Font()), meter.ClientRect(), meter.TickSize()};
}

// What a control shows over its parent.
QImage Grab(const TControl& control) {
    const QWidget* widget = control.Widget();
    // Grabbing from the parent over the meter's geometry yields an image whose coordinates are the
    // meter's own, origin at its top left.
    return widget->parentWidget()->grab(widget->geometry()).toImage();
}

// The rows fromY up to toY (excluded) of column x in the colour, topmost first.
std::vector<int> RowsOf(const QImage& image, int x, TColor colour, int fromY = 0, int toY = -1) {
    std::vector<int> rows;
    // A negative toY means the whole image height; fromY is included and toY is not.
    for (int y = fromY; y < (toY < 0 ? image.height() : toY); ++y)
        if (PixelOf(image, x, y) == colour)
            rows.push_back(y);
    return rows;
}

int DarkPixelsIn(const QImage& image, const TRect& rect) {
    int dark = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

std::vector<int> RowRange(int from, int to) {
    std::vector<int> rows;
    // Both ends are included, matching the rows RowsOf returns for a line drawn from `from` to
    // `to`.
    for (int y = from; y <= to; ++y)
        rows.push_back(y);
    return rows;
}

// A meter whose paints are counted.
class CountedMeter : public TTransitMeter {
public:
    using TTransitMeter::TTransitMeter;
    int paints = 0;

protected:
    void Paint() override {
        // Counted before painting, so a paint that throws is still counted.
        ++paints;
        TTransitMeter::Paint();
    }
};

class MeterForm : public ::testing::Test {
protected:
    MeterForm() {
        // The form's colour matters: the labels are compared with text drawn on clBtnFace.
        form.SetBounds(0, 0, 460, 200);
        form.SetColor(clBtnFace);
    }
    template <class Meter = TTransitMeter>
    Meter* Place(int width, int height) {
        // The form is both owner and parent, so a meter not deleted by its test goes with the
        // form; every meter is placed at 10, 10.
        auto* meter = new Meter(&form);
        meter->SetParent(&form);
        meter->SetBounds(10, 10, width, height);
        return meter;
    }
    void ShowForm() {
        form.Show();
        // Grabs made before the window is exposed would not show the painted meter.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->window()));
    }
    // Fills the meter with values as callers do: switched off around the writes.
    static void Fill(TTransitMeter& meter, const std::vector<double>& values) {
        // Writes made while the meter is off cause no paint; switching it on paints once, as
        // ChangesWhileSwitchedOffPaintOnceWhenSwitchedOnAndTheCursorGoes checks.
        meter.SetActive(false);
        for (std::size_t i = 0; i < values.size(); ++i)
            meter.SetValue(int(i), values[i]);
        meter.SetActive(true);
    }

    // Created without an owner; the fixture holds it by value, so it lives for one test.
    TForm form{nullptr};
};

TEST(TransitMeter, ANewMeterHasItsDefaultsAndThePeriodStaysOneToThreeYears) {
    TTransitMeter fresh(nullptr);
    EXPECT_EQ(fresh.FromYear(), 1995);
    EXPECT_EQ(fresh.ToYear(), 1998);
    EXPECT_EQ(fresh.BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(fresh.ForeColor(), clRed);
    EXPECT_EQ(fresh.BackColor(), clWindow);
    EXPECT_TRUE(fresh.Ctl3D());
    EXPECT_EQ(fresh.TickSize(), 5);
    EXPECT_EQ(fresh.Width(), 150);
    EXPECT_EQ(fresh.Height(), 80);
    EXPECT_FALSE(fresh.Active());
    EXPECT_EQ(fresh.MaxValues(), 0);
    EXPECT_FALSE(fresh.OnUserHit);
    EXPECT_FALSE(fresh.Picture().Empty());
    EXPECT_EQ(fresh.Picture().Width(), 0);

    struct Step {
        bool from;
        int year, fromYear, toYear;
    };
    fresh.SetToYear(2020);
    // Traced through the steps: a from-year that leaves the period outside one to three years
    // moves the to-year to the year after it (2014, 2014 becomes 2014, 2015), and a to-year that
    // does so moves the from-year to the year before it (2013, 2014 becomes 2013, 2014 again). The
    // accepted bounds are 1500 to 2099 for the from-year and 1501 to 2100 for the to-year; outside
    // them both years stay.
    constexpr int Largest = std::numeric_limits<int>::max(), Smallest = std::numeric_limits<int>::min();
    // Was: any year was taken, so a chart's refused years reached the labels and the date
    // arithmetic, and the largest one overflowed the year after it.
    for (const Step& s : {Step{true, 2010, 2010, 2011}, Step{false, 2013, 2010, 2013},
                          Step{false, 2014, 2013, 2014}, Step{true, 2014, 2014, 2015},
                          Step{false, 2014, 2013, 2014}, Step{true, Largest, 2013, 2014},
                          Step{false, Smallest, 2013, 2014}, Step{true, 300000, 2013, 2014},
                          Step{false, 300001, 2013, 2014}, Step{true, 1499, 2013, 2014},
                          Step{false, 1500, 2013, 2014}, Step{true, 2100, 2013, 2014},
                          Step{false, 2101, 2013, 2014}, Step{true, 2099, 2099, 2100},
                          Step{false, 1501, 1500, 1501}}) {
        if (s.from)
            fresh.SetFromYear(s.year);
        else
            fresh.SetToYear(s.year);
        EXPECT_EQ(fresh.FromYear(), s.fromYear) << (s.from ? "FromYear " : "ToYear ") << s.year;
        EXPECT_EQ(fresh.ToYear(), s.toYear) << (s.from ? "FromYear " : "ToYear ") << s.year;
    }
    // Neither zero nor a negative size is taken; the default of 5 stays.
    fresh.SetTickSize(0);
    fresh.SetTickSize(-3);
    EXPECT_EQ(fresh.TickSize(), 5);
}

TEST_F(MeterForm, TheAreaWidthLeavesHalfALabelOnEachSide) {
    auto* meter = Place(150, 80);
    const int digits = DigitsIn(meter->Font()).cx;
    EXPECT_EQ(digits, 14) << "the default font";
    // 150 - 2 * 7 - 2 is 134 with the 14-pixel default font; the second expectation pins that
    // number in case the font changes.
    EXPECT_EQ(meter->AreaWidth(), 150 - 2 * (digits / 2) - 2);
    EXPECT_EQ(meter->AreaWidth(), 134);
    meter->SetWidth(7);
    EXPECT_EQ(meter->AreaWidth(), 10) << "a meter narrower than its labels";
}

TEST_F(MeterForm, AnIndexOutsideTheValuesRaisesAndChangesNothing) {
    auto* meter = Place(150, 80);
    meter->SetValue(0, 0.25);
    meter->SetValue(2047, 0.5);
    // Indices 0 to 2047 are accepted, so -1 and 2048 are the first refused on each side; the
    // stored values must survive the throw, and an index never set reads 0.
    for (int index : {-1, 2048})
        EXPECT_TRUE(Raises<Exception>([&] { meter->SetValue(index, 0.75); }, "Incorrect Index Value")) << index;
    EXPECT_EQ(meter->Value(0), 0.25);
    EXPECT_EQ(meter->Value(2047), 0.5);
    EXPECT_EQ(meter->Value(1), 0.0);
}

TEST_F(MeterForm, ChangesWhileSwitchedOffPaintOnceWhenSwitchedOnAndTheCursorGoes) {
    auto* meter = Place<CountedMeter>(400, 80);
    ShowForm();
    meter->SetActive(true);
    const TRect area = LayoutOf(*meter).Area();
    const int cursor = area.Left + 40;
    // The cursor is drawn black in its column over the whole area; the assertion makes sure it is
    // there before the test checks that it goes.
    meter->HitAt(cursor);
    ASSERT_FALSE(RowsOf(Grab(*meter), cursor, clBlack, area.Top, area.Bottom).empty());

    meter->paints = 0;
    meter->SetActive(false);
    // Three hundred writes and a changed year, then pending events processed, must still give no
    // paint while the meter is off.
    for (int i = 0; i < 300; ++i)
        meter->SetValue(i, 0.5);
    meter->SetFromYear(2001);
    QApplication::processEvents();
    EXPECT_EQ(meter->paints, 0);
    meter->SetActive(true);
    // Exactly one paint on switching on, and that repaint leaves out the old cursor while showing
    // the 0.5 bar in red.
    EXPECT_EQ(meter->paints, 1);
    const QImage shown = Grab(*meter);
    EXPECT_TRUE(RowsOf(shown, cursor, clBlack, area.Top, area.Bottom).empty()) << "the cursor is gone";
    EXPECT_FALSE(RowsOf(shown, cursor, clRed).empty()) << "the column shows its bar";
}

// A person looks at the grabs: a three-year meter with the quarter ticks long, and the same with
// a tick size of 10.
TEST_F(MeterForm, GrabOfAThreeYearMeterShowsItsTicksFrameAndLabels) {
    struct Case {
        int tickSize, shortTick;
    };
    auto* meter = Place(400, 80);
    meter->SetFromYear(1999);
    meter->SetToYear(2002);
    ShowForm();
    // Each case gives the tick size and the length the shorter ticks are expected to have with it.
    for (const Case& c : {Case{5, 3}, Case{10, 6}}) {
        meter->SetTickSize(c.tickSize);
        const QImage shown = Grab(*meter);
        SaveGrab(shown, "TransitMeter1999to2002_tick" + std::to_string(c.tickSize));
        const MeterLayout at = LayoutOf(*meter);
        const int labelTop = at.bottom + c.tickSize;
        const TColor shadow = ColorToRGB(clBtnShadow);
        // Three years get 36 monthly ticks; every third one, k = 1, 4, 7 and so on, has the full
        // tick size and the rest the short length.
        for (int k = 1; k <= 36; ++k) {
            const int x = at.TickX(k, 36);
            const int length = (k - 1) % 3 == 0 ? c.tickSize : c.shortTick;
            // Each tick is a shadow line with a white line one pixel to its right, both starting
            // one row above the area's bottom.
            EXPECT_EQ(RowsOf(shown, x, shadow, at.bottom - 1, labelTop), RowRange(at.bottom - 1, at.bottom + length - 1))
                << "tick " << k << " at " << x;
            EXPECT_EQ(RowsOf(shown, x + 1, clWhite, at.bottom - 1, labelTop), RowRange(at.bottom - 1, at.bottom + length - 1))
                << "tick " << k;
        }
        const std::vector<int> endTick = RowRange(at.bottom - 1, at.bottom + c.tickSize - 1);
        // The closing tick at the right edge always has the full length.
        EXPECT_EQ(RowsOf(shown, at.right - 1, shadow, at.bottom - 1, labelTop), endTick);
        EXPECT_EQ(RowsOf(shown, at.right, clWhite, at.bottom - 1, labelTop), endTick);

        const int between = at.left + 5;
        // Outer shadow on the left and top with white along the bottom make the sunken 3D edge;
        // inside it sits a black single border and then the window colour.
        EXPECT_EQ(PixelOf(shown, at.left, at.top + 10), shadow);
        EXPECT_EQ(PixelOf(shown, between, at.top), shadow);
        EXPECT_EQ(PixelOf(shown, between, at.bottom - 1), clWhite);
        EXPECT_EQ(PixelOf(shown, between, at.top + 1), clBlack) << "the single border";
        EXPECT_EQ(PixelOf(shown, between, at.bottom - 2), clBlack);
        EXPECT_EQ(PixelOf(shown, between, at.top + 2), ColorToRGB(clWindow));

        // Each label, drawn alone in the meter's font on the form's colour, looks as it does under
        // its year tick.
        const char* labels[] = {"99", "0", "1", "2"};
        for (int j = 0; j <= 3; ++j) {
            TBitmap expected(meter->Width(), meter->Height());
            expected.Canvas().Brush = {clBtnFace, bsSolid};
            expected.Canvas().FillRect({0, 0, meter->Width(), meter->Height()});
            expected.Canvas().Font = meter->Font();
            // Year labels sit under ticks 1, 13 and 25 and under the closing tick, each moved left
            // by half the "00" width; with left at 6 and a 14-pixel "00" the first starts at -1.
            const int x = (j == 3 ? at.right - 1 : at.TickX(12 * j + 1, 36)) - at.digits.cx / 2;
            expected.Canvas().TextOut(x, labelTop, labels[j]);
            // The first label starts one pixel left of the meter.
            const TRect cell{std::max(x, 0), labelTop, x + expected.Canvas().TextWidth(labels[j]), meter->Height()};
            const QImage drawn = expected.Image();
            // The control's pixels must equal, within the label's cell, the same text drawn alone
            // on clBtnFace, after conversion to the grab's pixel format.
            EXPECT_TRUE(shown.copy(cell.Left, cell.Top, cell.Width(), cell.Height()) ==
                        drawn.copy(cell.Left, cell.Top, cell.Width(), cell.Height()).convertToFormat(shown.format()))
                << labels[j];
            // Ensures the compared cell holds some ink, so two blank cells cannot pass as equal.
            EXPECT_GT(DarkPixelsIn(drawn, cell), 5) << labels[j];
        }
    }
}

class ChartMeter : public MeterForm {
protected:
    // Builds a chart from the shipped texts and the first sample chart before each test.
    ChartMeter() : chart(Chart(shipped, SampleCharts[0])) {}
    // The values of transit index over count columns.
    std::vector<double> Curve(int index, int count) {
        std::vector<double> values(static_cast<std::size_t>(count));
        // Passes the count as 16 bits; the call must report success and fills one value per
        // column.
        EXPECT_TRUE(chart->GetTransitCurve(index, std::uint16_t(count), values));
        return values;
    }
    Shipped shipped;
    std::unique_ptr<THoroscope> chart;
};

TEST_F(ChartMeter, TheCurveOfTheFirstTransitStandsInItsColumns) {
    auto* meter = Place(400, 80);
    meter->SetFromYear(2020);
    meter->SetToYear(2023);
    ShowForm();
    const std::vector<double> values = Curve(1, meter->AreaWidth());
    Fill(*meter, values);
    const QImage shown = Grab(*meter);
    SaveGrab(shown, "TransitMeterFirstTransit");

    const MeterLayout at = LayoutOf(*meter);
    // The area height without its frame lines, used to turn a value into a bar height as the meter
    // does.
    const int areaHeight = at.bottom - at.top - 2;
    const auto inOrb = [](double v) { return v > 0; };
    const auto first = std::ranges::find_if(values, inOrb);
    ASSERT_NE(first, values.end());
    const auto last = std::ranges::find_if(values.rbegin(), values.rend(), inOrb);
    const auto peak = std::ranges::max_element(values);
    const auto outside = std::ranges::find(values, 0.0);
    ASSERT_NE(outside, values.end());
    // Checks the first and the last column in orb, the peak and one column with 0; last.base() - 1
    // turns the reverse iterator into the element it points at.
    for (auto column : {first, last.base() - 1, peak, outside}) {
        const int i = int(column - values.begin());
        const int height = int(areaHeight * values[std::size_t(i)]);
        // Values a little above 1 (closer than the full-strength deviation) stop below the frame.
        const std::vector<int> red =
            height < 2 ? std::vector<int>{} : RowRange(std::max(at.bottom - 1 - height, at.top + 2), at.bottom - 3);
        EXPECT_EQ(RowsOf(shown, at.Area().Left + i, clRed), red) << "column " << i << " value " << values[std::size_t(i)];
    }
}

TEST_F(MeterForm, AFullValueReachesBelowTheFrameAndNoneDrawsNothing) {
    auto* meter = Place(150, 80);
    ShowForm();
    Fill(*meter, {1.0, 0.0});
    const QImage shown = Grab(*meter);
    const MeterLayout at = LayoutOf(*meter);
    // A value of 1 reaches top + 2, leaving the black border at top + 1 untouched, and a value of
    // 0 in the next column draws nothing.
    EXPECT_EQ(RowsOf(shown, at.Area().Left, clRed), RowRange(at.top + 2, at.bottom - 3));
    EXPECT_EQ(PixelOf(shown, at.Area().Left, at.top + 1), clBlack);
    EXPECT_TRUE(RowsOf(shown, at.Area().Left + 1, clRed).empty());
}

TEST_F(MeterForm, APickReportsTheDateAndMovesTheCursorOverTheBars) {
    auto* meter = Place(400, 80);
    meter->SetFromYear(1999);
    meter->SetToYear(2002);
    ShowForm();
    // One value per area column, each 0.5, so every column under the cursor has a bar to restore.
    Fill(*meter, std::vector<double>(std::size_t(meter->AreaWidth()), 0.5));
    std::vector<int> dates;
    meter->OnUserHit = [&](TObject* sender, int date) {
        EXPECT_EQ(sender, meter);
        dates.push_back(date);
    };
    const TRect area = LayoutOf(*meter).Area();
    const QImage before = Grab(*meter);

    meter->MouseDown(mbLeft, {ssLeft}, area.Left, 20);
    meter->MouseDown(mbLeft, {ssLeft}, area.Right, 20);
    meter->MouseDown(mbRight, {ssRight}, area.Left + 9, 20);
    meter->MouseDown(mbLeft, {ssLeft}, area.Right + 1, 20);
    // Only left presses inside the area report a date, given as year, month and day in one number:
    // the left edge gives the first day of the from-year, the right edge the first day of the
    // to-year; a right press and a press one pixel past the area give nothing.
    EXPECT_EQ(dates, (std::vector<int>{19990101, 20020101}));

    const int x1 = area.Left + 30;
    const int x2 = area.Left + 60;
    meter->MouseDown(mbLeft, {ssLeft}, x1, 20);
    QImage shown = Grab(*meter);
    // A press draws the cursor over every row of the area.
    EXPECT_EQ(RowsOf(shown, x1, clBlack, area.Top, area.Bottom), RowRange(area.Top, area.Bottom - 1));
    meter->MouseMove({ssLeft}, x2, 20);
    // Moving with the left button held reports a date, the fourth so far, and moves the cursor.
    EXPECT_EQ(dates.size(), 4u);
    shown = Grab(*meter);
    EXPECT_EQ(RowsOf(shown, x2, clBlack, area.Top, area.Bottom), RowRange(area.Top, area.Bottom - 1));
    for (int y = 0; y < meter->Height(); ++y)
        EXPECT_EQ(PixelOf(shown, x1, y), PixelOf(before, x1, y)) << "the column left, row " << y;
    dates.clear();
    meter->MouseMove({ssLeft, ssCtrl}, x1, 20);
    meter->MouseMove({}, x1, 20);
    // A move with Ctrl added, or with no button, reports nothing and leaves no cursor at x1.
    EXPECT_TRUE(dates.empty());
    EXPECT_TRUE(RowsOf(Grab(*meter), x1, clBlack, area.Top, area.Bottom).empty());
}

TEST(TransitPicture, DrawingSetsThePrintingStateAndClearsItAlsoWhenItFails) {
    TTransitPicture picture;
    TBitmap page(10, 10);
    bool printingInside = false;
    // The printing state is read inside the draw call, where it must be on.
    picture.OnDraw = [&](TTransitPicture&, TCanvas&, const TRect&) { printingInside = MeterPrinting(); };
    picture.Draw(page.Canvas(), {0, 0, 10, 10});
    EXPECT_TRUE(printingInside);
    EXPECT_FALSE(MeterPrinting());
    picture.OnDraw = [](TTransitPicture&, TCanvas&, const TRect&) { throw std::runtime_error("no paper"); };
    // A throwing draw still turns the printing state off before the exception leaves Draw.
    EXPECT_THROW(picture.Draw(page.Canvas(), {0, 0, 10, 10}), std::runtime_error);
    EXPECT_FALSE(MeterPrinting());
}

TEST(TransitPicture, WithoutTwoNeighbouringValuesOrWithoutMaxValuesNoPolygonIsDrawn) {
    struct Case {
        const char* what;
        int maxValues;
        std::vector<int> nonZero;
        bool filled;
    };
    // A fill needs two neighbouring non-zero values and a MaxValues above zero; values beyond
    // MaxValues do not count against it, as the 5000 case with values from 1000 on shows.
    for (const Case& c : {Case{"one isolated column", 100, {40}, false},
                          Case{"two neighbours", 100, {40, 41}, true},
                          Case{"no MaxValues", 0, {40, 41, 42}, false},
                          Case{"MaxValues beyond the values", 5000, {1000, 1001, 1002, 1003, 1004, 1005}, true}}) {
        TTransitMeter meter(nullptr);
        meter.SetMaxValues(c.maxValues);
        for (int i : c.nonZero)
            meter.SetValue(i, 0.8);
        TBitmap page(600, 300);
        page.Canvas().Brush = {clWhite, bsSolid};
        page.Canvas().FillRect({0, 0, 600, 300});
        page.Canvas().StretchDraw({20, 20, 580, 280}, meter.Picture());
        const QImage drawn = page.Image();
        // A negative right edge from BoxOf stands for no red pixel in the page.
        EXPECT_EQ(BoxOf(drawn, clRed).right >= 0, c.filled) << c.what;
        // The picture is laid out like the screen meter, in the page canvas's font with the
        // default tick size of 5.
        const MeterLayout at(DigitsIn(page.Canvas().Font), {20, 20, 580, 280}, 5);
        EXPECT_EQ(PixelOf(drawn, at.left + 5, at.top), clBlack) << c.what << ": the frame";
        // Frame, a tick and the first label are drawn in every case, whether or not a polygon is.
        EXPECT_EQ(PixelOf(drawn, at.TickX(2, 36), at.bottom + 2), clBlack) << c.what << ": a tick";
        EXPECT_GT(DarkPixelsIn(drawn, {at.left - at.digits.cx / 2, at.bottom + 5, at.left + at.digits.cx, 280}), 5)
            << c.what << ": the first label";
    }
}

TEST_F(MeterForm, AfterThePictureTheScreenMeterPaintsAsBeforeAndErasesItsCursorAsBefore) {
    auto* meter = Place(400, 80);
    ShowForm();
    std::vector<double> values(static_cast<std::size_t>(meter->AreaWidth()));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = double(i % 50) / 50;
    Fill(*meter, values);
    meter->SetMaxValues(int(values.size()) - 1);
    const TRect area = LayoutOf(*meter).Area();
    const QImage clean = Grab(*meter);
    const int x1 = area.Left + 45;
    meter->HitAt(x1);
    // Invalidate forces a full repaint so that the grab shows the cursor as painting draws it, not
    // only as HitAt drew it.
    meter->Invalidate();
    const QImage withCursor = Grab(*meter);

    TBitmap page(1200, 700);
    // Drawing the picture must not change what the screen meter remembers about its cursor.
    page.Canvas().StretchDraw({0, 0, 1200, 700}, meter->Picture());
    meter->HitAt(area.Left + 90);
    meter->HitAt(x1);
    meter->Invalidate();
    // Moving the cursor away and back after printing must give the very same image as before
    // printing.
    EXPECT_TRUE(Grab(*meter) == withCursor);

    meter->HitAt(area.Left + 90);
    page.Canvas().StretchDraw({0, 0, 1200, 700}, meter->Picture());
    // With the picture drawn while the cursor was at +90, moving it to +91 must restore column +90
    // to its look without a cursor.
    meter->HitAt(area.Left + 91);
    const QImage shown = Grab(*meter);
    for (int y = area.Top; y < area.Bottom; ++y)
        EXPECT_EQ(PixelOf(shown, area.Left + 90, y), PixelOf(clean, area.Left + 90, y)) << "row " << y;
}

// A person looks at the page: a transit late in the period, printed from 769 values onto A4.
TEST_F(ChartMeter, APrintedMeterFillsTheWholeInOrbStretchOfALateTransit) {
    int late = 0;
    for (int i = 1; i <= chart->TransitCount() && late == 0; ++i) {
        int planet, step, target, start, end;
        chart->GetTransit(i, planet, step, target, start, end);
        // Dates are compared as numbers of the form year, month, day; the first transit whose
        // start and end both fall in that window is taken.
        if (start >= 20220115 && end <= 20221201)
            late = i;
    }
    ASSERT_NE(late, 0) << "a transit in orb only in the last third of 2020 to 2023";
    const std::vector<double> values = Curve(late, 769);
    TTransitMeter meter(nullptr);
    meter.SetFromYear(2020);
    meter.SetToYear(2023);
    for (int i = 0; i < 769; ++i)
        meter.SetValue(i, values[std::size_t(i)]);
    // 769 values for 768 steps: MaxValues is the last index, so columns 0 to 768 span the width.
    meter.SetMaxValues(768);

    TempDir dir;
    const std::string pdf = (dir / "meter.pdf").string();
    const TRect rect{200, 800, 2280, 1400};
    TSize digits;
    DrawPdfPage(pdf, [&](TCanvas& canvas, int, int) {
        // The label size is measured on the PDF canvas in the font size used there, so MeterLayout
        // matches what was printed.
        canvas.Font.SetSize(10);
        digits = canvas.TextExtent("00");
        canvas.StretchDraw(rect, meter.Picture());
    });
    const std::string raster = RasterisePdfPage(pdf, (dir / "meter").string());
    ASSERT_FALSE(raster.empty());
    const QImage page(QString::fromStdString(raster));
    ASSERT_FALSE(page.isNull());
    SaveGrab(page.copy(rect.Left - 50, rect.Top - 50, rect.Width() + 100, rect.Height() + 100), "TransitMeterPrinted");

    const MeterLayout at(digits, rect, meter.TickSize());
    // The printed area height without frame and border, used to find the columns whose bar would
    // have a height of at least one.
    const int hp = at.h - 6;
    int firstColumn = -1, lastColumn = -1;
    for (int i = 0; i <= 768; ++i)
        if (int(hp * values[std::size_t(i)]) > 0) {
            if (firstColumn < 0)
                firstColumn = i;
            lastColumn = i;
        }
    // 512 is two thirds of 768, so the transit must start in the last third of the period.
    ASSERT_GT(firstColumn, 512) << "in orb only in the last third";
    // Maps column i onto the page, 0 at left + 2 and 768 at right - 2, with the fraction dropped.
    const auto xOf = [&](int i) { return (at.w - 4) * i / 768 + at.left + 2; };
    const auto inked = [&](int x) {
        for (int y = at.top + 3; y <= at.bottom - 3; ++y)
            if (qGray(page.pixel(x, y)) < 200)
                return true;
        return false;
    };
    // Every third x between the first and last columns in orb, kept two pixels inside them, must
    // carry ink, so the polygon is not broken into pieces.
    for (int x = xOf(firstColumn) + 2; x <= xOf(lastColumn) - 2; x += 3)
        EXPECT_TRUE(inked(x)) << "x " << x;
    EXPECT_TRUE(inked(xOf(lastColumn) - 1)) << "up to the last day in orb";
    // Four pixels beyond either end and near the left of the area the page must stay blank.
    EXPECT_FALSE(inked(xOf(lastColumn) + 4));
    EXPECT_FALSE(inked(xOf(firstColumn) - 4));
    EXPECT_FALSE(inked(at.left + 10));
}

class AspectMeterForm : public MeterForm {
protected:
    TAspectMeter* PlaceAspect(int width, int height, TMeterKind kind) {
        // Each aspect meter is placed at the same spot as any other, owned by the form.
        auto* meter = Place<TAspectMeter>(width, height);
        meter->SetKind(kind);
        return meter;
    }
};

TEST_F(AspectMeterForm, ABarShowsTheProgressWithinTheRange) {
    struct Case {
        const char* what;
        TMeterKind kind;
        int width, height, minValue, maxValue, progress;
        int stored;
        ColourBox bar;
    };
    const Case cases[] = {
        {"half, upwards", mkVerticalBar, 17, 53, 0, 100, 50, 50, {2, 26, 14, 50}},
        {"half, to the right", mkHorizontalBar, 100, 24, 0, 100, 50, 50, {2, 2, 48, 21}},
        {"above the range", mkVerticalBar, 17, 53, 0, 100, 150, 100, {2, 2, 14, 50}},
        {"above the range, to the right", mkHorizontalBar, 100, 24, 0, 100, 150, 100, {2, 2, 97, 21}},
        {"below the range", mkVerticalBar, 17, 53, 0, 100, -5, 0, {}},
        {"below the range, to the right", mkHorizontalBar, 100, 24, 0, 100, -5, 0, {}},
        {"an empty range", mkVerticalBar, 17, 53, 40, 40, 90, 40, {}},
        {"an empty range, to the right", mkHorizontalBar, 100, 24, 40, 40, 10, 40, {}},
        {"one step of a small range", mkHorizontalBar, 100, 24, 0, 50, 1, 1, {}},
    };
    ShowForm();
    for (const Case& c : cases) {
        auto* meter = PlaceAspect(c.width, c.height, c.kind);
        meter->SetMinValue(c.minValue);
        meter->SetMaxValue(c.maxValue);
        meter->SetProgress(c.progress);
        EXPECT_EQ(meter->Progress(), c.stored) << c.what;
        const QImage shown = Grab(*meter);
        if (&c == &cases[0])
            SaveGrab(shown, "AspectMeterHalf");
        EXPECT_EQ(BoxOf(shown, clRed), c.bar) << c.what;
        // Every case has the sunken edge, shadow left and white right, and the black border inside
        // it.
        EXPECT_EQ(PixelOf(shown, 0, c.height / 2), ColorToRGB(clBtnShadow)) << c.what;
        EXPECT_EQ(PixelOf(shown, c.width - 1, c.height / 2), clWhite) << c.what;
        EXPECT_EQ(PixelOf(shown, 1, c.height - 2), clBlack) << c.what;
        // Every case places a new meter at the same spot, so each is deleted before the next is
        // grabbed.
        delete meter;
    }
}

TEST_F(AspectMeterForm, ChangingTheRangeKeepsTheProgressAndItsShare) {
    auto* meter = PlaceAspect(17, 53, mkVerticalBar);
    ShowForm();
    meter->SetProgress(80);
    // Changing the range keeps the progress unclamped, so 80 out of 0 to 50 is 160 per cent.
    meter->SetMaxValue(50);
    EXPECT_EQ(meter->Progress(), 80);
    EXPECT_EQ(meter->PercentDone(), 160);
    EXPECT_EQ(BoxOf(Grab(*meter), clRed), (ColourBox{2, 2, 14, 50})) << "a share above all fills the meter";
    meter->SetMaxValue(100);
    meter->SetMinValue(90);
    EXPECT_EQ(meter->Progress(), 80);
    // With the range 90 to 100, 80 is 10 below the minimum, one whole range below, so -100 per
    // cent.
    EXPECT_EQ(meter->PercentDone(), -100);
    EXPECT_EQ(BoxOf(Grab(*meter), clRed), ColourBox{}) << "a share below none draws no bar";
    meter->SetBorderStyle(TBorderStyle::bsNone);
    // Without a border the pixels just inside the edge show the window colour.
    EXPECT_EQ(PixelOf(Grab(*meter), 1, 10), ColorToRGB(clWindow));
    // The expected results are 50 * 51 / 100 and 50 * 98 / 100 with the fraction dropped.
    EXPECT_EQ(TAspectMeter::PercentOf(50, 51), 25);
    EXPECT_EQ(TAspectMeter::PercentOf(50, 98), 49);
}

}  // namespace
