#include "here_now_clock.h"

#include "coordinate_boxes.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "kiv_table.h"
#include "language.h"
#include "language_tokens.h"
#include "startup_texts.h"

namespace {

// Where Here and Now is when the atlas lacks the place stored.
constexpr const char* FallbackCountry = "England";
constexpr const char* FallbackCity = "London";

} // namespace

THereNowClock::THereNowClock(TDataCollection& data, const TKivSetup& settings, const TLanguage& language)
    : data_(data), language_(language), useZone_(settings.ChkZoneTime), useSummer_(settings.ChkSummerTime) {
    TKivTable& states = data.STATES();
    TKivTable& places = data.PLACES();
    TIndexScope statesIndex(states, ""), placesIndex(places, "");
    const auto find = [&](const std::string& country, const std::string& city) {
        return states.FindKey({country}) && places.FindKey({states.FieldByName("StateID").AsString(), city});
    };
    const TPlaceText stored = SplitPlaceText(settings.Place);
    if ((stored.Country.empty() || stored.City.empty() || !find(stored.Country, stored.City)) &&
        !find(FallbackCountry, FallbackCity))
        return;
    zoneName_ = data.ZoneName(places.FieldByName("ZoneRef").AsString());
    summerName_ = data.SummerName(places.FieldByName("SummerRef").AsString());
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
    const auto read = [&] {
        return TClockOffsets{useZone_ ? InForce(true, date, time) : 0, useSummer_ ? InForce(false, date, time) : 0};
    };
    if (time != 0)
        return read();
    // Every day asks for its own midnight and for the next one.
    const auto [at, added] = midnights_.try_emplace(date);
    if (added)
        at->second = read();
    return at->second;
}
