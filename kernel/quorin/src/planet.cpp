/*
 * SetId refuses only code 0, but GetId fails for any code outside 1000 to 1013, so such a code is
 * stored and fails only when read.
 */
#include "planet.h"

void CPlanet::SetId(int code) {
    Require(code != 0, "Require: Invalide Planet Name");
    code_ = code;
}

int CPlanet::GetId() const {
    Check(code_ >= 1000 && code_ <= 1013, "Check: Unable to return planet's name");
    return code_;
}

double CPlanet::GetDegree() const {
    Check(longitudeDeg_ >= 0 && longitudeDeg_ <= 360, "Check: Unable to return degree");
    return longitudeDeg_;
}
