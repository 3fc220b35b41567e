/*
 * Appointment access for one user: each method builds an appointment view keyed by the user's
 * first and last name and the date, then reads or changes appointments through that view. Every
 * method except deletion checks the date through CDiagnostics first. Writes only print a
 * CException; the count and the month info also fall back to 0 and "#".
 */
#include "user.h"

#include <cstdio>

#include "appointment_view.h"
#include "diagnostics.h"
#include "exceptions.h"
#include "view_keys.h"

namespace {

// Prints without a newline and flushes at once, so the message appears immediately.
void Report(const char* text) {
    std::printf("%s", text);
    std::fflush(stdout);
}

bool IsValid(const CDate& date) {
    return CDiagnostics::isValidDate(date.GetDay(), date.GetMonth(), date.GetYear());
}

} // namespace

// Every method in this file gets its view through this key of the user's names and the date.
CUser::ViewPtr CUser::AppointmentView(const CDate& date) const {
    CApmtViewKey key;
    key.SetParams(GetFirstName(), GetLastName(), date);
    return MakeView(key);
}

std::string CUser::GetAppointments(const CDate& date) const {
    Require(IsValid(date), "Invalide date");
    const ViewPtr view = AppointmentView(date);
    auto& appointments = static_cast<CAppointmentView&>(*view);
    appointments.Load();
    std::string list = " ";
    const auto it = appointments.CreateIterator();
    for (it->First(); !it->IsDone(); it->Next()) {
        const CAppointment& appointment = *it->CurrentItem();
        const CTimeOfDay time = appointment.GetTime();
        char clock[40];
        std::snprintf(clock, sizeof clock, "%02d%02d%02d", time.GetHour(), time.GetMinute(),
                      time.GetSecond());
        // Each appointment adds five fields, each led by "##". For example, id 7, subject
        // "Dentist", 9:05:00 and text "Checkup" give "##7##Dentist##090500##Checkup" after the
        // leading space.
        list += "##" + std::to_string(appointment.GetAppID()) + "##" + appointment.GetSubject() + "##" +
                clock + "##" + appointment.GetText();
    }
    Ensure(!list.empty(), "APPOINTMENT_ERROR");
    return list;
}

void CUser::SetAppointment(int appId, const CDate& date, const CTimeOfDay& time, const char* text,
                           const char* subject) const {
    Require(IsValid(date), "Invalide date");
    Require(CDiagnostics::isValidTime(time.GetHour(), time.GetMinute(), time.GetSecond()), "Invalid time");
    Require(text != nullptr, "Invalid appointment");
    const ViewPtr view = AppointmentView(date);
    try {
        // A failure here is only printed, not rethrown, so SetAppointment returns normally either
        // way.
        static_cast<CAppointmentView&>(*view).Set(appId, date, time, text, subject);
    } catch (const CException&) {
        // The database's own failure is no CException: it reaches the caller as "not stored".
        Report("Exception while setting appointment");
    }
}

void CUser::DeleteAppointment(int appId, const CDate& date) const {
    const ViewPtr view = AppointmentView(date);
    try {
        static_cast<CAppointmentView&>(*view).Delete(appId, date);
    } catch (const CException&) {
        Report("Exception while deleting appointment");
    }
}

int CUser::GetAppointmentCount(const CDate& date) const {
    Require(IsValid(date), "Invalide date");
    const ViewPtr view = AppointmentView(date);
    auto& appointments = static_cast<CAppointmentView&>(*view);
    try {
        appointments.Load();
        // A CException from Load or Count is printed and reported as zero appointments.
        return appointments.Count();
    } catch (const CException&) {
        Report("Exception in GetAppNo");
        return 0;
    }
}

std::string CUser::GetMonthAppointmentInfo(const CDate& firstOfMonth) const {
    Require(IsValid(firstOfMonth), "Invalide date");
    const ViewPtr view = AppointmentView(firstOfMonth);
    try {
        return static_cast<CAppointmentView&>(*view).GetMonthCounts();
    } catch (const CException&) {
        // On a CException the caller gets the bare "#".
        return "#";
    }
}
