#pragma once

#include <string>
#include <vector>

class CHoroscope;

// The search of a day's exact transit aspects to the natal points: two transit charts 24 hours
// apart, a crossing test per target and a time linear in the daily motion. Longitudes are decimal
// degrees, motions degrees per day.

// One transiting point between the two charts of a search window.
struct CTransitPass {
    int code = 0;
    double startDeg = 0;     // in the first chart
    double endDeg = 0;       // in the second chart
    bool retrograde = false; // in the first chart
    double motionDeg = 0;    // signed, the short way across 0 degrees
};

struct CNatalPoint {
    int code = 0;
    double longitudeDeg = 0;
};

// An exact aspect: its time after the window start, the transit code, the angle and the natal code.
struct CTrendEvent {
    int hours = 0;
    int minutes = 0;
    int transit = 0;
    int angle = 0;
    int natal = 0;
};

// The pass of point code from startDeg to endDeg in one day.
CTransitPass MakePass(int code, double startDeg, double endDeg, bool retrograde);

// The passes of the points with these codes from chart first to chart second (computed 24 hours
// apart); a point missing from either chart has none.
std::vector<CTransitPass> TransitPasses(const CHoroscope& first, const CHoroscope& second,
                                        const std::vector<int>& codes);
// The natal points of a day search: every point of the chart but the South Node, in chart order.
std::vector<CNatalPoint> NatalTargets(const CHoroscope& natal);

// How events at the same minute are ordered after the one found first: the day trend lists those
// found on a plus side (natal + angle) before those on a minus side; the hourly trend keeps the
// order found.
enum class TieRule { PlusSideFirst, OrderFound };

// The events within the 24 hours of the passes, by time.
std::vector<CTrendEvent> FindTrendEvents(const std::vector<CNatalPoint>& natal,
                                         const std::vector<CTransitPass>& transits, TieRule rule);

// "#" and one record "hh:mmTTTTAAANNNN#" per event: transit code, zero-padded angle, natal code.
std::string TrendList(const std::vector<CTrendEvent>& events);
