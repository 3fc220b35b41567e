#include "here_now_clock.h"

#include "coordinate_boxes.h"
#include "here_and_now_place.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"

THereNowClock::THereNowClock(TDataCollection& data, const TKivSetup& settings, const TLanguage& language)
    : data_(data), language_(language), useZone_(settings.ChkZoneTime), useSummer_(settings.ChkSummerTime) {
    const THereAndNowPlace place = FindHereAndNowPlace(data, settings.Place);
    zoneName_ = place.ZoneName;
    summerName_ = place.SummerName;
}

double THereNowClock::InForce(bool zone, int date, int time) {
    const std::string& name = zone ? zoneName_ : summerName_;
    TOffsetInForce found = zone ? data_.ZoneTimeInForce(name, date) : data_.SummerTimeInForce(name, date, time);
    if (found.Unreadable && !told_.insert((zone ? "Z" : "S") + name).second)
        found.Unreadable = false;
    return OffsetInForce(found, language_, language_.GetToken(zone ? Tok::TimeZoneLabel : Tok::SummerTimeLabel), name)
        .value_or(0);
}

TClockOffsets THereNowClock::At(int date, int time) {
    // A day is followed from the day before to the day after, hour by hour: neighbouring days ask
    // for the same moments.
    const auto [at, added] = read_.try_emplace(date * 1000000LL + time);
    if (added)
        at->second = {useZone_ ? InForce(true, date, time) : 0, useSummer_ ? InForce(false, date, time) : 0};
    return at->second;
}
