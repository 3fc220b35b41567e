/*
 * Implements the chart that the header declares. Setters check each birth value and call
 * ComputeTime, which derives universal time, Julian day, sidereal time and obliquity, and marks
 * everything dirty through Changed. Changed recalculates only while the horoscope is active;
 * otherwise the dirty bits wait for SetActive(true). Recalculate computes planets and houses, then
 * aspects, then transits, as far as they are dirty, then notifies the wheel and OnChange. Transits
 * read raw planetary-table blocks for the period, expand one slow planet at a time into
 * dailyPositions_, and scan its orb against the natal points_ and cusps_. The last scan's buffers
 * are shared with GetTransitCurve, which rescans before it reads them.
 */
#include "horoscope.h"

#include <algorithm>
#include <cmath>

#include "astro_utils.h"
#include "cursor.h"
#include "houses.h"
#include "planetary_table.h"

namespace {

// Transit orbs in degrees of Jupiter .. Pluto (the natal orbs do not apply).
constexpr int TransitOrbDeg[5] = {10, 7, 4, 3, 3};
// p must lie in the transit-planet range, or the array is read out of bounds. For the first
// transit planet, 10 degrees give 600 arc-minutes.
int TransitOrbArcMin(int planet) {
    return TransitOrbDeg[planet - ChartPoint::FirstTransitPlanet] * 60;
}

// Radians to D.MM degrees.
double DegMinOf(double rad) {
    return DecimalToDegMin(RadToDeg(rad));
}

// Radians to arc-minutes, truncated.
int ArcMinOf(double rad) {
    // π radians are 10800 arc-minutes, so π/2 gives 5400. Truncation is toward zero.
    return int(std::trunc(rad * 10800 / Pi));
}

// Both bounds are inclusive, matching the sizes of the switch arrays.
void CheckSwitchIndex(int index, int low, int high) {
    if (index < low || index > high)
        throw EHoroscopeException("Index Error in TRansit/Trends setting!");
}

} // namespace

// The three work buffers start filled with 99, and every switch starts on.
THoroscope::THoroscope(TComponent* Owner)
    : TComponent(Owner), rawBlocks_(RawBlockBufferBytes, 99), dailyPositions_(DailyPositionBufferBytes, 99),
      orbBytes_(DailyOrbBufferBytes, 99), ephemerisFolder_(GetProgramFolder()) {
    useTrend_.fill(true);
    useAspect_.fill(true);
    usePlanet_.fill(true);
    // This fixes the derived times for the default 1 January 1900, 0h. Changed only marks dbAll
    // here, because active_ is still false.
    ComputeTime();
}

THoroscope::~THoroscope() {
    if (wheel_)
        wheel_->HoroscopeDestroyed(*this);
}

void THoroscope::SetActive(bool Value) {
    if (!Value) {
        active_ = false;
        if (wheel_)
            wheel_->UpdateFromHoroscope();
        return;
    }
    // A negative handle means the table is not open yet. If opening fails, the horoscope stays
    // inactive.
    if (EphemerisHandle() < 0 && !OpenEphemerisFile(ephemerisFolder_))
        return;
    ephemerisOpen_ = true;
    active_ = true;
    // This computes everything that became dirty while the horoscope was inactive.
    Recalculate();
}

void THoroscope::SetLatitude(double Value) {
    SetBirthValue(latitude_, Value, -90, 90, "Incorrect Latitude Value!");
}

void THoroscope::SetLongitude(double Value) {
    SetBirthValue(longitude_, Value, -180, 180, "Incorrect Longitude Value!");
}

// For example, with 1996..1997, writing 2000 gives 2000..2001, and writing 1990 gives 1990..1991,
// since seven years exceed three. The upper bound LastTableYear − 1 leaves room for toYear =
// fromYear + 1.
bool WritePeriodFromYear(int& fromYear, int& toYear, int value) {
    if (value < FirstTableYear || value > LastTableYear - 1 || value == fromYear)
        return false;
    fromYear = value;
    if (fromYear >= toYear || toYear - fromYear > 3)
        toYear = fromYear + 1;
    return true;
}

