#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <swephexp.h>

#include "astro_utils.h"
#include "houses.h"

namespace {

constexpr double Deg = 180 / Pi;

double DegreeDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// The six computed houses; the others are their opposites.
const int ComputedHouses[] = {10, 11, 12, 1, 2, 3};

TEST(Houses, AgreeWithTheEphemerisForTheSameMeridianAndObliquity) {
    struct System {
        char code;
        double toleranceDeg;
        std::optional<double> (*cusp)(int, double, double, double);
    };
    const System systems[] = {
        {'P', 0.001, CalcPlacidusCusp},
        {'K', 0.001, CalcKochCusp},
        {'E', 1e-9,
         [](int n, double r, double phi, double eps) -> std::optional<double> {
             return CalcEqualCusp(n, r, phi, eps);
         }},
    };
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> meridian(0, TwoPi), latitude(-60 / Deg, 60 / Deg),
        obliquity(23.0 / Deg, 23.9 / Deg);
    for (const System& system : systems) {
        double worst = 0;
        for (int n = 0; n < 10000; ++n) {
            const double r = meridian(random), phi = latitude(random), eps = obliquity(random);
            double cusps[13] = {}, ascmc[10] = {};
            swe_houses_armc(r * Deg, phi * Deg, eps * Deg, system.code, cusps, ascmc);
            for (int house : ComputedHouses) {
                const auto cusp = system.cusp(house, r, phi, eps);
                ASSERT_TRUE(cusp.has_value())
                    << system.code << " house " << house << " at latitude " << phi * Deg;
                const double error = DegreeDistance(*cusp * Deg, cusps[house]);
                worst = std::max(worst, error);
                ASSERT_LE(error, system.toleranceDeg)
                    << system.code << " house " << house << ": ARMC " << r * Deg << ", latitude " << phi * Deg
                    << ", obliquity " << eps * Deg << ": expected " << cusps[house] << ", got "
                    << *cusp * Deg;
            }
        }
        std::cout << system.code << ": largest difference " << worst << " degrees\n";
    }
}

TEST(Houses, SpecialPositions) {
    const double eps = 0.409;
    // At the equator the ascendant is the ecliptic point a quarter turn after the meridian.
    EXPECT_NEAR(CalcAscendant(1.0, 0, eps), EquatorialToEcliptic(1.0 + HalfPi, eps), 1e-12);
    // Placidus house 10 is the meridian's ecliptic point, without iteration.
    EXPECT_NEAR(*CalcPlacidusCusp(10, 2.0, 0.8, eps), EquatorialToEcliptic(2.0, eps), 1e-12);
    // Koch house 10 is the meridian as well, reached through the ascendant of r − A.
    EXPECT_NEAR(*CalcKochCusp(10, 2.0, 0.8, eps), EquatorialToEcliptic(2.0, eps), 1e-9);
    for (int n = 1; n <= 12; ++n)
        EXPECT_NEAR(NormalizeAngle(CalcEqualCusp(n, 2.0, 0.8, eps) - CalcAscendant(2.0, 0.8, eps)),
                    NormalizeAngle((n - 1) * Pi / 6), 1e-12)
            << "Equal house " << n;
}

TEST(Houses, PolarLatitudesHaveNoPlacidusOrKochCusps) {
    const double eps = 0.409;
    // At 65° both systems still exist for every meridian.
    for (double r = 0; r < TwoPi; r += 0.01)
        for (int house : ComputedHouses) {
            EXPECT_TRUE(CalcPlacidusCusp(house, r, 65 / Deg, eps).has_value()) << house << " at " << r;
            EXPECT_TRUE(CalcKochCusp(house, r, 65 / Deg, eps).has_value()) << house << " at " << r;
        }
    // Beyond the polar circle some meridians give none; the iteration used to run on a NaN forever.
    int missingPlacidus = 0, missingKoch = 0;
    for (double r = 0; r < TwoPi; r += 0.01) {
        missingPlacidus += !CalcPlacidusCusp(11, r, 80 / Deg, eps).has_value();
        missingKoch += !CalcKochCusp(11, r, 80 / Deg, eps).has_value();
    }
    EXPECT_GT(missingPlacidus, 0);
    EXPECT_GT(missingKoch, 0);
    EXPECT_FALSE(CalcPlacidusCusp(12, 1.0, std::nan(""), eps).has_value());
}

} // namespace
