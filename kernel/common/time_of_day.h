#pragma once

#include <string_view>

// A time of day as the kernel libraries pass it between their layers; all fields 0 by default.
class CTimeOfDay {
public:
    CTimeOfDay() = default;
    CTimeOfDay(int hour, int minute, int second) : hour_(hour), minute_(minute), second_(second) {}

    // The time of a stored text hour:minute:second, optionally followed by a blank and a marker
    // (9:5:0, 10:30:00 PM): at most two characters of second, then one character passed over and
    // at most two of marker. A marker starting with "P" adds 12 to an hour below 12.
    static CTimeOfDay Parse(std::string_view text);

    int GetHour() const { return hour_; }
    int GetMinute() const { return minute_; }
    int GetSecond() const { return second_; }
    void SetHour(int hour) { hour_ = hour; }
    void SetMinute(int minute) { minute_ = minute; }
    void SetSecond(int second) { second_ = second; }

    void Assign(const CTimeOfDay& other) { *this = other; }
    bool Equals(const CTimeOfDay& other) const;

private:
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};
