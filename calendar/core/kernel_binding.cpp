/*
 * Wraps the kernel's C calls for the calendar. Each text call is run through KernelText::Of, which
 * hands the call an out pointer and returns the text as a string. RegisterPerson replaces the
 * kernel's user and sets the local time zone. The trend fetchers parse the kernel's records into
 * the texts kept in TCalendarState. Day trends also store their keys and the date they were
 * fetched for, which DayTrendsCurrent compares against the calendar's date.
 */
#include "kernel_binding.h"

#include "kernel_text.h"
#include "local_trends.h"

void RegisterPerson(const TKernelPerson& p, const std::string& languageCode, double hereZone, double hereSummer) {
    DeleteUser();
    // The kernel has texts in these two only; for another code it keeps the language set last.
    if (languageCode == "UK" || languageCode == "DK")
        SetLang(languageCode.c_str());
    CreateUser(p.FirstName.c_str(), p.LastName.c_str(), p.Town.c_str(), p.Day, p.Month, p.Year, p.Hour, p.Minute,
               p.Second, p.Longitude, p.Latitude, p.Zone, p.Summer);
    // The zone where the program runs, set after the person and apart from the person's own zone
    // p.Zone and p.Summer.
    SetCurrentTimeZone(hereZone, hereSummer);
}

void SetKernelLanguage(const std::string& languageCode) {
    // Unlike RegisterPerson, this passes any code on.
    SetLang(languageCode.c_str());
}

void DeleteKernelUser() {
    DeleteUser();
}

void StoreAppointment(int user, int id, int day, int month, int year, int hour, int minute, const std::string& body,
                      const std::string& subject) {
    SetAppointment(user, id, day, month, year, hour, minute, 0, body.c_str(), subject.c_str());
}

void RemoveAppointment(int user, int id, int day, int month, int year) {
    DeleteAppointment(user, id, day, month, year);
}

TDaySlots LoadDaySlots(int user, int day, int month, int year) {
    const std::string answer = KernelText::Of([&](char** out) { GetAppointment(user, day, month, year, out); });
    // Value-initialised, so rows without an appointment stay default.
    TDaySlots slots{};
    for (const TDayAppointment& a : ParseAppointments(answer)) {
        // Times with row 0 are left out; a later appointment in a taken row replaces the earlier
        // one.
        if (const int row = DaySlotRow(a.Hour, a.Minute))
            slots[std::size_t(row)] = {a.Id, a.Hour, a.Minute, a.Second, a.Subject, a.Body};
    }
    return slots;
}

std::string MonthAppInfo(int user, int month, int year) {
    return KernelText::Of([&](char** out) { GetMonthAppInfo(user, month, year, out); });
}

void fetchDayTrends(TCalendarState& s, const TLocalClock& clock) {
    // LocalTrend is given the clock, so times are for the place where the program runs.
    const std::string answer = LocalTrend(TTrendKind::Day, clock, s.CalendarDay, s.CalendarMonth, s.CalendarYear);
    s.DayTrendKeys.clear();
    s.DayTrendTexts.clear();
    for (const TTrendRecord& r : ParseTrendRecords(answer)) {
        // Keys and texts are pushed together so index i names the same trend in both; the NoTrends
        // fallback adds a text with no key.
        s.DayTrendKeys.push_back(r.Key());
        s.DayTrendTexts.push_back(r.Time + " " + TrendText(r.Transit, r.Natal, r.Angle));
    }
    if (s.DayTrendTexts.empty())
        s.DayTrendTexts = {NoTrends};
    // Records the date fetched, so DayTrendsCurrent can tell when a date change needs a new fetch.
    s.DayTrendsYear = s.CalendarYear;
    s.DayTrendsMonth = s.CalendarMonth;
    s.DayTrendsDay = s.CalendarDay;
}

bool DayTrendsCurrent(const TCalendarState& s) {
    return s.DayTrendsYear == s.CalendarYear && s.DayTrendsMonth == s.CalendarMonth && s.DayTrendsDay == s.CalendarDay;
}

namespace {

// Every angle but 0, 60 and 120 reads as hard, including unknown ones.
const char* AspectPhrase(TCalendarLanguage language, int angle) {
    if (angle == 0)
        return InLanguage(language, "conjoins your", "konjunts din");
    if (angle == 60 || angle == 120)
        return InLanguage(language, "makes a soft aspect to your", "danner et blødt aspekt til din");
    return InLanguage(language, "makes a hard aspect to your", "danner et hårdt aspekt til din");
}

} // namespace

void fetchHourTrends(TCalendarState& s, const TCalendarNames& names, const TLocalClock& clock) {
    const std::string answer = LocalTrend(TTrendKind::Hour, clock, s.CalendarDay, s.CalendarMonth, s.CalendarYear);
    s.HourTrendTexts.clear();
    // The English sentence starts with "The "; the Danish one has no article.
    const char* article = InLanguage(names.Language, "The ", "");
    for (const TTrendRecord& r : ParseTrendRecords(answer)) {
        const std::string text = HourTrendText(r.Transit, r.Natal, r.Angle);
        // Gives e.g. "The Mars makes a hard aspect to your Sun:" then the time, a space and the
        // kernel's hour text.
        s.HourTrendTexts.push_back(article + names.PointName(r.Transit) + " " + AspectPhrase(names.Language, r.Angle) +
                                   " " + names.PointName(r.Natal) + ":" + r.Time + " " + text);
    }
    if (s.HourTrendTexts.empty())
        s.HourTrendTexts = {NoTrends};
}

// Argument order is transit, natal, angle, unlike TrendTitle's transit, angle, natal.
std::string TrendText(int transit, int natal, int angle) {
    return KernelText::Of([&](char** out) { GetTrendText(transit, natal, angle, out); });
}

std::string HourTrendText(int transit, int natal, int angle) {
    return KernelText::Of([&](char** out) { GetHourText(transit, natal, angle, out); });
}

// n picks which of the trend's questions is returned; TrendAnswer takes the same n.
std::string TrendQuestion(int transit, int natal, int angle, int n) {
    return KernelText::Of([&](char** out) { GetQuestion(transit, natal, angle, n, out); });
}

std::string TrendAnswer(int transit, int natal, int angle, int n) {
    return KernelText::Of([&](char** out) { GetAnswer(transit, natal, angle, n, out); });
}

std::string PlanetSignText(int natal) {
    return KernelText::Of([&](char** out) { GetPlanetSignText(natal, out); });
}

std::string PlanetHouseText(int natal) {
    return KernelText::Of([&](char** out) { GetPlanetHouseText(natal, out); });
}

std::string TrendGraph(int transit, int natal, int angle, int day, int month, int year, int hour, int minute) {
    return KernelText::Of(
        [&](char** out) { GetGraph(transit, natal, angle, day, month, year, hour, minute, out); });
}
