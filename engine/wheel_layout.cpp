/*
 * Computes the pixel geometry of the chart wheel. TWheelAngles turns a horoscope into screen
 * angles with cusp 1 at the left. CalcWheelLayout maps those angles into a centred square: it
 * places the cusp, tick, axis and sign-border lines, the glyph positions, the sign-sector polygons
 * and the aspect lines. Radii are fractions of half the square's side, taken from a single or a
 * dual set. Every line carries a normalised equation so that a click's distance to it is one
 * expression, and GlyphLevels staggers nearby planets over three rings.
 */
#include "wheel_layout.h"

#include <algorithm>
#include <cmath>

#include "astro_utils.h"
#include "horoscope.h"

namespace {

constexpr double Degree = Pi / 180;
// A planet within LevelGap of its predecessor in order moves one level inward; ArcPoints is the
// number of points on each arc of a sign sector.
constexpr double LevelGap = 8 * Degree;
constexpr int ArcPoints = 31;

struct Radii {
    double cuspInner, axisInner, pointerTo, aspects, partnerPointerFrom, partnerPointerTo;
    std::array<double, 4> levels, partnerLevels;
};

// Entry 0 of the level arrays stays unused, since glyph levels are 1..3; the partner radii apply
// only in dual mode.
constexpr Radii SingleRadii{0.40, 0.40, 0.785, 0.40, 0, 0, {0, 0.718, 0.6175, 0.517}, {}};
constexpr Radii DualRadii{0.52, 0.52, 0.81, 0.25, 0.81, 0.82, {0, 0.732, 0.6525, 0.573}, {0, 0.466, 0.385, 0.304}};

double Distance(double a, double b) {
    // Folds the difference into 0..π: with a = 0.1 and b = 6.2, the raw 6.1 becomes 2π − 6.1 ≈
    // 0.18.
    const double d = std::fmod(std::fabs(a - b), TwoPi);
    return std::min(d, TwoPi - d);
}

TWheelAxis MakeAxis(const TWheelLayout& layout, double angle, double inner, double outer, bool arrow) {
    TWheelAxis axis;
    axis.Line = TWheelLine::Between(layout.At(angle, inner), layout.At(angle, outer));
    if (!arrow)
        return axis;
    const TPoint p0 = axis.Line.From;
    const TPoint p1 = axis.Line.To;
    const int dx = p1.X - p0.X;
    const int dy = p1.Y - p0.Y;
    // Each arrow arc lies on a circle whose radius is half the axis length and whose centre sits
    // that far from the tip, at right angles to the axis, so the tip lies on both circles; back is
    // one fifth of the length behind the tip.
    const int r = int(std::trunc(std::sqrt(double(dx) * dx + double(dy) * dy))) / 2;
    const TPoint back{p1.X - dx / 5, p1.Y - dy / 5};
    const TPoint c1{p1.X - dy / 2, p1.Y + dx / 2};
    const TPoint c2{p1.X + dy / 2, p1.Y - dx / 2};
    axis.Arrow[0] = {{c1.X - r, c1.Y - r, c1.X + r, c1.Y + r}, p1, back};
    axis.Arrow[1] = {{c2.X - r, c2.Y - r, c2.X + r, c2.Y + r}, back, p1};
    return axis;
}

void PlaceGlyphs(const TWheelLayout& layout, const TWheelAngles& angles, double rotation,
                 const std::array<double, 4>& levels, double pointerFrom, double pointerTo,
                 std::array<TWheelGlyph, 13>& glyphs) {
    // Levels come from the unrotated angles; only the positions get the rotation.
    const std::array<int, 13> level = GlyphLevels(angles);
    for (int i = 1; i <= 12; ++i) {
        const double a = angles.Planets[i] + rotation;
        glyphs[i].Level = level[i];
        glyphs[i].Centre = layout.At(a, levels[level[i]]);
        glyphs[i].Pointer = TWheelLine::Between(layout.At(a, pointerFrom), layout.At(a, pointerTo));
    }
}

} // namespace

TWheelAngles TWheelAngles::Defaults() {
    TWheelAngles a;
    for (int i = 1; i <= 13; ++i) {
        // Entry 13 repeats entry 1 one turn later (3π), so sign and house i span [i, i + 1).
        a.Signs[i] = a.Cusps[i] = Pi + (i - 1) * Pi / 6;
    }
    for (int k = 1; k <= 4; ++k)
        a.Axes[k] = Pi + (k - 1) * HalfPi;
    for (int k = 1; k <= 12; ++k)
        a.Order[k] = k;
    return a;
}

