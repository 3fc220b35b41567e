/*
 * Draws a horoscope wheel control. TWheel takes its angles from the horoscope, or from defaults,
 * and caches a layout from CalcWheelLayout. It paints sign sectors, rings, cusps, axes, planets
 * and aspect lines, either directly or through an off-screen bitmap. In dual mode it also draws
 * its relation wheel's cusps, axes and planets. Clicks are hit-tested against the layout and
 * reported through OnMouseHit. A selection blinks by a timer that toggles blinkOn_ and
 * invalidates, and PaintSelection draws it over the chart. The horoscope and the wheel point to
 * each other, and either side clears the link.
 */
#include "wheel.h"

#include <string>

#include "astro_utils.h"
#include "beep.h"
#include "bitmap.h"
#include "canvas.h"
#include "cursor.h"
#include "symbol_font.h"
#include "timer.h"
#include "translation.h"

namespace {

constexpr int BlinkInterval = 500; // ms

// Index 0 is unused; signs run 1..12.
constexpr TColor SignColors[13] = {0,
    RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 255, 0), RGB(128, 255, 0), RGB(0, 255, 0), RGB(0, 255, 128),
    RGB(0, 255, 255), RGB(0, 128, 255), RGB(0, 0, 255), RGB(128, 0, 255), RGB(255, 0, 255), RGB(255, 0, 128)};
constexpr TColor SignGrey = RGB(128, 128, 128);
constexpr TColor ScaleFill = RGB(255, 255, 224);
constexpr TColor HouseRingFill = RGB(192, 192, 192);
constexpr TColor PartnerRingFill = RGB(255, 255, 240);
constexpr TColor ConflictColor = RGB(128, 0, 0);   // 0, 45, 90, 135 and 180 degrees
constexpr TColor HarmonyColor = RGB(0, 0, 128);    // 30, 60 and 120 degrees
constexpr TColor QuincunxColor = RGB(128, 128, 0); // 150 degrees
// The off-screen bitmap starts in this colour where the control is not opaque; it is left out
// when the bitmap is copied, so the background shows through. The chart never draws it.
constexpr TColor BackdropKey = RGB(1, 2, 3);

const bool WheelTranslatorRegistered = [] {
    // The registered handler sets the symbol font name and charset 1 on the wheel's font.
    RegisterTranslator<TWheel>([](TWheel& wheel, const TTranslation&) {
        TFont font = wheel.Font();
        font.Name = SymbolFontName;
        font.Charset = 1;
        wheel.SetFont(font);
    });
    return true;
}();

// Positions exist only for an active horoscope with its ephemeris open; otherwise the empty wheel
// is drawn.
bool Ready(const THoroscope* h) { return h && h->Active() && h->EphemerisOpen(); }

bool IsNode(int planet) { return planet == ChartPoint::NorthNode || planet == ChartPoint::SouthNode; }

TColor AspectColor(int step) {
    // Step 10 takes the quincunx colour and steps divisible by 3 the conflict colour; every other
    // step takes harmony.
    if (step == 10)
        return QuincunxColor;
    return step % 3 == 0 ? ConflictColor : HarmonyColor;
}

void SetPen(TCanvas& canvas, TColor color, int width) {
    canvas.Pen.Color = color;
    canvas.Pen.Width = width;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
}

void DrawLine(TCanvas& canvas, const TWheelLine& line) {
    canvas.MoveTo(line.From.X, line.From.Y);
    canvas.LineTo(line.To.X, line.To.Y);
}

void DrawAxis(TCanvas& canvas, const TWheelAxis& axis, bool arrow) {
    DrawLine(canvas, axis.Line);
    if (!arrow)
        return;
    for (const TWheelArc& arc : axis.Arrow)
        canvas.Arc(arc.Box.Left, arc.Box.Top, arc.Box.Right, arc.Box.Bottom, arc.Start.X, arc.Start.Y, arc.End.X,
                   arc.End.Y);
}

void DrawAxes(TCanvas& canvas, const std::array<TWheelAxis, 5>& axes) {
    // Axes 1..4 are drawn and index 0 is skipped; only axes 1 and 4 get arrow arcs.
    for (int k = 1; k <= 4; ++k)
        DrawAxis(canvas, axes[k], k == 1 || k == 4);
}

