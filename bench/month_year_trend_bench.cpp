// The month and year trends of one chart, with the Swiss Ephemeris calls each makes and the share
// of its time spent inside them. The kernel's calls are routed through the counters below by the
// linker (--wrap).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <swephexp.h>

#include "bench_user.h"
#include "user.h"

namespace {

using Clock = std::chrono::steady_clock;

struct EphemerisCalls {
    long calc = 0;
    long houses = 0;
    long julday = 0;
    long deltat = 0;
    Clock::duration inside{};
};

EphemerisCalls calls;

// Counts one call of the wrapped function and the time spent in it.
template <class Call> auto Counted(long& counter, Call call) {
    ++counter;
    const Clock::time_point start = Clock::now();
    const auto result = call();
    calls.inside += Clock::now() - start;
    return result;
}

// Runs trend once per iteration; the counters are per trend.
template <class Trend> void MeasureTrend(benchmark::State& state, Trend trend) {
    calls = {};
    long n = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        trend(n++);
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    const double inside = std::chrono::duration<double>(calls.inside).count();
    using benchmark::Counter;
    state.counters["swe_calc"] = Counter(static_cast<double>(calls.calc), Counter::kAvgIterations);
    state.counters["swe_houses"] = Counter(static_cast<double>(calls.houses), Counter::kAvgIterations);
    state.counters["swe_julday"] = Counter(static_cast<double>(calls.julday), Counter::kAvgIterations);
    state.counters["swe_deltat"] = Counter(static_cast<double>(calls.deltat), Counter::kAvgIterations);
    state.counters["swe_us"] = Counter(inside * 1e6, Counter::kAvgIterations);
    state.counters["swe_share"] = total > 0 ? inside / total : 0;
}

void BM_MonthTrend(benchmark::State& state) {
    const CUser& user = BenchUser();
    // The 24 months of 2024 and 2025 in turn.
    MeasureTrend(state, [&](long n) {
        std::string list;
        benchmark::DoNotOptimize(
            user.GetMonthTrend(static_cast<int>(n % 12) + 1, 2024 + static_cast<int>(n / 12 % 2), list));
        benchmark::DoNotOptimize(list);
    });
}
BENCHMARK(BM_MonthTrend);

void BM_YearTrend(benchmark::State& state) {
    const CUser& user = BenchUser();
    // 2020 to 2029 in turn.
    MeasureTrend(
        state, [&](long n) { benchmark::DoNotOptimize(user.GetYearTrend(2020 + static_cast<int>(n % 10))); });
}
BENCHMARK(BM_YearTrend);

} // namespace

extern "C" {

int32 __real_swe_calc(double tjd, int ipl, int32 iflag, double* xx, char* serr);
int __real_swe_houses(double tjdUt, double geolat, double geolon, int hsys, double* cusps, double* ascmc);
double __real_swe_julday(int year, int month, int day, double hour, int gregflag);
double __real_swe_deltat(double tjd);

int32 __wrap_swe_calc(double tjd, int ipl, int32 iflag, double* xx, char* serr) {
    return Counted(calls.calc, [&] { return __real_swe_calc(tjd, ipl, iflag, xx, serr); });
}

int __wrap_swe_houses(double tjdUt, double geolat, double geolon, int hsys, double* cusps, double* ascmc) {
    return Counted(calls.houses,
                   [&] { return __real_swe_houses(tjdUt, geolat, geolon, hsys, cusps, ascmc); });
}

double __wrap_swe_julday(int year, int month, int day, double hour, int gregflag) {
    return Counted(calls.julday, [&] { return __real_swe_julday(year, month, day, hour, gregflag); });
}

double __wrap_swe_deltat(double tjd) {
    return Counted(calls.deltat, [&] { return __real_swe_deltat(tjd); });
}

} // extern "C"
