/*
 * Computes a natal chart with the Swiss Ephemeris. The birth date, clock time, zone and summer
 * time become a UT Julian day. Calculate adds the bodies from the Sun to the mean node, the south
 * node opposite it, then the twelve Placidus cusps and, from cusps 1 and 10, the ascendant and
 * midheaven. Each point and cusp is appended through Append, which raises on a full list, a null
 * item or a count that did not grow; AddPoint and AddCusp swallow these, so a refused item is
 * simply left out. The first CHoroscope of the process sets the ephemeris path once.
 */
#include "horoscope.h"

#include <algorithm>
#include <cmath>

#include <swephexp.h>

#include "diagnostics.h"
#include "exceptions.h"
#include "executable_folder.h"

namespace {

// The program folder's copy of the data files first, so that the program finds them from any
// current folder, then the installed ones.
void UseEphemerisFiles() {
    // A function-static initialiser runs once per process, so the path is set only by the first
    // construction.
    static const bool done = [] {
        const std::string folder = ExecutableFolder();
        // With an empty program folder, only the installed folder is given.
        const std::string path = (folder.empty() ? "" : folder + "EPHE:") + SELVARIN_SWE_EPHE_DIR;
        swe_set_ephe_path(path.c_str());
        return true;
    }();
    (void)done;
}

// The size is stored as an old value before push_back and compared after it: 3 items before must
// become 4. A list that already holds capacity items raises fullText before anything is stored.
template <class T>
void Append(CRecordList<T>& list, std::unique_ptr<T> item, std::size_t capacity, const char* fullText,
            const char* nullText, const char* failText, CContract& owner) {
    if (list.size() >= capacity)
        Raise<CRequire>(fullText);
    if (!item)
        Raise<CRequire>(nullText);
    owner.StoreOld("Add_count", static_cast<std::int32_t>(list.size()));
    list.push_back(std::move(item));
    if (static_cast<std::int32_t>(list.size()) != owner.FetchOld("Add_count") + 1)
        Raise<CEnsure>(failText);
}

} // namespace

double DecimalFromDegMin(double degMin) {
    // trunc keeps the sign, so 12.30 gives 12 + 0.30 × 100/60 = 12.5 and −12.30 gives −12.5.
    const double whole = std::trunc(degMin);
    return whole + (degMin - whole) * 1.6666666666666667;
}

bool IsZoneOffset(double hoursMinutes) {
    // Written as a negation, so NaN and anything beyond 14 hours fail. 5.30 scales to 530, whose
    // last two digits 30 pass; 5.75 gives 75 and fails.
    if (!(std::fabs(hoursMinutes) <= 14))
        return false;
    const long long scaled = std::llround(std::fabs(hoursMinutes) * 100);
    return scaled % 100 < 60;
}

CHoroscope::CHoroscope() {
    UseEphemerisFiles();
}

void CHoroscope::SetBirthDate(const CDate& date) {
    Require(date.GetMonth() >= 1 && date.GetMonth() <= 12, "Invalid month");
    Require(CDiagnostics::isValidDate(date.GetDay(), date.GetMonth(), date.GetYear()), "Invalide day");
    date_.Assign(date);
    // These check that Assign copied each field.
    Ensure(date_.GetDay() == date.GetDay(), "Invalid day");
    Ensure(date_.GetMonth() == date.GetMonth(), "Unable to set month");
    Ensure(date_.GetYear() == date.GetYear(), "Unable to set year");
}

void CHoroscope::SetPlace(const char* place) {
    Require(place != nullptr, "Invalide place");
    place_ = place;
    Ensure(*place_ == place, "Unable to set place");
}

void CHoroscope::SetCoordinates(double longitudeDegMin, double latitudeDegMin) {
    longitudeDegMin_ = longitudeDegMin;
    latitudeDegMin_ = latitudeDegMin;
}

double CHoroscope::JulianDayUt() const {
    // Wide enough for any hour and minute that the interface can pass.
    const long long clockMinutes = 60LL * time_.GetHour() + time_.GetMinute();
    // H.MM scaled to an integer first: the fraction of 2.30 times 100 is 29.99... in binary.
    const long long summer = std::llround(summerHMin_ * 100);
    const long long summerMinutes = 60 * (summer / 100) + summer % 100;
    // Positive-west zones are added to reach UT: 14:45 with summer 1.00 and zone −1.00 is (885 −
    // 60) / 60 − 1 = 12.75 hours UT.
    const double hoursUt =
        static_cast<double>(clockMinutes - summerMinutes) / 60 + DecimalFromDegMin(zoneHMin_);
    return swe_julday(date_.GetYear(), date_.GetMonth(), date_.GetDay(), hoursUt, SE_GREG_CAL);
}

