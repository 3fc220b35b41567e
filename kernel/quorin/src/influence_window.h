#pragma once

#include <string>

#include "trend_search.h"

class CDate;
class CTimeOfDay;

// The influence window of a transit of the Sun (1000), Mercury, Venus or Mars (1004) at date and
// time (seconds not used): the days around it on which the transit, in charts of chartAt at the
// same clock time, stays within 2 degrees of its longitude at that moment, walking each way until
// a day lies outside that band or less than half a day's motion short of one of its edges; that day
// is the window's edge. A walk goes at most 400 days. "ddmmyyyyddmmyyyy" (start, end; years in
// plain decimal), or "#" for any other transit. CRequire "Invalid month" or "Invalide day" from the
// first chart for an invalid date.
std::string InfluenceWindow(int transit, const CDate& date, const CTimeOfDay& time,
                            const CChartSource& chartAt);
