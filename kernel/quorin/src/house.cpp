/*
 * Setters refuse house numbers, cusp longitudes and sign codes out of range; the number and degree
 * getters check those ranges again, so reading a house whose number was never set fails.
 */
#include "house.h"

void CHouse::SetNumber(int number) {
    Require(number >= 1 && number <= 12, "Invalid house");
    number_ = number;
}

int CHouse::GetNumber() const {
    Check(number_ >= 1 && number_ <= 12, "Invalid house");
    return number_;
}

void CHouse::SetDegree(double longitudeDeg) {
    Require(longitudeDeg >= 0 && longitudeDeg <= 360, "Invalid cusp degree");
    longitudeDeg_ = longitudeDeg;
}

double CHouse::GetDegree() const {
    Check(longitudeDeg_ >= 0 && longitudeDeg_ <= 360, "Invalid end sign");
    return longitudeDeg_;
}

void CHouse::SetSign(int code) {
    Require(code >= 100 && code <= 111, "Invalid cusp sign");
    sign_ = code;
}