int CHoroscope::Calculate() {
    const double jdUt = JulianDayUt();
    // The planets take ephemeris time, so delta T is added; swe_houses below takes UT.
    const double jdEt = jdUt + swe_deltat(jdUt);
    double node[6] = {};
    // SE_SUN to SE_MEAN_NODE maps onto codes 1000 to 1010 through SunCode + body. With
    // SEFLG_SPEED, xx[0] is the longitude and xx[3] the daily speed in longitude.
    for (int body = SE_SUN; body <= SE_MEAN_NODE; ++body) {
        double xx[6] = {};
        char error[AS_MAXCH] = {};
        swe_calc(jdEt, body, SEFLG_SPEED, xx, error);
        AddPoint(SunCode + body, xx[0], xx[3]);
        if (body == SE_MEAN_NODE)
            std::copy(std::begin(xx), std::end(xx), std::begin(node));
    }
    // The south node takes the north node's speed.
    AddPoint(SouthNodeCode, SouthNodeLongitude(node[0]), node[3]);

    // swe_houses fills cusps 1 to 12, so index 0 goes unused.
    double cusps[13] = {};
    double ascmc[10] = {};
    // The Swiss Ephemeris counts longitudes east positive.
    swe_houses(jdUt, DecimalFromDegMin(latitudeDegMin_), -DecimalFromDegMin(longitudeDegMin_), 'P', cusps,
               ascmc);
    for (int number = 1; number <= MaxHouses; ++number) {
        AddCusp(number, cusps[number]);
        if (number == 1)
            AddPoint(AscendantCode, cusps[1], 0);
        if (number == 10)
            AddPoint(MidheavenCode, cusps[10], 0);
    }
    return 0;
}

const CPlanet* CHoroscope::FindPoint(int code) const {
    const auto it =
        std::find_if(points_.begin(), points_.end(), [code](const auto& p) { return p->GetId() == code; });
    // The first point with the code, or null when there is none.
    return it == points_.end() ? nullptr : it->get();
}

const CHouse* CHoroscope::FindHouse(int number) const {
    const auto it = std::find_if(houses_.begin(), houses_.end(),
                                 [number](const auto& h) { return h->GetNumber() == number; });
    return it == houses_.end() ? nullptr : it->get();
}

double CHoroscope::PointLongitude(int code) const {
    const CPlanet* point = FindPoint(code);
    // A missing point reads as 0 degrees, the same as a point at 0.
    return point ? point->GetDegree() : 0;
}

void CHoroscope::AddPlanet(std::unique_ptr<CPlanet> planet) {
    Append(points_, std::move(planet), MaxPoints, "More no of planets", "Invalid Planet", "Can't add Planet",
           *this);
}

void CHoroscope::AddHouse(std::unique_ptr<CHouse> house) {
    Append(houses_, std::move(house), MaxHouses, "More no of houses", "Invalid house", "Can't add house",
           *this);
}

int CHoroscope::SignCodeOf(double longitudeDeg) {
    // 45 degrees gives 101; 360 would give 112, which the min clamps to 111.
    return std::min(111, 100 + static_cast<int>(longitudeDeg / 30));
}

double CHoroscope::SouthNodeLongitude(double northNodeDeg) {
    // A north node at 200 degrees gives 380, so 20.
    const double south = northNodeDeg + 180;
    return south > 360 ? south - 360 : south;
}

void CHoroscope::AddPoint(int code, double longitudeDeg, double speedDegPerDay) {
    try {
        auto point = std::make_unique<CPlanet>();
        point->SetId(code);
        point->SetSign(SignCodeOf(longitudeDeg));
        point->SetDegree(longitudeDeg);
        point->SetSpeed(speedDegPerDay);
        // A negative speed, or NaN, marks the point retrograde.
        if (!(speedDegPerDay >= 0))
            point->SetRetrograde();
        // A refused point raises here and is dropped by the catch below.
        AddPlanet(std::move(point));
    } catch (const CException&) {
    }
}

void CHoroscope::AddCusp(int number, double longitudeDeg) {
    try {
        auto house = std::make_unique<CHouse>();
        house->SetNumber(number);
        house->SetDegree(longitudeDeg);
        house->SetSign(SignCodeOf(longitudeDeg));
        // As with points, a refused cusp is dropped without notice.
        AddHouse(std::move(house));
    } catch (const CException&) {
    }
}
