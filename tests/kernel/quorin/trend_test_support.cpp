/*
 * Builds inputs for the trend tests. FakeChart turns (code, longitude, speed) triples into planets
 * of an otherwise empty chart. DaysSince2000 counts whole days with Swiss Ephemeris Julian days.
 * AspectsByPeriod parses '#'-separated records into aspect tuples, grouped by period in the order
 * they are read.
 */
#include "trend_test_support.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

CHoroscope FakeChart(std::initializer_list<FakePoint> points) {
    CHoroscope chart;
    for (const FakePoint& p : points) {
        auto point = std::make_unique<CPlanet>();
        point->SetId(p.code);
        point->SetDegree(p.longitudeDeg);
        point->SetSign(CHoroscope::SignCodeOf(p.longitudeDeg));
        point->SetSpeed(p.speedDegPerDay);
        // Only a negative speed marks the point retrograde; a zero speed leaves it direct.
        if (p.speedDegPerDay < 0)
            point->SetRetrograde();
        chart.AddPlanet(std::move(point));
    }
    return chart;
}

int DaysSince2000(const CDate& date) {
    // Both Julian days are taken at hour 0 on the Gregorian calendar, so their difference is
    // whole: 3 January 2000 gives 2, and earlier dates give negatives.
    const double jd = swe_julday(date.GetYear(), date.GetMonth(), date.GetDay(), 0, SE_GREG_CAL);
    return static_cast<int>(jd - swe_julday(2000, 1, 1, 0, SE_GREG_CAL));
}

std::map<int, std::vector<Aspect>> AspectsByPeriod(std::string_view records) {
    std::map<int, std::vector<Aspect>> periods;
    const std::string text(records);
    int period = 0, transit = 0, angle = 0, natal = 0, length = 0;
    // %n stores how many characters one record used, and the loop advances by that. If the text
    // ends before a record's last '#', %n is never reached and length stays 0. The check below
    // then stops the loop with a failure instead of spinning in place.
    for (const char* at = text.c_str(); *at; at += length) {
        length = 0;
        const int read = std::sscanf(at, "%d#%d#%d#%d#%n", &period, &transit, &angle, &natal, &length);
        if (read != 4 || length == 0) {
            ADD_FAILURE() << "not a record: " << at;
            break;
        }
        periods[period].emplace_back(transit, angle, natal);
    }
    return periods;
}
