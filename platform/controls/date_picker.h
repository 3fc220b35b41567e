#pragma once

#include "controls.h"
#include "date_time.h"
#include "exceptions.h"

class QDateEdit;

// A date given to a picker outside its limits.
class EDateTimeError : public Exception {
public:
    using Exception::Exception;
};

enum TDTDateFormat { dfShort, dfLong };

// A date to type or to choose from a drop-down calendar. It keeps a time of day that it does not
// show. OnChange follows every change of the date by the user, typed or chosen; OnCloseUp follows
// the close of the drop-down only. A typed day that the month shown then lacks (31 in September)
// comes back once the month typed next has it.
class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* owner);

    // The date with its time part; today at midnight at first. EDateTimeError outside the limits.
    TDateTime Date() const;
    void SetDate(TDateTime date);
    // The earliest and latest day the user can choose; 0 is no limit.
    TDateTime MinDate() const { return minDate_; }
    void SetMinDate(TDateTime date);
    TDateTime MaxDate() const { return maxDate_; }
    void SetMaxDate(TDateTime date);
    // Short: 15/12/2026; long: 15 December 2026.
    TDTDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDTDateFormat format);

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;

protected:
    bool ClicksFromMouse() const override { return false; }

private:
    QDateEdit* Edit() const;
    void ApplyLimits();
    void CloseUp();
    void Changed(const QDate& date);

    class TypedDay;

    TDateTime time_ = 0;
    TDateTime minDate_ = 0;
    TDateTime maxDate_ = 0;
    TDTDateFormat dateFormat_ = dfShort;
    bool programmatic_ = false;
    TypedDay* typedDay_ = nullptr;
};
