/*
 * Parses stored dates and steps a date one day forward or back, rolling over month and year ends
 * through the shared month lengths.
 */
#include "date.h"

#include "diagnostics.h"
#include "stored_text.h"

CDate CDate::Parse(std::string_view text) {
    const int day = ReadInteger(TakeField(text, '/'));
    const int month = ReadInteger(TakeField(text, '/'));
    const int year = ReadInteger(text.substr(0, 4));
    return CDate(day, month, year);
}

void CDate::Set(int day, int month, int year) {
    day_ = day;
    month_ = month;
    year_ = year;
}

bool CDate::Equals(const CDate& other) const {
    return day_ == other.day_ && month_ == other.month_ && year_ == other.year_;
}

void CDate::NextDay() {
    // For example 31/12/2004 becomes 1/1/2005, and 28/2/2004 becomes 29/2/2004 because 2004 is a
    // leap year.
    if (day_ + 1 <= CDiagnostics::daysInMonth(month_, year_)) {
        ++day_;
    } else if (month_ == 12) {
        Set(1, 1, year_ + 1);
    } else {
        Set(1, month_ + 1, year_);
    }
}

void CDate::PreviousDay() {
    // Day 1 rolls back to the last day of the previous month, for example 1/3/2004 to 29/2/2004.
    if (day_ - 1 > 0) {
        --day_;
    } else if (month_ == 1) {
        Set(CDiagnostics::daysInMonth(12, year_ - 1), 12, year_ - 1);
    } else {
        Set(CDiagnostics::daysInMonth(month_ - 1, year_), month_ - 1, year_);
    }
}
