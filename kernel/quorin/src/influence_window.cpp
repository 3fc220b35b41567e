#include "influence_window.h"

#include <cstdio>

#include "date.h"
#include "horoscope.h"
#include "time_of_day.h"

namespace {

constexpr double BandDeg = 2;
// Ends a walk whose transit never leaves the band, such as one that the ephemeris cannot place.
constexpr int WalkBoundDays = 400;

bool Served(int transit) {
    return transit == 1000 || transit == 1002 || transit == 1003 || transit == 1004;
}

// The window's edge in one direction: the first day, from date on, that is outside the band or
// less than half a day's motion inside it.
CDate WalkToEdge(int transit, CDate date, const CTimeOfDay& time, double referenceDeg, void (CDate::*step)(),
                 const CChartSource& chartAt) {
    for (int day = 0; day < WalkBoundDays; ++day) {
        // The chart outlives the point read from it.
        const CHoroscope chart = chartAt(date, time);
        const CPlanet* point = chart.FindPoint(transit);
        if (!point)
            break;
        // Signed: the band keeps its width across 0 Aries.
        const double offset = SignedArc(referenceDeg, point->GetDegree());
        const double halfMotion = point->GetSpeed() / 2;
        // A retrograde transit always passes the half-motion test: it is followed until it leaves.
        if (offset < -BandDeg || offset > BandDeg ||
            !(offset + BandDeg > halfMotion && BandDeg - offset > halfMotion))
            break;
        (date.*step)();
    }
    return date;
}

} // namespace

std::string InfluenceWindow(int transit, const CDate& date, const CTimeOfDay& time,
                            const CChartSource& chartAt) {
    if (!Served(transit))
        return "#";
    const CTimeOfDay clock(time.GetHour(), time.GetMinute(), 0);
    const double referenceDeg = chartAt(date, clock).PointLongitude(transit);
    const CDate start = WalkToEdge(transit, date, clock, referenceDeg, &CDate::PreviousDay, chartAt);
    const CDate end = WalkToEdge(transit, date, clock, referenceDeg, &CDate::NextDay, chartAt);
    char dates[40];
    std::snprintf(dates, sizeof dates, "%02d%02d%d%02d%02d%d", start.GetDay(), start.GetMonth(),
                  start.GetYear(), end.GetDay(), end.GetMonth(), end.GetYear());
    return dates;
}
