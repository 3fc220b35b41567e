#pragma once

#include "contract.h"

// One house cusp of a kernel chart.
class CHouse : public CContract {
public:
    // 1 to 12, else CRequire "Invalid house".
    void SetNumber(int number);
    // CCheck "Invalid house" outside 1 to 12.
    int GetNumber() const;
    // Cusp longitude in decimal degrees, 0 to 360 inclusive, else CRequire "Invalid cusp degree".
    void SetDegree(double longitudeDeg);
    // CCheck "Invalid end sign" outside 0 to 360.
    double GetDegree() const;
    // Sign code of the cusp, 100 to 111, else CRequire "Invalid cusp sign".
    void SetSign(int code);
    int GetSign() const { return sign_; }

private:
    double longitudeDeg_ = 0;
    int sign_ = 0;
    int number_ = 0;
};
