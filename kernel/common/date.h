#pragma once

#include <string_view>

// A calendar date as the kernel libraries pass it between their layers. All fields are 0 for a
// default date; nothing checks them (CDiagnostics::isValidDate does).
class CDate {
public:
    CDate() = default;
    CDate(int day, int month, int year) : day_(day), month_(month), year_(year) {}

    // The date of a stored text day/month/year (6/8/2004): the day before the first "/", the month
    // up to the second "/", at most four characters of year; each read as atoi reads, a missing
    // part gives 0.
    static CDate Parse(std::string_view text);

    int GetDay() const { return day_; }
    int GetMonth() const { return month_; }
    int GetYear() const { return year_; }
    void SetDay(int day) { day_ = day; }
    void SetMonth(int month) { month_ = month; }
    void SetYear(int year) { year_ = year; }
    void Set(int day, int month, int year);

    void Assign(const CDate& other) { *this = other; }
    bool Equals(const CDate& other) const;

    // One day on or back in the Gregorian calendar (CDiagnostics::daysInMonth), across months and years.
    void NextDay();
    void PreviousDay();

private:
    int day_ = 0;
    int month_ = 0;
    int year_ = 0;
};
