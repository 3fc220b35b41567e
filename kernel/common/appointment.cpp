/*
 * Copies and sets an appointment record, checking date and time before storing and confirming each
 * stored value afterwards.
 */
#include "appointment.h"

#include "diagnostics.h"

CAppointment::CAppointment(const CAppointment& other)
    : CContract(), time_(other.time_), date_(other.date_), text_(other.text_), subject_(other.subject_),
      appId_(other.appId_) {}

void CAppointment::Set(const CDate& date, const CTimeOfDay& time, const char* text, const char* subject) {
    Require(CDiagnostics::isValidDate(date.GetDay(), date.GetMonth(), date.GetYear()), "Invalid date");
    Require(CDiagnostics::isValidTime(time.GetHour(), time.GetMinute(), time.GetSecond()), "Invalid time");
    Require(text != nullptr, "Invalid appointment");
    // Computed once, so the stored value and the postcondition use the same text.
    const std::string subjectText = subject ? subject : "";

    date_.Assign(date);
    time_.Assign(time);
    text_ = text;
    subject_ = subjectText;

    Ensure(date_.Equals(date), "Unable to set date");
    Ensure(time_.Equals(time), "unable to set time");
    Ensure(*text_ == text, "Unable to set Appointment");
    Ensure(*subject_ == subjectText, "Unable to set Appointment");
}
