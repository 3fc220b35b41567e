#pragma once

#include "contract.h"
#include "date.h"

// Codes of the views that the view factories make. 503 belongs to no view.
enum ViewKeyCode : int {
    ApmtViewKeyCode = 502,
    ShortTrendViewKeyCode = 504,
    HourlyTrendViewKeyCode = 505,
    QAnsViewKeyCode = 506,
    PlanetSignViewKeyCode = 507,
    PlanetHouseViewKeyCode = 508,
};

// What a view factory is asked for: a view code and, for appointments, whose and which day.
// The factories only read a key; its maker deletes it.
class CViewKey : public CContract {
public:
    int GetKey() const { return code_; }

protected:
    explicit CViewKey(int code) : code_(code) {}

private:
    int code_;
};

// The appointments of one user on one day (for month counts: in that day's month).
class CApmtViewKey : public CViewKey {
public:
    CApmtViewKey() : CViewKey(ApmtViewKeyCode) {}

    // The names are the caller's texts, not copied: they must outlive the key's use.
    void SetParams(const char* firstName, const char* lastName, const CDate& date) {
        firstName_ = firstName;
        lastName_ = lastName;
        date_ = date;
    }
    void GetParams(const char*& firstName, const char*& lastName, CDate& date) const {
        firstName = firstName_;
        lastName = lastName_;
        date = date_;
    }

private:
    const char* firstName_ = nullptr;
    const char* lastName_ = nullptr;
    CDate date_;
};

// A key that carries nothing but its code.
template <int Code>
class CCodeViewKey : public CViewKey {
public:
    CCodeViewKey() : CViewKey(Code) {}
};

using CShortTrendViewKey = CCodeViewKey<ShortTrendViewKeyCode>;
using CHourlyTrendViewKey = CCodeViewKey<HourlyTrendViewKeyCode>;
using CQAnsViewKey = CCodeViewKey<QAnsViewKeyCode>;
using CPlanetSignViewKey = CCodeViewKey<PlanetSignViewKeyCode>;
using CPlanetHouseViewKey = CCodeViewKey<PlanetHouseViewKeyCode>;
