/*
 * C exports that forward every call to the process-wide current user. Text answers go through
 * Answer, which clears the out-parameter, asks the user, or takes the export's fixed text when
 * there is none, and copies the result into a new[] buffer that ClearMem frees with delete[]. The
 * day and hour trends pass through InDayWindow, so their search starts at the local midnight of
 * the user's present place. Numeric and write exports check for a user directly and answer −1, 0
 * or nothing without one.
 */
#include "quorin.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "current_user.h"
#include "user.h"

namespace {

// A new buffer of at least capacity bytes that holds text, for ClearMem.
char* NewBuffer(const std::string& text, std::size_t capacity) {
    // Zero-filled by the (), so the text is always terminated: GetQuestion's capacity of 400 gives
    // a 400-byte buffer even for a ten-character text, and an empty text with capacity 0 gets a
    // single zero byte.
    char* buffer = new char[std::max(text.size() + 1, capacity)]();
    std::copy(text.begin(), text.end(), buffer);
    return buffer;
}

// Stores in out a new buffer with the current user's answer, or with noUserText when there is no
// user. The out-parameter is cleared first, so that a raise leaves no pointer that the caller might
// release a second time.
template <class Ask> void Answer(char** out, const char* noUserText, Ask&& ask, std::size_t capacity = 0) {
    *out = nullptr;
    // ask runs before NewBuffer, so when it raises nothing is allocated and out stays null.
    CUser* user = CurrentUser();
    *out = NewBuffer(user ? ask(*user) : std::string(noUserText), capacity);
}

// A day or hour search of date's day window, which starts at the local midnight of the place where
// the user is now: in the frame of the transit charts that may be on the day before.
std::string InDayWindow(const CUser& user, CDate date,
                        std::string (CUser::*search)(const CDate&, const CTimeOfDay&) const) {
    CTimeOfDay start;
    // start goes to ToCurrentZone, which answers −1 when the window's start falls on the day
    // before in the chart frame; the search then begins from the previous date.
    if (user.ToCurrentZone(start) == -1)
        date.PreviousDay();
    return (user.*search)(date, start);
}

} // namespace

int CreateUser(const char* firstName, const char* lastName, const char* birthPlace, int day, int month,
               int year, int hour, int minute, int second, double longitude, double latitude, double zone,
               double summer) {
    return CreateCurrentUser(firstName, lastName, birthPlace, day, month, year, hour, minute, second,
                             longitude, latitude, zone, summer);
}

void DeleteUser() {
    DeleteCurrentUser();
}

int SetLang(const char* code) {
    // Only a two-character code matches, in any case ("dk", "Dk"); "DKK", an empty string or null
    // all give English. The unsigned char cast keeps toupper defined for bytes above 127.
    const bool danish = code && std::strlen(code) == 2 &&
                        std::toupper(static_cast<unsigned char>(code[0])) == 'D' &&
                        std::toupper(static_cast<unsigned char>(code[1])) == 'K';
    SetCurrentLanguage(danish ? 2 : 1);
    return CurrentLanguage();
}

void SetCurrentTimeZone(double zone, double summer) {
    // Without a current user the call changes nothing.
    if (CUser* user = CurrentUser())
        user->SetCurrentTimeZone(zone, summer);
}

void SetCurrentLocation(double longitude, double latitude, double zone, double summer) {
    if (CUser* user = CurrentUser())
        user->SetCurrentLocation(longitude, latitude, zone, summer);
}

// The three unnamed time arguments are not read.
void GetShortTrend(int day, int month, int year, int, int, int, char** list) {
    Answer(list, "#", [&](const CUser& user) {
        return InDayWindow(user, CDate(day, month, year), &CUser::GetShortTrend);
    });
}

void GetHourTrend(int day, int month, int year, char** list, int) {
    Answer(list, "#", [&](const CUser& user) {
        return InDayWindow(user, CDate(day, month, year), &CUser::GetHourTrend);
    });
}

