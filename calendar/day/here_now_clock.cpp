#include "here_now_clock.h"

#include "kiv_data.h"

THereNowClock::THereNowClock(TLookup lookup) : lookup_(std::move(lookup)) {}

TClockOffsets THereNowClock::At(int date, int time) {
    // A day is followed from the day before to the day after, hour by hour: neighbouring days ask
    // for the same moments.
    const auto [at, added] = read_.try_emplace(date * 1000000LL + time);
    if (added) {
        const TPlaceOffsets offsets = lookup_(date, time);
        at->second = {offsets.Zone, offsets.Summer};
    }
    return at->second;
}