TWheelAngles TWheelAngles::FromHoroscope(const THoroscope& h) {
    TWheelAngles a;
    // c moves cusp 1 to π, the left of the wheel, and shifts every planet and cusp by the same
    // amount.
    const double c = Pi - h.GetCuspRad(1);
    for (int i = 1; i <= 12; ++i) {
        a.Planets[i] = h.GetPlanetRad(i) + c;
        const double pos = h.GetPlanetPos(i);
        // This gives the degree within the sign: 47.5 becomes 17.5.
        a.PlanetPos[i] = pos - 30 * std::trunc(pos / 30);
        a.Order[i] = h.GetPointOrder(i);
    }
    for (int i = 1; i <= 13; ++i) {
        a.Cusps[i] = h.GetCuspRad(i) + c;
        // Lifting a cusp that falls below its predecessor keeps the cusps ascending: after 6.1, a
        // cusp at 0.2 becomes 6.48. The hit test and the house-number midpoints need this order.
        if (i > 1 && a.Cusps[i] < a.Cusps[i - 1])
            a.Cusps[i] += TwoPi;
    }
    for (int d = 1; d <= 12; ++d)
        a.Signs[d] = h.GetRotation() + Pi + (d - 1) * Pi / 6;
    a.Signs[13] = a.Signs[1] + TwoPi;
    const bool equal = h.HouseSystem() == hsEqual;
    a.Axes[1] = Pi;
    // With equal houses, axes 2 and 4 stand square to the line of axes 1 and 3; otherwise they
    // follow cusps 4 and 10.
    a.Axes[2] = equal ? 3 * HalfPi : a.Cusps[4];
    a.Axes[3] = TwoPi;
    a.Axes[4] = equal ? HalfPi : a.Cusps[10];
    return a;
}

double TWheelAngles::PointAngle(int point) const {
    if (point == 13)
        return Cusps[1];
    if (point == 14)
        return Cusps[10];
    // at throws std::out_of_range for a point past the array's end.
    return Planets.at(std::size_t(point));
}

TWheelLine TWheelLine::Between(TPoint from, TPoint to) {
    TWheelLine line{from, to};
    double a, b, c;
    // Stores a·x + b·y + c = 0 scaled so that a² + b² = 1, which makes Distance the perpendicular
    // distance to the whole line. For example, (0,0)→(3,4) gives A 0.8, B −0.6 and C 0, so the
    // point (3,0) lies 2.4 away.
    if (from.X == to.X) {
        a = 1, b = 0, c = -from.X;
    } else if (from.Y == to.Y) {
        a = 0, b = 1, c = -from.Y;
    } else {
        const double m = double(to.Y - from.Y) / (to.X - from.X);
        a = m, b = -1, c = from.Y - m * from.X;
    }
    const double n = std::sqrt(a * a + b * b);
    line.A = a / n;
    line.B = b / n;
    line.C = c / n;
    return line;
}

double TWheelLine::Distance(double x, double y) const { return std::fabs(A * x + B * y + C); }

TPoint TWheelLayout::At(double angle, double radius) const {
    // y is subtracted so that angles run counter-clockwise on screen; coordinates are truncated
    // toward zero.
    return {int(std::trunc(OffsetX + std::cos(angle) * radius * Scale)),
            int(std::trunc(OffsetY - std::sin(angle) * radius * Scale))};
}

TRect TWheelLayout::CircleRect(double radius) const {
    const double r = radius * Scale;
    return {int(std::trunc(OffsetX - r)), int(std::trunc(OffsetY - r)), int(std::trunc(OffsetX + r)),
            int(std::trunc(OffsetY + r))};
}

int TWheelLayout::PixelLength(double radius) const { return int(std::trunc(radius * Scale)); }

std::array<int, 13> GlyphLevels(const TWheelAngles& angles) {
    std::array<int, 13> level{};
    int previous = 0;
    for (int k = 1; k <= 12; ++k) {
        // A point near its predecessor in Order goes one level further in and wraps after 3:
        // points at 10°, 13°, 15° and 30° get levels 1, 2, 3 and 1. Only the predecessor is
        // compared, and points never reached keep 0 until they are raised to 1.
        const int p = angles.Order[k];
        if (p < 1 || p > 12)
            continue;
        if (previous == 0 || Distance(angles.Planets[p], angles.Planets[previous]) > LevelGap)
            level[p] = 1;
        else
            level[p] = level[previous] % 3 + 1;
        previous = p;
    }
    for (int p = 1; p <= 12; ++p)
        level[p] = std::max(level[p], 1);
    return level;
}

double ClickAngle(double dx, double dy) {
    // The result runs once round from π at the left to just under 3π: (−1, 0) gives π, (1, 0)
    // gives 2π and (0, 1) gives 5π/2.
    if (dx == 0)
        return dy <= 0 ? 3 * HalfPi : 5 * HalfPi;
    const double a = std::atan(dy / dx);
    if (dx > 0)
        return a + TwoPi;
    return dy <= 0 ? a + Pi : a + 3 * Pi;
}

