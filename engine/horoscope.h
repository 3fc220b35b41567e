#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aspects.h"
#include "component.h"
#include "kiv_events.h"
#include "kiv_types.h"
#include "transit_scan.h"

class THoroscope;

// What a horoscope tells the chart wheel attached to it; the wheel implements it.
class TWheelLink {
public:
    // After each recalculation, and when the horoscope is switched off (the wheel then draws an empty chart).
    virtual void UpdateFromHoroscope() = 0;
    // The horoscope is being destroyed: the wheel forgets it and draws an empty chart.
    virtual void HoroscopeDestroyed(const THoroscope& horoscope) = 0;

protected:
    ~TWheelLink() = default;
};

// THoroscope::CalcOptions bits.
constexpr std::uint8_t coAspects = 1;
constexpr std::uint8_t coTransits = 2;

// THoroscope::Dirty bits: what the next recalculation computes.
constexpr std::uint8_t dbPlanetsAndHouses = 1;
constexpr std::uint8_t dbAspects = 2;
constexpr std::uint8_t dbTransits = 4;
constexpr std::uint8_t dbAll = 7;

constexpr int MaxTransits = 560;

// The years of the planetary table: a transit period lies between 1 January of the first and
// 1 January of the last.
constexpr int FirstTableYear = 1500;
constexpr int LastTableYear = 2100;

// Writes the first or the last year of a transit period as charts and transit meters keep it: a
// year that leaves the table is refused, and one that makes the period shorter than one or longer
// than three years moves the other year to one year away. True when the period changed.
bool WritePeriodFromYear(int& fromYear, int& toYear, int value);
bool WritePeriodToYear(int& fromYear, int& toYear, int value);

struct TTransitEntry {
    int Planet = 0; // 1..5: Jupiter..Pluto
    int Step = 0;   // aspect step 0..12
    int Target = 0; // natal point 1..12 or cusp 101..110
    int Start = 0;  // YYYYMMDD, the first day in orb
    int End = 0;    // YYYYMMDD, the day before the last day in orb
};

// One person's chart: birth data, the time quantities derived from them, houses, the positions of
// the chart points from the planetary table, natal or synastry aspects, and the transits of the
// slow planets over a period of one to three years. Every change recalculates what it makes dirty
// when the horoscope is active. Angles are radians unless stated.
class THoroscope : public TComponent {
public:
    explicit THoroscope(TComponent* Owner);
    // Lets the attached wheel forget the horoscope, so that either may go first.
    ~THoroscope() override;

    // Switching on opens the planetary table on first use (a missing file raises the platform's
    // base exception) and recalculates; switching off keeps the last results.
    bool Active() const { return active_; }
    void SetActive(bool Value);

    // D.MMSS, north positive, −90..90.
    double Latitude() const { return latitude_; }
    void SetLatitude(double Value);
    // D.MMSS, west positive, −180..180.
    double Longitude() const { return longitude_; }
    void SetLongitude(double Value);
    // The transit period runs from 1 January of FromYear to 1 January of ToYear, one to three years.
    int FromYear() const { return fromYear_; }
    void SetFromYear(int Value);
    int ToYear() const { return toYear_; }
    void SetToYear(int Value);
    // YYYY.MMDD.
    double BirthDate() const { return birthDate_; }
    void SetBirthDate(double Value);
    // H.MM local clock time, 0..24.
    double BirthTime() const { return birthTime_; }
    void SetBirthTime(double Value);
    // H.MM, west positive, −12..12.
    double ZoneTime() const { return zoneTime_; }
    void SetZoneTime(double Value);
    // H.MM daylight-saving offset, −12..12.
    double SummerTime() const { return summerTime_; }
    void SetSummerTime(double Value);

    const string48& FirstName() const { return firstName_; }
    void SetFirstName(std::string_view Value) { firstName_ = Value; }
    const string48& LastName() const { return lastName_; }
    void SetLastName(std::string_view Value) { lastName_ = Value; }
    const string48& PlaceName() const { return placeName_; }
    void SetPlaceName(std::string_view Value) { placeName_ = Value; }
    const string48& StateName() const { return stateName_; }
    void SetStateName(std::string_view Value) { stateName_ = Value; }

    // Fired after each recalculation.
    TNotifyEvent OnChange;

