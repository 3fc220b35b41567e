#pragma once

#include <memory>
#include <string>

#include "appointment.h"
#include "date.h"
#include "iterator.h"
#include "phy_view.h"

class CStatement;

// The appointments of one user (by first and last name) on one day, and the user's appointment
// counts per day of that day's month. Names and texts are stored as typed: every value reaches
// the database as a bound parameter.
class CApmtPhyView : public CPhyView {
public:
    CApmtPhyView(std::string firstName, std::string lastName, const CDate& date);

    // Reads the day's appointments in time-of-day order and appends them to the records;
    // CRequire "Can't make connection" when not connected.
    void Open() override;
    // Execute(QueryCode) runs the day's query; ReadRows reads its rows.
    void Execute(int code) override;
    virtual void ReadRows();

    // The record that Insert, Update and Delete write (not owned).
    virtual void SetWorkingAppointment(const CAppointment* record);
    // Stores the working record as a new row; the database assigns its AppID. A failure is
    // printed and thrown as CDatabaseError, also when the view is not connected.
    void Insert() override;
    // Gives the row of the working record's AppID its date, time, text and subject; a failure,
    // also no such row, is printed and thrown as CDatabaseError.
    void Update() override;
    virtual void UpdateWorking() { Update(); }
    // Deletes the row of the working record's AppID; prints the statement, and a failure.
    void Delete() override;

    // "#" and, per day of the month with appointments in the order of the date texts, the count,
    // "#", the day, "#". A failure is printed and answers what was read before it.
    virtual const char* GetMonthCounts();

    // An iterator over the records read so far; CCheck "NULL iterator" when none can be made.
    CIteratorPtr<CAppointment> CreateIterator() const { return MakeIterator(records_); }

protected:
    ~CApmtPhyView() override;

private:
    const CAppointment& Working() const;

    std::string firstName_;
    std::string lastName_;
    CDate date_;
    CRecordList<CAppointment> records_;
    const CAppointment* working_ = nullptr;
    std::unique_ptr<CStatement> result_;
    std::string monthCounts_;
};
