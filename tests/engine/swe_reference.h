#pragma once

#include <string>

// Reference values from the Swiss Ephemeris, with the installed data files, for the engine tests.
namespace swe_reference {

// Swiss Ephemeris body number of planetary table body 1..11 (Sun .. Pluto, mean node).
int BodyOfTable(int body);

struct Position {
    double longitudeDeg = 0; // geocentric tropical, [0, 360)
    double speedDegPerDay = 0;
};
Position At(double jdUt, int body);

// |a − b| in arc-minutes, folded to 0..10800.
double ArcMinDistance(double aArcMin, double bArcMin);

// The folder that holds the generated KIV.LNG, with a trailing slash.
std::string DistFolder();

} // namespace swe_reference
