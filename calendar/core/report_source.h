#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kernel_records.h"
#include "local_day.h"

// A calendar date and a time of day, as the kernel takes them.
struct TKernelDate {
    int Day = 0, Month = 0, Year = 0;
};
struct TKernelTime {
    int Hour = 0, Minute = 0, Second = 0;
};

// The kernel's answers that a calendar report reads, one call per answer.
class TReportSource {
public:
    virtual ~TReportSource() = default;
    // The day trends from the given time on, and the Moon's hour trends of the day.
    virtual std::vector<TTrendRecord> DayTrends(const TKernelDate& day, const TKernelTime& from) = 0;
    virtual std::vector<TTrendRecord> HourTrends(const TKernelDate& day) = 0;
    virtual std::string TrendText(const TTrendRecord& trend) = 0;
    // Question or answer n (1..3) of a day trend.
    virtual std::string Question(const TTrendRecord& trend, int n) = 0;
    virtual std::string Answer(const TTrendRecord& trend, int n) = 0;
    virtual std::string HourText(const TTrendRecord& trend) = 0;
    virtual std::vector<TDayAppointment> Appointments(int user, const TKernelDate& day) = 0;
};

// The answers of the kernel's current user, its trends on the days of clock's place. Each answer
// is released once it is copied; the kernel's exceptions pass through.
class TKernelReportSource : public TReportSource {
public:
    explicit TKernelReportSource(TLocalClock clock) : clock_(std::move(clock)) {}

    std::vector<TTrendRecord> DayTrends(const TKernelDate& day, const TKernelTime& from) override;
    std::vector<TTrendRecord> HourTrends(const TKernelDate& day) override;
    std::string TrendText(const TTrendRecord& trend) override;
    std::string Question(const TTrendRecord& trend, int n) override;
    std::string Answer(const TTrendRecord& trend, int n) override;
    std::string HourText(const TTrendRecord& trend) override;
    std::vector<TDayAppointment> Appointments(int user, const TKernelDate& day) override;

private:
    TLocalClock clock_;
};