// This mirrors WritePeriodFromYear. For example, with 1996..1997, writing 2005 moves fromYear to
// 2004.
bool WritePeriodToYear(int& fromYear, int& toYear, int value) {
    if (value < FirstTableYear + 1 || value > LastTableYear || value == toYear)
        return false;
    toYear = value;
    if (toYear <= fromYear || toYear - fromYear > 3)
        fromYear = toYear - 1;
    return true;
}

void THoroscope::SetFromYear(int Value) {
    if (WritePeriodFromYear(fromYear_, toYear_, Value))
        Changed(dbTransits);
}

void THoroscope::SetToYear(int Value) {
    if (WritePeriodToYear(fromYear_, toYear_, Value))
        Changed(dbTransits);
}

void THoroscope::SetBirthDate(double Value) {
    if (Value == birthDate_)
        return;
    birthDate_ = Value;
    // Split the rounded YYYYMMDD: the day of a truncated x·10000 comes out one off for some dates.
    const long long ymd = std::llround(Value * 10000);
    // For example, 1985.0723 gives 19850723, so year 1985, month 7, day 23. The date itself is not
    // checked here.
    year_ = int(ymd / 10000);
    month_ = int(ymd / 100 % 100);
    day_ = int(ymd % 100);
    ComputeTime();
}

void THoroscope::SetBirthTime(double Value) {
    SetBirthValue(birthTime_, Value, 0, 24, "Incorrect Time Value!");
}

void THoroscope::SetZoneTime(double Value) {
    // An unchanged value skips the offset check, and SetBirthValue then returns without work.
    if (Value != zoneTime_ && !IsZoneOffset(Value))
        throw EHoroscopeException("Incorrect Zone Time!");
    SetBirthValue(zoneTime_, Value, -MaxZoneHours, MaxZoneHours, "Incorrect Zone Time!");
}

void THoroscope::SetSummerTime(double Value) {
    SetBirthValue(summerTime_, Value, -MaxSummerHours, MaxSummerHours, "Incorrect Summer Time!");
}

void THoroscope::SetGregorianStart(double Value) {
    if (Value == gregorianStart_)
        return;
    // ComputeTime depends on the Gregorian start only through IsJulianDate. Time is recomputed
    // only when the birth date changes calendar.
    const bool wasJulian = IsJulianDate();
    gregorianStart_ = Value;
    if (IsJulianDate() != wasJulian)
        ComputeTime();
}

void THoroscope::SetHouseSystem(std::uint8_t Value) {
    if (Value == houseSystem_)
        return;
    // The value is not checked here. An unknown system throws from CalcCusp during the next
    // recalculation.
    houseSystem_ = Value;
    Changed(dbAll);
}

void THoroscope::SetCalcOptions(std::uint8_t Value) {
    if (Value == calcOptions_)
        return;
    // A toggled option discards its old results. Switching it on marks it dirty. Switching it off
    // clears its dirty bit, so Recalculate skips it.
    const std::uint8_t changed = Value ^ calcOptions_;
    if (changed & coAspects) {
        aspects_.Clear();
        dirty_ = (Value & coAspects) ? dirty_ | dbAspects : dirty_ & ~dbAspects;
    }
    if (changed & coTransits) {
        transits_.clear();
        dirty_ = (Value & coTransits) ? dirty_ | dbTransits : dirty_ & ~dbTransits;
    }
    calcOptions_ = Value;
    // Inactive, the change waits in dirty_ until SetActive(true).
    if (active_)
        Recalculate();
}

bool THoroscope::UseTrend(int Index) const {
    CheckSwitchIndex(Index, 1, 4);
    return useTrend_[Index];
}

void THoroscope::SetUseTrend(int Index, bool Value) {
    CheckSwitchIndex(Index, 1, 4);
    SetSwitch(useTrend_[Index], Value);
}

bool THoroscope::UseAspect(int Index) const {
    CheckSwitchIndex(Index, 0, 8);
    return useAspect_[Index];
}

void THoroscope::SetUseAspect(int Index, bool Value) {
    CheckSwitchIndex(Index, 0, 8);
    SetSwitch(useAspect_[Index], Value);
}

