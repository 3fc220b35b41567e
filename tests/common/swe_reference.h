#pragma once

#include <cmath>

#include <swephexp.h>

// Reference values from the Swiss Ephemeris for tests that link it.

// The geocentric longitude of a Swiss Ephemeris body at a Julian day in universal time.
inline double Longitude(double jdUt, int body) {
    double xx[6] = {};
    char error[AS_MAXCH] = {};
    swe_calc_ut(jdUt, body, 0, xx, error);
    return xx[0];
}

// An angle as −180 to 180 degrees.
inline double Folded(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}
