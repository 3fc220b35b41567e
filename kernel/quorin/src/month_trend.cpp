#include "month_trend.h"

#include "date.h"
#include "diagnostics.h"
#include "horoscope.h"
#include "time_of_day.h"

std::string MonthTrendList(int month, int year, const std::vector<CNatalPoint>& natal,
                           const CChartSource& chartAt) {
    std::string list;
    CDate date(1, month, year);
    CHoroscope first = chartAt(date, CTimeOfDay());
    const int days = CDiagnostics::daysInMonth(month, year);
    for (int day = 1; day <= days; ++day) {
        // The last day of December looks into the next year.
        date.NextDay();
        CHoroscope second = chartAt(date, CTimeOfDay());
        for (const CFoundAspect& found :
             FindExactAspects(natal, TransitPasses(first, second, DayTrendTransits))) {
            list += PeriodRecord(day, found.event.transit, found.event.angle, found.event.natal);
        }
        // The next day's window starts where this one ends.
        first = std::move(second);
    }
    return list;
}
