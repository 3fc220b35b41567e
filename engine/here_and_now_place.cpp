#include "here_and_now_place.h"

#include <filesystem>
#include <regex>
#include <vector>

#include "birth_encodings.h"
#include "exceptions.h"
#include "kiv_data.h"
#include "kiv_table.h"
#include "place_text.h"
#include "stored_numbers.h"

namespace {

constexpr const char* FallbackCountry = "England";
constexpr const char* FallbackCity = "London";

// What makes two atlas rows one place whatever the language of their names.
struct TPlaceIdentity {
    std::string StateId, Latitude, Longitude, ZoneRef, SummerRef;
    bool operator==(const TPlaceIdentity&) const = default;
};

TPlaceIdentity IdentityOf(TTable& places) {
    return {places.FieldByName("StateID").AsString(), places.FieldByName("Latitude").AsString(),
            places.FieldByName("Longitude").AsString(), places.FieldByName("ZoneRef").AsString(),
            places.FieldByName("SummerRef").AsString()};
}

// Whether the atlas, on its primary indexes, holds the named place; it is then the places'
// current row.
bool FindNamed(TTable& states, TTable& places, const std::string& country, const std::string& city) {
    return states.FindKey({country}) && places.FindKey({states.FieldByName("StateID").AsString(), city});
}

// The codes of the languages other than the current one whose atlas lies in the folder.
std::vector<std::string> OtherAtlasLanguages(const TDataCollection& data) {
    std::vector<std::string> codes;
    const std::regex placesFile("PLACES([A-Z]{2})\\.DAT");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data.DatabaseDirectory(), error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, placesFile) && match[1] != data.Language() &&
            std::filesystem::exists(entry.path().parent_path() / ("STATES" + match[1].str() + ".DAT"), error))
            codes.push_back(match[1]);
    }
    return codes;
}

// The identity of the named place in the atlas of another language.
std::optional<TPlaceIdentity> IdentityInAtlas(TDataCollection& data, const std::string& code,
                                              const std::string& country, const std::string& city) {
    TKivTable states(data, "STATES" + code), places(data, "PLACES" + code);
    states.Open();
    places.Open();
    if (!FindNamed(states, places, country, city))
        return std::nullopt;
    return IdentityOf(places);
}

// The name of the current atlas's state of the identity, its place of the identity becoming the
// places' current row; nothing when the atlas has none.
std::optional<std::string> FindIdentity(TDataCollection& data, const TPlaceIdentity& identity) {
    TTable& places = data.PLACES();
    for (places.FindNearest({identity.StateId});
         !places.Eof() && places.FieldByName("StateID").AsString() == identity.StateId; places.Next())
        if (IdentityOf(places) == identity) {
            TTable& states = data.STATES();
            TIndexScope byId(states, "SID");
            if (states.FindKey({identity.StateId}))
                return states.FieldByName("StateName").AsString();
            return std::nullopt;
        }
    return std::nullopt;
}

} // namespace

THereAndNowPlace FindHereAndNowPlace(TDataCollection& data, const std::string& storedPlace) {
    const TPlaceText stored = SplitPlaceText(storedPlace);
    const bool named = !stored.Country.empty() && !stored.City.empty();
    TTable& states = data.STATES();
    TTable& places = data.PLACES();
    // Other windows may be reading these tables by another index.
    TIndexScope statesIndex(states, ""), placesIndex(places, "");
    std::string country = stored.Country, city = stored.City;
    bool found = named && FindNamed(states, places, country, city);
    if (named && !found)
        for (const std::string& code : OtherAtlasLanguages(data)) {
            const std::optional<TPlaceIdentity> identity = IdentityInAtlas(data, code, stored.Country, stored.City);
            if (!identity)
                continue;
            if (const std::optional<std::string> state = FindIdentity(data, *identity)) {
                country = *state;
                city = places.FieldByName("PlaceName").AsString();
                found = true;
                break;
            }
        }
    if (!found) {
        country = FallbackCountry;
        city = FallbackCity;
        if (!FindNamed(states, places, country, city))
            throw Exception("The atlas has no entry for London, England");
    }
    return {country,
            city,
            ReadableSexagesimal(places.FieldByName("Latitude"), LargestLatitude),
            ReadableSexagesimal(places.FieldByName("Longitude"), LargestLongitude),
            data.ZoneName(places.FieldByName("ZoneRef").AsString()),
            data.SummerName(places.FieldByName("SummerRef").AsString()),
            named && !found};
}
