#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "current_user.h"
#include "user.h"

namespace {

// A user over the program folder's database, whose text views it only reads.
const CUser& BenchUser() {
    static const CUser* user = [] {
        setenv("SELVARIN_APPOINTMENTS_DB", SELVARIN_DIST_DIR "/astroAppointments.mdb", 1);
        CreateCurrentUser("Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 1.00);
        return CurrentUser();
    }();
    return *user;
}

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