bool THoroscope::UsePlanet(int Index) const {
    CheckSwitchIndex(Index, ChartPoint::FirstTransitPlanet, ChartPoint::LastTransitPlanet);
    return usePlanet_[Index];
}

void THoroscope::SetUsePlanet(int Index, bool Value) {
    CheckSwitchIndex(Index, ChartPoint::FirstTransitPlanet, ChartPoint::LastTransitPlanet);
    SetSwitch(usePlanet_[Index], Value);
}

void THoroscope::SetSwitch(bool& Switch, bool Value) {
    if (Switch == Value)
        return;
    Switch = Value;
    // A change to any transit switch marks all three parts dirty.
    Changed(dbAll);
}

void THoroscope::SetOrb(int AspectIndex, int Point, int Degrees) {
    // Orbs are kept in arc-minutes, so 5 degrees are stored as 300.
    const auto arcMin = std::int16_t(Degrees * 60);
    if (orbs_.Get(AspectIndex, Point) == arcMin)
        return;
    orbs_.Set(AspectIndex, Point, arcMin);
    Changed(dbAll);
}

void THoroscope::SetRelationHoroscope(THoroscope* Value) {
    if (Value == relation_)
        return;
    // The partner is not owned. Only the aspects depend on it.
    relation_ = Value;
    Changed(dbAspects);
}

void THoroscope::AssignBirthData(const THoroscope& Source) {
    const bool wasActive = active_;
    // Deactivating first lets each setter below only mark dirty. The final SetActive(true) then
    // recalculates once instead of once per field.
    SetActive(false);
    SetFirstName(Source.FirstName().str());
    SetLastName(Source.LastName().str());
    SetBirthDate(Source.BirthDate());
    SetBirthTime(Source.BirthTime());
    SetZoneTime(Source.ZoneTime());
    SetSummerTime(Source.SummerTime());
    SetLatitude(Source.Latitude());
    SetLongitude(Source.Longitude());
    SetPlaceName(Source.PlaceName().str());
    SetStateName(Source.StateName().str());
    SetHouseSystem(Source.HouseSystem());
    if (wasActive)
        SetActive(true);
}

void THoroscope::SetBirthValue(double& Field, double Value, double Low, double High, const char* Message) {
    if (Value == Field)
        return;
    // Written so that NaN is refused too.
    if (!(Value >= Low && Value <= High))
        throw EHoroscopeException(Message);
    Field = Value;
    ComputeTime();
}

void THoroscope::Changed(std::uint8_t DirtyBits) {
    dirty_ |= DirtyBits;
    if (active_)
        Recalculate();
}

double THoroscope::LatitudeRad() const {
    return DegToRad(DegMinSecToDecimal(latitude_));
}

void THoroscope::ComputeTime() {
    // Zones are west positive, so the zone offset is added to clock time. For example, 14.30 with
    // zone −1.00 and summer 1.00 gives 14.5 − 1 − 1 = 12.5 hours UT.
    universalTime_ = DegMinToDecimal(zoneTime_) - DegMinToDecimal(summerTime_) + DegMinToDecimal(birthTime_);
    dayOffset_ = 0;
    // Time before midnight UT borrows days. For example, 0.30 local at zone −2.00 gives −1.5,
    // which becomes day offset −1 and UT 22.5.
    while (universalTime_ < 0) {
        dayOffset_ -= 1;
        universalTime_ += 24;
    }
    julianDay_ = JulianDayFromParts(year_, month_, !IsJulianDate(), day_) + dayOffset_ + universalTime_ / 24;
    // Julian days begin at noon; the +1.5 makes 0 Sunday. For example, 2000-01-01 0h is JD
    // 2451544.5, which gives 2451546 % 7 = 6, Saturday.
    weekDay_ = int(static_cast<long long>(std::trunc(julianDay_ + 1.5)) % 7);
    daySerial_ = DMYToDaySerial(day_, month_, year_, IsJulianDate()) + dayOffset_;
    // These are Julian centuries counted from the day-serial epoch, with the time of day as a
    // fraction.
    centuries_ =
        (DegMinSecToDecimal(DecimalToDegMin(universalTime_)) / 24 + daySerial_) / DaysPerJulianCentury;
    // Kept per horoscope: a later recalculation must not use another chart's obliquity.
    obliquity_ = 0.40932 - 0.00022714 * centuries_;
    Obliquity = obliquity_;
    // The longitude is stored west positive and is negated before it is passed.
    siderealTime_ = SiderealAngle(-DegToRad(DegMinSecToDecimal(longitude_)), centuries_);
    // With an obliquity near 0.409 rad (23.4°), this covers latitudes from about 66.6° toward the
    // poles. Placidus and Koch fail there.
    if (std::fabs(LatitudeRad()) + obliquity_ >= HalfPi)
        houseSystem_ = hsEqual;
    Changed(dbAll);
}

