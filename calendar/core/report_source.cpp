/*
 * Answers a report's questions by calling the kernel for its current user. Trend lists come
 * through LocalTrend in the clock's local days and are parsed into records, trend texts are handed
 * on as the kernel gives them, and appointments are parsed from the kernel's day answer.
 */
#include "report_source.h"

#include "kernel_binding.h"
#include "kernel_text.h"
#include "local_trends.h"

// The kernel's day list does not read the time: the whole day is listed.
std::vector<TTrendRecord> TKernelReportSource::DayTrends(const TKernelDate& d, const TKernelTime&) {
    return ParseTrendRecords(LocalTrend(TTrendKind::Day, clock_, d.Day, d.Month, d.Year));
}

std::vector<TTrendRecord> TKernelReportSource::HourTrends(const TKernelDate& d) {
    return ParseTrendRecords(LocalTrend(TTrendKind::Hour, clock_, d.Day, d.Month, d.Year));
}

std::string TKernelReportSource::TrendText(const TTrendRecord& r) {
    // The :: names the free TrendText, which this member hides.
    return ::TrendText(r.Transit, r.Natal, r.Angle);
}

std::string TKernelReportSource::Question(const TTrendRecord& r, int n) {
    return TrendQuestion(r.Transit, r.Natal, r.Angle, n);
}

std::string TKernelReportSource::Answer(const TTrendRecord& r, int n) {
    return TrendAnswer(r.Transit, r.Natal, r.Angle, n);
}

std::string TKernelReportSource::HourText(const TTrendRecord& r) {
    return HourTrendText(r.Transit, r.Natal, r.Angle);
}

std::vector<TDayAppointment> TKernelReportSource::Appointments(int user, const TKernelDate& d) {
    return ParseAppointments(KernelText::Of([&](char** out) { GetAppointment(user, d.Day, d.Month, d.Year, out); }));
}
