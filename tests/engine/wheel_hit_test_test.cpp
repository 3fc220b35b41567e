/*
 * Tests HitTestWheel on the layout of SpreadChart, drawn in a 600×600 rectangle with three
 * aspects. Each case names a point by screen angle and radius; Click turns it into pixel
 * coordinates through the layout, hit-tests it with a fresh selection and returns the hits. The
 * cases walk the rings from the centre outwards, then check the selection a hit leaves,
 * overlapping glyphs, hidden aspects, the relation wheel and the fixed zodiac's rotation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "aspects.h"
#include "wheel_charts.h"
#include "wheel_hit_print.h"
#include "wheel_hit_test.h"
#include "wheel_layout.h"

namespace {

using wheel_charts::Rad;

struct Where {
    double degrees;  // screen angle before the fixed zodiac's rotation
    double radius;
};

struct Case {
    const char* what;
    Where where;
    std::vector<TWheelHit> hits;
};

class WheelHitTest : public ::testing::Test {
protected:
    WheelHitTest() {
        // The first two numbers are the points joined: planets 1..12, 13 the ascendant, 14 the
        // midheaven.
        aspects_.Add({1, 5, 4, 0});   // planets at 40° and 142°
        aspects_.Add({3, 13, 6, 0});  // the planet at 100° and the ascendant
        aspects_.Add({2, 14, 12, 0}); // the planet at 70° and the midheaven
    }

    TWheelClick Click(Where w, bool relationWheel = false, bool showAspects = true, bool fixedZodiac = false) {
        TWheelLayoutOptions options;
        options.Aspects = &aspects_;
        options.FixedZodiac = fixedZodiac;
        layout_ = CalcWheelLayout({0, 0, 600, 600}, angles_, options);
        // Adding ExtraRotation makes a case's angle name the same spot of the wheel with or
        // without the fixed zodiac.
        const TPoint p = layout_.At(Rad(w.degrees) + layout_.ExtraRotation, w.radius);
        // Cleared before each click, so the selection shows only what this click chose.
        selection_ = {};
        return HitTestWheel(layout_, angles_, relationWheel, showAspects, p.X, p.Y, selection_);
    }

    void Expect(const Case& c, bool relationWheel = false, bool fixedZodiac = false) {
        // Aspects are shown exactly when no relation wheel is drawn.
        const TWheelClick click = Click(c.where, relationWheel, !relationWheel, fixedZodiac);
        EXPECT_EQ(click.Hits, c.hits) << c.what;
        EXPECT_FALSE(click.Ignored) << c.what;
    }

    TWheelAngles angles_ = wheel_charts::SpreadChart();
    TAspectList aspects_;
    TWheelLayout layout_;
    TWheelSelection selection_;
};

TEST_F(WheelHitTest, EachRingReportsWhatLiesUnderTheClick) {
    // Aspect lines are chords of radius 0.4. The line between 40° and 142° passes 91° at 0.4·cos
    // 51°, about 0.2517. Houses run from cusp to cusp: house 2 spans 205°..235°, house 5 spans
    // 310°..335°. Signs are 30° wide from 20°, so 125° lies in sign 4, and 0° Aries is found
    // within about 1.5° of 20°.
    const Case cases[] = {
        {"aspect line in the centre disc", {91, 0.2517}, {{htAspect, 1}}},
        {"centre disc away from the lines", {270, 0.2}, {}},
        {"axis through the house ring", {180, 0.425}, {{htAxis, 1}}},
        {"house ring", {220, 0.425}, {{htHouse, 2}}},
        {"planet glyph", {122, 0.718}, {{htPlanet, 4}}},
        {"axis in the planet ring", {95, 0.6}, {{htAxis, 4}}},
        {"cusp line", {205, 0.6}, {{htCusp, 2}}},
        {"the other end of that cusp line", {25, 0.6}, {{htCusp, 8}}},
        {"nothing in the planet ring: the house", {330, 0.6}, {{htHouse, 5}}},
        {"degree scale", {330, 0.815}, {{htHouse, 5}}},
        {"sign", {125, 0.89}, {{htSign, 4}}},
        {"axis through the sign ring", {95, 0.89}, {{htAxis, 4}}},
        {"just after 0° Aries", {21.5, 0.89}, {{htZeroAries, 0}}},
        {"just before 0° Aries", {18.5, 0.89}, {{htZeroAries, 0}}},
        {"a little further into Aries", {24, 0.89}, {{htSign, 1}}},
        {"a little before the end of Pisces", {16, 0.89}, {{htSign, 12}}},
        {"axis outside the wheel", {0, 0.97}, {{htAxis, 3}}},
        {"outside the wheel off the axes", {45, 0.97}, {}},
    };
    for (const Case& c : cases)
        Expect(c);
}

TEST_F(WheelHitTest, HitsSelectWhatTheyReport) {
    Click({122, 0.718});
    EXPECT_EQ(selection_.Highlights, std::vector<int>{4});
    Click({125, 0.89});
    EXPECT_EQ(selection_.Sign, 4);
    // An aspect to the ascendant selects axis 1 and highlights the planet.
    Click({140, 0.4 * std::cos(Rad(40))});
    EXPECT_EQ(selection_.Aspect, 2);
    EXPECT_EQ(selection_.Axis, 1);
    EXPECT_EQ(selection_.Highlights, std::vector<int>{3});
    // The chord from the planet at 70° to the midheaven at 95° passes 82.5° at 0.4·cos 12.5°; the
    // midheaven is axis 4.
    Click({82.5, 0.4 * std::cos(Rad(12.5))});
    EXPECT_EQ(selection_.Aspect, 3);
    EXPECT_EQ(selection_.Axis, 4);
}

TEST_F(WheelHitTest, TheNearerOfTwoOverlappingGlyphsWins) {
    angles_.Planets[2] = angles_.Planets[1] + Rad(3);
    // At 42° the click is 1° from planet 2 (43°) and 2° from planet 1 (40°).
    const TWheelClick click = Click({42, 0.66});
    EXPECT_EQ(click.Hits, (std::vector<TWheelHit>{{htPlanet, 2}}));
}

TEST_F(WheelHitTest, TheCentreIgnoresClicksWhileAspectsAreHidden) {
    // With aspects hidden, the centre reports the click as ignored, whether or not a line lies
    // there.
    EXPECT_TRUE(Click({91, 0.2517}, false, false).Ignored);
    EXPECT_TRUE(Click({270, 0.2}, false, false).Ignored);
}

TEST_F(WheelHitTest, WithARelationWheelOnlyPlanetsAndZeroAriesAreFound) {
    const Case cases[] = {
        {"planet glyph", {122, 0.718}, {{htPlanet, 4}}},
        {"just after 0° Aries", {21.5, 0.89}, {{htZeroAries, 0}}},
        {"sign", {125, 0.89}, {}},
        {"axis through the sign ring", {95, 0.89}, {}},
        {"house ring", {220, 0.425}, {}},
        {"cusp line", {205, 0.6}, {}},
        {"axis outside the wheel", {0, 0.97}, {}},
    };
    for (const Case& c : cases)
        Expect(c, true);
    // The relation wheel hides aspects, so the centre ignores the click.
    EXPECT_TRUE(Click({91, 0.2517}, true, false).Ignored);
}

// Before, the house and axis tests ignored the fixed zodiac's rotation and reported the house or
// axis that would lie there without it.
TEST_F(WheelHitTest, FixedZodiacReportsTheTurnedHousesAndAxes) {
    // Angles are given before the rotation; Click turns them with the wheel, so each case lands on
    // the same house, axis or sign.
    const Case cases[] = {
        {"degree scale in house 5", {322.5, 0.815}, {{htHouse, 5}}},
        {"house ring in house 2", {220, 0.425}, {{htHouse, 2}}},
        {"the ascendant, turned to the right", {180, 0.97}, {{htAxis, 1}}},
        {"the descendant, turned to the left", {0, 0.97}, {{htAxis, 3}}},
        {"sign", {125, 0.89}, {{htSign, 4}}},
        {"0° Aries at the left", {21.5, 0.89}, {{htZeroAries, 0}}},
    };
    for (const Case& c : cases)
        Expect(c, false, true);
}

} // namespace
