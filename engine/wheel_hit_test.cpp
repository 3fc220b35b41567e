/*
 * Turns a click on the chart wheel into the elements under it and records them in the caller's
 * TWheelSelection. HitTestWheel finds the first circle, in its fixed test order, that holds the
 * pixel and runs that ring's searches. The searches are joined with ||, so they stop at the first
 * one that hits. Each search appends to hits and writes its element number into the shared
 * selection. The angular searches first remove the layout's extra rotation, so they compare the
 * click with the unrotated cusp and sign angles.
 */
#include "wheel_hit_test.h"

#include <cmath>

#include "astro_utils.h"

namespace {

// The line reaches are pixel distances to the whole line through a segment, not to the segment
// itself; ZeroAriesReach is about 2.9°.
constexpr double AxisReach = 2.5;  // pixels
constexpr double LineReach = 1.5;  // pixels
constexpr double ZeroAriesReach = 0.05;  // radians

// The i in 1..12 with bounds[i] ≤ a < bounds[i + 1]; 0 when none.
int IntervalOf(const std::array<double, 14>& bounds, double a) {
    for (int i = 1; i <= 12; ++i)
        if (bounds[i] <= a && a < bounds[i + 1])
            return i;
    return 0;
}

class Click {
public:
    Click(const TWheelLayout& layout, const TWheelAngles& angles, bool relationWheel, int x, int y,
          TWheelSelection& selection)
        : layout_(layout), angles_(angles), relation_(relationWheel), x_(x), y_(y), selection_(selection) {}

    std::vector<TWheelHit> hits;

    bool Inside(TWheelCircle circle) const { return InsideWheelCircle(layout_, circle, x_, y_); }

    bool Axis() {
        if (relation_)
            return false;
        bool found = false;
        for (int k = 1; k <= 4; ++k) {
            const TWheelLine& line = layout_.Axes[k].Line;
            // An axis line passes through the centre, so only clicks on the half toward its outer
            // end count; every axis in reach is reported, and the last one stays selected.
            if (line.Distance(x_, y_) < AxisReach && OnSideOf(line.To))
                found = Found(htAxis, k, selection_.Axis);
        }
        return found;
    }

    bool House() {
        // Starting at cusp 1 puts the angle in [Cusps[1], Cusps[1] + 2π), where the ascending
        // cusps can bracket it; an angle outside every interval gives 0, which reports nothing.
        return !relation_ && Found(htHouse, IntervalOf(angles_.Cusps, Unrotated(angles_.Cusps[1])), selection_.House);
    }

    bool Planet() {
        int best = 0;
        double bestDistance = 0;
        for (int i = 1; i <= 12; ++i) {
            const TPoint c = layout_.Planets[i].Centre;
            const double d = std::hypot(x_ - c.X, y_ - c.Y);
            // A glyph counts within half the planet font height of its centre; the nearest one
            // wins and becomes the only highlight.
            if (2 * d <= layout_.PlanetFontHeight && (best == 0 || d < bestDistance))
                best = i, bestDistance = d;
        }
        if (best == 0)
            return false;
        selection_.Highlights = {best};
        hits.push_back({htPlanet, best});
        return true;
    }

    bool Cusp() {
        for (int j = 1; j <= 6; ++j) {
            const TWheelLine& line = layout_.Cusps[j];
            if (line.Distance(x_, y_) < LineReach)
                return Found(htCusp, OnSideOf(line.From) ? j : j + 6, selection_.Cusp);
        }
        return false;
    }

    bool Sign() {
        if (Axis())
            return true;
        const double a = Unrotated(angles_.AriesAngle());
        // The zero-Aries point counts near either end of the sign ring; it is reported even for
        // the relation wheel and sets no selection field.
        if (a - angles_.Signs[1] < ZeroAriesReach || angles_.Signs[13] - a < ZeroAriesReach) {
            hits.push_back({htZeroAries, 0});
            return true;
        }
        return !relation_ && Found(htSign, IntervalOf(angles_.Signs, a), selection_.Sign);
    }

