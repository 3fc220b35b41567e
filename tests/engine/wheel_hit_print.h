#pragma once

#include <ostream>

#include "wheel_hit_test.h"

// Lets failed expectations show hits as type and reference.
inline void PrintTo(const TWheelHit& hit, std::ostream* os) {
    *os << "{type " << int(hit.Type) << ", ref " << hit.Ref << "}";
}
