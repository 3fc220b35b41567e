#include "report_source.h"

#include "kernel_binding.h"
#include "kernel_text.h"

std::vector<TTrendRecord> TKernelReportSource::DayTrends(const TKernelDate& d, const TKernelTime& t) {
    return ParseTrendRecords(KernelText::Of(
        [&](char** out) { GetShortTrend(d.Day, d.Month, d.Year, t.Hour, t.Minute, t.Second, out); }));
}

std::vector<TTrendRecord> TKernelReportSource::HourTrends(const TKernelDate& d) {
    return ParseTrendRecords(KernelText::Of([&](char** out) { GetHourTrend(d.Day, d.Month, d.Year, out, 1); }));
}

std::string TKernelReportSource::TrendText(const TTrendRecord& r) {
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
