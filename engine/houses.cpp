/*
 * Computes house cusps: the ascendant in closed form, Placidus cusps by Newton iteration, Koch
 * cusps as ascendants of a shifted meridian, and Equal cusps as 30-degree steps from the
 * ascendant; Placidus and Koch give nothing when an arc-cosine argument leaves (−1, 1).
 */
#include "houses.h"

#include <cmath>
#include <cstdlib>

#include "astro_utils.h"

namespace {

// Newton steps allowed for a Placidus cusp; it settles in a handful where the cusp exists.
constexpr int MaxPlacidusSteps = 100;

// Strict, so ±1 fails as well, which keeps sqrt(1 − g²) in the Newton step above zero.
bool InArcDomain(double x) {
    return std::fabs(x) < 1.0;
} // false for NaN as well

} // namespace

double CalcAscendant(double R, double phi, double eps) {
    const double x = R + HalfPi;
    const double k = SafeTan(phi) * SafeTan(eps);
    const double a = ArcTan2Pos(-k * std::sin(x), k * std::cos(x) - 1);
    const double v = ReduceHalfTurn(a);
    return EquatorialToEcliptic(x - v + HalfPi, eps);
}

std::optional<double> CalcPlacidusCusp(int n, double r, double phi, double eps) {
    // Example n = 11: b = 4, c = 1/3, x0 = r, start d = r + π/6; n = 1 takes the ascendant, and n
    // = 10 or 4 (c = 0) the meridian.
    const int b = n - 7;
    const double c = std::abs(b) / 3.0 - 1;
    const double x0 = r + (b - std::abs(b)) * Pi / 6;
    double d = x0 + c * HalfPi;
    if (b == -6)
        return CalcAscendant(x0, phi, eps);
    if (c == 0)
        return EquatorialToEcliptic(d, eps);

    const double k = SafeTan(eps) * SafeTan(phi);
    for (int step = 0; step < MaxPlacidusSteps; ++step) {
        const double g = -k * std::sin(d);
        if (!InArcDomain(g))
            return std::nullopt;
        const double f = d - c * ArcCosX(g) - x0;
        const double m = std::cos(d) * c * k;
        // Newton step: f's derivative is 1 − m/sqrt(1 − g²), and this subtracts f divided by it.
        d += f / (m / std::sqrt(1 - g * g) - 1);
        if (!std::isfinite(d))
            return std::nullopt;
        if (std::fabs(f) <= 0.0002)
            return EquatorialToEcliptic(d, eps);
    }
    return std::nullopt;
}

std::optional<double> CalcKochCusp(int n, double r, double phi, double eps) {
    // For n = 4..9, q = 1 and m drops by 6, giving the opposite house's cusp plus π; n = 5 is n =
    // 11's cusp plus π.
    int m = n - 1 - (n >= 10 ? 12 : 0);
    const int q = m >= 3 ? 1 : 0;
    m -= 6 * q;
    const double x = -SafeTan(eps) * SafeTan(phi) * std::sin(r);
    if (!InArcDomain(x))
        return std::nullopt;
    const double a = ArcCosX(x);
    return NormalizeAngle(CalcAscendant(r + (m / 3.0) * a, phi, eps) + q * Pi);
}

double CalcEqualCusp(int n, double r, double phi, double eps) {
    return NormalizeAngleOnce(CalcAscendant(r, phi, eps) + (n - 1) * Pi / 6);
}
