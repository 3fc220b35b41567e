/*
 * Keeps a user's names, birth data and natal chart, together with the transit frame (location zone
 * and summer time) and the current zone. TrendSearch builds the day and hourly windows through
 * TransitChart. The month, year and influence-window searches receive TransitChart as a
 * CChartSource from TransitCharts. Each transit chart uses the natal coordinates but the location
 * zone and summer time. The four text views come from the view factory, are opened in the
 * constructor and are closed through the ViewPtr deleter.
 */
#include "user.h"

#include <cmath>

#include "current_user.h"
#include "diagnostics.h"
#include "exceptions.h"
#include "influence_window.h"
#include "maltice.h"
#include "month_trend.h"
#include "view.h"
#include "view_factory.h"
#include "view_keys.h"
#include "year_trend.h"

namespace {

void StoreText(std::optional<std::string>& field, const char* text, const char* nullText,
               const char* failText) {
    if (!text)
        Raise<CRequire>(nullText);
    // The field is assigned before the comparison, so on the CEnsure raise it already holds the
    // new text.
    field = text;
    if (*field != text)
        Raise<CEnsure>(failText);
}

} // namespace

void CUser::CloseView::operator()(CView* view) const {
    // Releasing a ViewPtr calls Close on the view instead of deleting it.
    view->Close();
}

CUser::ViewPtr CUser::MakeView(const CViewKey& key) {
    return ViewPtr(GetFactory()->CreateView(&key));
}

CUser::CUser() {
    dayTextView_ = MakeView(CShortTrendViewKey());
    hourTextView_ = MakeView(CHourlyTrendViewKey());
    signTextView_ = MakeView(CPlanetSignViewKey());
    houseTextView_ = MakeView(CPlanetHouseViewKey());
    // Each view gets the language current at construction, which later text lookups keep.
    for (CView* view : {dayTextView_.get(), hourTextView_.get(), signTextView_.get(), houseTextView_.get()}) {
        view->SetLang(CurrentLanguage());
        view->Open();
    }
}

CUser::~CUser() {
    // The explicit resets close the views in declaration order, day first, rather than in the
    // reverse order of member destruction.
    dayTextView_.reset();
    hourTextView_.reset();
    signTextView_.reset();
    houseTextView_.reset();
}

void CUser::SetFirstName(const char* name) {
    StoreText(firstName_, name, "Invalid name", "Unable to set name");
}

void CUser::SetLastName(const char* name) {
    StoreText(lastName_, name, "Invalide name", "Unable to set name");
}

void CUser::SetPlace(const char* place) {
    StoreText(birthPlace_, place, "Invalide place", "Unable to set place");
    // A null place raises in StoreText, before the chart is touched.
    natalChart_.SetPlace(place);
}

void CUser::SetBirthDate(const CDate& date) {
    try {
        natalChart_.SetBirthDate(date);
    } catch (const CException&) {
        // The chart keeps its previous date and is computed with it.
    }
}

void CUser::SetBirthTime(const CTimeOfDay& time) {
    natalChart_.SetBirthTime(time);
}

void CUser::SetCoordinates(double longitude, double latitude) {
    natalChart_.SetCoordinates(longitude, latitude);
    locationLongitude_ = longitude;
    locationLatitude_ = latitude;
}

void CUser::SetZone(double zone) {
    natalChart_.SetZone(zone);
    locationZone_ = zone;
}

void CUser::SetSummerTime(double summer) {
    natalChart_.SetSummerTime(summer);
    locationSummer_ = 0;
}

int CUser::CalculateChart() {
    return natalChart_.Calculate();
}

void CUser::RequireLocation(double longitude, double latitude) {
    Require(std::fabs(longitude) <= 180 && std::fabs(latitude) <= 90, "Invalid location");
}

void CUser::RequireZone(double zone, double summer) {
    Require(IsZoneOffset(zone), "Invalid time zone");
    // The zone is checked first, so when both offsets are bad the raise reports the time zone.
    Require(IsZoneOffset(summer), "Invalid summer time");
}