// The loop runs at most twice. A second pass happens only when a cusp failed and the system was
// not yet Equal. dirty_ is still set then, so every dirty part is recomputed with Equal houses.
void THoroscope::Recalculate() {
    THourglass hourglass;
    for (;;) {
        invalidHouse_ = false;
        if (dirty_ & dbPlanetsAndHouses)
            CalcPlanetsAndHouses();
        if (dirty_ & dbAspects) {
            CalcAspects();
            // Partners that point at each other share aspects. This is why the partner's list is
            // rebuilt from this chart's new points.
            if (relation_ && relation_->relation_ == this)
                relation_->CalcAspects();
        }
        if (dirty_ & dbTransits)
            ComputeTransits();
        if (!invalidHouse_ || houseSystem_ == hsEqual)
            break;
        houseSystem_ = hsEqual;
    }
    // The dirty bits are cleared only after the final pass, so a retry sees the same bits.
    dirty_ = 0;
    if (wheel_)
        wheel_->UpdateFromHoroscope();
    if (OnChange)
        OnChange(this);
}

void THoroscope::CalcPlanets(std::string_view Mask, double JD) {
    TableBodyPositions positions;
    // The positions start from the current values and are copied back in full. An entry that
    // ReadEphemerisInstant does not write keeps its value.
    for (int i = 0; i < TableBodyCount; ++i)
        positions[i] = {points_[i + 1], retrograde_[i + 1]};
    ReadEphemerisInstant(JD, Mask, positions);
    for (int i = 0; i < TableBodyCount; ++i) {
        points_[i + 1] = positions[i].LongitudeRad;
        retrograde_[i + 1] = positions[i].Retrograde;
    }
}

void THoroscope::CalcPlanetsAndHouses() {
    // Houses come first because they need only sidereal time. The sort then derives the south
    // node. CompleteCusps fills the full cusp set.
    CalcHouses(siderealTime_);
    CalcPlanets(AllTableBodies, julianDay_);
    SortPointsByLongitude();
    CompleteCusps();
}

double THoroscope::CalcCusp(int Code, double r) {
    // Codes 13..15 give houses 10..12, and codes 16..18 give 13..15 − 12 = 1..3. A cusp that does
    // not exist is returned as 0 and flags the retry.
    int house = Code - 3;
    if (Code > 15)
        house -= 12;
    const double phi = LatitudeRad();
    std::optional<double> cusp;
    switch (houseSystem_) {
    case hsPlacidus:
        cusp = CalcPlacidusCusp(house, r, phi, obliquity_);
        break;
    case hsKoch:
        cusp = CalcKochCusp(house, r, phi, obliquity_);
        break;
    case hsEqual:
        cusp = CalcEqualCusp(house, r, phi, obliquity_);
        break;
    default:
        throw EHoroscopeException("Invalid House System!");
    }
    if (!cusp) {
        invalidHouse_ = true;
        cusp = 0.0;
    }
    return NormalizeAngle(*cusp);
}

void THoroscope::CalcHouses(double r) {
    // Slots 13..18 hold houses 10, 11, 12, 1, 2, 3.
    for (int code : {13, 16, 14, 15, 17, 18})
        points_[code] = CalcCusp(code, r);
}

