#include "week_chart.h"

#include <algorithm>
#include <string>

namespace {

std::optional<QDate> DateAt(std::string_view text, std::size_t position) {
    const std::string_view field = text.substr(position, 8);
    if (!std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) { return std::stoi(std::string(field.substr(at, length))); };
    const QDate date(number(4, 4), number(2, 2), number(0, 2));
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// Each day's value comes from its own date: a period longer than a month must not mix up days
// that share their day of the month.
double StrengthOn(QDate day, QDate first, QDate selected, QDate last) {
    if (day < first || day > last)
        return 0;
    if (day <= selected) {
        const qint64 rise = first.daysTo(selected);
        return rise == 0 ? 10 : 10.0 * double(first.daysTo(day)) / double(rise);
    }
    const qint64 fall = selected.daysTo(last);
    return 10.0 * double(day.daysTo(last)) / double(fall);
}

} // namespace

std::optional<std::array<TWeekChartPoint, 7>> WeekChartOf(std::string_view period, QDate selected) {
    if (period.size() != 16 || !selected.isValid())
        return std::nullopt;
    const std::optional<QDate> first = DateAt(period, 0), last = DateAt(period, 8);
    if (!first || !last || *last < *first)
        return std::nullopt;
    // Qt counts Monday 1 .. Sunday 7; the chart's week starts on Sunday.
    const QDate sunday = selected.addDays(-(selected.dayOfWeek() % 7));
    std::array<TWeekChartPoint, 7> week{};
    for (int i = 0; i < 7; ++i) {
        const QDate day = sunday.addDays(i);
        week[std::size_t(i)] = {day.year(), day.month(), day.day(), StrengthOn(day, *first, selected, *last)};
    }
    return week;
}
