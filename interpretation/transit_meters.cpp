/*
 * Draws two meter controls. TTransitMeter plots one column per pixel of fractional values across a
 * span of years, with monthly ticks, year labels and a cursor; clicking or dragging reports the
 * date under the cursor through OnUserHit. DrawMeter serves both on-screen painting and a
 * TTransitPicture used for printing, and the file-level meterPrinting flag, set while
 * TTransitPicture::Draw runs its callback, tells the two apart. While a transit meter is inactive,
 * repaints are deferred until SetActive(true). TAspectMeter draws a framed vertical or horizontal
 * bar for Progress within MinValue..MaxValue.
 */
#include "transit_meters.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "astro_utils.h"
#include "canvas.h"
#include "exceptions.h"
#include "flag_restore.h"
#include "horoscope.h"

namespace {

// Set through FlagRestore only for the span of TTransitPicture::Draw. DrawMeter reads it to choose
// black print colours and the polygon bars.
bool meterPrinting = false;

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void UsePen(TCanvas& canvas, TColor color) { canvas.Pen = TPen{color, 1, psSolid, pmCopy}; }

}  // namespace

bool MeterPrinting() { return meterPrinting; }

void TTransitPicture::Draw(TCanvas& Canvas, const TRect& Rect) {
    FlagRestore printing(meterPrinting, true);
    if (OnDraw)
        OnDraw(*this, Canvas, Rect);
}

TTransitMeter::TTransitMeter(TComponent* Owner)
    : TMeterControl(Owner), picture_(std::make_unique<TTransitPicture>()) {
    // The lambda captures this. The meter owns the picture through picture_, so the callback
    // cannot run after the meter is gone.
    picture_->OnDraw = [this](TTransitPicture& sender, TCanvas& canvas, const TRect& rect) {
        PaintPicture(sender, canvas, rect);
    };
    SetBounds(Left(), Top(), 150, 80);
}

// While inactive, repaint requests are only recorded; SetActive(true) performs one repaint for all
// of them.
void TTransitMeter::Changed() {
    if (active_)
        Repaint();
    else
        repaintPending_ = true;
}

// Heights are cached only once a paint has set areaHeight_. Before that, DrawMeter fills the cache
// on first paint because the heights differ. With areaHeight_ 60, a value of 0.99 gives int(59.4)
// = 59.
void TTransitMeter::SetValue(int Index, double Value) {
    if (Index < 0 || Index >= MaxColumns)
        throw Exception("Incorrect Index Value");
    values_[std::size_t(Index)] = Value;
    if (areaHeight_ != 0)
        heights_[std::size_t(Index)] = int(areaHeight_ * Value);
    Changed();
}

void TTransitMeter::SetActive(bool Value) {
    // Every activation change hides the cursor, so the next paint draws none and HitAt has no old
    // cursor to erase.
    cursor_ = -1;
    if (Value && repaintPending_) {
        Repaint();
        repaintPending_ = false;
    }
    active_ = Value;
}

void TTransitMeter::SetFromYear(int Value) {
    if (WritePeriodFromYear(fromYear_, toYear_, Value))
        Changed();
}

void TTransitMeter::SetToYear(int Value) {
    if (WritePeriodToYear(fromYear_, toYear_, Value))
        Changed();
}

void TTransitMeter::SetCtl3D(bool Value) { StoreAndRepaint(ctl3D_, Value); }

// Zero and negative sizes are ignored. Short ticks are three fifths of the size, truncated: 10
// gives 6, and 4 gives 2.
void TTransitMeter::SetTickSize(int Value) {
    if (Value == tickSize_ || Value <= 0)
        return;
    tickSize_ = Value;
    shortTick_ = Value * 3 / 5;
    Repaint();
}

int TTransitMeter::TextHalfWidth() {
    Canvas().Font = Font();
    return Canvas().TextWidth("00") / 2;
}

// The margins leave room for a half-width year label on each side. A negative result falls back to
// 10.
int TTransitMeter::AreaWidth() {
    const int width = Width() - 2 * TextHalfWidth() - 2;
    return width < 0 ? 10 : width;
}