// Cusps 1..3 come from slots 16..18, and cusps 10..12 from slots 13..15. Each opposite house lies
// π away, for example cusp 4 = cusp 10 − π. Then 0 and 13 wrap around, and CuspCode receives 13
// two-character words.
void THoroscope::CompleteCusps() {
    for (int h = 1; h <= 3; ++h) {
        cusps_[h] = points_[15 + h];
        cusps_[h + 6] = NormalizeAngle(cusps_[h] - Pi);
        cusps_[h + 9] = points_[12 + h];
        cusps_[h + 3] = NormalizeAngle(cusps_[h + 9] - Pi);
    }
    cusps_[0] = cusps_[12];
    cusps_[13] = cusps_[1];
    cuspCode_.clear();
    for (int c = 1; c <= 13; ++c)
        cuspCode_ += WordToCode(std::uint16_t(ArcMinOf(cusps_[c])));
}

void THoroscope::SortPointsByLongitude() {
    // The south node is derived here, before any comparison, so it is sorted with the other
    // points.
    points_[ChartPoint::SouthNode] = NormalizeAngle(points_[ChartPoint::NorthNode] + Pi);
    for (int i = 1; i <= 12; ++i)
        if (points_[i] < 0)
            points_[i] += TwoPi;
    for (int i = 1; i <= 12; ++i)
        order_[i] = i;
    // A shell sort over indexes: each gap repeats its passes until no swap occurs, leaving
    // order_[1..12] by increasing longitude. order_[13] repeats the first, so the order can be
    // read around the circle.
    for (int gap : {6, 3, 1}) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int j = 1; j <= 12 - gap; ++j) {
                if (points_[order_[j]] > points_[order_[j + gap]]) {
                    std::swap(order_[j], order_[j + gap]);
                    swapped = true;
                }
            }
        }
    }
    order_[13] = order_[1];
}

void THoroscope::CalcAspects() {
    aspects_.Clear();
    if (!(calcOptions_ & coAspects))
        return;
    // Without a partner, the chart is aspected against itself. The first getter is always this
    // chart's.
    const THoroscope& partner = relation_ ? *relation_ : *this;
    CalcAspectList([this](int p) { return GetPointRad(p); },
                   [&partner](int p) { return partner.GetPointRad(p); }, orbs_, aspects_);
}

bool THoroscope::GetAspect(int Index, int& PointA, int& PointB, int& Step, double& Deviation) const {
    if (Index < 1 || Index > aspects_.Count())
        return false;
    const TAspectEntry& e = aspects_.Entry(Index);
    PointA = e.PointA;
    PointB = e.PointB;
    Step = e.Step;
    Deviation = e.Deviation;
    return true;
}

double THoroscope::GetPlanetRad(int i) const {
    return points_.at(std::size_t(i));
}
double THoroscope::GetPlanetPos(int i) const {
    return DegMinOf(GetPlanetRad(i));
}
double THoroscope::GetCuspRad(int h) const {
    return cusps_.at(std::size_t(h));
}
double THoroscope::GetCuspPos(int h) const {
    return DegMinOf(GetCuspRad(h));
}

double THoroscope::GetPointRad(int p) const {
    if (p >= 1 && p <= 12)
        return points_[p];
    if (p == ChartPoint::Ascendant)
        return cusps_[1];
    if (p == ChartPoint::Midheaven)
        return cusps_[10];
    throw EHoroscopeException("Incorrect Aspect Index.");
}

double THoroscope::GetTransitTargetRad(int p) const {
    if (p >= 1 && p <= 12)
        return points_[p];
    // Cusp targets 101..112 map to cusps_[1..12].
    if (p >= ChartPoint::FirstCusp && p <= ChartPoint::FirstCusp + 11)
        return cusps_[p - 100];
    throw EHoroscopeException("Incorrect Transit Index.");
}

bool THoroscope::GetRetrograde(int i) const {
    return retrograde_.at(std::size_t(i));
}

int THoroscope::GetPointOrder(int k) const {
    return k >= 1 && k <= 12 ? order_[k] : 0;
}

double THoroscope::GetRotation() const {
    return TwoPi - cusps_[1];
}

bool THoroscope::InHouse(int h, double x) const {
    const double from = GetCuspPos(h);
    const double to = GetCuspPos(h + 1);
    // Positions are compared in D.MM, whose order matches degrees. A house whose end wraps past 0
    // is tested as a union; for example, 350.00..20.00 holds 5.00.
    return to >= from ? from <= x && x < to : x >= from || x < to;
}

