#include "load_person.h"

#include <optional>

#include "astro_utils.h"
#include "birth_encodings.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_table.h"
#include "stored_numbers.h"

namespace {

constexpr double StandardGregorianStart = 1522.0101;

// The person's birth values as the horoscope takes them: date YYYY.MMDD, time H.MMSS,
// coordinates D.MM, zone H.MM west positive, summer time H.MM.
struct TStoredBirth {
    double Date, Time, Latitude, Longitude, Zone, Summer;
};

// Every value of the current record, or nullopt when one is no number: read before anything is
// changed, so that a damaged record cannot leave a half-loaded horoscope.
std::optional<TStoredBirth> ReadStoredBirth(TKivTable& names) {
    const std::string zoneText = names.FieldByName("TimeZone").AsString();
    const auto date = StrToIntOrNone(names.FieldByName("BirthDate").AsString());
    const auto time = StrToIntOrNone(names.FieldByName("BirthTime").AsString());
    const auto summer = StrToIntOrNone(names.FieldByName("SummerTime").AsString());
    const auto zone = StrToIntOrNone(zoneText.substr(0, 4));
    const auto latitude = ReadableSexagesimal(names.FieldByName("Latitude"), LargestLatitude);
    const auto longitude = ReadableSexagesimal(names.FieldByName("Longitude"), LargestLongitude);
    if (!date || !time || !summer || !zone || !latitude || !longitude)
        return std::nullopt;
    const bool east = zoneText.size() > 4 && zoneText[4] == 'E';
    return TStoredBirth{*date / 10000.0,     *time / 10000.0,  *latitude / 100.0,
                        *longitude / 100.0, (east ? -*zone : *zone) / 100.0, *summer / 100.0};
}

} // namespace

bool LoadPersonIntoHoroscope(TDataCollection& Data, const std::string& FirstName, const std::string& LastName,
                             THoroscope& Horoscope) {
    TKivTable& names = Data.NAME();
    if (!names.Active())
        return false;
    TIndexScope byName(names, "");
    if (!names.FindKey({FirstName, LastName}))
        return false;
    const std::optional<TStoredBirth> birth = ReadStoredBirth(names);
    if (!birth)
        return false;

    // The horoscope's own range checks run on a scratch copy first.
    THoroscope loaded(nullptr);
    loaded.SetHouseSystem(Horoscope.HouseSystem());
    try {
        loaded.SetFirstName(names.FieldByName("FirstName").AsString());
        loaded.SetLastName(names.FieldByName("LastName").AsString());
        loaded.SetPlaceName(names.FieldByName("BirthTown").AsString());
        loaded.SetStateName(names.FieldByName("BirthCountry").AsString());
        loaded.SetLatitude(birth->Latitude);
        loaded.SetLongitude(birth->Longitude);
        loaded.SetBirthDate(birth->Date);
        loaded.SetBirthTime(birth->Time);
        loaded.SetSummerTime(birth->Summer);
        loaded.SetZoneTime(birth->Zone);
    } catch (const EHoroscopeException&) {
        return false;
    }

    const bool wasActive = Horoscope.Active();
    Horoscope.SetActive(false);
    Horoscope.SetGregorianStart(StandardGregorianStart);
    Horoscope.AssignBirthData(loaded);
    Horoscope.SetGregorianStart(
        Data.GetGregorianStart(loaded.StateName().str(), loaded.PlaceName().str(), loaded.BirthDate()));
    Horoscope.SetActive(wasActive);
    return true;
}

bool LoadPersonIntoHoroscope(const std::string& FirstName, const std::string& LastName, THoroscope& Horoscope) {
    return DataCollection && LoadPersonIntoHoroscope(*DataCollection, FirstName, LastName, Horoscope);
}
