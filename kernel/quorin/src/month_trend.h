#pragma once

#include <string>
#include <vector>

#include "trend_search.h"

// The month trend: day by day, the exact aspects of the Sun and Mercury to Pluto to the natal
// points between 00:00 of the day and 00:00 of the next, from transit charts of chartAt. One
// record "day#transit#angle#natal#" per aspect, days ascending, each day in the order found; the
// empty text when there is none. CRequire "Invalid month" from the first chart for a month
// outside 1 to 12.
std::string MonthTrendList(int month, int year, const std::vector<CNatalPoint>& natal,
                           const CChartSource& chartAt);
