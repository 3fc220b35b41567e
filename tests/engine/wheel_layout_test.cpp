/*
 * Checks the pure geometry step that turns a rectangle, a set of wheel angles and layout options
 * into screen positions, without drawing anything. The angles come from TWheelAngles::Defaults,
 * from the wheel_charts test charts, or from a live horoscope through FromHoroscope.
 * CalcWheelLayout is called with options for dual mode with a partner, a fixed zodiac, pie sectors
 * or an aspect list. Most expectations are radii given as fractions of the viewport's half side,
 * measured with hypot from the centre. GlyphLevels and ClickAngle are checked on their own, since
 * the layout builds on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "birth_charts.h"
#include "horoscope.h"
#include "aspects.h"
#include "wheel_charts.h"
#include "wheel_layout.h"

namespace {

using wheel_charts::Chart;
using wheel_charts::Rad;

// The viewport is the largest square of even side centred in the rectangle; e.g. 201x150 gives
// side 150 and offset (201-150)/2 = 25.5, truncated to 25, so the square is 25..175 with centre
// (100, 75), and 151x151 shrinks to 150.
TEST(WheelLayout, FillsTheLargestEvenSquareCentredInTheRectangle) {
    struct Case {
        TRect rect;
        TRect viewport;
        TPoint centre;
    };
    const Case cases[] = {
        {{0, 0, 201, 150}, {25, 0, 175, 150}, {100, 75}},
        {{0, 0, 150, 201}, {0, 25, 150, 175}, {75, 100}},
        {{0, 0, 151, 151}, {0, 0, 150, 150}, {75, 75}},
        {{10, 20, 110, 120}, {10, 20, 110, 120}, {60, 70}},
    };
    for (const Case& c : cases) {
        const TWheelLayout l = CalcWheelLayout(c.rect, TWheelAngles::Defaults(), {});
        EXPECT_EQ(l.Viewport, c.viewport) << c.rect.Right << "x" << c.rect.Bottom;
        EXPECT_EQ(l.Centre, c.centre) << c.rect.Right << "x" << c.rect.Bottom;
        const double cx = (c.viewport.Left + c.viewport.Right) / 2.0;
        const double cy = (c.viewport.Top + c.viewport.Bottom) / 2.0;
        // The outer circle has radius 0.95 of the half side: for side 150 that is 71.25, so around
        // x = 100 its left edge is int(28.75) = 28.
        const double r = 0.95 * c.viewport.Width() / 2.0;
        EXPECT_EQ(l.Circles[wcOuter], (TRect{int(cx - r), int(cy - r), int(cx + r), int(cy + r)}));
    }
}

// Font heights were rounded half away from zero: 0.85 × 10 house-number pixels gave 9.
TEST(WheelLayout, FontHeightsRoundHalvesToEven) {
    const TWheelLayout l = CalcWheelLayout({0, 0, 400, 400}, TWheelAngles::Defaults(), {});
    EXPECT_EQ(l.HouseFontHeight, 8);
}

// A planet within 8° of the planet before it in Order goes one level further out; after level 3
// the next close planet wraps back to level 1, e.g. 30, 36, 43, 50 give 1, 2, 3, 1.
TEST(WheelLayout, ClosePlanetsStepOutwardOverThreeLevels) {
    struct Case {
        const char* what;
        std::vector<double> degrees;  // planets 1.. by increasing longitude
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"three within 8°, a fourth returns to 1", {30, 36, 43, 50, 100}, {1, 2, 3, 1, 1}},
        {"a gap just under 8° steps", {30, 37.99, 100}, {1, 2, 1}},
        {"a gap just over 8° starts again", {30, 38.01, 100}, {1, 1, 1}},
        {"each step compares with the previous planet only", {30, 37, 44, 51, 58, 65}, {1, 2, 3, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::initializer_list<double> none{};
        TWheelAngles a = Chart(none);
        for (int i = 1; i <= 12; ++i)
            a.Planets[i] = Rad(200 + 20 * i); // far apart, after the case's planets
        for (std::size_t k = 0; k < c.degrees.size(); ++k)
            a.Planets[k + 1] = Rad(c.degrees[k]);
        // With the identity order, each planet's predecessor is simply the previous index, which
        // is why each case lists its planets by increasing longitude.
        for (int k = 1; k <= 12; ++k)
            a.Order[k] = k;
        const auto levels = GlyphLevels(a);
        for (std::size_t k = 0; k < c.levels.size(); ++k)
            EXPECT_EQ(levels[k + 1], c.levels[k]) << c.what << ", planet " << k + 1;
    }
}

// 359° and 2° are 3° apart across 0°, so planet 2 steps to level 2; a plain difference of 357°
// would have left it on level 1.
TEST(WheelLayout, PlanetsEitherSideOfZeroDegreesAreCloseTheShortWayRound) {
    TWheelAngles a = wheel_charts::SpreadChart();
    a.Planets[1] = Rad(359);
    a.Planets[2] = Rad(2);
    a.Order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto levels = GlyphLevels(a);
    EXPECT_EQ(levels[1], 1);
    EXPECT_EQ(levels[2], 2);
}

// Planets 4° apart land on levels 1, 2 and 3, and each level has its own radius as a fraction of
// the half side of 300; dual mode packs the levels closer, about 0.08 apart instead of 0.10.
TEST(WheelLayout, GlyphsSitOnTheRadiusOfTheirLevel) {
    TWheelAngles a = wheel_charts::SpreadChart();
    a.Planets[2] = a.Planets[1] + Rad(4);
    a.Planets[3] = a.Planets[1] + Rad(8);
    for (bool dual : {false, true}) {
        TWheelLayoutOptions options;
        options.DualMode = dual;
        // The partner is set in both passes, so only DualMode decides which radii are used.
        options.Partner = &a;
        const TWheelLayout l = CalcWheelLayout({0, 0, 600, 600}, a, options);
        const double single[] = {0.718, 0.6175, 0.517};
        const double inner[] = {0.732, 0.6525, 0.573};
        for (int p = 1; p <= 3; ++p) {
            const double r = (dual ? inner : single)[p - 1] * 300;
            const TPoint g = l.Planets[p].Centre;
            // The 1.5-pixel tolerance absorbs the rounding of glyph centres to whole pixels.
            EXPECT_NEAR(std::hypot(g.X - 300, g.Y - 300), r, 1.5) << "planet " << p << (dual ? " dual" : "");
        }
        if (dual) {
            const TPoint g = l.PartnerPlanets[3].Centre;
            // The partner here is the same chart, so its planet 3 also sits on level 3, on the
            // partner ring at 0.304 of the half side.
            EXPECT_NEAR(std::hypot(g.X - 300, g.Y - 300), 0.304 * 300, 1.5);
        }
    }
}

TEST(WheelLayout, FixedZodiacPutsZeroAriesAtTheLeft) {
    for (double aries : {0.0, 20.0, 137.0, 250.0, 359.5}) {
        TWheelAngles a = wheel_charts::SpreadChart();
        for (int d = 1; d <= 13; ++d)
            a.Signs[d] = Rad(360 + aries + 30 * (d - 1));
        TWheelLayoutOptions options;
        options.FixedZodiac = true;
        const TWheelLayout l = CalcWheelLayout({0, 0, 401, 401}, a, options);
        const TPoint aries0 = l.Signs[1].OuterStart;
        // With a fixed zodiac, the start of sign 1 on the outer circle lies at the left edge,
        // level with the centre.
        EXPECT_NEAR(aries0.X, l.Circles[wcOuter].Left, 1) << aries;
        EXPECT_NEAR(aries0.Y, l.Centre.Y, 1) << aries;
        // Everything turns with the zodiac: the ascendant keeps its distance from 0° Aries.
        const TPoint asc = l.Axes[1].Line.To;
        // Screen y grows downward, so the y difference is flipped to get a mathematical angle.
        const double turned = std::atan2(l.Centre.Y - asc.Y, asc.X - l.Centre.X);
        // remainder by a full turn lets angles that differ by whole turns compare as equal.
        EXPECT_NEAR(std::remainder(turned - (Pi + Rad(180 - aries)), TwoPi), 0, 0.01) << aries;
    }
}

TEST(WheelLayout, DualModeDrawsBothZodiacsCoinciding) {
    TWheelAngles own = wheel_charts::SpreadChart();
    TWheelAngles partner = wheel_charts::SpreadChart();
    // The partner's ascendant lies 70° further on in the zodiac: its screen angles all shift by −70°.
    for (int d = 1; d <= 13; ++d)
        partner.Signs[d] -= Rad(70);
    for (int i = 1; i <= 12; ++i)
        partner.Planets[i] = partner.Signs[1] + Rad(15 * i);
    TWheelLayoutOptions options;
    options.DualMode = true;
    options.Partner = &partner;
    // Only the partner's planets are checked here; the chart passed in supplies this wheel's own
    // zodiac.
    const TWheelLayout l = CalcWheelLayout({0, 0, 600, 600}, own, options);
    for (int i = 1; i <= 12; ++i) {
        const TPoint g = l.PartnerPlanets[i].Centre;
        const double drawn = std::atan2(300 - g.Y, g.X - 300);
        const double expected = own.Signs[1] + Rad(15 * i);
        // 0.02 rad is about 1.1°, enough for whole-pixel glyph centres at this size.
        EXPECT_NEAR(std::remainder(drawn - expected, TwoPi), 0, 0.02) << "partner planet " << i;
    }
    EXPECT_TRUE(l.DualMode);
    // In dual mode the house circle shrinks to 0.52 and the centre disc to 0.25 of the scale,
    // leaving room for the partner ring.
    EXPECT_EQ(l.Circles[wcHouses], l.CircleRect(0.52));
    EXPECT_EQ(l.Circles[wcCentre], l.CircleRect(0.25));
}

TEST(WheelLayout, DefaultAnglesGiveTheEmptyChart) {
    const TWheelAngles a = TWheelAngles::Defaults();
    for (int i = 1; i <= 13; ++i) {
        // Cusps and signs both start at Pi (the left) and step by 30°, so index 13 closes the
        // circle at 3Pi.
        EXPECT_DOUBLE_EQ(a.Cusps[i], Pi + (i - 1) * Pi / 6);
        EXPECT_DOUBLE_EQ(a.Signs[i], a.Cusps[i]);
    }
    const TWheelLayout l = CalcWheelLayout({0, 0, 600, 600}, a, {});
    // The house lines of the empty chart run every 30° from the ascendant at the left.
    for (int i = 1; i <= 12; ++i) {
        const double angle = Pi + (i - 1) * Pi / 6;
        // Each house line runs from 0.8 of the half side (240) in to 0.4 (120); y is subtracted
        // because screen y grows downward.
        EXPECT_NEAR(l.Cusps[i].From.X, 300 + 240 * std::cos(angle), 1) << "cusp " << i;
        EXPECT_NEAR(l.Cusps[i].From.Y, 300 - 240 * std::sin(angle), 1) << "cusp " << i;
        EXPECT_NEAR(l.Cusps[i].To.X, 300 + 120 * std::cos(angle), 1) << "cusp " << i;
        EXPECT_NEAR(l.Cusps[i].To.Y, 300 - 120 * std::sin(angle), 1) << "cusp " << i;
    }
    EXPECT_TRUE(l.AspectLines.empty());
}

TEST(WheelLayout, SectorsAreRingPolygonsOrPieCorners) {
    const TWheelAngles a = wheel_charts::SpreadChart();
    const TWheelLayout ring = CalcWheelLayout({0, 0, 600, 600}, a, {});
    TWheelLayoutOptions pies;
    pies.SectorsAsPies = true;
    const TWheelLayout pie = CalcWheelLayout({0, 0, 600, 600}, a, pies);
    for (int s = 1; s <= 12; ++s) {
        ASSERT_EQ(ring.Signs[s].Polygon.size(), 62u);
        EXPECT_EQ(ring.Signs[s].Polygon.front(), ring.Signs[s].OuterStart);
        EXPECT_EQ(ring.Signs[s].Polygon[30], ring.Signs[s + 1].OuterStart);
        EXPECT_NEAR(std::hypot(ring.Signs[s].Polygon[31].X - 300, ring.Signs[s].Polygon[31].Y - 300), 249, 1.5);
        EXPECT_TRUE(pie.Signs[s].Polygon.empty());
        EXPECT_EQ(pie.Signs[s].OuterStart, ring.Signs[s].OuterStart);
    }
}

// Aspect points above 12 stand for axes: 13 ends at cusp 1 and 14 at cusp 10, and every line ends
// on the circle at 0.40; the third field comes back as the line's Step.
TEST(WheelLayout, AspectLinesJoinTheirPointsOnTheCentreDisc) {
    TWheelAngles a = wheel_charts::SpreadChart();
    TAspectList aspects;
    aspects.Add({1, 5, 4, 0});
    aspects.Add({3, 13, 6, 0});
    aspects.Add({2, 14, 12, 0});
    TWheelLayoutOptions options;
    options.Aspects = &aspects;
    const TWheelLayout l = CalcWheelLayout({0, 0, 600, 600}, a, options);
    ASSERT_EQ(l.AspectLines.size(), 3u);
    EXPECT_EQ(l.AspectLines[0].Line.From, l.At(a.Planets[1], 0.40));
    EXPECT_EQ(l.AspectLines[1].Line.To, l.At(a.Cusps[1], 0.40));
    EXPECT_EQ(l.AspectLines[2].Line.To, l.At(a.Cusps[10], 0.40));
    EXPECT_EQ(l.AspectLines[2].Step, 12);
}

// For each sample chart: the first cusp is at Pi, the cusps rise to 3Pi, and each planet lies less
// than 30° into its sign.
TEST(WheelLayout, HoroscopeAnglesPutEachPlanetInTheSectorOfItsSign) {
    for (const BirthData& chart : SampleCharts) {
        THoroscope h(nullptr);
        SetBirthData(h, chart);
        h.SetActive(true);
        const TWheelAngles a = TWheelAngles::FromHoroscope(h);
        EXPECT_DOUBLE_EQ(a.Cusps[1], Pi) << chart.name;
        EXPECT_NEAR(a.Cusps[13], 3 * Pi, 1e-9) << chart.name;
        for (int i = 2; i <= 13; ++i)
            EXPECT_GT(a.Cusps[i], a.Cusps[i - 1]) << chart.name << " cusp " << i;
        for (int p = 1; p <= 12; ++p) {
            // GetPlanetSign counts from zero and TPlanet from zero, while the angle arrays count
            // from 1, hence the two shifts.
            const int s = h.GetPlanetSign(TPlanet(p - 1)) + 1;
            // Adding four turns before fmod keeps the argument positive, so the offset into the
            // sign lands in [0, 2Pi).
            const double into = std::fmod(a.Planets[p] - a.Signs[s] + 4 * TwoPi, TwoPi);
            EXPECT_LT(into, Pi / 6 + 1e-9) << chart.name << " planet " << p << " sign " << s;
            // PlanetPos is the longitude within the sign, e.g. 75° in sign 3 gives 75 - 60 = 15.
            EXPECT_NEAR(a.PlanetPos[p], h.GetPlanetPos(p) - 30 * (s - 1), 1e-9) << chart.name << " planet " << p;
        }
    }
}

// ClickAngle gives atan2(dy, dx) moved by whole turns into [Pi, 3Pi), e.g. (1, -1) gives -Pi/4 +
// 2Pi = 1.75Pi; the zero vector gives 1.5Pi.
TEST(WheelLayout, ClickAnglesLieInTheTurnFromPi) {
    struct Case {
        double dx, dy, angle;
    };
    const Case cases[] = {
        {1, 0, 2 * Pi},      {1, 1, 2.25 * Pi},  {0, 1, 2.5 * Pi},   {-1, 1, 2.75 * Pi},
        {-1, 0, Pi},         {-1, -1, 1.25 * Pi}, {0, -1, 1.5 * Pi}, {1, -1, 1.75 * Pi},
        {0, 0, 1.5 * Pi},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ClickAngle(c.dx, c.dy), c.angle, 1e-12) << c.dx << "," << c.dy;
}

} // namespace
