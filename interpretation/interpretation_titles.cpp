/*
 * Builds interpretation entry titles from the language texts. Each title looks up point, sign,
 * ordinal and aspect names, then tries a pattern token through FormatToken; when that returns no
 * value it falls back to a fixed concatenation. The private "Alone" helpers compose one title.
 * Their public wrappers may append a South Node counterpart, joined by the list separator, built
 * with OppositeSign, OppositeHouse or ComplementaryStep. Br() decides whether house phrases put
 * the house word before the ordinal.
 */
#include "interpretation_titles.h"

#include "kiv_types.h"
#include "language_texts.h"
#include "language_tokens.h"

namespace {

// Strips only spaces, not other whitespace, from both ends, so "  casa 3 " becomes "casa 3". An
// empty or all-space string yields an empty string.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A periodPlanet of 2 selects point 7. Every other value, including out-of-range ones, selects
// point 6.
std::string PeriodPlanetName(const TLanguageTexts& texts, int periodPlanet) {
    return texts.GetPointName(periodPlanet == 2 ? 7 : 6);
}

} // namespace

// Wraps around the twelve signs: 1 gives 7, 7 gives 1, and 12 gives (17 % 12) + 1 = 6.
int OppositeSign(int sign) { return (sign + 5) % 12 + 1; }
// Maps 3 to 9 and 9 to 3. Values outside 1..12 are shifted, not wrapped.
int OppositeHouse(int house) { return house < 7 ? house + 6 : house - 6; }
// A step of 4 gives 8, and 6 gives itself.
int ComplementaryStep(int step) { return 12 - step; }

// Only the country code "BR" switches the word order in HouseWords, Period and PeriodText.
bool TEntryTitles::Br() const { return texts_.GetCountry().str() == "BR"; }

std::string TEntryTitles::PointName(int point) const { return texts_.GetPointName(point); }

// Transit planet 1 maps to ChartPoint::FirstTransitPlanet, 2 to the point after it, and so on.
std::string TEntryTitles::PlanetName(int transitPlanet) const {
    return texts_.GetPointName(ChartPoint::FirstTransitPlanet - 1 + transitPlanet);
}

std::string TEntryTitles::HouseWords(int house) const {
    const std::string ordinal = texts_.GetOrdinal(house);
    const std::string word = texts_.GetToken(Tok::HouseSuffix);
    // In the BR layout the house word goes before the ordinal, with the joined result trimmed.
    // Otherwise the ordinal is followed directly by the word, with no space added.
    return Br() ? Trimmed(word + " " + ordinal) : ordinal + word;
}

std::string TEntryTitles::PlanetInSignAlone(int point, int sign) const {
    const std::string planet = PointName(point), signName = texts_.GetSignName(sign - 1);
    // TitleIn is concatenated without added spaces, so any spacing in the fallback must come from
    // that token.
    return texts_.FormatToken(Tok::PlanetInSignFormat, {planet, signName})
        .value_or(planet + texts_.GetToken(Tok::TitleIn) + signName);
}

std::string TEntryTitles::PlanetInSign(int point, int sign, bool retrograde) const {
    std::string title = PlanetInSignAlone(point, sign);
    // In hard copy, North Node in sign 3 also names South Node in sign 9. The retrograde suffix is
    // added afterwards, so it ends the combined title.
    if (hardCopy_ && point == ChartPoint::NorthNode)
        title += texts_.GetListSeparator() + PlanetInSignAlone(ChartPoint::SouthNode, OppositeSign(sign));
    if (retrograde) title += texts_.GetToken(Tok::RetrogradeSuffix);
    return title;
}

std::string TEntryTitles::PlanetInHouseAlone(int point, int house) const {
    const std::string planet = PointName(point), ordinal = texts_.GetOrdinal(house);
    // The pattern receives the bare ordinal, while the fallback uses HouseWords and so follows the
    // BR word order.
    return texts_.FormatToken(Tok::PlanetInHouseFormat, {planet, ordinal})
        .value_or(planet + texts_.GetToken(Tok::TitleIn) + HouseWords(house));
}

std::string TEntryTitles::PlanetInHouse(int point, int house) const {
    std::string title = PlanetInHouseAlone(point, house);
    // North Node in house 2 adds South Node in house 8.
    if (hardCopy_ && point == ChartPoint::NorthNode)
        title += texts_.GetListSeparator() + PlanetInHouseAlone(ChartPoint::SouthNode, OppositeHouse(house));
    return title;
}

std::string TEntryTitles::AscendantInSign(int sign) const {
    // Signs 1..12 are passed to GetSignName as 0..11, as everywhere in this class.
    return PointName(ChartPoint::FirstCusp) + texts_.GetToken(Tok::TitleIn) + texts_.GetSignName(sign - 1);
}

