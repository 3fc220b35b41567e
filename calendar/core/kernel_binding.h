#pragma once

#include <array>
#include <string>
#include <vector>

#include "calendar_names.h"
#include "kernel_records.h"
#include "local_day.h"

// The birth data that the calendar registers with the kernel: coordinates, zone and summer time
// as D.MM and H.MM (longitude and zone west positive).
struct TKernelPerson {
    std::string FirstName, LastName, Town;
    int Day = 0, Month = 0, Year = 0, Hour = 0, Minute = 0, Second = 0;
    double Longitude = 0, Latitude = 0, Zone = 0, Summer = 0;
};

// Makes the person the kernel's current user, with its texts in English for "UK", in Danish for
// "DK" and for any other code in the kernel's language as set last, for the Here-and-Now zone and
// summer time (H.MM). The kernel's exceptions pass through.
void RegisterPerson(const TKernelPerson& person, const std::string& languageCode, double hereZone, double hereSummer);

// The language of the texts of kernel users created afterwards: Danish for "DK", English for
// every other code.
void SetKernelLanguage(const std::string& languageCode);

// Ends the kernel's current user, if any.
void DeleteKernelUser();

// Stores an appointment (id 0 a new one) and deletes one. The kernel's exceptions pass through:
// CDatabaseError when the database refuses the row.
void StoreAppointment(int user, int id, int day, int month, int year, int hour, int minute, const std::string& body,
                      const std::string& subject);
void RemoveAppointment(int user, int id, int day, int month, int year);

// One row of the Day grid: the appointment placed there; Id 0 when the row is free.
struct TDaySlot {
    int AppointmentId = 0;
    int Hour = 0, Minute = 0, Second = 0;
    std::string Subject, Body;
};
constexpr int DaySlotCount = 19;
using TDaySlots = std::array<TDaySlot, DaySlotCount>;

// The state that the calendar's pages share (one wheel window at a time).
struct TCalendarState {
    int CalendarTab = 1; // 1 wheel, 2 calendar
    std::string CalendarView = "day";
    bool KernelUserReady = false;
    bool MonthGridStale = true, YearGridStale = true;
    int CalendarYear = 0, CalendarMonth = 0, CalendarDay = 0;
    int CalendarHour = 0, CalendarMinute = 0, CalendarSecond = 0;
    int ShownYear = 0, ShownMonth = 0, ShownDay = 0;
    TDaySlots DaySlots{};
    // Parallel lists; a day without trends has the single text "No" and no keys.
    std::vector<std::string> DayTrendKeys, DayTrendTexts;
    // The date the day trends were fetched for: the date can move on while they stay.
    int DayTrendsYear = 0, DayTrendsMonth = 0, DayTrendsDay = 0;
    std::vector<std::string> HourTrendTexts;
    int CurrentTrendIndex = 0;
    std::string PendingYearTitle;
    bool YearTextPending = false;
    std::string YearHoverText;
    // The month grid: the kernel's text and one key per record ("-1" for a record not drawn).
    std::string MonthTrendText;
    std::vector<std::string> MonthTrendKeys;
    std::string MonthHoverText;
    // The year grid's keys in record order (the design's hidden list box), and the month
    // worker's list, which nothing reads.
    std::vector<std::string> ListBox1, ListBox2;
    // The month popup's trends of one day and natal point, and those of the popup before.
    std::vector<std::string> PopupTrendKeys, PreviousPopupTrendKeys;
    int PopupDay = 0, PreviousPopupDay = 0;
};

// The text of the lists for a day or an hour without trends.
inline constexpr const char* NoTrends = "No";

// The day's appointments of user placed in their rows; a later one of a row replaces an earlier.
TDaySlots LoadDaySlots(int user, int day, int month, int year);
// DayTrendKeys and DayTrendTexts for the state's date as a day of clock's place: per trend
// "hh:mm" on that clock, a blank and its text.
void fetchDayTrends(TCalendarState& state, const TLocalClock& clock);
// Whether the day trends are those of the state's date.
bool DayTrendsCurrent(const TCalendarState& state);
// HourTrendTexts for the state's date likewise: per Moon trend the line "The Moon <phrase> your
// <point>: hh:mm <text with one '+'>".
void fetchHourTrends(TCalendarState& state, const TCalendarNames& names, const TLocalClock& clock);

// The appointment counts of a month, as answered.
std::string MonthAppInfo(int user, int month, int year);

// The kernel's texts of a trend.
std::string TrendText(int transit, int natal, int angle);
std::string HourTrendText(int transit, int natal, int angle);
std::string TrendQuestion(int transit, int natal, int angle, int n);
std::string TrendAnswer(int transit, int natal, int angle, int n);
std::string PlanetSignText(int natal);
std::string PlanetHouseText(int natal);
std::string TrendGraph(int transit, int natal, int angle, int day, int month, int year, int hour, int minute);