// Text centred on centre, in the canvas's font at that pixel height.
void DrawCentred(TCanvas& canvas, const std::string& text, TPoint centre, int height, TColor color) {
    canvas.Font.SetHeight(height);
    canvas.Font.Color = color;
    canvas.Brush.Style = bsClear;
    const TSize size = canvas.TextExtent(text);
    canvas.TextOut(centre.X - size.cx / 2, centre.Y - size.cy / 2, text);
}

// Node glyphs are drawn at 7/12 of the height, so 24 pixels become 14.
int GlyphHeight(int planet, int height) { return IsNode(planet) ? height * 7 / 12 : height; }

} // namespace

TWheel::TWheel(TComponent* owner) : TGraphicControl(owner) {
    (void)WheelTranslatorRegistered;
    SetBounds(Left(), Top(), 65, 65);
    for (int i = 1; i <= 12; ++i) {
        // The glyph arrays are 1-based, with planet i taking glyph i − 1.
        planetGlyphs_[i] = TLanguageTexts::GetPlanetGlyph(i - 1);
        signGlyphs_[i] = TLanguageTexts::GetSignGlyph(i - 1);
    }
    ResetAngles();
    // Angles are reset before the first layout. picture_ lays out its own rectangle on every draw.
    CalcLayout(ClientRect());
    picture_ = std::make_unique<TWheelPicture>();
    picture_->OnDraw = [this](TObject* sender, TCanvas& canvas, const TRect& rect) {
        DrawToCanvas(sender, canvas, rect);
    };
}

TWheel::~TWheel() {
    // The horoscope is unhooked only while it still points at this wheel.
    if (horoscope_ && horoscope_->Wheel() == this)
        horoscope_->SetWheel(nullptr);
}

void TWheel::SetHoroscope(THoroscope* horoscope) {
    if (horoscope == horoscope_)
        return;
    // The previous horoscope would otherwise keep telling a wheel that may be gone.
    if (horoscope_ && horoscope_->Wheel() == this)
        horoscope_->SetWheel(nullptr);
    horoscope_ = horoscope;
    if (horoscope_)
        horoscope_->SetWheel(this);
    UpdateFromHoroscope();
}

void TWheel::UpdateFromHoroscope() {
    // updating_ blocks re-entry from the relation wheel or an OnChange handler. Reset clears it on
    // every exit, including an exception.
    if (updating_)
        return;
    updating_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updating_};
    SetBlinking(false);
    angles_ = Ready(horoscope_) ? TWheelAngles::FromHoroscope(*horoscope_) : TWheelAngles::Defaults();
    Relayout();
    Invalidate();
    // A relation wheel in dual mode draws this wheel's angles as its partner, so it must recompute
    // too.
    if (relationWheel_ && relationWheel_->DualMode())
        relationWheel_->UpdateFromHoroscope();
    if (OnChange)
        OnChange(this);
}

void TWheel::HoroscopeDestroyed(const THoroscope& horoscope) {
    if (&horoscope != horoscope_)
        return;
    horoscope_ = nullptr;
    // No change event: the horoscope's owner is tearing down and its handlers may be gone.
    SetBlinking(false);
    ResetAngles();
    Relayout();
    Invalidate();
}

void TWheel::SetDualMode(bool on) {
    if (on && !relationWheel_)
        throw Exception("Cannot set Dual Mode active when RelationWheel property is nil!");
    dualMode_ = on;
    Relayout();
    Invalidate();
}

void TWheel::SetFixedZodiac(bool on) {
    fixedZodiac_ = on;
    Relayout();
    Invalidate();
}

void TWheel::SetOffScreen(bool on) {
    offScreen_ = on;
    // Cleared bounds force Paint to lay out again, since SectorsAsPies follows offScreen_.
    layout_.Bounds = {};
    Refresh();
}

void TWheel::SetBW(bool on) {
    bw_ = on;
    Invalidate();
}

void TWheel::SetShowAspects(bool on) {
    // Hiding aspects stops the blinking, which also clears a selection that may hold an aspect.
    if (GetShowAspects() && !on)
        SetBlinking(false);
    showAspects_ = on;
    Invalidate();
}

TColor TWheel::GetSignColor(int sign) const { return bw_ ? SignGrey : SignColors[sign]; }

