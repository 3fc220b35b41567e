#pragma once

#include "kernel_api.h"

// The application kernel's C interface: one current user, the natal chart and the transit trends of
// that user, their texts, and the user's appointments.
//
// Dates are day, month, year (with century); times hour, minute, second. Coordinates and offsets are
// degrees.minutes or hours.minutes (12.30 is 12 degrees 30 minutes), longitudes and zones positive
// west, latitudes positive north, summer time the hours that clocks are put forward. Point codes:
// 1000 Sun to 1009 Pluto, 1010 North Node, 1011 South Node, 1012 ascendant, 1013 midheaven; aspect
// angles 0, 60, 90, 120, 180; sign codes 100 Aries to 111 Pisces.
//
// Every char** out-parameter receives a new zero-terminated buffer, also for the empty and the
// no-user answers; the caller copies it and hands it to ClearMem exactly once (KernelText does).
// When an export raises, the out-parameter holds a null pointer. Without a current user an export
// that needs one stores nothing and answers its empty text, −1 for the positions and 0 otherwise.
//
// Raised to the caller: CRequire (exceptions.h) for invalid names, dates and times and when the
// appointments-and-texts database cannot be opened; CDatabaseError (database_error.h) when the
// database refuses to store an appointment.
extern "C" {

// Replaces the current user by one made from the birth data and computes its natal chart; the
// result carries no information. CRequire "Invalid name", "Invalide name", "Invalide place" for a
// null first name, last name or place; CRequire "Can't make connection" leaves no current user.
KERNEL_API int CreateUser(const char* firstName, const char* lastName, const char* birthPlace, int day,
                          int month, int year, int hour, int minute, int second, double longitude,
                          double latitude, double zone, double summer);
// Destroys the current user, if any.
KERNEL_API void DeleteUser();
// 2 (Danish) for "DK" in any letter case, else 1 (English); the language of the texts of users
// created afterwards.
KERNEL_API int SetLang(const char* code);

// The zone and summer time of the place where the user is now: the day window of the day and hour
// trends starts at its local midnight.
KERNEL_API void SetCurrentTimeZone(double zone, double summer);
// Zone and summer time replace the frame of every later transit chart; longitude and latitude are
// kept and not used.
KERNEL_API void SetCurrentLocation(double longitude, double latitude, double zone, double summer);

// The day's exact aspects of the Sun and Mercury to Pluto to the natal points: "#" and per event in
// time order "hh:mm", transit code, three-digit angle, natal code, "#". Hour, minute and second are
// not read. CRequire "Invalid month" or "Invalide day" for an invalid date.
KERNEL_API void GetShortTrend(int day, int month, int year, int hour, int minute, int second, char** list);
// The same for the transiting Moon; the last argument is not read.
KERNEL_API void GetHourTrend(int day, int month, int year, char** list, int unused);
// The month's events: per event "day#transit#angle#natal#", days ascending; the empty text when
// there is none. Answers the number of days of the month.
KERNEL_API int GetMonthTrend(int month, int year, char** list);
// The slow planets' events month by month: "#" and per event "month#transit#angle#natal#". The
// result carries no information.
KERNEL_API int GetYearTrend(int year, char** list);
// The influence window of a transit of the Sun, Mercury, Venus or Mars: start and end date each as
// two-digit day, two-digit month and year; "#" for any other transit. Natal and angle are not read.
KERNEL_API void GetGraph(int transit, int natal, int angle, int day, int month, int year, int hour,
                         int minute, char** dates);
// The day-trend text of an event; the empty text for natal 1011.
KERNEL_API void GetTrendText(int transit, int natal, int angle, char** text);
// The hourly-trend text of the Moon's event (transit is not read); answers the text's length + 1.
KERNEL_API int GetHourText(int transit, int natal, int angle, char** text);
// Question or answer n (1 to 3) of the day trend, at most 399 characters; answers 0.
KERNEL_API int GetQuestion(int transit, int natal, int angle, int n, char** text);
KERNEL_API int GetAnswer(int transit, int natal, int angle, int n, char** text);
// The text of a natal point (1000 to 1011) in its sign or house: title, "@", text. The result
// carries no information.
KERNEL_API int GetPlanetSignText(int point, char** text);
KERNEL_API int GetPlanetHouseText(int point, char** text);
// The English sign name of a natal point ("Capricon" for 109), empty when the chart has no such
// point; the name of its house, "1st House", "2th House" ... The result carries no information.
KERNEL_API int GetSign(int point, char** name);
KERNEL_API int GetHouse(int point, char** name);
// Decimal degrees of a natal point, or of a natal house cusp by number (1 to 12); −1 for none.
KERNEL_API double GetPlanetPos(int point);
KERNEL_API double GetHousePos(int house);

// The user number is not read by any appointment export.
// The day's appointments: " " and per appointment in time order "##", id, "##", subject, "##",
// hhmmss, "##", text. CRequire "Invalide date"; CRequire "Can't make connection".
KERNEL_API void GetAppointment(int user, int day, int month, int year, char** list);
// Id 0 stores a new appointment, another id changes that one. CRequire "Invalide date", "Invalid
// time", "Invalid appointment" (null text); CDatabaseError when the database refuses the row.
KERNEL_API void SetAppointment(int user, int appId, int day, int month, int year, int hour, int minute,
                               int second, const char* text, const char* subject);
// Deletes the appointment appId; an unknown id changes nothing. CRequire "Invalide date".
KERNEL_API void DeleteAppointment(int user, int appId, int day, int month, int year);
// The number of the day's appointments. CRequire "Invalide date".
KERNEL_API int GetAppointmentNo(int user, int day, int month, int year);
// "#" and per day with appointments the count, "#", the day, "#". CRequire "Invalide date" when the
// first of the month is no valid date.
KERNEL_API void GetMonthAppInfo(int user, int month, int year, char** list);

// Releases a buffer that an export stored; null is ignored.
KERNEL_API void ClearMem(void* buffer);
}
