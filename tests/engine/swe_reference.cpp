/*
 * Gives the engine tests reference values from the Swiss Ephemeris. BodyOfTable maps the planetary
 * table's body numbers to ephemeris bodies. At returns a body's geocentric longitude and daily
 * speed at a UT Julian day, and sets the ephemeris data path once, on its first call.
 * ArcMinDistance folds the difference of two arc-minute longitudes onto a half circle.
 */
#include "swe_reference.h"

#include <cmath>
#include <stdexcept>

#include <swephexp.h>

namespace swe_reference {

int BodyOfTable(int body) {
    static const int bodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,     SE_JUPITER,
                                 SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};
    // Body 1 reads index 0, so the argument must lie in 1..11.
    return bodies[body - 1];
}

Position At(double jdUt, int body) {
    // The static initialiser runs the lambda once, so the data path is set before the first
    // calculation and never again.
    static const bool pathSet = [] {
        swe_set_ephe_path(const_cast<char*>(SELVARIN_SWE_EPHE_DIR));
        return true;
    }();
    (void)pathSet;
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    if (swe_calc_ut(jdUt, BodyOfTable(body), SEFLG_SWIEPH | SEFLG_SPEED, xx, serr) < 0)
        throw std::runtime_error(serr);
    // SEFLG_SPEED makes xx[3] the speed in longitude; xx[0] is the longitude.
    return {xx[0], xx[3]};
}

double ArcMinDistance(double aArcMin, double bArcMin) {
    // For 10 and 21590, d is 21580, which lies above 10800, so the result is 20.
    const double d = std::fmod(std::fabs(aArcMin - bArcMin), 21600.0);
    return d > 10800 ? 21600 - d : d;
}

std::string DistFolder() {
    return std::string(SELVARIN_DIST_DIR) + "/";
}

} // namespace swe_reference
