/*
 * Checks aspect finding. CalcAspectList takes two functions giving each point's longitude in
 * radians, an orb table and a list to fill; the tests read back entries with a point pair, step
 * and deviation. Positions holds arc-minutes for points 1 to 14, UniformOrbs gives every step and
 * point the same orb, and AspectsBetween filters the result to one pair. Steps are 900 arc-minutes
 * (15°), deviations are in arc-minutes, and an aspect needs its deviation within the orbs of both
 * points.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "aspects.h"
#include "astro_utils.h"
#include "birth_charts.h"
#include "horoscope.h"

namespace {

// Points 1..14 spread so that no two of them aspect each other unless placed on purpose.
struct Positions {
    // Index 0 is unused, so the point numbers index the array directly.
    std::array<double, 15> arcMin{};
    Positions() {
        // Neighbouring points lie roughly 1550 arc-minutes apart.
        const int spread[14] = {17,    1571,  3119,  4685,  6236,  7783,  9349,
                                10901, 12443, 14011, 15559, 17113, 18667, 20222};
        for (int p = 1; p <= 14; ++p)
            arcMin[p] = spread[p - 1];
    }
    TPointLongitude Longitude() const {
        // 10800 arc-minutes make 180°, that is π. The lambda captures this, so the Positions must
        // outlive the function it returns.
        return [this](int p) { return arcMin[p] * Pi / 10800; };
    }
};

TOrbTable UniformOrbs(int arcMin) {
    TOrbTable orbs;
    // Rows 1 to 13 belong to steps 0 to 12, so row 9 is the trine (step 8, 120°).
    for (int a = 1; a <= 13; ++a)
        for (int p = 1; p <= 14; ++p)
            orbs.Set(a, p, std::int16_t(arcMin));
    return orbs;
}

std::vector<TAspectEntry> AspectsBetween(const Positions& own, const Positions& other, const TOrbTable& orbs,
                                         int a, int b) {
    TAspectList list;
    // The list is one-based, and its entries are read from 1 to Count.
    CalcAspectList(own.Longitude(), other.Longitude(), orbs, list);
    std::vector<TAspectEntry> found;
    for (int i = 1; i <= list.Count(); ++i)
        if (list.Entry(i).PointA == a && list.Entry(i).PointB == b)
            found.push_back(list.Entry(i));
    return found;
}

TEST(Aspects, PairsOnTheStepGrid) {
    struct Case {
        const char* what;
        // Arc-minutes of points 1 and 2, a tenth of a minute beyond the whole separation so that
        // its truncation to whole minutes does not depend on rounding.
        double a, b;
        int orb;                                      // every orb, arc-minutes
        std::vector<std::pair<int, double>> expected; // step, deviation
    };
    const Case cases[] = {
        {"across 0° Aries", 21590.1, 10, 20, {{0, 20}}},
        {"across 0° Aries, orb too small", 21590.1, 10, 19, {}},
        {"exact square; 105° is no aspect", 0, 5400.1, 0, {{6, 0}}},
        {"22°30′ is 30° off by 450′, 15° being no aspect", 100, 1450.1, 450, {{2, 450}}},
        {"37°30′ is both half sextile and semisquare", 0, 2250.1, 450, {{2, 450}, {3, 450}}},
        {"240° folds to a trine", 0, 14400.1, 0, {{8, 0}}},
        {"200° is 195° (folded 165°, no aspect) or 210° (folded 150°)", 0, 12000.1, 1200, {{10, 600}}},
        {"only exact aspects with orbs 0", 0, 5401.1, 0, {}},
    };
    for (const Case& c : cases) {
        Positions p;
        p.arcMin[1] = c.a;
        p.arcMin[2] = c.b;
        // The same positions on both sides compare a chart with itself.
        const auto found = AspectsBetween(p, p, UniformOrbs(c.orb), 1, 2);
        ASSERT_EQ(found.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Step, c.expected[i].first) << c.what;
            EXPECT_EQ(found[i].Deviation, c.expected[i].second) << c.what;
        }
    }
}

TEST(Aspects, BothOrbsMustHold) {
    Positions p;
    p.arcMin[3] = 1000;
    p.arcMin[5] = 1000 + 7200 + 300; // a trine 300′ off
    TOrbTable orbs = UniformOrbs(400);
    EXPECT_EQ(AspectsBetween(p, p, orbs, 3, 5).size(), 1u);
    // The trine row of point 5 now holds 299, one short of the 300′ deviation.
    orbs.Set(9, 5, 299);
    EXPECT_TRUE(AspectsBetween(p, p, orbs, 3, 5).empty()) << "the second point's orb is too small";
    orbs.Set(9, 5, 300);
    EXPECT_EQ(AspectsBetween(p, p, orbs, 3, 5).size(), 1u) << "equal to the orb counts";
    orbs.Set(9, 3, 200);
    EXPECT_TRUE(AspectsBetween(p, p, orbs, 3, 5).empty()) << "the first point's orb is too small";
}

// All these placements are exact, yet pairs 11-12, 11-13, 11-14 and 13-14 do not appear, while 12
// with 13 and 14 does.
TEST(Aspects, NodeAndAscendantPairsAreNeverListed) {
    Positions p;
    p.arcMin[11] = 3000;
    p.arcMin[12] = 3000 + 10800; // South Node
    p.arcMin[13] = 3000;         // ascendant on the North Node
    p.arcMin[14] = 3000 + 5400;  // midheaven square to both
    p.arcMin[1] = 3000;          // Sun on them
    TAspectList list;
    CalcAspectList(p.Longitude(), p.Longitude(), UniformOrbs(0), list);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 1; i <= list.Count(); ++i)
        pairs.emplace_back(list.Entry(i).PointA, list.Entry(i).PointB);
    const std::vector<std::pair<int, int>> expected = {{1, 11}, {1, 12},  {1, 13},
                                                       {1, 14}, {12, 13}, {12, 14}};
    EXPECT_EQ(pairs, expected);

    // Each entry is in the lists of both its points.
    EXPECT_EQ(list.AspectsOfPoint(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.AspectsOfPoint(13), (std::vector<int>{3, 5}));
    EXPECT_TRUE(list.AspectsOfPoint(11).size() == 1 && list.AspectsOfPoint(11)[0] == 1);
}

TEST(Aspects, SynastryTestsOwnPointsAgainstThePartnersLaterOnes) {
    Positions own, partner;
    partner.arcMin[2] = own.arcMin[1]; // partner's Moon on own Sun
    // Own Moon against partner Sun would be exact too, but only the single conjunction (1, 2) is
    // listed.
    partner.arcMin[1] = own.arcMin[2]; // partner's Sun on own Moon: pair (2, 1) is never tested
    const TOrbTable orbs = UniformOrbs(0);
    TAspectList list;
    CalcAspectList(own.Longitude(), partner.Longitude(), orbs, list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Entry(1).PointA, 1);
    EXPECT_EQ(list.Entry(1).PointB, 2);
    EXPECT_EQ(list.Entry(1).Step, 0);
}

TEST(Aspects, HoroscopeListsItsAspectsAndThePartners) {
    THoroscope h(nullptr), partner(nullptr);
    SetBirthData(h, SampleCharts[0]);
    SetBirthData(partner, SampleCharts[1]);
    for (int a = 1; a <= 13; ++a)
        for (int p = 1; p <= 14; ++p) {
            // An orb of 6 bounds every deviation by 360 arc-minutes, as the loop below expects.
            h.SetOrb(a, p, 6);
            partner.SetOrb(a, p, 6);
        }
    h.SetActive(true);
    partner.SetActive(true);
    int pa = -1, pb = -1, step = -1;
    double deviation = -1;
    // No aspects are listed until coAspects is among the calculation options.
    EXPECT_FALSE(h.GetAspect(1, pa, pb, step, deviation)) << "aspects are off until asked for";
    h.SetCalcOptions(coAspects);
    partner.SetCalcOptions(coAspects);
    ASSERT_TRUE(h.GetAspect(1, pa, pb, step, deviation));
    // Indexes are one-based; 0 and Count + 1 both answer false.
    EXPECT_FALSE(h.GetAspect(0, pa, pb, step, deviation));
    EXPECT_FALSE(h.GetAspect(h.Aspects().Count() + 1, pa, pb, step, deviation));
    for (int i = 1; i <= h.Aspects().Count(); ++i) {
        ASSERT_TRUE(h.GetAspect(i, pa, pb, step, deviation));
        // The separation is recomputed in arc-minutes and folded into 0 to 10800. Its distance
        // from the step's multiple of 900 must match the deviation within a minute, since
        // deviations are whole minutes.
        const double d = std::fabs(h.GetPointRad(pa) - h.GetPointRad(pb)) * 10800 / Pi;
        const double folded = d > 10800 ? 21600 - d : d;
        EXPECT_NEAR(std::fabs(folded - 900 * step), deviation, 1.0) << "entry " << i;
        EXPECT_LE(deviation, 360);
    }

    // Linked both ways, a new chart in one recomputes the synastry aspects of the other as well.
    h.SetRelationHoroscope(&partner);
    partner.SetRelationHoroscope(&h);
    int partnerChanges = 0;
    partner.OnChange = [&](TObject*) { ++partnerChanges; };
    // Changing h's birth time recalculates partner's synastry without firing partner's OnChange.
    h.SetBirthTime(h.BirthTime() + 3);
    EXPECT_EQ(partnerChanges, 0);
    TAspectList expected;
    // The expectation treats partner as own and h as other, with partner's orbs.
    CalcAspectList([&](int p) { return partner.GetPointRad(p); }, [&](int p) { return h.GetPointRad(p); },
                   partner.Orbs(), expected);
    ASSERT_EQ(partner.Aspects().Count(), expected.Count());
    for (int i = 1; i <= expected.Count(); ++i) {
        EXPECT_EQ(partner.Aspects().Entry(i).PointA, expected.Entry(i).PointA);
        EXPECT_EQ(partner.Aspects().Entry(i).PointB, expected.Entry(i).PointB);
        EXPECT_EQ(partner.Aspects().Entry(i).Deviation, expected.Entry(i).Deviation);
    }
}

} // namespace