int TWheel::RingAtPoint(int x, int y) const {
    // In dual mode a point inside the house circle belongs to ring 2.
    return dualMode_ && InsideWheelCircle(layout_, wcHouses, x, y) ? 2 : 1;
}

TWheelLayoutOptions TWheel::LayoutOptions() const {
    TWheelLayoutOptions options;
    options.FixedZodiac = fixedZodiac_;
    // Dual drawing requires a relation wheel, so Partner is never taken from a null pointer.
    options.DualMode = dualMode_ && relationWheel_;
    options.SectorsAsPies = offScreen_;
    options.Partner = options.DualMode ? &relationWheel_->Angles() : nullptr;
    options.Aspects = Ready(horoscope_) ? &horoscope_->Aspects() : nullptr;
    return options;
}

void TWheel::CalcLayout(const TRect& rect) {
    THourglass hourglass;
    layout_ = CalcWheelLayout(rect, angles_, LayoutOptions());
}

// The layout is redone for the last bounds, for changes of angles or options.
void TWheel::Relayout() { CalcLayout(layout_.Bounds); }

void TWheel::DrawToCanvas(TObject*, TCanvas& canvas, const TRect& rect) {
    // The picture path lays out for the given rectangle each time and leaves layout_ as it is.
    const TWheelLayout layout = CalcWheelLayout(rect, angles_, LayoutOptions());
    DrawChart(canvas, layout);
}

void TWheel::Paint() {
    const TRect client{0, 0, Width(), Height()};
    // A size change shows up as a difference from the cached bounds.
    if (layout_.Bounds != client)
        CalcLayout(client);
    if (offScreen_) {
        DrawOffScreen(Canvas());
    } else {
        DrawChart(Canvas(), layout_);
    }
    // The selection is painted last, over the chart.
    PaintSelection(Canvas());
}

void TWheel::DrawOffScreen(TCanvas& canvas) {
    try {
        TBitmap bitmap(Width(), Height());
        if (!Opaque()) {
            // The key colour fills the bitmap and is then declared transparent, so only the
            // chart's pixels are copied.
            bitmap.Canvas().Brush = {BackdropKey, bsSolid};
            bitmap.Canvas().FillRect({0, 0, Width(), Height()});
            bitmap.SetTransparentColor(BackdropKey);
            bitmap.SetTransparent(true);
        }
        DrawChart(bitmap.Canvas(), layout_);
        canvas.Draw(0, 0, bitmap);
    } catch (const std::exception&) {
        // Any std::exception here turns off-screen drawing off for good, with a beep. The layout
        // is recomputed because sectors then become polygons.
        offScreen_ = false;
        Beep();
        CalcLayout(layout_.Bounds);
        DrawChart(canvas, layout_);
    }
}

