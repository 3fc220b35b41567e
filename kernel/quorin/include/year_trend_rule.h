#pragma once

// Whether the year trend lists an aspect (angle in degrees) of a transiting body to a natal point,
// by the kernel's codes (1005 Jupiter to 1009 Pluto, 1012 the ascendant, 1013 the midheaven):
// Jupiter to Pluto only, the sextile only for Jupiter and Saturn, the ascendant and the
// midheaven only by conjunction.
constexpr bool YearTrendLists(int transit, int natal, int angle) {
    constexpr int Jupiter = 1005, Saturn = 1006, Pluto = 1009, Ascendant = 1012, Midheaven = 1013;
    if (transit < Jupiter || transit > Pluto)
        return false;
    if (angle == 60 && transit != Jupiter && transit != Saturn)
        return false;
    return angle == 0 || (natal != Ascendant && natal != Midheaven);
}
