#pragma once

#include "horoscope.h"
#include "swe_reference.h"

// Birth data of sample charts for the horoscope tests, in the horoscope's own encodings.
struct BirthData {
    const char* name;
    double date;      // YYYY.MMDD
    double time;      // H.MM local
    double zone;      // H.MM, west positive
    double summer;    // H.MM
    double latitude;  // D.MMSS, north positive
    double longitude; // D.MMSS, west positive
};

inline const BirthData SampleCharts[] = {
    {"Copenhagen 1941", 1941.0806, 4.16, -1.00, 0, 55.4100, -12.3400},
    {"New York 1969", 1969.0720, 20.17, 5.00, 1.00, 40.4251, 74.0023},
    {"Sydney 1988", 1988.1203, 13.45, -10.00, -1.00, -33.5206, -151.1231},
    {"Reykjavik 1999", 1999.0228, 23.59, 0, 0, 64.0850, 21.5627},
    {"Lima 2012", 2012.1231, 0.30, 5.00, 0, -12.0300, 77.0300},
    {"Paris 1702", 1702.0415, 11.00, -0.09, 0, 48.5124, -2.2103},
};

// Fills an inactive horoscope that reads the generated planetary table.
inline void SetBirthData(THoroscope& h, const BirthData& b) {
    h.SetEphemerisFolder(swe_reference::DistFolder());
    h.SetFirstName(b.name);
    h.SetBirthDate(b.date);
    h.SetBirthTime(b.time);
    h.SetZoneTime(b.zone);
    h.SetSummerTime(b.summer);
    h.SetLatitude(b.latitude);
    h.SetLongitude(b.longitude);
}
