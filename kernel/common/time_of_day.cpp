/*
 * Parses stored times, turning an afternoon marker into 24-hour form.
 */
#include "time_of_day.h"

#include "stored_text.h"

CTimeOfDay CTimeOfDay::Parse(std::string_view text) {
    int hour = ReadInteger(TakeField(text, ':'));
    const int minute = ReadInteger(TakeField(text, ':'));
    const int second = ReadInteger(TakeChars(text, 2));
    TakeChars(text, 1);
    const std::string_view marker = TakeChars(text, 2);
    // For example "10:30:00 PM" gives hour 22, "12:15:00 PM" keeps 12, and an "AM" marker changes
    // nothing.
    if (!marker.empty() && marker.front() == 'P' && hour < 12) hour += 12;
    return CTimeOfDay(hour, minute, second);
}

bool CTimeOfDay::Equals(const CTimeOfDay& other) const {
    return hour_ == other.hour_ && minute_ == other.minute_ && second_ == other.second_;
}
