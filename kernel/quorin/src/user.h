#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract.h"
#include "date.h"
#include "horoscope.h"
#include "time_of_day.h"
#include "trend_search.h"

class CView;

// The person whose calendar the kernel serves: names, birth place, the natal chart, the four text
// views of the trends and natal texts, the chart frame of the transit charts and the zone of the
// place where the user is now. Offsets are hours.minutes, positive west; coordinates degrees.minutes.
class CUser : public CContract {
public:
    // Opens the day-trend, hourly-trend, planet-in-sign and planet-in-house views in the current
    // language. CRequire "Can't make connection" when the database cannot be reached.
    CUser();
    ~CUser() override;
    CUser(const CUser&) = delete;
    CUser& operator=(const CUser&) = delete;

    // CRequire "Invalid name" for a null name.
    void SetFirstName(const char* name);
    // CRequire "Invalide name" for a null name.
    void SetLastName(const char* name);
    // CRequire "Invalide place" for a null place.
    void SetPlace(const char* place);
    // An invalid date is ignored: the chart keeps its previous date.
    void SetBirthDate(const CDate& date);
    void SetBirthTime(const CTimeOfDay& time);
    // The birth place, also the location (whose coordinates no computation reads).
    void SetCoordinates(double longitude, double latitude);
    // The birth zone, also the zone of the transit charts' frame.
    void SetZone(double zone);
    // The birth summer time; the transit charts' frame keeps none.
    void SetSummerTime(double summer);
    // Computes the natal chart; the result carries no information.
    int CalculateChart();

    // Replaces the frame of every later transit chart (and the unused coordinates).
    void SetCurrentLocation(double longitude, double latitude, double zone, double summer);
    // The zone and summer time of the place where the user is now.
    void SetCurrentTimeZone(double zone, double summer);

    // Overwrites time with the start of the day window, the local midnight of the place where the
    // user is now in the transit charts' frame, to the nearest minute; answers 1, or −1 when it
    // lies on the previous day.
    int ToCurrentZone(CTimeOfDay& time) const;
    // A transit chart at date and clock time in the transit frame: the natal place, the location
    // zone and summer time. CRequire "Invalid month" or "Invalide day" for an invalid date.
    CHoroscope TransitChart(const CDate& date, const CTimeOfDay& time) const;
    // The exact aspects of the Sun and Mercury to Pluto (day trend), or of the Moon (hourly trend),
    // to the natal points within the 24 hours from date and start, as the list "#hh:mm...#".
    std::string GetShortTrend(const CDate& date, const CTimeOfDay& start) const;
    std::string GetHourTrend(const CDate& date, const CTimeOfDay& start) const;

    // Decimal degrees of a natal point by code, or of a natal house cusp by number; −1 when the
    // chart has none.
    double GetPlanetPos(int code) const;
    double GetHousePos(int number) const;

    const char* GetFirstName() const { return firstName_ ? firstName_->c_str() : nullptr; }
    const char* GetLastName() const { return lastName_ ? lastName_->c_str() : nullptr; }
    const CHoroscope& NatalChart() const { return natalChart_; }
    double LocationZone() const { return locationZone_; }
    double LocationSummer() const { return locationSummer_; }
    double CurrentZone() const { return currentZone_; }
    double CurrentSummer() const { return currentSummer_; }

private:
    std::string TrendSearch(CDate date, const CTimeOfDay& start, const std::vector<int>& transits,
                            TieRule rule) const;

    struct CloseView {
        void operator()(CView* view) const;
    };
    using ViewPtr = std::unique_ptr<CView, CloseView>;

    std::optional<std::string> birthPlace_;
    std::optional<std::string> lastName_;
    std::optional<std::string> firstName_;
    CHoroscope natalChart_;
    ViewPtr dayTextView_;
    ViewPtr hourTextView_;
    ViewPtr signTextView_;
    ViewPtr houseTextView_;
    double locationLongitude_ = 0;
    double locationLatitude_ = 0;
    double locationZone_ = 0;
    double locationSummer_ = 0;
    double currentZone_ = 0;
    double currentSummer_ = 0;
};
