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
// show. OnChange follows every change of the date by the user. OnCloseUp follows the close of the
// drop-down, and a typed date once it is committed (Enter, or leaving the control) when it differs
// from the date last reported or set, so that a date reaches the close-up handler however it was
// entered, once.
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
    void Committed();

    TDateTime time_ = 0;
    TDateTime minDate_ = 0;
    TDateTime maxDate_ = 0;
    TDateTime reported_ = 0;
    TDTDateFormat dateFormat_ = dfShort;
    bool programmatic_ = false;
};