void TWheel::DrawChart(TCanvas& canvas, const TWheelLayout& l) const {
    THourglass hourglass;
    const bool picture = DrawingForPicture();
    const auto& circles = l.Circles;

    if (Opaque()) {
        canvas.Brush = {Color(), bsSolid};
        canvas.FillRect(l.Bounds);
    }

    for (int s = 1; s <= 12; ++s) {
        const TColor color = GetSignColor(s);
        SetPen(canvas, color, 1);
        canvas.Brush = {color, bsSolid};
        if (l.SectorsAsPies) {
            const TRect& r = circles[wcOuter];
            // The pie of sign s runs from its own start point to that of sign s + 1, which is why
            // Signs needs a 13th entry.
            canvas.Pie(r.Left, r.Top, r.Right, r.Bottom, l.Signs[s].OuterStart.X, l.Signs[s].OuterStart.Y,
                       l.Signs[s + 1].OuterStart.X, l.Signs[s + 1].OuterStart.Y);
        } else {
            canvas.Polygon(l.Signs[s].Polygon);
        }
    }

    if (bw_ && picture)
        SetPen(canvas, clWhite, 3);
    else
        SetPen(canvas, clBlack, 1);
    for (int s = 1; s <= 12; ++s)
        DrawLine(canvas, l.SignBorders[s]);

    SetPen(canvas, clBlack, 1);
    canvas.Brush = {clWhite, bsClear};
    // Each filled ellipse covers what lies inside it, so the drawing order decides which ring
    // colours remain. The outer circle uses a clear brush, which keeps the sectors visible.
    canvas.Ellipse(circles[wcOuter]);
    canvas.Brush = {bw_ ? clWhite : ScaleFill, bsSolid};
    canvas.Ellipse(circles[wcSignInner]);
    canvas.Ellipse(circles[wcScale]);
    if (l.DualMode)
        canvas.Brush = {bw_ ? clWhite : PartnerRingFill, bsSolid};
    else
        canvas.Brush = {HouseRingFill, bsSolid};
    canvas.Ellipse(circles[wcHouses]);
    canvas.Brush = {clWhite, bsSolid};
    canvas.Ellipse(circles[wcCentre]);

    canvas.Font = Font();
    for (int i = 1; i <= 13; ++i)
        DrawLine(canvas, l.Cusps[i]);
    if (l.DualMode) {
        for (int i = 1; i <= 13; ++i)
            DrawLine(canvas, l.PartnerCusps[i]);
    } else {
        // House numbers appear only in single mode; in dual mode that ring holds the partner.
        for (int i = 1; i <= 12; ++i)
            DrawCentred(canvas, std::to_string(i), l.HouseNumbers[i], l.HouseFontHeight, clBlack);
    }

    for (int s = 1; s <= 12; ++s)
        DrawCentred(canvas, GlyphText(signGlyphs_[s]), l.Signs[s].Glyph, l.SignFontHeight, bw_ ? clWhite : clBlack);

    SetPen(canvas, clBlack, 1);
    for (const TWheelLine& tick : l.Ticks)
        DrawLine(canvas, tick);

    SetPen(canvas, clBlack, picture ? 3 : 2);
    DrawAxes(canvas, l.Axes);
    if (l.DualMode)
        DrawAxes(canvas, l.PartnerAxes);

    // Without positions the wheel stops after the frame.
    if (!Ready(horoscope_))
        return;
    const auto drawPlanets = [&](const std::array<TWheelGlyph, 13>& glyphs, int height, TColor color) {
        SetPen(canvas, color, 1);
        for (int i = 1; i <= 12; ++i) {
            DrawCentred(canvas, GlyphText(planetGlyphs_[i]), glyphs[i].Centre, GlyphHeight(i, height), color);
            DrawLine(canvas, glyphs[i].Pointer);
        }
    };
    drawPlanets(l.Planets, l.PlanetFontHeight, bw_ ? clBlack : clBlue);
    if (l.DualMode) {
        // Without a ready partner the return also skips the position labels and the aspect lines.
        if (!Ready(relationWheel_->Horoscope()))
            return;
        drawPlanets(l.PartnerPlanets, l.PartnerFontHeight, bw_ ? clBlack : clRed);
    }

    if (picture && showPosition_) {
        for (int i = 1; i <= 12; ++i) {
            const int height = GlyphHeight(i, l.PlanetFontHeight);
            // Position labels are a fifth of the glyph height plus 1, set below the glyph's
            // centre.
            canvas.Font.SetHeight(height / 5 + 1);
            canvas.Font.Color = clBlack;
            const TPoint c = l.Planets[i].Centre;
            canvas.TextOut(c.X, c.Y + height / 2, FormatTwoDecimals(angles_.PlanetPos[i]));
        }
    }

    if (GetShowAspects()) {
        for (const TWheelAspectLine& line : l.AspectLines) {
            SetPen(canvas, bw_ ? clBlack : AspectColor(line.Step), 1);
            DrawLine(canvas, line.Line);
        }
    }
}

void TWheel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    mouseX_ = x;
    mouseY_ = y;
    SetBlinking(false);
    if (!OnMouseHit)
        return;
    // A right click alone reports htRMouse without any hit test.
    if (shift == TShiftState{ssRight}) {
        OnMouseHit(this, htRMouse, 0);
        return;
    }
    const TWheelClick click = HitTestWheel(layout_, angles_, relationWheel_ != nullptr, GetShowAspects(), x, y,
                                           selection_);
    // An ignored click leaves the selection cleared by SetBlinking(false) above.
    if (click.Ignored)
        return;
    if (click.Hits.empty()) {
        // A click on empty space is reported only for the plain left button.
        if (shift == TShiftState{ssLeft})
            OnMouseHit(this, htLMouse, 0);
        return;
    }
    for (const TWheelHit& hit : click.Hits)
        OnMouseHit(this, hit.Type, hit.Ref);
    // Blinking starts after the handlers, which may have called Select.
    SetBlinking(true);
}

