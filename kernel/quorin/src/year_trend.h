#pragma once

#include <string>
#include <vector>

#include "trend_search.h"

// The year trend: month by month, the natal aspect positions that Jupiter to Pluto pass between
// 00:00 of the 1st and 00:00 of the next 1st, from transit charts of chartAt. Sextiles count for
// Jupiter and Saturn only, the ascendant and midheaven by conjunction only. In a month where a
// planet's retrograde flag differs at the two ends, the days before and after its station are
// tested apart, so a position passed twice is listed twice. "#" and one record
// "month#transit#angle#natal#" per passage.
std::string YearTrendList(int year, const std::vector<CNatalPoint>& natal, const CChartSource& chartAt);
