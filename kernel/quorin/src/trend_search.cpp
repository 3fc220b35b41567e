/*
 * Finds the minutes at which transiting points reach aspect positions to natal points within one
 * 24-hour window, and formats them as records. TransitPasses turns two charts into passes through
 * MakePass. FindExactAspects tries each natal point, pass and angle, and keeps a target only when
 * Crosses holds and ExactMinute places it inside the window. FindTrendEvents then orders the
 * results by minute under a TieRule, and TrendList or PeriodRecord renders them.
 */
#include "trend_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "horoscope.h"

namespace {

// Minutes after the window start at which the pass reaches target, or none within 24 hours.
std::optional<int> ExactMinute(const CTransitPass& pass, double target) {
    const double m = pass.motionDeg;
    double d = pass.startDeg - target;
    // The target lies on the other side of 0 degrees, for either direction of motion.
    if (d > std::fabs(m))
        d -= 360;
    if (d < -std::fabs(m))
        d += 360;
    // Arc over daily motion, scaled to hours: the example above gives 24 × 2 / 4 = 12 hours, or
    // minute 720.
    const double hours = std::fabs(24 * d / m);
    // The negated test also refuses the NaN or infinity that zero motion yields.
    if (!(hours < 24))
        return std::nullopt;
    const double whole = std::trunc(hours);
    // Minutes are truncated: 12.999 hours gives 12 × 60 + 59 = 779.
    return static_cast<int>(whole) * 60 + static_cast<int>((hours - whole) * 60);
}

int MinuteOf(const CTrendEvent& event) {
    // The event's minute within the window, the key for sorting and for ties.
    return 60 * event.hours + event.minutes;
}

} // namespace

double PlusTarget(double natalDeg, int angle) {
    const double target = natalDeg + angle;
    // Natal 300 plus 90 gives 390, then 30; a sum of exactly 360 stays 360.
    return target > 360 ? target - 360 : target;
}

double MinusTarget(double natalDeg, int angle) {
    const double target = natalDeg - angle;
    // Natal 30 minus 90 gives −60, then 300.
    return target < 0 ? target + 360 : target;
}

double SignedArc(double fromDeg, double toDeg) {
    // fmod keeps the sign of toDeg − fromDeg, so d lies within ±360 before folding: from 10 to 350
    // gives 340, folded to −20.
    double d = std::fmod(toDeg - fromDeg, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

bool Crosses(const CTransitPass& pass, double target) {
    const double p1 = pass.startDeg;
    const double p2 = pass.endDeg;
    // Taken from the raw longitudes: across 0 degrees the two ranges cover the arc travelled.
    const double d = std::fabs(p1 - p2);
    if (!pass.retrograde)
        return (p1 <= target && target <= p1 + d) || (p2 - d <= target && target <= p2);
    // The retrograde case mirrors the direct one: the first range lies below the start and the
    // second above the end.
    return (p1 - d <= target && target <= p1) || (p2 <= target && target <= p2 + d);
}

CTransitPass MakePass(int code, double startDeg, double endDeg, bool retrograde) {
    double m = endDeg - startDeg;
    // A change above 100 degrees in one day is taken as a pass across 0 degrees. For example, a
    // retrograde pass from 1 to 359 has m 358, which becomes −2.
    if (std::fabs(m) > 100 && retrograde)
        m -= 360;
    // A direct pass from 359 to 1 has m −358, which becomes +2.
    if (std::fabs(m) > 100 && !retrograde)
        m += 360;
    return {code, startDeg, endDeg, retrograde, m};
}

std::vector<CTransitPass> TransitPasses(const CHoroscope& first, const CHoroscope& second,
                                        const std::vector<int>& codes) {
    std::vector<CTransitPass> passes;
    for (int code : codes) {
        const CPlanet* start = first.FindPoint(code);
        const CPlanet* end = second.FindPoint(code);
        // A point found in only one chart gives no pass and no events.
        if (!start || !end)
            continue;
        passes.push_back(MakePass(code, start->GetDegree(), end->GetDegree(), start->IsRetrograde()));
    }
    return passes;
}

std::vector<CNatalPoint> NatalTargets(const CHoroscope& natal) {
    std::vector<CNatalPoint> targets;
    const auto points = natal.Points();
    for (points->First(); !points->IsDone(); points->Next()) {
        const CPlanet& point = *points->CurrentItem();
        // GetId is checked, so a point coded outside 1000 to 1013 fails here instead of being
        // skipped.
        if (point.GetId() != CHoroscope::SouthNodeCode)
            targets.push_back({point.GetId(), point.GetDegree()});
    }
    return targets;
}

std::vector<CFoundAspect> FindExactAspects(const std::vector<CNatalPoint>& natal,
                                           const std::vector<CTransitPass>& transits) {
    std::vector<CFoundAspect> found;
    // Each found event splits the minute into hours and minutes, so minute 725 becomes 12:05.
    const auto test = [&](const CNatalPoint& n, const CTransitPass& t, int angle, double target,
                          bool plusSide) {
        if (!Crosses(t, target))
            return;
        if (const std::optional<int> minute = ExactMinute(t, target))
            found.push_back({{*minute / 60, *minute % 60, t.code, angle, n.code}, plusSide});
    };
    for (const CNatalPoint& n : natal) {
        for (const CTransitPass& t : transits) {
            for (int angle : AspectAngles) {
                test(n, t, angle, PlusTarget(n.longitudeDeg, angle), true);
                // Natal 10 at 90 degrees is tested at 100 and again at 280.
                if (HasMinusSide(angle))
                    test(n, t, angle, MinusTarget(n.longitudeDeg, angle), false);
            }
        }
    }
    return found;
}

std::vector<CTrendEvent> FindTrendEvents(const std::vector<CNatalPoint>& natal,
                                         const std::vector<CTransitPass>& transits, TieRule rule) {
    const std::vector<CFoundAspect> found = FindExactAspects(natal, transits);

    // Rank within a minute: the event found first, then plus sides, then minus sides, each in the
    // order found (the stable sort keeps it).
    std::map<int, std::size_t> firstAtMinute;
    for (std::size_t i = 0; i < found.size(); ++i)
        firstAtMinute.try_emplace(MinuteOf(found[i].event), i);
    std::vector<int> rank(found.size(), 0);
    for (std::size_t i = 0; i < found.size(); ++i)
        if (rule == TieRule::PlusSideFirst && firstAtMinute.at(MinuteOf(found[i].event)) != i)
            rank[i] = found[i].plusSide ? 1 : 2;
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int minuteA = MinuteOf(found[a].event);
        const int minuteB = MinuteOf(found[b].event);
        if (minuteA != minuteB)
            return minuteA < minuteB;
        return rank[a] < rank[b];
    });
    std::vector<CTrendEvent> events;
    for (std::size_t i : order)
        events.push_back(found[i].event);
    return events;
}

std::string TrendList(const std::vector<CTrendEvent>& events) {
    std::string list = "#";
    for (const CTrendEvent& e : events) {
        char record[48];
        // Transit 1000 at 60 degrees to natal 1003 at 5:07 gives "05:0710000601003#", and a
        // conjunction's angle prints as "000".
        std::snprintf(record, sizeof record, "%02d:%02d%d%03d%d#", e.hours, e.minutes, e.transit, e.angle,
                      e.natal);
        list += record;
    }
    return list;
}

std::string PeriodRecord(int period, int transit, int angle, int natal) {
    char record[48];
    // Day 3, Mars at 90 degrees to natal 1000 gives "3#1004#90#1000#".
    std::snprintf(record, sizeof record, "%d#%d#%d#%d#", period, transit, angle, natal);
    return record;
}
