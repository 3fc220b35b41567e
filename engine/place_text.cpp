/*
 * Splits and joins the "Country, City" place texts of the settings; the join writes the ", " that
 * the split takes off again.
 */
#include "place_text.h"

#include "astro_utils.h"

TPlaceText SplitPlaceText(std::string_view text) {
    return {TextAroundChar(text, true, ','), TrimLeftBlanks(TextAroundChar(text, false, ','))};
}

std::string JoinPlaceText(std::string_view country, std::string_view city) {
    return std::string(country) + ", " + std::string(city);
}
