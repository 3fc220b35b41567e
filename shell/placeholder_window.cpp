/*
 * Shows a chart wheel for the present moment at London, read from the atlas tables. FindPlace
 * gives the place's coordinates and the names of its zone and summer-time definitions, and
 * SetMoment turns the current UTC time into local clock time with them. The data collection lives
 * only while the chart is set up, and any failure leaves the wheel with an inactive chart.
 */
#include "placeholder_window.h"

#include <QDateTime>
#include <QMainWindow>

#include <cmath>
#include <optional>

#include "containers.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "wheel.h"

namespace {

struct AtlasPlace {
    double latitude;   // D.MM, north positive
    double longitude;  // D.MM, west positive
    std::string zoneName;
    std::string summerName;
};

constexpr const char* State = "England";
constexpr const char* City = "London";

std::optional<AtlasPlace> FindPlace(TDataCollection& data) {
    TKivTable& states = data.STATES();
    states.SetIndexName("");
    if (!states.FindKey({std::string(State)}))
        return std::nullopt;
    TKivTable& places = data.PLACES();
    places.SetIndexName("");
    if (!places.FindKey({states.FieldByName("StateID").AsString(), std::string(City)}))
        return std::nullopt;
    // The atlas stores D.MM in hundredths, so 5130 becomes 51.30.
    AtlasPlace place{places.FieldByName("Latitude").AsInteger() / 100.0,
                     places.FieldByName("Longitude").AsInteger() / 100.0, {}, {}};
    // An id that is not found gives an empty definition name.
    const auto nameOf = [](TKivTable& ids, const std::string& id, const char* field) {
        ids.SetIndexName("");
        return ids.FindKey({id}) ? ids.FieldByName(field).AsString() : std::string();
    };
    place.zoneName = nameOf(data.ZONEID(), places.FieldByName("ZoneRef").AsString(), "ZoneName");
    place.summerName = nameOf(data.SUMMERID(), places.FieldByName("SummerRef").AsString(), "SummerName");
    return place;
}

// Packs the date as YYYYMMDD and the time as HHMMSS, the forms the zone and summer-time lookups
// take.
int DateOf(const QDateTime& t) { return t.date().year() * 10000 + t.date().month() * 100 + t.date().day(); }
int TimeOf(const QDateTime& t) { return t.time().hour() * 10000 + t.time().minute() * 100 + t.time().second(); }
// Reads hours.minutes through DegMinToDecimal and rounds to whole seconds.
int Seconds(double hoursMinutes) { return int(std::lround(DegMinToDecimal(hoursMinutes) * 3600)); }

// Sets the horoscope to the moment at the place: the local clock time there with the zone and
// summer time that the atlas gives for it.
void SetMoment(THoroscope& horoscope, TDataCollection& data, const AtlasPlace& place, const QDateTime& utc) {
    const double zone = data.GetZoneTime(place.zoneName, DateOf(utc));
    // The zone found for the UTC date is subtracted to get standard time, and the summer time
    // looked up for that standard date and time is then added.
    const QDateTime standard = utc.addSecs(-Seconds(zone));
    const double summer = data.GetSummerTime(place.summerName, DateOf(standard), TimeOf(standard));
    const QDateTime local = standard.addSecs(Seconds(summer));
    horoscope.SetStateName(State);
    horoscope.SetPlaceName(City);
    horoscope.SetFirstName("Current Session");
    horoscope.SetLatitude(place.latitude);
    horoscope.SetLongitude(place.longitude);
    // The birth date goes in as YYYY.MMDD and the time as H.MM; seconds are dropped.
    horoscope.SetBirthDate(DateOf(local) / 10000.0);
    horoscope.SetBirthTime(local.time().hour() + local.time().minute() / 100.0);
    horoscope.SetZoneTime(zone);
    horoscope.SetSummerTime(summer);
}

class PlaceholderWindow : public QMainWindow {
public:
    explicit PlaceholderWindow(const std::string& programFolder)
        : settings_(programFolder, programFolder + "KIV.STD") {
        setWindowTitle("Kiv Selvarin");
        resize(1024, 720);

        horoscope_ = std::make_unique<THoroscope>(nullptr);
        horoscope_->SetEphemerisFolder(programFolder);
        horoscope_->SetCalcOptions(coAspects);
        client_ = std::make_unique<TPanel>(nullptr);
        client_->SetBevelOuter(bvNone);
        setCentralWidget(client_->Widget());
        // The panel is the wheel's owner and parent, and it fills the window's centre.
        auto* wheel = new TWheel(client_.get());
        wheel->SetParent(client_.get());
        wheel->SetAlign(alClient);
        wheel->SetShowAspects(true);
        // A short-lived language object translates only the wheel.
        TLanguage(nullptr, programFolder).TranslateComponent(*wheel);
        wheel->SetHoroscope(horoscope_.get());
        ShowNow(programFolder);
    }

private:
    // The data collection is closed when this returns, after the orbs have been read into the
    // horoscope.
    void ShowNow(const std::string& programFolder) {
        try {
            settings_.LoadFromIni(programFolder + "KIV.STD");
            TDataCollection data(nullptr, programFolder + "Data/", settings_);
            data.SetLanguage("UK");
            data.SetActive(true);
            const std::optional<AtlasPlace> place = FindPlace(data);
            // Without the place, the horoscope is never activated and the wheel shows its empty
            // chart.
            if (!place)
                return;
            SetMoment(*horoscope_, data, *place, QDateTime::currentDateTimeUtc());
            settings_.LoadOrbs(data.ORBISDEF(), *horoscope_);
            horoscope_->SetActive(true);
        } catch (const std::exception&) {
            // Missing tables or planetary table: the wheel keeps the empty chart.
        }
    }

    TKivSetup settings_;
    std::unique_ptr<THoroscope> horoscope_;
    // Holds the wheel; freed before the horoscope that the wheel shows.
    std::unique_ptr<TPanel> client_;
};

} // namespace

// Hands the window to the caller, who owns it.
std::unique_ptr<QMainWindow> CreatePlaceholderWindow(const std::string& programFolder) {
    return std::make_unique<PlaceholderWindow>(programFolder);
}