    bool Aspect() {
        if (relation_)
            return false;
        int best = 0;
        double bestDistance = 10000;
        for (std::size_t n = 0; n < layout_.AspectLines.size(); ++n) {
            const double d = layout_.AspectLines[n].Line.Distance(x_, y_);
            // best is 1-based so that 0 means none; it equals the aspect's entry number in the
            // list the layout was built from.
            if (d < bestDistance)
                best = int(n) + 1, bestDistance = d;
        }
        if (best == 0 || bestDistance >= LineReach)
            return false;
        const TWheelAspectLine& line = layout_.AspectLines[std::size_t(best - 1)];
        selection_.AddAspectPoints(line.PointA, line.PointB);
        selection_.Aspect = best;
        hits.push_back({htAspect, best});
        return true;
    }

private:
    // Selects ref as element and reports it; nothing when ref is 0.
    bool Found(TWheelHitType type, int ref, int& element) {
        if (ref == 0)
            return false;
        element = ref;
        hits.push_back({type, ref});
        return true;
    }

    double Dx() const { return x_ - layout_.Centre.X; }
    double Dy() const { return layout_.Centre.Y - y_; }

    // The click angle without the wheel's extra rotation, within a turn from start.
    double Unrotated(double start) const {
        double a = ClickAngle(Dx(), Dy()) - layout_.ExtraRotation;
        // fmod keeps the sign of a − start, so a negative rest is lifted by one turn: with start π
        // and angle 0.5, the result is 0.5 + 2π ≈ 6.78.
        a = start + std::fmod(a - start, TwoPi);
        return a < start ? a + TwoPi : a;
    }

    // Whether the click lies on the side of the centre where p lies.
    bool OnSideOf(TPoint p) const {
        const double px = p.X - layout_.Centre.X;
        const double py = layout_.Centre.Y - p.Y;
        // Only the sign of the dot product matters, since the divisor is positive; a click exactly
        // at the centre gives false.
        return (Dx() * px + Dy() * py) / (std::hypot(Dx(), Dy()) + std::hypot(px, py)) > 0;
    }

    const TWheelLayout& layout_;
    const TWheelAngles& angles_;
    bool relation_;
    int x_;
    int y_;
    TWheelSelection& selection_;
};

} // namespace

bool TWheelSelection::Empty() const {
    return House < 0 && Sign < 0 && Cusp < 0 && Axis < 0 && Aspect < 0 && Highlights.empty();
}

void TWheelSelection::AddHighlight(int point) {
    if (int(Highlights.size()) < MaxHighlights)
        Highlights.push_back(point);
}

void TWheelSelection::AddAspectPoints(int pointA, int pointB) {
    for (int p : {pointA, pointB}) {
        // 13 and 14 are the points that TWheelAngles::PointAngle places on cusps 1 and 10.
        if (p == 13)
            Axis = 1;
        else if (p == 14)
            Axis = 4;
        else
            AddHighlight(p);
    }
}

bool InsideWheelCircle(const TWheelLayout& layout, TWheelCircle circle, int x, int y) {
    const TRect& r = layout.Circles[circle];
    const double d = std::hypot(x - layout.Centre.X, y - layout.Centre.Y);
    // The distance is truncated first: with a 100-pixel-wide rect, 49.9 pixels becomes 49 and is
    // inside, while 50.2 gives 100 and is outside.
    return 2 * std::trunc(d) < r.Right - r.Left;
}

TWheelClick HitTestWheel(const TWheelLayout& layout, const TWheelAngles& angles, bool relationWheel,
                         bool showAspects, int x, int y, TWheelSelection& selection) {
    Click click(layout, angles, relationWheel, x, y, selection);
    TWheelClick result;
    if (click.Inside(wcCentre)) {
        // Ignored tells the caller that the click was dropped, not merely that it missed.
        if (!showAspects)
            result.Ignored = true;
        else
            click.Aspect();
    } else if (click.Inside(wcHouses)) {
        click.Axis() || click.House();
    } else if (click.Inside(wcScale)) {
        click.Planet() || (!relationWheel && (click.Axis() || click.Cusp() || click.House()));
    } else if (click.Inside(wcSignInner)) {
        click.House();
    } else if (click.Inside(wcOuter)) {
        click.Sign();
    } else {
        click.Axis();
    }
    result.Hits = std::move(click.hits);
    return result;
}
