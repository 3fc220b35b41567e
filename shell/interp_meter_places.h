#pragma once

#include <functional>
#include <memory>

#include "color.h"

class TControl;
class TWinControl;

// The places of the two meters on the interpretation window's notebook pages. The meters live in
// their own unit, which installs InterpMeterFactory; without one the pages show no meter.

// The time line of the dynamic analysis on the Transit page.
class TTransitMeterPlace {
public:
    virtual ~TTransitMeterPlace() = default;
    virtual TControl& Control() = 0;
    virtual bool Active() const = 0;
    // Switched off, the meter takes values without drawing each one.
    virtual void SetActive(bool active) = 0;
    virtual void SetPeriod(int fromYear, int toYear) = 0;
    // The number of columns that the meter shows and that callers fill.
    virtual int AreaWidth() const = 0;
    // Column index's fraction of the full height, 0..1.
    virtual void SetValue(int index, double value) = 0;
    virtual void SetForeColor(TColor color) = 0;
    // The user placed the cursor on a date (yyyymmdd).
    std::function<void(int date)> OnUserHit;
};

// The closeness gauge of the Aspect page, in percent.
class TAspectMeterPlace {
public:
    virtual ~TAspectMeterPlace() = default;
    virtual TControl& Control() = 0;
    virtual int Progress() const = 0;
    // Clamped to 0..100.
    virtual void SetProgress(int percent) = 0;
    virtual void SetForeColor(TColor color) = 0;
};

struct TInterpMeters {
    std::unique_ptr<TTransitMeterPlace> Transit;
    std::unique_ptr<TAspectMeterPlace> Aspect;
};

// Creates both meters, owned by owner, on the Transit and the Aspect page.
using TInterpMeterFactory =
    std::function<TInterpMeters(TWinControl* owner, TWinControl* transitPage, TWinControl* aspectPage)>;
extern TInterpMeterFactory InterpMeterFactory;
