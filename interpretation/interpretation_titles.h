#pragma once

#include <string>

class TLanguageTexts;

// The titles of interpretation entries, composed from the texts of the interface language. Each
// title with a pattern token uses that token when it fits its arguments, else a fixed
// composition; the language "BR" puts the word before the ordinal. In hard-copy mode a title
// that names the North Node also names the South Node with the opposite sign or house or the
// complementary aspect.
//
// Points: 1..12 planets and nodes, 13 ascendant, 14 midheaven; transit targets 1..12 and the
// cusps 101, 104, 107, 110; transiting planets 1..5 (Jupiter..Pluto); signs and houses 1..12;
// aspect steps 0..12. Titles are not cut here.
class TEntryTitles {
public:
    TEntryTitles(const TLanguageTexts& texts, bool hardCopy) : texts_(texts), hardCopy_(hardCopy) {}

    std::string PlanetInSign(int point, int sign, bool retrograde) const;
    std::string PlanetInHouse(int point, int house) const;
    // The cusp's sign under the ascendant's main title.
    std::string AscendantInSign(int sign) const;
    // The cusp's sign among the cusps.
    std::string CuspInSign(int cusp, int sign) const;
    // point is the one whose chapter lists the aspect.
    std::string Aspect(int point, int step, int other) const;
    // The transit as the table lists it: with its start year, or in hard-copy mode without.
    std::string Transit(int startYear, int planet, int step, int target) const;
    // Saturn's (Code3 2) or Jupiter's (Code3 1) period in a house as the table lists it.
    std::string Period(int startYear, int periodPlanet, int house) const;
    // The same two above a text.
    std::string TransitText(int planet, int step, int target) const;
    std::string PeriodText(int periodPlanet, int house) const;
    // Reference chapters: chapter 12 a planet, 13 a sign, 14 a house.
    std::string Reference(int chapter, int item) const;

private:
    std::string PointName(int point) const;
    std::string PlanetName(int transitPlanet) const;
    std::string HouseWords(int house) const;  // the ordinal and the word for house
    std::string PlanetInSignAlone(int point, int sign) const;
    std::string PlanetInHouseAlone(int point, int house) const;
    std::string AspectAlone(int point, int step, int other) const;
    std::string PrintedTransit(int planet, int step, int target) const;
    bool Br() const;

    const TLanguageTexts& texts_;
    bool hardCopy_;
};

// The opposite sign or house (1..12), and the aspect step that completes a step to 180 degrees.
int OppositeSign(int sign);
int OppositeHouse(int house);
int ComplementaryStep(int step);