TWheelLayout CalcWheelLayout(const TRect& rect, const TWheelAngles& angles, const TWheelLayoutOptions& options) {
    TWheelLayout l;
    l.Bounds = rect;
    // Dual mode needs the partner's angles; without them the single layout is used.
    l.DualMode = options.DualMode && options.Partner;
    l.SectorsAsPies = options.SectorsAsPies;
    const Radii& radii = l.DualMode ? DualRadii : SingleRadii;

    // Even sizes keep the square centred on whole pixels: a 301×200 rect gives side 200, a left
    // shift of 50 and Scale 100.
    const int w = rect.Width() - rect.Width() % 2;
    const int h = rect.Height() - rect.Height() % 2;
    const int side = std::min(w, h);
    const int left = rect.Left + (w - side) / 2;
    const int top = rect.Top + (h - side) / 2;
    l.Viewport = {left, top, left + side, top + side};
    l.Scale = side / 2.0;
    l.OffsetX = left + l.Scale;
    l.OffsetY = top + l.Scale;
    l.Centre = l.At(0, 0);

    if (options.FixedZodiac)
        l.ExtraRotation = Pi - angles.AriesAngle() + 0.000001;
    const double rot = l.ExtraRotation;
    if (l.DualMode)
        l.PartnerRotation = angles.AriesAngle() - options.Partner->AriesAngle() + rot;

    l.Circles = {l.CircleRect(0.95), l.CircleRect(0.83), l.CircleRect(0.80), l.CircleRect(l.DualMode ? 0.52 : 0.45),
                 l.CircleRect(radii.aspects)};

    for (int i = 1; i <= 13; ++i) {
        const double a = angles.Cusps[i] + rot;
        l.Cusps[i] = TWheelLine::Between(l.At(a, 0.80), l.At(a, radii.cuspInner));
        if (l.DualMode) {
            const double pa = options.Partner->Cusps[i] + l.PartnerRotation;
            l.PartnerCusps[i] = TWheelLine::Between(l.At(pa, 0.52), l.At(pa, 0.25));
        }
    }
    for (int i = 1; i <= 12; ++i)
        l.HouseNumbers[i] = l.At((angles.Cusps[i] + angles.Cusps[i + 1]) / 2 + rot, 0.425);

    l.HouseFontHeight = Round(0.85 * l.PixelLength(0.05));
    l.SignFontHeight = Round(0.85 * l.PixelLength(0.12));
    l.PlanetFontHeight = Round(1.2 * l.PixelLength(0.1116667));
    l.PartnerFontHeight = l.PixelLength(0.1116667);

    // Degrees counted from 0° Aries: every fifth one is a multiple of 5° in longitude.
    for (int t = 0; t < 360; ++t) {
        const double a = angles.AriesAngle() + rot + t * Degree;
        // Every tick starts at 0.83; ticks at multiples of 5° reach in to 0.80, the others only to
        // 0.82.
        l.Ticks[t] = TWheelLine::Between(l.At(a, 0.83), l.At(a, t % 5 == 0 ? 0.80 : 0.82));
    }

    for (int k = 1; k <= 4; ++k) {
        // Only axes 1 and 4 get arrows; the axes reach radius 1.00, the edge of the square.
        const bool arrow = k == 1 || k == 4;
        l.Axes[k] = MakeAxis(l, angles.Axes[k] + rot, radii.axisInner, 1.00, arrow);
        if (l.DualMode)
            l.PartnerAxes[k] = MakeAxis(l, options.Partner->Axes[k] + l.PartnerRotation, 0.25, 0.545, arrow);
    }

    PlaceGlyphs(l, angles, rot, radii.levels, 0.80, radii.pointerTo, l.Planets);
    if (l.DualMode)
        PlaceGlyphs(l, *options.Partner, l.PartnerRotation, radii.partnerLevels, radii.partnerPointerFrom,
                    radii.partnerPointerTo, l.PartnerPlanets);

    for (int s = 1; s <= 13; ++s)
        l.Signs[s].OuterStart = l.At(angles.Signs[s] + rot, 0.95);
    for (int s = 1; s <= 12; ++s) {
        const double from = angles.Signs[s] + rot;
        const double to = angles.Signs[s + 1] + rot;
        TWheelSector& sector = l.Signs[s];
        sector.Glyph = l.At((from + to) / 2, 0.89);
        l.SignBorders[s] = TWheelLine::Between(sector.OuterStart, l.At(from, 0.83));
        if (options.SectorsAsPies)
            continue;
        // Without pies, each sector is a ring piece of 62 points: outward along the outer arc,
        // then back along the inner one.
        sector.Polygon.reserve(2 * ArcPoints);
        for (int k = 0; k < ArcPoints; ++k)
            sector.Polygon.push_back(l.At(from + (to - from) * k / (ArcPoints - 1), 0.95));
        for (int k = ArcPoints - 1; k >= 0; --k)
            sector.Polygon.push_back(l.At(from + (to - from) * k / (ArcPoints - 1), 0.83));
    }

    if (options.Aspects) {
        const TAspectList& list = *options.Aspects;
        for (int n = 1; n <= list.Count(); ++n) {
            const TAspectEntry& e = list.Entry(n);
            // Entry n becomes AspectLines[n − 1], which matches the 1-based aspect number of the
            // hit test; both ends lie on the aspect circle.
            l.AspectLines.push_back({TWheelLine::Between(l.At(angles.PointAngle(e.PointA) + rot, radii.aspects),
                                                         l.At(angles.PointAngle(e.PointB) + rot, radii.aspects)),
                                     e.Step, e.PointA, e.PointB});
        }
    }
    return l;
}
