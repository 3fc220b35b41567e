/*
 * Looks up the Here-and-Now place in the atlas and returns its names, coordinates, zone and
 * summer-time rule. The stored "Country, City" text is split into its parts. The country is found
 * in the states table, and the city is found in the places table under that state's StateID.
 * London, England stands in when either step fails.
 */
#include "here_and_now_place.h"

#include "birth_encodings.h"
#include "exceptions.h"
#include "kiv_data.h"
#include "kiv_table.h"
#include "startup_texts.h"
#include "stored_numbers.h"

namespace {

constexpr const char* FallbackCountry = "England";
constexpr const char* FallbackCity = "London";

} // namespace

THereAndNowPlace FindHereAndNowPlace(TDataCollection& data, const std::string& storedPlace) {
    const TPlaceText stored = SplitPlaceText(storedPlace);
    // Both parts must be non-empty; a text with only a country or only a city goes straight to the
    // fallback.
    const bool named = !stored.Country.empty() && !stored.City.empty();
    std::string country = named ? stored.Country : FallbackCountry;
    std::string city = named ? stored.City : FallbackCity;
    TKivTable& states = data.STATES();
    TKivTable& places = data.PLACES();
    // Other windows may be reading these tables by another index.
    TIndexScope statesIndex(states, ""), placesIndex(places, "");
    // The lambda reads country and city by reference, so after the fallback assignment the second
    // call searches London, England. The places key starts with the StateID of the states row
    // found just before, so the two finds must stay in this order.
    const auto findPlace = [&] {
        return states.FindKey({country}) && places.FindKey({states.FieldByName("StateID").AsString(), city});
    };
    if (!findPlace()) {
        country = FallbackCountry;
        city = FallbackCity;
        if (!findPlace())
            throw Exception("The atlas has no entry for London, England");
    }
    // Every field is read from the row that the last successful FindKey left current in places.
    return {country,
            city,
            ReadableSexagesimal(places.FieldByName("Latitude"), LargestLatitude),
            ReadableSexagesimal(places.FieldByName("Longitude"), LargestLongitude),
            data.ZoneName(places.FieldByName("ZoneRef").AsString()),
            data.SummerName(places.FieldByName("SummerRef").AsString())};
}
