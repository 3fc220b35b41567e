/*
 * Finds the aspects between two sets of chart point longitudes. CalcAspectList walks the point
 * pairs, turns each separation into whole arc-minutes and hands the two nearest 15-degree steps to
 * TestAspectPair. TestAspectPair filters by step, by both points' orbs and by the first point
 * before appending to a TAspectList. The list stores each entry once and, for every point, the
 * 1-based numbers of the entries it takes part in.
 */
#include "aspects.h"

#include <cmath>

#include "astro_utils.h"
#include "kiv_types.h"

namespace {

constexpr int ArcMinPerStep = 900;

bool IsUnusedStep(int step) {
    return step == 1 || step == 5 || step == 7 || step == 11;
}

void TestAspectPair(int a, int b, int s, int d, const TOrbTable& orbs, TAspectList& list) {
    // The deviation is taken before folding, so it is measured from the unfolded multiple of 15
    // degrees: d = 6030 gives 630 for step 6 and 270 for step 7.
    const double deviation = std::abs(d - ArcMinPerStep * s);
    if (s > 24)
        return; // a separation of exactly a full turn, tested once as 24
    s = FoldAspectStep(s);
    if (IsUnusedStep(s))
        return;
    if (deviation > orbs.Get(s + 1, a) || deviation > orbs.Get(s + 1, b))
        return;
    if (a == ChartPoint::NorthNode || a == ChartPoint::Ascendant)
        return;
    list.Add({a, b, s, deviation});
}

} // namespace

void TAspectList::Clear() {
    entries_.clear();
    for (auto& points : perPoint_)
        points.clear();
}

bool TAspectList::Add(const TAspectEntry& entry) {
    if (Count() >= MaxAspects)
        return false;
    entries_.push_back(entry);
    // Count() read after the push is the new entry's 1-based number.
    perPoint_.at(std::size_t(entry.PointA - 1)).push_back(Count());
    perPoint_.at(std::size_t(entry.PointB - 1)).push_back(Count());
    return true;
}

void CalcAspectList(const TPointLongitude& own, const TPointLongitude& other, const TOrbTable& orbs,
                    TAspectList& list) {
    list.Clear();
    for (int a = 1; a <= AspectPointCount - 1; ++a) {
        const double A = own(a);
        for (int b = a + 1; b <= AspectPointCount; ++b) {
            // The separation is not folded to a half turn: steps above 12 fold instead.
            const int d = int(std::trunc(std::fabs(A - other(b)) * 10800 / Pi));
            const int s = d / ArcMinPerStep;
            TestAspectPair(a, b, s, d, orbs, list);
            TestAspectPair(a, b, s + 1, d, orbs, list);
        }
    }
}
