#include "year_trend.h"

#include <cmath>
#include <map>
#include <optional>

#include "date.h"
#include "diagnostics.h"
#include "horoscope.h"
#include "time_of_day.h"
#include "year_trend_rule.h"

namespace {

const std::vector<int> YearTrendTransits = {1005, 1006, 1007, 1008, 1009};
// A station tested apart needs an aspect position this close to one end of the month.
constexpr double StationReachDeg = 2;

bool RetrogradeIn(const CHoroscope& chart, int code) {
    const CPlanet* point = chart.FindPoint(code);
    return point && point->IsRetrograde();
}

// Whether a station in the month can matter for the natal point: some aspect position, of any
// angle, is passed over the whole month or lies near the planet at either end.
bool WithinReach(const CTransitPass& month, double natalDeg) {
    const auto near = [&](double target) {
        // The short way round: 359.5 and 0.5 are one degree apart.
        return Crosses(month, target) || std::fabs(SignedArc(month.startDeg, target)) < StationReachDeg ||
               std::fabs(SignedArc(month.endDeg, target)) < StationReachDeg;
    };
    for (int angle : AspectAngles)
        if (near(PlusTarget(natalDeg, angle)) || (HasMinusSide(angle) && near(MinusTarget(natalDeg, angle))))
            return true;
    return false;
}

// A planet's passes through a month: the whole month, or, when it turns, the days from the 1st
// to its station day and those from there to the next 1st.
struct CMonthPasses {
    CTransitPass untilStation;
    std::optional<CTransitPass> afterStation;
};

// The last day of the month on which the planet still moves as on the 1st (it turns before the
// next day), found by halving the month.
int StationDay(int code, int month, int year, bool retrogradeOnFirst, const CChartSource& chartAt) {
    const int days = CDiagnostics::daysInMonth(month, year);
    int lo = 1;
    int hi = days + 1; // the 1st of the next month
    int mid = days / 2;
    // lo keeps the flag of the 1st and hi the other, so only mid needs a chart.
    while (mid != lo) {
        if (RetrogradeIn(chartAt(CDate(mid, month, year), CTimeOfDay()), code) == retrogradeOnFirst)
            lo = mid;
        else
            hi = mid;
        mid = (lo + hi) / 2;
    }
    return mid;
}

class CYearSearch {
public:
    CYearSearch(const std::vector<CNatalPoint>& natal, const CChartSource& chartAt)
        : natal_(natal), chartAt_(chartAt) {}

    std::string Run(int year) {
        list_ = "#";
        CHoroscope first = chartAt_(CDate(1, 1, year), CTimeOfDay());
        for (int month = 1; month <= 12; ++month) {
            const CDate next = month == 12 ? CDate(1, 1, year + 1) : CDate(1, month + 1, year);
            CHoroscope second = chartAt_(next, CTimeOfDay());
            SearchMonth(month, year, first, second);
            first = std::move(second);
        }
        return list_;
    }

private:
    void SearchMonth(int month, int year, const CHoroscope& first, const CHoroscope& second) {
        const std::vector<CTransitPass> wholeMonth = TransitPasses(first, second, YearTrendTransits);
        std::map<int, CMonthPasses> turning;
        for (const CNatalPoint& n : natal_) {
            for (const CTransitPass& pass : wholeMonth) {
                const bool retrogradeAtEnd = RetrogradeIn(second, pass.code);
                if (pass.retrograde == retrogradeAtEnd) {
                    TestAngles(month, n, {pass, std::nullopt});
                    continue;
                }
                if (!WithinReach(pass, n.longitudeDeg))
                    continue;
                auto passes = turning.find(pass.code);
                if (passes == turning.end())
                    passes =
                        turning.emplace(pass.code, AroundStation(month, year, pass, retrogradeAtEnd)).first;
                TestAngles(month, n, passes->second);
            }
        }
    }

    // Every serving angle: over the whole month the plus side, then the minus side; around a
    // station, up to it the plus side, then the minus side, after it the minus side, then the plus side.
    void TestAngles(int month, const CNatalPoint& n, const CMonthPasses& passes) {
        const int transit = passes.untilStation.code;
        const auto test = [&](const CTransitPass& pass, double target, int angle) {
            if (Crosses(pass, target))
                Record(month, transit, angle, n.code);
        };
        for (int angle : AspectAngles) {
            if (!YearTrendLists(transit, n.code, angle))
                continue;
            const double plus = PlusTarget(n.longitudeDeg, angle);
            const double minus = MinusTarget(n.longitudeDeg, angle);
            test(passes.untilStation, plus, angle);
            if (HasMinusSide(angle))
                test(passes.untilStation, minus, angle);
            if (!passes.afterStation)
                continue;
            if (HasMinusSide(angle))
                test(*passes.afterStation, minus, angle);
            test(*passes.afterStation, plus, angle);
        }
    }

    CMonthPasses AroundStation(int month, int year, const CTransitPass& wholeMonth,
                               bool retrogradeAtEnd) const {
        const int code = wholeMonth.code;
        const int day = StationDay(code, month, year, wholeMonth.retrograde, chartAt_);
        const double stationDeg = chartAt_(CDate(day, month, year), CTimeOfDay()).PointLongitude(code);
        return {MakePass(code, wholeMonth.startDeg, stationDeg, wholeMonth.retrograde),
                MakePass(code, stationDeg, wholeMonth.endDeg, retrogradeAtEnd)};
    }

    void Record(int month, int transit, int angle, int natal) {
        list_ += PeriodRecord(month, transit, angle, natal);
    }

    const std::vector<CNatalPoint>& natal_;
    const CChartSource& chartAt_;
    std::string list_;
};

} // namespace

std::string YearTrendList(int year, const std::vector<CNatalPoint>& natal, const CChartSource& chartAt) {
    return CYearSearch(natal, chartAt).Run(year);
}
