#pragma once

#include "contract.h"

// One point of a kernel chart: a body, a node, the ascendant or the midheaven.
class CPlanet : public CContract {
public:
    // Point code 1000 (Sun) to 1013 (midheaven); CRequire "Require: Invalide Planet Name" for 0.
    void SetId(int code);
    // CCheck "Check: Unable to return planet's name" outside 1000 to 1013.
    int GetId() const;
    // Ecliptic longitude in decimal degrees; not checked when set.
    void SetDegree(double longitudeDeg) { longitudeDeg_ = longitudeDeg; }
    // CCheck "Check: Unable to return degree" outside 0 to 360 inclusive.
    double GetDegree() const;
    // Sign code 100 (Aries) to 111 (Pisces).
    void SetSign(int code) { sign_ = code; }
    int GetSign() const { return sign_; }
    // Degrees per day, negative when retrograde.
    void SetSpeed(double degPerDay) { speedDegPerDay_ = degPerDay; }
    double GetSpeed() const { return speedDegPerDay_; }
    void SetRetrograde() { retrograde_ = true; }
    bool IsRetrograde() const { return retrograde_; }

private:
    int code_ = 0;
    double longitudeDeg_ = 0;
    int sign_ = 0;
    double speedDegPerDay_ = 0;
    bool retrograde_ = false;
};