    // YYYY.MMDD; a BirthDate below it is a Julian-calendar date.
    double GregorianStart() const { return gregorianStart_; }
    void SetGregorianStart(double Value);
    bool IsJulianDate() const { return birthDate_ < gregorianStart_; }

    // 0 Placidus, 1 Koch, 2 Equal. Polar latitudes switch it to Equal, and it stays so.
    std::uint8_t HouseSystem() const { return houseSystem_; }
    void SetHouseSystem(std::uint8_t Value);

    std::uint8_t CalcOptions() const { return calcOptions_; }
    void SetCalcOptions(std::uint8_t Value);

    // Transit switches: trends 1..4 (1 Saturn's house story, 2 Jupiter's), aspects 0..8, planets 6..10.
    bool UseTrend(int Index) const;
    void SetUseTrend(int Index, bool Value);
    bool UseAspect(int Index) const;
    void SetUseAspect(int Index, bool Value);
    bool UsePlanet(int Index) const;
    void SetUsePlanet(int Index, bool Value);

    // The natal orb of aspect index 1..13 (step + 1) for chart point 1..22, given in whole degrees.
    void SetOrb(int AspectIndex, int Point, int Degrees);
    const TOrbTable& Orbs() const { return orbs_; }

    // The partner for synastry aspects, or nullptr.
    THoroscope* RelationHoroscope() const { return relation_; }
    void SetRelationHoroscope(THoroscope* Value);

    // Copies names, birth data, place and house system; orbs, switches, period, options and the
    // Gregorian start stay.
    void AssignBirthData(const THoroscope& Source);

    TWheelLink* Wheel() const { return wheel_; }
    void SetWheel(TWheelLink* Value) { wheel_ = Value; }

    // Where the planetary table is looked for (trailing slash); the program folder unless set.
    const std::string& EphemerisFolder() const { return ephemerisFolder_; }
    void SetEphemerisFolder(std::string Folder) { ephemerisFolder_ = std::move(Folder); }

    // Derived time quantities.
    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    double UniversalTime() const { return universalTime_; } // decimal hours, 0 ≤ UT < 24
    int DayOffset() const { return dayOffset_; }            // 0, or −1 per day borrowed
    double JulianDay() const { return julianDay_; }
    int WeekDay() const { return weekDay_; }     // 0 Sunday
    int DaySerial() const { return daySerial_; } // days since 1 January 1900
    double Centuries() const { return centuries_; }
    double SiderealTime() const { return siderealTime_; } // right ascension of the meridian
    double EclipticObliquity() const { return obliquity_; }

    bool EphemerisOpen() const { return ephemerisOpen_; }
    std::uint8_t Dirty() const { return dirty_; }
    // Set when Placidus or Koch had no cusp at this latitude in the last recalculation.
    bool InvalidHouse() const { return invalidHouse_; }

    // Point i: 1..12 planets and nodes, 13..18 the computed cusps of houses 10, 11, 12, 1, 2, 3.
    double GetPlanetRad(int i) const;
    double GetPlanetPos(int i) const; // D.MM degrees
    // Cusp h, 0..13 (0 is cusp 12 and 13 cusp 1 again).
    double GetCuspRad(int h) const;
    double GetCuspPos(int h) const; // D.MM degrees
    // 1..12 points, 13 ascendant, 14 cusp 10.
    double GetPointRad(int p) const;
    // 1..12 points, 101..112 cusps 1..12.
    double GetTransitTargetRad(int p) const;
    bool GetRetrograde(int i) const;
    // The point at place k (1..12) in the order of increasing longitude; 0 outside.
    int GetPointOrder(int k) const;
    // 2π − cusp 1.
    double GetRotation() const;
    TPlanetSet GetPlanetsInHouse(int h) const;
    // The first house 1..12 holding x (D.MM degrees); 0 when none.
    int GetHouseOfPos(double x) const;
    int GetPlanetHouse(TPlanet Planet) const;
    TPlanetSet GetPlanetsInSign(int s) const;
    int GetPlanetSign(TPlanet Planet) const;
    // Cusps 1..12 and cusp 1 again as 16-bit arc-minutes, low byte first: 26 characters.
    const std::string& CuspCode() const { return cuspCode_; }

