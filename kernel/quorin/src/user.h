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
class CViewKey;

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

    // Replaces the frame of every later transit chart (and the unused coordinates). Checked as
    // RequireLocation and RequireZone do; on a raise nothing is changed.
    void SetCurrentLocation(double longitude, double latitude, double zone, double summer);
    // The zone and summer time of the place where the user is now; checked as RequireZone does.
    void SetCurrentTimeZone(double zone, double summer);

    // CRequire "Invalid location" unless the longitude lies within ±180.00 and the latitude within
    // ±90.00 (non-finite values included), so that no computation receives them.
    static void RequireLocation(double longitude, double latitude);
    // CRequire "Invalid time zone" or "Invalid summer time" unless the offset IsZoneOffset.
    static void RequireZone(double zone, double summer);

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
    // The month trend of transit charts at 00:00 in the transit frame: list receives one record
    // "day#transit#angle#natal#" per exact aspect of the Sun and Mercury to Pluto, the empty text when
    // there is none. Answers the number of days of the month; CRequire "Invalid month" for a month
    // outside 1 to 12, leaving list as it was.
    int GetMonthTrend(int month, int year, std::string& list) const;
    // The aspect positions that Jupiter to Pluto pass month by month, as "#month#transit#angle#natal#...".
    std::string GetYearTrend(int year) const;
    // The influence window of a transit of the Sun, Mercury, Venus or Mars at date and time, as
    // "ddmmyyyyddmmyyyy", or "#" for another transit. CRequire "Invalid month" or "Invalide day" for
    // an invalid date.
    std::string GetGraph(int transit, const CDate& date, const CTimeOfDay& time) const;

    // Decimal degrees of a natal point by code, or of a natal house cusp by number; −1 when the
    // chart has none.
    double GetPlanetPos(int code) const;
    double GetHousePos(int number) const;

    // Text numbers. A day trend: transit block + natal offset + aspect group, 0 to 350; −1 for the
    // South Node (1011), which is no natal point of a day trend, and for a transit outside 1000 to
    // 1009 or a natal point outside 1000 to 1013. An hourly trend of the transiting
    // Moon: natal offset + aspect group, 0 to 38, −1 for an unknown natal point. A point from the Sun (1000) in a sign (code 100 to
    // 111) or a house (1 to 12): 12 per point plus the sign or house, 0 to 143.
    static int TextIdForAspect(int transit, int natal, int angle);
    static int HourTextIdForAspect(int natal, int angle);
    static int SignTextId(int point, int signCode);
    static int HouseTextId(int point, int house);
    // The house (1 to 12) of a point of chart: the first pair of cusps (1, 2) ... (12, 1) that holds
    // its longitude, bounds inclusive, so a point on cusp k lies in house k − 1 (on cusp 1, in
    // house 1). 0 when the chart has no such point or no houses.
    static int HouseOfPoint(const CHoroscope& chart, int code);
    // "Aries" to "Pisces" for the sign codes 100 to 111, spelt as callers expect them (109 is
    // "Capricon"); the empty text for any other code.
    static const char* SignName(int code);
    // "1st House" for 1, n formatted with "%dth House" otherwise.
    static std::string HouseName(int n);

    // The day-trend text of an event, in the language current at this user's first request; the
    // empty text for natal 1011 and when the view has none.
    std::string GetTrendText(int transit, int natal, int angle);
    // Question or answer n (1 to 3) of the event's day trend in the current language, at most 399
    // characters; the empty text when there is none.
    std::string GetQuestion(int transit, int natal, int angle, int n) const;
    std::string GetAnswer(int transit, int natal, int angle, int n) const;
    // The hourly-trend text of the transiting Moon's event, in the language of the user's creation.
    std::string GetHourText(int natal, int angle) const;
    // The text of a natal point (1000 to 1011) in its sign or house, in the language of the user's
    // creation; the empty text for other codes and when the chart or the view has none.
    std::string GetPlanetSignText(int point) const;
    std::string GetPlanetHouseText(int point) const;
    // SignName of the natal point's sign (of code 0 when the chart has no such point), HouseName of
    // its HouseOfPoint.
    std::string GetSign(int point) const;
    std::string GetHouse(int point) const;

    // The user's appointments of a day: " " and per appointment in time order "##", the id, "##",
    // the subject, "##", hhmmss, "##", the text. CRequire "Invalide date"; the view's exceptions
    // ("Can't make connection") pass on.
    std::string GetAppointments(const CDate& date) const;
    // appId 0 stores a new appointment, another id replaces that one's date, time, text and
    // subject (a null subject is the empty text). CRequire "Invalide date", "Invalid time",
    // "Invalid appointment" (null text); the database failure of the write passes on.
    void SetAppointment(int appId, const CDate& date, const CTimeOfDay& time, const char* text,
                        const char* subject) const;
    // Deletes the appointment appId, if there is one; the date only makes the view. CRequire
    // "Invalide date".
    void DeleteAppointment(int appId, const CDate& date) const;
    // The number of the user's appointments of a day, 0 when they cannot be read. CRequire
    // "Invalide date".
    int GetAppointmentCount(const CDate& date) const;
    // "#" and, per day of the month of firstOfMonth with appointments, the count, "#", the day,
    // "#"; "#" alone when they cannot be read. CRequire "Invalide date".
    std::string GetMonthAppointmentInfo(const CDate& firstOfMonth) const;

    const char* GetFirstName() const { return firstName_ ? firstName_->c_str() : nullptr; }
    const char* GetLastName() const { return lastName_ ? lastName_->c_str() : nullptr; }
    const CHoroscope& NatalChart() const { return natalChart_; }
    double LocationZone() const { return locationZone_; }
    double LocationSummer() const { return locationSummer_; }
    double CurrentZone() const { return currentZone_; }
    double CurrentSummer() const { return currentSummer_; }

private:
    // TransitChart as the searches take it.
    CChartSource TransitCharts() const;
    std::string TrendSearch(CDate date, const CTimeOfDay& start, const std::vector<int>& transits,
                            TieRule rule) const;

    struct CloseView {
        void operator()(CView* view) const;
    };
    using ViewPtr = std::unique_ptr<CView, CloseView>;

    // The view that Maltice's factory makes for key.
    static ViewPtr MakeView(const CViewKey& key);
    // A view of this user's appointments on date (for month counts: in date's month).
    ViewPtr AppointmentView(const CDate& date) const;
    std::string QAnsText(int transit, int natal, int angle, int n, bool isQuestion) const;

    std::optional<std::string> birthPlace_;
    std::optional<std::string> lastName_;
    std::optional<std::string> firstName_;
    CHoroscope natalChart_;
    ViewPtr dayTextView_;
    ViewPtr hourTextView_;
    ViewPtr signTextView_;
    ViewPtr houseTextView_;
    bool dayViewReopened_ = false;
    double locationLongitude_ = 0;
    double locationLatitude_ = 0;
    double locationZone_ = 0;
    double locationSummer_ = 0;
    double currentZone_ = 0;
    double currentSummer_ = 0;
};