TPlanetSet THoroscope::GetPlanetsInHouse(int h) const {
    TPlanetSet set;
    for (int p = 1; p <= 12; ++p)
        if (InHouse(h, GetPlanetPos(p)))
            set.Include(TPlanet(p - 1));
    return set;
}

int THoroscope::GetHouseOfPos(double x) const {
    for (int h = 1; h <= 12; ++h)
        if (InHouse(h, x))
            return h;
    return 0;
}

int THoroscope::GetPlanetHouse(TPlanet Planet) const {
    return GetHouseOfPos(GetPlanetPos(PointOf(Planet)));
}

TPlanetSet THoroscope::GetPlanetsInSign(int s) const {
    TPlanetSet set;
    for (int p = 1; p <= 12; ++p) {
        const double x = GetPlanetPos(p);
        // Sign s covers 30·s up to below 30·s + 30 D.MM degrees; for example, s = 1 covers
        // 30.00..59.59.
        if (x >= 30.0 * s && x < 30.0 * s + 30)
            set.Include(TPlanet(p - 1));
    }
    return set;
}

int THoroscope::GetPlanetSign(TPlanet Planet) const {
    // The % 12 folds an exact 360.00 back to sign 0.
    return int(std::trunc(GetPlanetPos(PointOf(Planet)) / 30)) % 12;
}

void THoroscope::ComputeTransits() {
    transits_.clear();
    if (!(calcOptions_ & coTransits) || fromYear_ < FirstTableYear || fromYear_ > LastTableYear ||
        toYear_ < FirstTableYear || toYear_ > LastTableYear)
        return;
    // These are day counts from the table start to 1 January of each year, always on the Gregorian
    // calendar.
    const double c = JulianDayFromParts(fromYear_, 1, true, 1.0) - PlanetaryTableStartJD;
    const double last = JulianDayFromParts(toYear_, 1, true, 1.0) - PlanetaryTableStartJD;
    const int firstDay = int(std::trunc(c));
    const int firstBlock = firstDay / DaysPerBlock;
    periodBase_ = int(std::trunc(c + PlanetaryTableStartJD));
    periodDays_ = int(std::trunc(last - c + 1));
    periodOffset_ = firstDay % DaysPerBlock;
    periodLimit_ = periodOffset_ + periodDays_;
    // The read starts one block before the first day's block, and the length adds four blocks
    // beyond the period's own blocks.
    bytesRead_ = (periodLimit_ / DaysPerBlock + 4) * BlockBytes;
    // A period whose blocks are not all in the table (one starting in 1500) lists nothing.
    if (bytesRead_ > int(rawBlocks_.size()) ||
        !ReadEphemerisBlocks(firstBlock - 1, std::span(rawBlocks_.data(), std::size_t(bytesRead_)))) {
        bytesRead_ = 0;
        return;
    }

    for (int p = ChartPoint::FirstTransitPlanet; p <= ChartPoint::LastTransitPlanet; ++p) {
        // A failed expansion ends the listing, keeping the entries added so far.
        if (!ExpandTransitPlanet(p))
            return;
        // The house stories of Jupiter (6) and Saturn (7) are built even when the planet is
        // switched off. Each starts from the natal cusp code and is then scanned for ingresses.
        if (p == 6 || p == 7) {
            THouseStory& story = p == 6 ? jupiterStory_ : saturnStory_;
            story.fill(0);
            if (useTrend_[p == 6 ? 2 : 1]) {
                std::copy(cuspCode_.begin(), cuspCode_.end(), story.begin());
                ScanIngresses(dailyPositions_, story, periodOffset_, periodDays_);
            }
        }
        if (!usePlanet_[p])
            continue;
        const int orb = TransitOrbArcMin(p);
        // Each switchable aspect is tried against the twelve points, its angle converted to
        // arc-minutes.
        for (int k = 0; k < SwitchableAspectCount; ++k) {
            if (!useAspect_[k])
                continue;
            for (int j = 1; j <= 12; ++j)
                AddTransitIfInOrb(p, SwitchableAspectAngle[k] * 60, j, ArcMinOf(points_[j]), orb);
        }
        if (useAspect_[0]) {
            // Only conjunctions, and only with cusps 1 to 10, are listed here.
            for (int j = ChartPoint::FirstCusp; j <= ChartPoint::FirstCusp + 9; ++j)
                AddTransitIfInOrb(p, 0, j, ArcMinOf(cusps_[j - 100]), orb);
        }
    }
}