void TTransitMeter::Paint() {
    Canvas().Font = Font();
    DrawMeter(Canvas(), ClientRect());
}

void TTransitMeter::PaintPicture(TTransitPicture&, TCanvas& Canvas, const TRect& Rect) { DrawMeter(Canvas, Rect); }

void TTransitMeter::DrawMeter(TCanvas& Canvas, const TRect& Rect) {
    const bool printing = MeterPrinting();
    const bool screen3D = ctl3D_ && !printing;
    const TSize digits = Canvas.TextExtent("00");
    // The insets let the first and last year labels, centred on the edge ticks, stay inside Rect.
    // The bottom leaves room for label height plus tick length.
    const int right = Rect.Right - digits.cx / 2;
    const int left = Rect.Left + digits.cx / 2 - 1;
    const int top = Rect.Top;
    const int bottom = Rect.Bottom - (digits.cy + tickSize_);
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    const int years = toYear_ - fromYear_;
    // One tick per month. With equal years, ticks is 0 and every tickX call below takes the right
    // - 1 branch, so no division by zero occurs. For example, with ticks 24, w 241 and left 10,
    // tick 13 lands at 2892 / 24 + 10 = 130.
    const int ticks = 12 * years;
    // Tick ticks + 1 closes the period at the right edge.
    auto tickX = [&](int k) { return k > ticks ? right - 1 : (k - 1) * w / ticks + left; };

    // Shadow on the top and left and white on the bottom and right give a sunken frame on screen.
    // When printing, the whole frame is black.
    UsePen(Canvas, screen3D ? clBtnShadow : clBlack);
    Canvas.Polyline({{left, bottom}, {left, top}, {right, top}});
    UsePen(Canvas, screen3D ? clWhite : clBlack);
    Canvas.Polyline({{right, top + 1}, {right, bottom - 1}, {left, bottom - 1}});

    Canvas.Brush = TBrush{BackColor(), bsSolid};
    // A single border draws a black outline. Otherwise the outline uses the background colour and
    // vanishes.
    UsePen(Canvas, BorderStyle() == TBorderStyle::bsSingle ? clBlack : BackColor());
    Canvas.Rectangle(left + 1, top + 1, right, bottom - 1);

    const TRect area{left + 2, top + 2, right - 2, bottom - 2};
    if (printing) {
        DrawPrintedBars(Canvas, area, left, bottom, w, h);
    } else {
        // The picture draws at the printer's size: only the screen's drawing is kept, because the
        // cursor is erased from it.
        area_ = area;
        // The cache is rebuilt only when the area height changes, and only for columns that fit
        // both the area width and MaxColumns.
        const int areaHeight = bottom - top - 2;
        if (areaHeight != areaHeight_) {
            const int columns = std::min(AreaWidth(), MaxColumns);
            for (int i = 0; i < columns; ++i)
                heights_[std::size_t(i)] = int(areaHeight * values_[std::size_t(i)]);
            areaHeight_ = areaHeight;
        }
        UsePen(Canvas, ForeColor());
        // Column i sits at x = left + 2 + i. Its bar rises from bottom - 3 and is clipped at top +
        // 1.
        for (int i = 0, x = left + 2; x <= right - 2 && i < MaxColumns; ++i, ++x) {
            const int height = heights_[std::size_t(i)];
            if (height > 0)
                Line(Canvas, x, bottom - 3, x, std::max(bottom - 2 - height, top + 1));
        }
    }

    UsePen(Canvas, screen3D ? clBtnShadow : clBlack);
    for (int k = 1; k <= ticks; ++k)
        Line(Canvas, tickX(k), bottom - 1, tickX(k), bottom + ((k - 1) % 3 == 0 ? tickSize_ : shortTick_));
    const int endX = ctl3D_ ? right - 1 : right;
    Line(Canvas, endX, bottom - 1, endX, bottom + tickSize_);
    if (ctl3D_) {
        UsePen(Canvas, printing ? clBlack : clWhite);
        // The highlight is drawn one pixel to the right of each tick, including the closing tick
        // ticks + 1, which is always long.
        for (int k = 1; k <= ticks + 1; ++k) {
            const int length = k > ticks || (k - 1) % 3 == 0 ? tickSize_ : shortTick_;
            Line(Canvas, tickX(k) + 1, bottom - 1, tickX(k) + 1, bottom + length);
        }
    }

    Canvas.Brush = TBrush{Color(), bsClear};
    // There are years + 1 labels, each at the first tick of its year; the last sits at the right
    // edge. Only the year modulo 100 is printed, without padding, so a remainder of 5 shows "5".
    for (int j = 0; j <= years; ++j)
        Canvas.TextOut(tickX(12 * j + 1) - digits.cx / 2, bottom + tickSize_, std::to_string((fromYear_ + j) % 100));

    // The cursor is drawn only strictly inside the frame. The value -1 left by SetActive normally
    // fails this test.
    if (left < cursor_ && cursor_ < right) {
        UsePen(Canvas, clBlack);
        Line(Canvas, cursor_, bottom - 1, cursor_, top + 1);
    }
}

