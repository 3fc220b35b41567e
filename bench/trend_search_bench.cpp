#include <benchmark/benchmark.h>

#include <string>

#include "bench_user.h"
#include "user.h"

namespace {

// Days spread over two years, so that the ephemeris reads change as in real use.
CDate NthDay(long n) {
    CDate date(1, 1, 2024);
    for (long i = 0; i < n % 730; ++i)
        date.NextDay();
    return date;
}

using Search = std::string (CUser::*)(const CDate&, const CTimeOfDay&) const;

void BM_TrendSearch(benchmark::State& state, Search search) {
    const CUser& user = BenchUser();
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CDate date = NthDay(n++ * 37);
        state.ResumeTiming();
        benchmark::DoNotOptimize((user.*search)(date, CTimeOfDay()));
    }
}
BENCHMARK_CAPTURE(BM_TrendSearch, day, &CUser::GetShortTrend);
BENCHMARK_CAPTURE(BM_TrendSearch, hour, &CUser::GetHourTrend);

} // namespace
