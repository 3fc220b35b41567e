#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exceptions.h"
#include "utf8_text.h"

// Zodiac signs; sign s covers ecliptic longitude [30·s, 30·s + 30) degrees.
enum TSign : std::uint8_t {
    siAries, siTaurus, siGemini, siCancer, siLeo, siVirgo,
    siLibra, siScorpio, siSagittarius, siCapricorn, siAquarius, siPisces
};

// Planets and nodes; the chart point number of a planet is its ordinal + 1.
// plVenua is Venus and plUrania is Uranus.
enum TPlanet : std::uint8_t {
    plSun, plMoon, plMercury, plVenua, plMars, plJupiter,
    plSaturn, plUrania, plNeptune, plPluto, plNorthNode, plSouthNode
};

constexpr int PlanetCount = 12;

// A set of planets: bit k is the planet of ordinal k.
class TPlanetSet {
public:
    constexpr TPlanetSet() = default;
    constexpr TPlanetSet(std::initializer_list<TPlanet> planets) {
        for (TPlanet p : planets) Include(p);
    }
    constexpr bool Contains(TPlanet p) const { return (bits_ >> p) & 1u; }
    constexpr void Include(TPlanet p) { bits_ |= std::uint16_t(1u << p); }
    constexpr void Exclude(TPlanet p) { bits_ &= std::uint16_t(~(1u << p)); }
    constexpr std::uint16_t Bits() const { return bits_; }
    static constexpr TPlanetSet FromBits(std::uint16_t bits) {
        TPlanetSet s;
        s.bits_ = bits & 0x0FFFu;
        return s;
    }
    constexpr bool operator==(const TPlanetSet&) const = default;

private:
    std::uint16_t bits_ = 0;
};

// A name of at most Capacity characters (UTF-8); longer texts are cut on a character boundary.
template <std::size_t Capacity>
class ShortString {
public:
    ShortString() = default;
    ShortString(std::string_view text) : text_(CutToCharacters(text, Capacity)) {}
    ShortString(const char* text) : ShortString(std::string_view(text)) {}
    ShortString& operator=(std::string_view text) {
        text_ = CutToCharacters(text, Capacity);
        return *this;
    }
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    bool empty() const { return text_.empty(); }
    bool operator==(const ShortString&) const = default;
    friend bool operator==(const ShortString& a, std::string_view b) { return a.text_ == b; }

private:
    std::string text_;
};

// Person, place and state names of a horoscope.
using string48 = ShortString<48>;
// A two-letter language code ("UK", "DK", ...).
using TCountry = ShortString<2>;

// Raised by the chart engine's checks, with a fixed message.
class EHoroscopeException : public Exception {
public:
    using Exception::Exception;
};

// Chart point numbers shared by aspects, the wheel, transits and texts.
namespace ChartPoint {
constexpr int Sun = 1;
constexpr int Pluto = 10;
constexpr int NorthNode = 11;
constexpr int SouthNode = 12;
constexpr int Ascendant = 13;
constexpr int Midheaven = 14;
constexpr int FirstCusp = 101; // house cusps 1..12 as transit targets: 101..112
constexpr int FirstTransitPlanet = 6; // Jupiter
constexpr int LastTransitPlanet = 10; // Pluto
} // namespace ChartPoint

constexpr int PointOf(TPlanet p) { return int(p) + 1; }

// Aspect steps: the angle is 15 · step degrees, 0..12.
constexpr int AspectStepCount = 13;
constexpr int SwitchableAspectCount = 9;
// Switch index 0..8 → aspect step.
constexpr int SwitchableAspectStep[SwitchableAspectCount] = {0, 2, 3, 4, 6, 8, 9, 10, 12};
// Switch index 0..8 → angle in degrees.
constexpr int SwitchableAspectAngle[SwitchableAspectCount] = {0, 30, 45, 60, 90, 120, 135, 150, 180};

// A step above 12 (an angle above 180 degrees) folds to 24 − step.
constexpr int FoldAspectStep(int step) { return step > 12 ? 24 - step : step; }

// Arc-minutes: 21600 is a full turn.
constexpr int FullTurnArcMin = 21600;
constexpr int HalfTurnArcMin = 10800;

// House systems.
enum THouseSystem : std::uint8_t { hsPlacidus = 0, hsKoch = 1, hsEqual = 2 };