std::string TEntryTitles::CuspInSign(int cusp, int sign) const {
    const std::string signName = texts_.GetSignName(sign - 1);
    // Zero marks a non-angle cusp. Only cusps 1, 4, 7 and 10 get their own angle token; the rest
    // take the ordinal path below.
    int angleToken = 0;
    switch (cusp) {
    case 1: angleToken = Tok::Ascendant; break;
    case 4: angleToken = Tok::LowerHeaven; break;
    case 7: angleToken = Tok::Descendant; break;
    case 10: angleToken = Tok::Midheaven; break;
    }
    if (angleToken) return texts_.GetToken(angleToken) + texts_.GetToken(Tok::TitleIn) + signName;
    const std::string ordinal = texts_.GetOrdinal(cusp);
    return texts_.FormatToken(Tok::CuspInSignFormat, {ordinal, signName})
        .value_or(ordinal + texts_.GetToken(Tok::CuspWord) + texts_.GetToken(Tok::TitleIn) + signName);
}

std::string TEntryTitles::AspectAlone(int point, int step, int other) const {
    // Unlike the TitleIn joins, the aspect name is surrounded by explicit spaces.
    return PointName(point) + " " + texts_.GetAspectName(step) + " " + PointName(other);
}

std::string TEntryTitles::Aspect(int point, int step, int other) const {
    std::string title = AspectAlone(point, step, other);
    // At most one node counterpart is added. If both point and other are the North Node, only the
    // first branch runs. The step is replaced by its complement, so 4 becomes 8.
    if (hardCopy_ && point == ChartPoint::NorthNode)
        title += texts_.GetListSeparator() + AspectAlone(ChartPoint::SouthNode, ComplementaryStep(step), other);
    else if (hardCopy_ && other == ChartPoint::NorthNode)
        title += texts_.GetListSeparator() + AspectAlone(point, ComplementaryStep(step), ChartPoint::SouthNode);
    return title;
}

std::string TEntryTitles::PrintedTransit(int planet, int step, int target) const {
    const std::string planetName = PlanetName(planet), aspect = texts_.GetAspectName(step), natal = PointName(target);
    return texts_.FormatToken(Tok::PrintedTransitFormat, {planetName, aspect, natal})
        .value_or(planetName + " " + texts_.GetToken(Tok::LinkTransiting) + " " + aspect + " " + natal);
}

std::string TEntryTitles::Transit(int startYear, int planet, int step, int target) const {
    // In hard copy the year is dropped, and the linking word or the printed pattern is used
    // instead.
    if (hardCopy_) return PrintedTransit(planet, step, target);
    const std::string planetName = PlanetName(planet), aspect = texts_.GetAspectName(step), natal = PointName(target);
    return texts_.FormatToken(Tok::TransitTitleFormat, {startYear, planetName, aspect, natal})
        .value_or(std::to_string(startYear) + " " + planetName + " " + aspect + " " + natal);
}

std::string TEntryTitles::TransitText(int planet, int step, int target) const {
    const std::string planetName = PlanetName(planet), aspect = texts_.GetAspectName(step), natal = PointName(target);
    std::string title = texts_.FormatToken(Tok::TransitTextTitleFormat, {planetName, aspect, natal})
                            .value_or(planetName + " " + aspect + " " + natal);
    // The appended South Node part goes through PrintedTransit, so it carries the linking word
    // even though the first part may not.
    if (hardCopy_ && target == ChartPoint::NorthNode)
        title += texts_.GetListSeparator() + PrintedTransit(planet, ComplementaryStep(step), ChartPoint::SouthNode);
    return title;
}

std::string TEntryTitles::Period(int startYear, int periodPlanet, int house) const {
    const std::string planet = PeriodPlanetName(texts_, periodPlanet), ordinal = texts_.GetOrdinal(house);
    const std::string through = texts_.GetToken(Tok::ThroughWord), word = texts_.GetToken(Tok::HouseSuffix);
    // In the BR fallback the through word is joined to the house word with no space between them.
    // In the other order a space separates the through word from the ordinal.
    return texts_.FormatToken(Tok::PeriodTitleFormat, {startYear, planet, ordinal})
        .value_or(std::to_string(startYear) + " " + planet + " " + through +
                  (Br() ? word + " " + ordinal : " " + ordinal + word));
}

std::string TEntryTitles::PeriodText(int periodPlanet, int house) const {
    const std::string planet = PeriodPlanetName(texts_, periodPlanet), ordinal = texts_.GetOrdinal(house);
    const std::string through = texts_.GetToken(Tok::ThroughWord), word = texts_.GetToken(Tok::HouseSuffix);
    return texts_.FormatToken(Tok::PeriodTextTitleFormat, {planet, ordinal})
        .value_or(planet + " " + texts_.GetToken(Tok::LinkTransiting) + " " + through +
                  (Br() ? word + " " + ordinal : " " + ordinal + word));
}

// Items are 1-based. Chapter 12 names a planet, 13 a sign, and every other chapter a house.
std::string TEntryTitles::Reference(int chapter, int item) const {
    switch (chapter) {
    case 12: return texts_.GetPlanetName(item - 1);
    case 13: return texts_.GetSignName(item - 1);
    default: return HouseWords(item);
    }
}
