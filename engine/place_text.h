#pragma once

#include <string>
#include <string_view>

// A place as the settings store it: "Country, City".
struct TPlaceText {
    std::string Country;
    std::string City;
};

// Country before the first ",", city after it without leading blanks; both empty without a ",".
TPlaceText SplitPlaceText(std::string_view text);
// Always written with ", ", whatever the language's list separator, so that it reads back.
std::string JoinPlaceText(std::string_view country, std::string_view city);