// Runs of consecutive columns with a visible height become filled polygons, spread over the
// width by MaxValues.
void TTransitMeter::DrawPrintedBars(TCanvas& Canvas, const TRect& Area, int Left, int Bottom, int W, int H) {
    // last is at least 1 here, so the x spread never divides by zero. With wp 100 and last 4,
    // value 2 lands at Left + 52.
    if (maxValues_ < 1)
        return;
    const int last = std::min(maxValues_, MaxColumns - 1);
    const int wp = W - 4;
    const int hp = H - 6;
    Canvas.Brush = TBrush{ForeColor(), bsSolid};
    UsePen(Canvas, clBlack);
    std::vector<TPoint> run;
    // A run of two or more points is closed down to Bottom - 2 and filled. A single isolated point
    // is dropped.
    auto fill = [&] {
        if (run.size() >= 2) {
            const int firstX = run.front().X;
            const int lastX = run.back().X;
            run.push_back({lastX, Bottom - 2});
            run.push_back({firstX, Bottom - 2});
            Canvas.Polygon(run);
        }
        run.clear();
    };
    for (int i = 0; i <= last; ++i) {
        // Zero or negative heights end the current run.
        const int height = int(hp * values_[std::size_t(i)]);
        if (height > 0)
            run.push_back({wp * i / last + Left + 2, std::max(Bottom - 2 - height, Area.Top)});
        else
            fill();
    }
    // Closes a run that reaches the last value.
    fill();
}

void TTransitMeter::HitAt(int X) {
    const TRect& area = area_;
    // Rejecting an area narrower than two pixels also keeps the divisor of the date interpolation
    // below from being zero, given that Width is Right minus Left.
    if (X < area.Left || X > area.Right || X == cursor_ || area.Width() < 2)
        return;
    TCanvas& canvas = Canvas();
    // The cursor is erased in place rather than by a full repaint. The column is cleared to the
    // background, then its cached bar is redrawn.
    if (cursor_ >= area.Left) {
        UsePen(canvas, BackColor());
        Line(canvas, cursor_, area.Top, cursor_, area.Bottom);
        const int column = cursor_ - area.Left;
        const int height = column < MaxColumns ? heights_[std::size_t(column)] : 0;
        const int y = std::max(area.Bottom - height, area.Top - 1);
        if (y < area.Bottom) {
            UsePen(canvas, ForeColor());
            Line(canvas, cursor_, area.Bottom - 1, cursor_, y);
        }
    }
    UsePen(canvas, clBlack);
    Line(canvas, X, area.Top, X, area.Bottom);
    cursor_ = X;

    // The year times 10000 plus 101 encodes January 1 as YYYYMMDD. X then interpolates linearly:
    // area.Left maps to January 1 of fromYear and area.Right to January 1 of toYear.
    const double jd0 = JulianDayFromYMD(fromYear_ * 10000 + 101, true);
    const double jd1 = JulianDayFromYMD(toYear_ * 10000 + 101, true);
    const double jd = jd0 + (X - area.Left) * (jd1 - jd0) / (area.Right - area.Left);
    if (OnUserHit)
        OnUserHit(this, YMDFromJulianDay(1500, jd));
}