void CUser::SetCurrentLocation(double longitude, double latitude, double zone, double summer) {
    RequireLocation(longitude, latitude);
    RequireZone(zone, summer);
    locationLongitude_ = longitude;
    locationLatitude_ = latitude;
    locationZone_ = zone;
    locationSummer_ = summer;
}

void CUser::SetCurrentTimeZone(double zone, double summer) {
    RequireZone(zone, summer);
    currentZone_ = zone;
    currentSummer_ = summer;
}

int CUser::ToCurrentZone(CTimeOfDay& time) const {
    // With a current zone of −5.30 and a location zone and summer time of 0, hours is −5.5, giving
    // −330 minutes.
    const double hours = DecimalFromDegMin(currentZone_) - DecimalFromDegMin(locationZone_) -
                         DecimalFromDegMin(currentSummer_);
    // Rounded: 3.30 converts to 3.4999..., which truncated would start the window a minute early.
    long long minutes = std::llround(hours * 60);
    const bool previousDay = minutes < 0;
    // Continuing the example, −330 wraps to 1110 minutes, so time becomes 18:30 and the method
    // answers −1.
    if (previousDay)
        minutes += 24 * 60;
    time = CTimeOfDay(static_cast<int>(minutes / 60), static_cast<int>(minutes % 60), 0);
    return previousDay ? -1 : 1;
}

CHoroscope CUser::TransitChart(const CDate& date, const CTimeOfDay& time) const {
    CHoroscope chart;
    chart.SetBirthDate(date);
    chart.SetBirthTime(time);
    // The natal chart's coordinates are used rather than locationLongitude_ and locationLatitude_,
    // so SetCurrentLocation changes only the zone and summer time of these charts.
    chart.SetCoordinates(natalChart_.GetLongitude(), natalChart_.GetLatitude());
    chart.SetZone(locationZone_);
    chart.SetSummerTime(locationSummer_);
    chart.Calculate();
    return chart;
}

std::string CUser::TrendSearch(CDate date, const CTimeOfDay& start, const std::vector<int>& transits,
                               TieRule rule) const {
    const CHoroscope first = TransitChart(date, start);
    // The date parameter is a copy, so moving it a day leaves the caller's date unchanged; the
    // second chart keeps the same clock time, 24 hours later.
    date.NextDay();
    const CHoroscope second = TransitChart(date, start);
    return TrendList(
        FindTrendEvents(NatalTargets(natalChart_), TransitPasses(first, second, transits), rule));
}

std::string CUser::GetShortTrend(const CDate& date, const CTimeOfDay& start) const {
    return TrendSearch(date, start, DayTrendTransits, TieRule::PlusSideFirst);
}

std::string CUser::GetHourTrend(const CDate& date, const CTimeOfDay& start) const {
    // Only code 1001 is searched, and events at the same minute stay in the order found.
    return TrendSearch(date, start, {1001}, TieRule::OrderFound);
}

CChartSource CUser::TransitCharts() const {
    // The source captures this, so it must not be called after the user is destroyed.
    return [this](const CDate& date, const CTimeOfDay& time) { return TransitChart(date, time); };
}

int CUser::GetMonthTrend(int month, int year, std::string& list) const {
    list = MonthTrendList(month, year, NatalTargets(natalChart_), TransitCharts());
    return CDiagnostics::daysInMonth(month, year);
}

std::string CUser::GetYearTrend(int year) const {
    return YearTrendList(year, NatalTargets(natalChart_), TransitCharts());
}

std::string CUser::GetGraph(int transit, const CDate& date, const CTimeOfDay& time) const {
    return InfluenceWindow(transit, date, time, TransitCharts());
}

double CUser::GetPlanetPos(int code) const {
    const CPlanet* point = natalChart_.FindPoint(code);
    // The −1 cannot be mistaken for a longitude, since GetDegree checks for 0 to 360.
    return point ? point->GetDegree() : -1;
}

double CUser::GetHousePos(int number) const {
    const CHouse* house = natalChart_.FindHouse(number);
    return house ? house->GetDegree() : -1;
}
