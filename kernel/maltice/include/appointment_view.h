#pragma once

#include <memory>

#include "appointment.h"
#include "date.h"
#include "iterator.h"
#include "time_of_day.h"
#include "view.h"

class CApmtPhyView;

// One user's appointments on one day (for month counts: in that day's month), over an appointment
// storage view made for the same user and day.
class CAppointmentView : public CView {
public:
    // The names are the caller's texts and are used only here. CRequire "Invalide date" for an
    // invalid date; no view is made then.
    CAppointmentView(const char* firstName, const char* lastName, const CDate& date);

    // Load.
    void Open() override { Load(); }
    // Reads the day's appointments and keeps copies in time-of-day order; exceptions pass on.
    virtual void Load();
    // An iterator over the copies, at position 1; CCheck "NULL iterator" when none can be made.
    virtual CIteratorPtr<CAppointment> CreateIterator() const { return MakeIterator(records_); }
    // appId 0 stores a new appointment, another id changes that one. CRequire "Invalide date",
    // "Invalid time", "Invalide Appointment text" (null text); a contract failure while writing is
    // ignored; the database failure of the write passes on.
    virtual void Set(int appId, const CDate& date, const CTimeOfDay& time, const char* text,
                     const char* subject);
    // Deletes the appointment appId; a contract failure (an invalid date) prints "Catch" and
    // deletes nothing.
    virtual void Delete(int appId, const CDate& date);
    // The number of appointments loaded; 0 before Load and, printing "Catch", on a contract failure.
    virtual int Count();
    // The storage view's month counts of the view's month; exceptions pass on.
    virtual const char* GetMonthCounts();

protected:
    ~CAppointmentView() override;

private:
    CApmtPhyView& AppointmentStorage() const;
    // Makes record the storage view's working appointment, kept until the next one.
    CApmtPhyView& Work(std::unique_ptr<CAppointment> record);

    CDate date_;
    CRecordList<CAppointment> records_;
    std::unique_ptr<CAppointment> working_;
};
