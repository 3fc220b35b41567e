#pragma once

#include <memory>
#include <optional>
#include <string>

#include "contract.h"
#include "date.h"
#include "house.h"
#include "iterator.h"
#include "planet.h"
#include "time_of_day.h"

// Degrees.minutes (or hours.minutes) as decimal degrees (hours): −12.30 gives −12.5.
double DecimalFromDegMin(double degMin);

// True for an offset in hours.minutes from −14.00 to +14.00 with minutes below 60, the range of
// the world's zones (Kiritimati is 14 hours east).
bool IsZoneOffset(double hoursMinutes);

// A chart of the kernel, natal or transit, computed with the Swiss Ephemeris from a date, a local
// clock time, a place and the zone and summer-time offsets of that place. Computed once: its
// points are 1000 (Sun) to 1010 (mean North Node), 1011 (South Node), 1012 (ascendant) and
// 1013 (midheaven), its houses the twelve Placidus cusps.
class CHoroscope : public CContract {
public:
    static constexpr int MaxPoints = 14;
    static constexpr int MaxHouses = 12;
    static constexpr int SunCode = 1000;
    static constexpr int NorthNodeCode = 1010;
    static constexpr int SouthNodeCode = 1011;
    static constexpr int AscendantCode = 1012;
    static constexpr int MidheavenCode = 1013;

    // An empty chart; makes sure the Swiss Ephemeris reads the program folder's "EPHE", then the
    // installed data files.
    CHoroscope();

    // CRequire "Invalid month" for a month outside 1 to 12, "Invalide day" for a day outside the month.
    void SetBirthDate(const CDate& date);
    // Stored unchecked; hours of 24 and more fall into the following days.
    void SetBirthTime(const CTimeOfDay& time) { time_.Assign(time); }
    // CRequire "Invalide place" for a null place.
    void SetPlace(const char* place);
    // Degrees.minutes: longitude positive west, latitude positive north.
    void SetCoordinates(double longitudeDegMin, double latitudeDegMin);
    // Hours.minutes, positive west.
    void SetZone(double zoneHMin) { zoneHMin_ = zoneHMin; }
    // Hours.minutes that clocks are put forward.
    void SetSummerTime(double summerHMin) { summerHMin_ = summerHMin; }
    double GetLongitude() const { return longitudeDegMin_; }
    double GetLatitude() const { return latitudeDegMin_; }

    // The Julian day in universal time of the chart's date and clock time (seconds not used).
    double JulianDayUt() const;
    // Computes the points and houses; the result carries no information.
    int Calculate();

    // Iterators over the points in the order added and the houses in house order.
    CIteratorPtr<CPlanet> Points() const { return MakeIterator(points_); }
    CIteratorPtr<CHouse> Houses() const { return MakeIterator(houses_); }
    // The first point with that code, or the house with that number; null when the chart has none.
    const CPlanet* FindPoint(int code) const;
    const CHouse* FindHouse(int number) const;
    // Longitude in decimal degrees of the first point with that code, 0 when the chart has none.
    double PointLongitude(int code) const;

    // Append, taking ownership. CRequire "More no of planets" / "More no of houses" when the list is
    // full, "Invalid Planet" / "Invalid house" for null; CEnsure "Can't add Planet" / "Can't add house".
    void AddPlanet(std::unique_ptr<CPlanet> planet);
    void AddHouse(std::unique_ptr<CHouse> house);

    // 100 (Aries) plus the whole 30-degree steps in the longitude, at most 111 (Pisces).
    static int SignCodeOf(double longitudeDeg);
    // The North Node's longitude + 180, less 360 above 360 (so exactly 360 stays 360).
    static double SouthNodeLongitude(double northNodeDeg);

private:
    // Points and houses that cannot be built or appended are left out.
    void AddPoint(int code, double longitudeDeg, double speedDegPerDay);
    void AddCusp(int number, double longitudeDeg);

    CRecordList<CPlanet> points_;
    CRecordList<CHouse> houses_;
    CDate date_;
    CTimeOfDay time_;
    double longitudeDegMin_ = 0;
    double latitudeDegMin_ = 0;
    double zoneHMin_ = 0;
    std::optional<std::string> place_;
    double summerHMin_ = 0;
};