int GetMonthTrend(int month, int year, char** list) {
    // Stays 0 without a user, because Answer then never runs the lambda.
    int days = 0;
    Answer(list, "", [&](const CUser& user) {
        std::string events;
        days = user.GetMonthTrend(month, year, events);
        return events;
    });
    return days;
}

int GetYearTrend(int year, char** list) {
    Answer(list, "#", [&](const CUser& user) { return user.GetYearTrend(year); });
    // Always 0, with or without a user.
    return 0;
}

void GetGraph(int transit, int, int, int day, int month, int year, int hour, int minute, char** dates) {
    Answer(
        dates, "#",
        [&](const CUser& user) {
            return user.GetGraph(transit, CDate(day, month, year), CTimeOfDay(hour, minute, 0));
        },
        40);
}

void GetTrendText(int transit, int natal, int angle, char** text) {
    Answer(text, "", [&](CUser& user) { return user.GetTrendText(transit, natal, angle); });
}

int GetHourText(int, int natal, int angle, char** text) {
    Answer(text, "", [&](const CUser& user) { return user.GetHourText(natal, angle); });
    // Reached only if Answer did not raise, so *text is the buffer just stored: "abc" answers 4.
    // Without a user the empty buffer is still stored, but the result is 0.
    return CurrentUser() ? static_cast<int>(std::strlen(*text)) + 1 : 0;
}

int GetQuestion(int transit, int natal, int angle, int n, char** text) {
    Answer(
        text, "", [&](const CUser& user) { return user.GetQuestion(transit, natal, angle, n); }, 400);
    return 0;
}

int GetAnswer(int transit, int natal, int angle, int n, char** text) {
    Answer(
        text, "", [&](const CUser& user) { return user.GetAnswer(transit, natal, angle, n); }, 400);
    return 0;
}

int GetPlanetSignText(int point, char** text) {
    Answer(text, "", [&](const CUser& user) { return user.GetPlanetSignText(point); });
    return 0;
}

int GetPlanetHouseText(int point, char** text) {
    Answer(text, "", [&](const CUser& user) { return user.GetPlanetHouseText(point); });
    return 0;
}

int GetSign(int point, char** name) {
    // The buffer holds at least 20 bytes.
    Answer(
        name, "", [&](const CUser& user) { return user.GetSign(point); }, 20);
    return 0;
}

int GetHouse(int point, char** name) {
    Answer(
        name, "", [&](const CUser& user) { return user.GetHouse(point); }, 20);
    return 0;
}

double GetPlanetPos(int point) {
    const CUser* user = CurrentUser();
    return user ? user->GetPlanetPos(point) : -1;
}

double GetHousePos(int house) {
    const CUser* user = CurrentUser();
    return user ? user->GetHousePos(house) : -1;
}

void GetAppointment(int, int day, int month, int year, char** list) {
    Answer(list, " ", [&](const CUser& user) { return user.GetAppointments(CDate(day, month, year)); });
}

void SetAppointment(int, int appId, int day, int month, int year, int hour, int minute, int second,
                    const char* text, const char* subject) {
    if (const CUser* user = CurrentUser())
        user->SetAppointment(appId, CDate(day, month, year), CTimeOfDay(hour, minute, second), text, subject);
}

void DeleteAppointment(int, int appId, int day, int month, int year) {
    if (const CUser* user = CurrentUser())
        user->DeleteAppointment(appId, CDate(day, month, year));
}

int GetAppointmentNo(int, int day, int month, int year) {
    const CUser* user = CurrentUser();
    return user ? user->GetAppointmentCount(CDate(day, month, year)) : 0;
}

void GetMonthAppInfo(int, int month, int year, char** list) {
    // The month is passed as its first day, so an invalid month or year raises through that date.
    Answer(list, "#", [&](const CUser& user) { return user.GetMonthAppointmentInfo(CDate(1, month, year)); });
}

void ClearMem(void* buffer) {
    // Matches the new[] in NewBuffer; deleting null does nothing.
    delete[] static_cast<char*>(buffer);
}
