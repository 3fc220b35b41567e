#include "current_user.h"

#include "user.h"

namespace {

// Not freed at exit: the library's unload does nothing.
CUser* currentUser = nullptr;
int currentLanguage = 1;

} // namespace

CUser* CurrentUser() {
    return currentUser;
}

int CurrentLanguage() {
    return currentLanguage;
}

void SetCurrentLanguage(int language) {
    currentLanguage = language;
}

int CreateCurrentUser(const char* firstName, const char* lastName, const char* place, int day, int month,
                      int year, int hour, int minute, int second, double longitude, double latitude,
                      double zone, double summer) {
    // Checked before the current user goes: a refused call leaves it as it was.
    CUser::RequireLocation(longitude, latitude);
    CUser::RequireZone(zone, summer);
    DeleteCurrentUser();
    currentUser = new CUser;
    CUser& user = *currentUser;
    user.SetFirstName(firstName);
    user.SetLastName(lastName);
    user.SetBirthDate(CDate(day, month, year));
    user.SetBirthTime(CTimeOfDay(hour, minute, second));
    user.SetPlace(place);
    user.SetCoordinates(longitude, latitude);
    user.SetZone(zone);
    user.SetSummerTime(summer);
    return user.CalculateChart();
}

void DeleteCurrentUser() {
    delete currentUser;
    currentUser = nullptr;
}
