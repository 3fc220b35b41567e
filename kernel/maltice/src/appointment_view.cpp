/*
 * Logical view over the appointment storage view for one person and one date. The constructor
 * checks the date, packs the names and date into an appointment key and lets the storage factory
 * build the storage view from it. Every write goes through Work, which keeps the record in
 * working_ and hands its pointer to the storage view before Update, Insert or Delete runs, so the
 * storage view never outlives the record it reads. Load copies each stored record into records_.
 * Set swallows storage exceptions, while Delete and Count print "Catch" and carry on.
 */
#include "appointment_view.h"

#include "apmt_phy_view.h"
#include "diagnostics.h"
#include "exceptions.h"
#include "view_keys.h"

CAppointmentView::CAppointmentView(const char* firstName, const char* lastName, const CDate& date)
    : date_(date) {
    // Checked before CreateStorage, so an invalid date raises before any storage view exists.
    Require(CDiagnostics::isValidDate(date.GetDay(), date.GetMonth(), date.GetYear()), "Invalide date");
    CApmtViewKey key;
    key.SetParams(firstName, lastName, date);
    CreateStorage(key);
}

CAppointmentView::~CAppointmentView() = default;

// The cast relies on the storage view having been made from the appointment key built in the
// constructor.
CApmtPhyView& CAppointmentView::AppointmentStorage() const {
    return *static_cast<CApmtPhyView*>(Storage());
}

CApmtPhyView& CAppointmentView::Work(std::unique_ptr<CAppointment> record) {
    // working_ keeps the record alive after Work returns; the next Work replaces it and frees the
    // one before.
    working_ = std::move(record);
    CApmtPhyView& storage = AppointmentStorage();
    storage.SetWorkingAppointment(working_.get());
    return storage;
}

void CAppointmentView::Load() {
    // Cleared first, so a second Load does not list each record twice.
    records_.clear();
    CApmtPhyView& storage = AppointmentStorage();
    storage.Open();
    const auto stored = storage.CreateIterator();
    for (stored->First(); !stored->IsDone(); stored->Next())
        records_.push_back(std::make_unique<CAppointment>(*stored->CurrentItem()));
}

void CAppointmentView::Set(int appId, const CDate& date, const CTimeOfDay& time, const char* text,
                           const char* subject) {
    Require(CDiagnostics::isValidDate(date.GetDay(), date.GetMonth(), date.GetYear()), "Invalide date");
    Require(CDiagnostics::isValidTime(time.GetHour(), time.GetMinute(), time.GetSecond()), "Invalid time");
    Require(text != nullptr, "Invalide Appointment text");
    try {
        auto record = std::make_unique<CAppointment>();
        record->Set(date, time, text, subject);
        record->SetAppID(appId);
        // Id 0 means a new appointment: it is tagged and inserted, while any other id updates that
        // row.
        if (appId != 0) {
            Work(std::move(record)).Update();
        } else {
            record->SetTag(2);
            Work(std::move(record)).Insert();
        }
    } catch (const CException&) {
        // Ignored by design: the caller cannot tell a rejected record from a stored one.
    }
}

void CAppointmentView::Delete(int appId, const CDate& date) {
    try {
        // Placeholders that pass the record's checks; the delete reads only the id.
        auto record = std::make_unique<CAppointment>();
        record->Set(date, CTimeOfDay(0, 0, 0), "-", "-");
        record->SetAppID(appId);
        Work(std::move(record)).Delete();
    } catch (const CException&) {
        // The failure is printed and not raised again, so the caller sees no difference.
        PrintCatch();
    }
}

int CAppointmentView::Count() {
    try {
        return CreateIterator()->Recount();
    } catch (const CException&) {
        PrintCatch();
        // A failed count reads as no appointments.
        return 0;
    }
}

const char* CAppointmentView::GetMonthCounts() {
    return AppointmentStorage().GetMonthCounts();
}