bool THoroscope::ExpandTransitPlanet(int p) {
    // This expands body p's bytes from every block into daily positions, up to periodLimit_ days.
    return ExpandEphemerisSeries(std::span(rawBlocks_.data(), std::size_t(bytesRead_)), dailyPositions_,
                                 BodyByteOffsets[p - 1] + 1, BlockBytes, periodLimit_);
}

void THoroscope::AddTransitIfInOrb(int p, int Aspect, int TargetIndex, int Target, int Orb) {
    // ScanOrb fills orbBytes_ and sets the first and last days in orb that FirstOrbDay and
    // LastOrbDay return.
    if (!ScanOrb(dailyPositions_, orbBytes_, Target, Orb, Aspect, periodOffset_, periodDays_))
        return;
    const int f = FirstOrbDay() + 1;
    const int l = LastOrbDay();
    // Spans of no more than one day after the shifted start are dropped. Past MaxTransits, further
    // hits are dropped silently.
    if (l <= f || int(transits_.size()) >= MaxTransits)
        return;
    // Aspects are stored in 900′ (15°) steps, so a square, 5400′, is step 6. Point 6 becomes
    // planet 1.
    transits_.push_back({p - 5, Aspect / 900, TargetIndex, YMDFromJulianDay(1500, periodBase_ + f),
                         YMDFromJulianDay(1500, periodBase_ + l)});
}

bool THoroscope::GetTransit(int Index, int& Planet, int& Step, int& Target, int& Start, int& End) const {
    if (Index < 1 || Index > TransitCount())
        return false;
    const TTransitEntry& e = transits_[std::size_t(Index - 1)];
    Planet = e.Planet;
    Step = e.Step;
    Target = e.Target;
    Start = e.Start;
    End = e.End;
    return true;
}

bool THoroscope::GetTransitCurve(int Index, std::uint16_t Count, std::span<double> Values) {
    if (Count == 0 || Count > 1023 || periodDays_ <= 0 || Values.size() < Count)
        return false;
    const auto values = Values.first(Count);
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    if (!GetTransit(Index, planet, step, target, start, end)) {
        std::fill(values.begin(), values.end(), 0.0);
        return false;
    }
    const int p = planet + 5;
    const int orb = TransitOrbArcMin(p);
    const double factor = 4.0 / orb;
    std::fill(values.begin(), values.end(), 0.0);
    // The scan buffers hold whatever was scanned last, so this entry's planet and target are
    // expanded and scanned again. A failed rescan still returns true, with the zeroed values.
    if (!ExpandTransitPlanet(p) || !ScanOrb(dailyPositions_, orbBytes_, ArcMinOf(GetTransitTargetRad(target)),
                                            orb, step * 900, periodOffset_, periodDays_))
        return true;
    // The period is sampled by days. For example, 366 days in 183 values give scale 2, and orb
    // days 10..30 fill samples 5..15 from days 11..31.
    const double scale = double(periodDays_) / Count;
    const int lastN = int(std::trunc(LastOrbDay() / scale));
    for (int n = int(std::trunc(FirstOrbDay() / scale)); n <= lastN; ++n) {
        // The day after d, but never past the last day scanned.
        const int d = std::min(int(std::trunc(n * scale)) + 1, periodDays_ - 1);
        // An orb byte of 5 gives 1, and each unit above it lowers the value by factor. For
        // Jupiter's 600′ orb, the factor is 1/150.
        values[std::size_t(n)] = 1 - (orbBytes_[std::size_t(d)] - 5) * factor;
    }
    return true;
}

void THoroscope::GetTxHouseStory(int Planet, THouseStory& Story) const {
    if (Planet == 6)
        Story = jupiterStory_;
    else if (Planet == 7)
        Story = saturnStory_;
    else
        throw EHoroscopeException("Invalid index in GetTxHouseStory!");
}