void TTransitMeter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TMeterControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft)
        HitAt(X);
}

void TTransitMeter::MouseMove(TShiftState Shift, int X, int Y) {
    TMeterControl::MouseMove(Shift, X, Y);
    // Dragging moves the cursor only while the left button alone is held.
    if (Shift == TShiftState{ssLeft})
        HitAt(X);
}

TAspectMeter::TAspectMeter(TComponent* Owner) : TMeterControl(Owner) {
    SetOpaque(true);
    SetBounds(Left(), Top(), 24, 100);
}

void TAspectMeter::SetProgress(int Value) {
    if (Value == progress_)
        return;
    // Clamping applies the maximum first and then the minimum, so if MinValue exceeds MaxValue,
    // MinValue wins.
    progress_ = std::max(std::min(Value, maxValue_), minValue_);
    Repaint();
}

void TAspectMeter::SetMinValue(int Value) { StoreAndRepaint(minValue_, Value); }
void TAspectMeter::SetMaxValue(int Value) { StoreAndRepaint(maxValue_, Value); }
void TAspectMeter::SetKind(TMeterKind Value) { StoreAndRepaint(kind_, Value); }

// An empty range gives 0. With a range of 0..200 and Progress 50, the result is 5000 / 200 = 25.
// The 64-bit arithmetic keeps wide ranges from overflowing.
int TAspectMeter::PercentDone() const {
    if (maxValue_ == minValue_)
        return 0;
    // Whole numbers divided as integers: the truncated quotient without rounding error.
    const std::int64_t percent = (std::int64_t(progress_) - minValue_) * 100 / (std::int64_t(maxValue_) - minValue_);
    return int(std::clamp<std::int64_t>(percent, INT32_MIN, INT32_MAX));
}

// The result is truncated: 37 percent of 98 gives 3626 / 100 = 36.
int TAspectMeter::PercentOf(int Percent, int Length) {
    const std::int64_t part = std::int64_t(Length) * Percent / 100;
    return int(std::clamp<std::int64_t>(part, INT32_MIN, INT32_MAX));
}

void TAspectMeter::Paint() {
    TCanvas& canvas = Canvas();
    const int w = Width();
    const int h = Height();
    UsePen(canvas, clBtnShadow);
    canvas.Polyline({{0, h - 1}, {0, 0}, {w - 1, 0}});
    UsePen(canvas, clWhite);
    canvas.Polyline({{w - 1, 1}, {w - 1, h - 1}, {0, h - 1}});

    UsePen(canvas, BorderStyle() == TBorderStyle::bsSingle ? clBlack : BackColor());
    canvas.Brush = TBrush{BackColor(), bsSolid};
    canvas.Rectangle(1, 1, w - 1, h - 1);

    canvas.Brush = TBrush{ForeColor(), bsSolid};
    const int percent = PercentDone();
    TRect bar{};
    if (kind_ == mkVerticalBar) {
        const int length = PercentOf(percent, h - 2);
        // The vertical bar grows upward from h - 2. With h 100 and 50 percent, length is 49 and
        // the top is 51. A length reaching h - 3 pins the top at 2.
        bar = {2, length < h - 3 ? h - 2 - length : 2, w - 2, h - 2};
    } else {
        // The horizontal length is capped at w - 2 and used directly as the right edge. A length
        // of 0 leaves the bar empty, so nothing is filled.
        const int length = std::min(PercentOf(percent, w - 2), w - 2);
        if (length >= 1)
            bar = {2, 2, length, h - 2};
    }
    // A share below the range (the range moved past Progress) or a bar shorter than the border
    // gives an inverted rectangle, which the canvas would fill over the frame.
    if (bar.Width() > 0 && bar.Height() > 0)
        canvas.FillRect(bar);
}
