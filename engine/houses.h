#pragma once

#include <optional>

// House cusps in the three systems, from the sidereal angle r (right ascension of the meridian),
// the geographic latitude phi and the obliquity eps, all in radians. Results are ecliptic
// longitudes in radians; an empty result means the cusp does not exist at that latitude (an
// argument out of the arc functions' domain, or an iteration that does not settle).

// The ecliptic point rising when the meridian's right ascension is R.
double CalcAscendant(double R, double phi, double eps);

// Cusp of house n (1..12) by Placidus (semi-arc division, solved by Newton iteration).
std::optional<double> CalcPlacidusCusp(int n, double r, double phi, double eps);
// Cusp of house n (10, 11, 12, 1, 2, 3) by Koch, reduced into [0, 2π].
std::optional<double> CalcKochCusp(int n, double r, double phi, double eps);
// Cusp of house n by Equal houses: the ascendant plus (n − 1)·30 degrees.
double CalcEqualCusp(int n, double r, double phi, double eps);
