#pragma once

#include <array>
#include <functional>
#include <memory>

#include "color.h"
#include "controls.h"
#include "geometry.h"
#include "graphic.h"

class TCanvas;
class TTransitPicture;

// Date is yyyymmdd.
using TTransitEvent = std::function<void(TObject* Sender, int Date)>;

// True only while a TTransitPicture is drawing: meters then draw for the printer.
bool MeterPrinting();

// The printable picture of a transit meter: drawing it has OnDraw paint the meter into the canvas
// and rectangle, with MeterPrinting set for that time.
class TTransitPicture : public TGraphic {
public:
    using TDrawEvent = std::function<void(TTransitPicture& Sender, TCanvas& Canvas, const TRect& Rect)>;

    void Draw(TCanvas& Canvas, const TRect& Rect) override;
    // The size as set; it does not depend on the meter.
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetWidth(int Value) { width_ = Value; }
    void SetHeight(int Value) { height_ = Value; }
    bool Empty() const override { return false; }

    TDrawEvent OnDraw;

private:
    int width_ = 0;
    int height_ = 0;
};

// A painted meter with a bar colour, a background and an optional black border; a change of
// any of them repaints it at once.
class TMeterControl : public TGraphicControl {
public:
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor Value) { StoreAndRepaint(foreColor_, Value); }
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor Value) { StoreAndRepaint(backColor_, Value); }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value) { StoreAndRepaint(borderStyle_, Value); }

protected:
    using TGraphicControl::TGraphicControl;
    template <class T>
    void StoreAndRepaint(T& field, T value) {
        if (field == value)
            return;
        field = value;
        Repaint();
    }

private:
    TColor foreColor_ = clRed;
    TColor backColor_ = clWindow;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

// The time line of transit strengths over one to three whole calendar years: one bar per pixel
// column, month ticks, two-digit year labels under the years, and a cursor that the left mouse
// button places and whose date OnUserHit reports.
class TTransitMeter : public TMeterControl {
public:
    static constexpr int MaxColumns = 2048;

    explicit TTransitMeter(TComponent* Owner);

    // Value Index (0..2047) as a fraction 0..1 of the full height; raises Exception "Incorrect
    // Index Value" outside, changing nothing.
    void SetValue(int Index, double Value);
    double Value(int Index) const { return values_.at(std::size_t(Index)); }
    // The index of the last value that the printed drawing spreads over its width (768 for 769
    // values); below 1 it draws no bars, above 2047 it stops at 2047.
    int MaxValues() const { return maxValues_; }
    void SetMaxValues(int Value) { maxValues_ = Value; }

    // Off: changes only note that a repaint is due; switching on paints it. Every write removes
    // the cursor.
    bool Active() const { return active_; }
    void SetActive(bool Value);
    // The period from 1 January FromYear to 1 January ToYear, as a chart keeps it: a year outside
    // the planetary table's is refused, and a write that leaves the period shorter than one or
    // longer than three years moves the other year to one year away.
    int FromYear() const { return fromYear_; }
    void SetFromYear(int Value);
    int ToYear() const { return toYear_; }
    void SetToYear(int Value);

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool Value);
    // The length of the quarter ticks in pixels; the other month ticks are 3/5 of it. Values
    // below 1 are ignored.
    int TickSize() const { return tickSize_; }
    void SetTickSize(int Value);

    // The number of columns that the screen drawing shows, and that callers fill.
    int AreaWidth();

    TTransitEvent OnUserHit;

    TTransitPicture& Picture() { return *picture_; }

    // Draws the meter into Rect of Canvas: for the screen, or while MeterPrinting for the
    // printer, where the bars become filled polygons and the screen's drawing state stays.
    void DrawMeter(TCanvas& Canvas, const TRect& Rect);
    // Moves the cursor to column X of the drawing area and reports its date.
    void HitAt(int X);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

protected:
    void Paint() override;

private:
    int TextHalfWidth();
    // Repaints at once when Active, else notes that a repaint is due.
    void Changed();
    void PaintPicture(TTransitPicture& Sender, TCanvas& Canvas, const TRect& Rect);
    void DrawPrintedBars(TCanvas& Canvas, const TRect& Area, int Left, int Bottom, int W, int H);

    std::array<int, MaxColumns> heights_{};
    std::array<double, MaxColumns> values_{};
    int maxValues_ = 0;
    TRect area_{};
    bool active_ = false;
    bool repaintPending_ = false;
    int fromYear_ = 1995;
    int toYear_ = 1998;
    int areaHeight_ = 0;
    int cursor_ = -1;
    bool ctl3D_ = true;
    std::unique_ptr<TTransitPicture> picture_;
    int shortTick_ = 3;
    int tickSize_ = 5;
};

enum TMeterKind { mkHorizontalBar, mkVerticalBar };

// A sunken gauge whose bar shows Progress as a share of MinValue..MaxValue, growing upwards or to
// the right.
class TAspectMeter : public TMeterControl {
public:
    explicit TAspectMeter(TComponent* Owner);

    int MinValue() const { return minValue_; }
    void SetMinValue(int Value);
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int Value);
    // Clamped to the range when written; a later change of the range leaves it as it is.
    int Progress() const { return progress_; }
    void SetProgress(int Value);
    TMeterKind Kind() const { return kind_; }
    void SetKind(TMeterKind Value);

    // Progress in whole percent of the range, truncated; 0 for an empty range.
    int PercentDone() const;
    // Percent of Length, truncated.
    static int PercentOf(int Percent, int Length);

protected:
    void Paint() override;

private:
    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
    TMeterKind kind_ = mkVerticalBar;
};
