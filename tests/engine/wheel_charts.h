#pragma once

#include <cmath>
#include <initializer_list>

#include "astro_utils.h"
#include "wheel_layout.h"

// Wheel angles drawn by hand, in degrees on screen (counterclockwise from the positive x axis):
// unequal houses from the ascendant at 180°, 0° Aries at 20° and planets where a test needs them.
namespace wheel_charts {

constexpr double Rad(double degrees) { return degrees * Pi / 180; }

// Cusps 1..12 as offsets from the ascendant; opposite cusps lie 180° apart.
constexpr double CuspOffsets[13] = {0, 0, 25, 55, 95, 130, 155, 180, 205, 235, 275, 310, 335};
constexpr double AriesDegrees = 20;

// Planets 1..12 at these screen angles (degrees), ordered by increasing longitude.
inline TWheelAngles Chart(std::initializer_list<double> planetDegrees) {
    TWheelAngles a = TWheelAngles::Defaults();
    for (int i = 1; i <= 12; ++i)
        a.Cusps[i] = Rad(180 + CuspOffsets[i]);
    a.Cusps[13] = a.Cusps[1] + TwoPi;
    for (int d = 1; d <= 13; ++d)
        a.Signs[d] = Rad(360 + AriesDegrees + 30 * (d - 1));
    a.Axes = {0, Rad(180), a.Cusps[4], Rad(360), a.Cusps[10]};
    int i = 1;
    for (double deg : planetDegrees)
        a.Planets[i++] = Rad(deg);
    // Longitude grows with the screen angle from 0° Aries.
    for (int k = 1; k <= 12; ++k)
        a.Order[k] = k;
    for (int k = 1; k <= 12; ++k)
        for (int j = k + 1; j <= 12; ++j) {
            const auto lon = [&](int p) { return std::fmod(a.Planets[p] - a.Signs[1] + 4 * TwoPi, TwoPi); };
            if (lon(a.Order[j]) < lon(a.Order[k]))
                std::swap(a.Order[j], a.Order[k]);
        }
    return a;
}

// Twelve planets spread so that every glyph stays on level 1, clear of the axes and cusps.
inline TWheelAngles SpreadChart() {
    return Chart({40, 70, 100, 122, 142, 168, 195, 218, 248, 290, 320, 345});
}

} // namespace wheel_charts
