/*
 * Checks the basic chart types: how planets map to chart points, how aspect steps fold and relate
 * to angles, the bit layout of planet sets, and how fixed-size strings cut text by characters
 * rather than bytes.
 */
#include <gtest/gtest.h>

#include "kiv_types.h"

TEST(KivTypes, ChartPointsOfPlanets) {
    EXPECT_EQ(PointOf(plNorthNode), ChartPoint::NorthNode);
    EXPECT_EQ(PointOf(plSouthNode), ChartPoint::SouthNode);
    // Points count from one, so the Sun, planet index zero, is point 1.
    EXPECT_EQ(PointOf(plSun), 1);
    EXPECT_EQ(PointOf(plPluto), ChartPoint::Pluto);
}

TEST(KivTypes, AspectStepsFoldAboveHalfTurn) {
    EXPECT_EQ(FoldAspectStep(12), 12);
    // Each step is 15 degrees, so 24 steps make a full turn; a step above 12 folds to 24 minus the
    // step, as 13 gives 11 and 22 gives 2.
    EXPECT_EQ(FoldAspectStep(13), 11);
    EXPECT_EQ(FoldAspectStep(22), 2);
    for (int i = 0; i < SwitchableAspectCount; ++i)
        EXPECT_EQ(SwitchableAspectStep[i] * 15, SwitchableAspectAngle[i]) << "switch " << i;
}

TEST(KivTypes, PlanetSetBits) {
    TPlanetSet s{plSun, plSouthNode};
    EXPECT_TRUE(s.Contains(plSun));
    EXPECT_TRUE(s.Contains(plSouthNode));
    EXPECT_FALSE(s.Contains(plMoon));
    // Each planet takes the bit of its index: the Sun bit 0 and the South Node bit 11, so 0x0001 |
    // 0x0800.
    EXPECT_EQ(s.Bits(), 0x0801);
    s.Exclude(plSun);
    EXPECT_EQ(s, TPlanetSet::FromBits(0x0800));
}

TEST(KivTypes, String48CutsOnCharacterBoundary) {
    const std::string ascii(60, 'a');
    EXPECT_EQ(string48(ascii).str(), std::string(48, 'a'));

    // 47 ASCII letters then "ø" (two bytes) then more: the 48th character is kept whole.
    const std::string danish = std::string(47, 'a') + "\xC3\xB8" + "bc";
    EXPECT_EQ(string48(danish).str(), std::string(47, 'a') + "\xC3\xB8");

    // A two-byte letter at the 49th place is dropped whole, not split.
    const std::string split = std::string(48, 'a') + "\xC3\xB8";
    EXPECT_EQ(string48(split).str(), std::string(48, 'a'));

    // A country code keeps only its first two characters.
    EXPECT_EQ(TCountry("UKX").str(), "UK");
    EXPECT_EQ(string48("Søren").str(), "Søren");
}
