#include <benchmark/benchmark.h>

#include <cstdlib>

#include "kernel_binding.h"

namespace {

// What a day change asks of the kernel: the day's appointments, its hourly trends and its day
// trends with their texts. The target is well under 0.3 s per day.
void BM_CalendarDayChange(benchmark::State& state) {
    setenv("SELVARIN_APPOINTMENTS_DB", SELVARIN_DIST_DIR "/astroAppointments.mdb", 0);
    RegisterPerson({"Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0}, "UK", -1.00, 0);
    const TCalendarNames names = TCalendarNames::Of(TCalendarLanguage::English);
    // Aarhus in January.
    const TLocalClock clock = [](int, int) { return TClockOffsets{-1.00, 0}; };
    TCalendarState calendar;
    calendar.CalendarMonth = 1;
    calendar.CalendarYear = 2004;
    int n = 0;
    for (auto _ : state) {
        calendar.CalendarDay = 1 + n++ % 28;
        benchmark::DoNotOptimize(LoadDaySlots(0, calendar.CalendarDay, 1, 2004));
        fetchHourTrends(calendar, names, clock);
        fetchDayTrends(calendar, clock);
    }
    DeleteKernelUser();
}
BENCHMARK(BM_CalendarDayChange)->Unit(benchmark::kMillisecond);

} // namespace
