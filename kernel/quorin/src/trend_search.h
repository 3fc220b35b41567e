#pragma once

#include <functional>
#include <string>
#include <vector>

class CDate;
class CHoroscope;
class CTimeOfDay;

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

// The transit chart of the searches at a date and local clock time.
using CChartSource = std::function<CHoroscope(const CDate&, const CTimeOfDay&)>;

// The transits of the day and month trends: the Sun and Mercury to Pluto.
inline const std::vector<int> DayTrendTransits = {1000, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
// The aspect angles in the order the searches try them.
inline constexpr int AspectAngles[] = {0, 60, 120, 90, 180};

// The aspect positions natal + angle (less 360 above 360) and natal − angle (plus 360 below 0).
double PlusTarget(double natalDeg, int angle);
double MinusTarget(double natalDeg, int angle);
// Conjunction and opposition have one aspect position, the other angles a second one.
inline bool HasMinusSide(int angle) {
    return angle != 0 && angle != 180;
}
// toDeg − fromDeg the short way round, −180 to 180: 359.5 to 0.5 is +1.
double SignedArc(double fromDeg, double toDeg);

// The pass of point code from startDeg to endDeg in one day.
CTransitPass MakePass(int code, double startDeg, double endDeg, bool retrograde);

// The passes of the points with these codes from chart first to chart second (computed 24 hours
// apart); a point missing from either chart has none.
std::vector<CTransitPass> TransitPasses(const CHoroscope& first, const CHoroscope& second,
                                        const std::vector<int>& codes);
// Whether the pass reaches target between its two charts, both ends included; the direction of
// travel is the pass's retrograde flag.
bool Crosses(const CTransitPass& pass, double target);

// The natal points of a day search: every point of the chart but the South Node, in chart order.
std::vector<CNatalPoint> NatalTargets(const CHoroscope& natal);

// How events at the same minute are ordered after the one found first: the day trend lists those
// found on a plus side (natal + angle) before those on a minus side; the hourly trend keeps the
// order found.
enum class TieRule { PlusSideFirst, OrderFound };

// An event as found, and whether its aspect position was natal + angle.
struct CFoundAspect {
    CTrendEvent event;
    bool plusSide = true;
};

// The events within the 24 hours of the passes in the order found: by natal point, transit, angle
// in table order, the plus side before the minus side.
std::vector<CFoundAspect> FindExactAspects(const std::vector<CNatalPoint>& natal,
                                           const std::vector<CTransitPass>& transits);

// The events within the 24 hours of the passes, by time.
std::vector<CTrendEvent> FindTrendEvents(const std::vector<CNatalPoint>& natal,
                                         const std::vector<CTransitPass>& transits, TieRule rule);

// The record "period#transit#angle#natal#" of the month (period a day) and year (a month) trends.
std::string PeriodRecord(int period, int transit, int angle, int natal);

// "#" and one record "hh:mmTTTTAAANNNN#" per event: transit code, zero-padded angle, natal code.
std::string TrendList(const std::vector<CTrendEvent>& events);