    // Entry Index (1..count) of the aspect list; False, outputs untouched, outside.
    bool GetAspect(int Index, int& PointA, int& PointB, int& Step, double& Deviation) const;
    const TAspectList& Aspects() const { return aspects_; }

    // Entry Index (1..count) of the transit list; False, outputs untouched, outside.
    bool GetTransit(int Index, int& Planet, int& Step, int& Target, int& Start, int& End) const;
    int TransitCount() const { return int(transits_.size()); }
    // The intensity of transit Index over the period in Count (1..1023) values: 1 at 20′ from
    // exact, falling linearly with the deviation. False when Count or the period is not usable,
    // and, with Values zeroed, when there is no such transit.
    bool GetTransitCurve(int Index, std::uint16_t Count, std::span<double> Values);
    // The house story of Jupiter (6) or Saturn (7).
    void GetTxHouseStory(int Planet, THouseStory& Story) const;

    // Derives universal time, Julian day, sidereal time and obliquity from the birth data.
    void ComputeTime();
    // Computes what is dirty, retrying with Equal houses where the cusps do not exist.
    void Recalculate();
    // Longitude and retrograde flag of each body i (1..11) whose Mask character i is '1', at JD.
    void CalcPlanets(std::string_view Mask, double JD);

private:
    void Changed(std::uint8_t DirtyBits);
    // Stores a birth value within Low..High (else raises Message) and recomputes the time.
    void SetBirthValue(double& Field, double Value, double Low, double High, const char* Message);
    void SetSwitch(bool& Switch, bool Value);
    double LatitudeRad() const;
    bool InHouse(int h, double x) const;

    void CalcPlanetsAndHouses();
    double CalcCusp(int Code, double r);
    void CalcHouses(double r);
    void CompleteCusps();
    void SortPointsByLongitude();
    void CalcAspects();
    void ComputeTransits();
    bool ExpandTransitPlanet(int p);
    void AddTransitIfInOrb(int p, int Aspect, int TargetIndex, int Target, int Orb);

    bool active_ = false;
    double latitude_ = 0;
    double longitude_ = 0;
    int fromYear_ = 1996;
    int toYear_ = 1997;
    double birthDate_ = 1900.0101;
    double birthTime_ = 0;
    double zoneTime_ = 0;
    double summerTime_ = 0;
    string48 firstName_, lastName_, placeName_, stateName_;

    int year_ = 1900, month_ = 1, day_ = 1;
    double gregorianStart_ = 1522.0101;
    std::uint8_t houseSystem_ = hsPlacidus;
    double universalTime_ = 0;
    int dayOffset_ = 0;
    double julianDay_ = 0;
    int weekDay_ = 0;
    int daySerial_ = 0;
    double centuries_ = 0;
    double siderealTime_ = 0;
    double obliquity_ = 0;

    std::array<double, 19> points_{};   // 1..12 points, 13..18 computed cusps
    std::array<bool, 13> retrograde_{}; // 1..12
    std::array<double, 14> cusps_{};    // 0..13
    std::string cuspCode_;
    std::array<int, 14> order_{}; // 1..13

    std::array<bool, 5> useTrend_{};   // 1..4
    std::array<bool, 9> useAspect_{};  // 0..8
    std::array<bool, 11> usePlanet_{}; // 6..10
    TOrbTable orbs_;
    TAspectList aspects_;
    std::vector<TTransitEntry> transits_;
    THouseStory jupiterStory_{};
    THouseStory saturnStory_{};

    std::vector<std::uint8_t> rawBlocks_;
    std::vector<std::uint8_t> dailyPositions_;
    std::vector<std::uint8_t> orbBytes_;
    int periodBase_ = 0; // Julian day number of the period's first day, minus 1
    int periodDays_ = 0;
    int periodOffset_ = 0; // of the first day within its block
    int periodLimit_ = 0;  // offset + days
    int bytesRead_ = 0;

    std::uint8_t calcOptions_ = 0;
    bool ephemerisOpen_ = false;
    std::uint8_t dirty_ = dbAll;
    bool invalidHouse_ = false;
    TWheelLink* wheel_ = nullptr;
    THoroscope* relation_ = nullptr;
    std::string ephemerisFolder_;
};
