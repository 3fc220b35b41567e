#pragma once

#include <functional>
#include <map>

#include "local_day.h"

struct TPlaceOffsets;

// The clock of the Here-and-Now place: the offsets that a lookup finds in force at each moment,
// each moment read once.
class THereNowClock {
public:
    // The offsets at a local date (YYYYMMDD) and time (HHMMSS).
    using TLookup = std::function<TPlaceOffsets(int date, int time)>;
    explicit THereNowClock(TLookup lookup);

    // The offsets in force at a local date (YYYYMMDD) and time (HHMMSS).
    TClockOffsets At(int date, int time);

private:
    TLookup lookup_;
    std::map<long long, TClockOffsets> read_;
};