void TWheel::Select(bool ClearFirst, TWheelHitType HitType, int Ref) {
    if (ClearFirst)
        SetBlinking(false);
    bool selected = true;
    switch (HitType) {
    case htPlanet:
        blinkOn_ = false;
        selection_.AddHighlight(Ref);
        break;
    case htSign:
        selection_.Sign = Ref;
        break;
    case htHouse:
        selection_.House = Ref;
        break;
    case htCusp:
        selection_.Cusp = Ref;
        break;
    case htAxis:
        selection_.Axis = Ref;
        break;
    case htAspect: {
        int a, b, step;
        double deviation;
        // An aspect is selectable only while aspects are shown and the horoscope knows it;
        // otherwise nothing changes.
        selected = GetShowAspects() && horoscope_ && horoscope_->GetAspect(Ref, a, b, step, deviation);
        if (selected) {
            selection_.AddAspectPoints(a, b);
            selection_.Aspect = Ref;
        }
        break;
    }
    default:
        selected = false;
    }
    if (!selected)
        return;
    // When already blinking a repaint is enough; otherwise the timer is started.
    if (blinking_)
        DrawSelection();
    else
        SetBlinking(true);
}

void TWheel::SetBlinking(bool on) {
    if (on == blinking_)
        return;
    blinking_ = on;
    blinkOn_ = on;
    if (on) {
        // A new timer is created for each start and deleted when blinking stops.
        blinkTimer_ = new TTimer(this);
        blinkTimer_->SetInterval(BlinkInterval);
        blinkTimer_->OnTimer = [this](TObject*) { BlinkTimer(); };
    } else {
        // Stopping the blinking also forgets the selection.
        selection_ = {};
        delete blinkTimer_;
        blinkTimer_ = nullptr;
    }
    DrawSelection();
}

void TWheel::BlinkTimer() {
    blinkOn_ = !blinkOn_;
    DrawSelection();
}

// The selection is painted within Paint, so invalidating is enough.
void TWheel::DrawSelection() { Invalidate(); }

void TWheel::PaintSelection(TCanvas& canvas) const {
    if (!blinking_ || selection_.Empty() || !Ready(horoscope_))
        return;
    // The selection alternates between black and white on each 500 ms tick.
    const TColor color = blinkOn_ ? clBlack : clWhite;
    const TWheelLayout& l = layout_;
    canvas.Font = Font();
    canvas.Brush.Style = bsClear;

    // House numbers are not drawn in dual mode, so none are highlighted there.
    if (selection_.House >= 1 && selection_.House <= 12 && !l.DualMode)
        DrawCentred(canvas, std::to_string(selection_.House), l.HouseNumbers[selection_.House], l.HouseFontHeight,
                    color);
    SetPen(canvas, color, 2);
    for (int p : selection_.Highlights) {
        if (p < 1 || p > 12)
            continue;
        DrawCentred(canvas, GlyphText(planetGlyphs_[p]), l.Planets[p].Centre, GlyphHeight(p, l.PlanetFontHeight),
                    color);
        DrawLine(canvas, l.Planets[p].Pointer);
    }
    if (selection_.Sign >= 1 && selection_.Sign <= 12)
        DrawCentred(canvas, GlyphText(signGlyphs_[selection_.Sign]), l.Signs[selection_.Sign].Glyph,
                    l.SignFontHeight, color);
    SetPen(canvas, color, 1);
    if (selection_.Cusp >= 1 && selection_.Cusp <= 12)
        DrawLine(canvas, l.Cusps[selection_.Cusp]);
    if (selection_.Axis >= 1 && selection_.Axis <= 4) {
        SetPen(canvas, color, 2);
        DrawAxis(canvas, l.Axes[selection_.Axis], selection_.Axis == 1 || selection_.Axis == 4);
    }
    // Aspect is a 1-based index into AspectLines.
    if (selection_.Aspect >= 1 && selection_.Aspect <= int(l.AspectLines.size())) {
        SetPen(canvas, color, 1);
        DrawLine(canvas, l.AspectLines[std::size_t(selection_.Aspect - 1)].Line);
    }
}
