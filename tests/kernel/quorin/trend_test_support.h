#pragma once

#include <initializer_list>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "date.h"
#include "horoscope.h"
#include "swe_reference.h"

// Helpers of the trend searches' tests: made-up charts, ephemeris positions, list records.

struct FakePoint {
    int code;
    double longitudeDeg;
    double speedDegPerDay; // negative sets the retrograde flag
};

// A chart holding these points, in place of a computed one.
CHoroscope FakeChart(std::initializer_list<FakePoint> points);

// Days from 1 January 2000 to date.
int DaysSince2000(const CDate& date);


using Aspect = std::tuple<int, int, int>; // transit, angle, natal

// The aspects of the records "period#transit#angle#natal#..." by period (day or month), in list
// order; a failure for text that is no such record.
std::map<int, std::vector<Aspect>> AspectsByPeriod(std::string_view records);
