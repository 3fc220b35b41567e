#pragma once

#include <optional>
#include <string>

class TDataCollection;

// The atlas entry of the Here-and-Now place.
struct THereAndNowPlace {
    std::string Country, City;
    // degrees*100 + minutes, north and west positive; nothing where the table holds a value
    // that cannot be read.
    std::optional<int> Latitude, Longitude;
    std::string ZoneName, SummerName;
    // London, England stands in for a stored place that no atlas has.
    bool StandsIn = false;
};

// The atlas entry of the place stored in the settings as "Country, City", under the names of the
// atlas of the current language. Names that atlas lacks are looked up in the atlases of the other
// languages in the database folder, and their place is the current atlas's place with the same
// state, coordinates, zone and summer-time definition. A place not stored, or one no atlas has,
// gives London, England. Throws Exception when the atlas lacks London too.
THereAndNowPlace FindHereAndNowPlace(TDataCollection& data, const std::string& storedPlace);
