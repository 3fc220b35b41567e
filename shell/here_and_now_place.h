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
};

// The atlas entry of the place stored in the settings as "Country, City"; a place not stored, or
// one that the atlas lacks, gives London, England. Throws Exception when the atlas lacks London too.
THereAndNowPlace FindHereAndNowPlace(TDataCollection& data, const std::string& storedPlace);
