#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "calendar_grids.h"
#include "flex_grid.h"
#include "grid_records.h"
#include "kernel_binding.h"

namespace {

void RegisterAnn() {
    setenv("SELVARIN_APPOINTMENTS_DB", SELVARIN_DIST_DIR "/astroAppointments.mdb", 0);
    RegisterPerson({"Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0}, "UK", -1.00, 0);
}

std::unique_ptr<TFlexGrid> Grid(int rows, int cols) {
    auto grid = std::make_unique<TFlexGrid>(nullptr);
    grid->SetRowCount(rows);
    grid->SetColCount(cols);
    return grid;
}

// What showing a stale Month page asks: the month's trend marks and its appointment counts. The
// target is well under 1 s per month.
void BM_MonthPageFill(benchmark::State& state) {
    RegisterAnn();
    const auto grid = Grid(32, 15);
    std::vector<std::string> keys;
    int month = 0;
    for (auto _ : state) {
        month = month % 12 + 1;
        grid->Clear();
        DrawMonthRecords(*grid, SELVARIN_DIST_DIR, ParseGridRecords("#" + MonthTrend(month, 2024)), keys);
        WriteMonthAppointments(*grid, 0, month, 2024);
        benchmark::DoNotOptimize(keys.data());
    }
    DeleteKernelUser();
}
BENCHMARK(BM_MonthPageFill)->Unit(benchmark::kMillisecond);

// What showing a stale Year page asks: the year's trend marks. The target is well under 1 s.
void BM_YearPageFill(benchmark::State& state) {
    RegisterAnn();
    const auto grid = Grid(13, 13);
    int year = 2000;
    for (auto _ : state) {
        std::vector<std::string> keys;
        grid->Clear();
        FillYearGrid(*grid, SELVARIN_DIST_DIR, keys, year++);
        benchmark::DoNotOptimize(keys.data());
    }
    DeleteKernelUser();
}
BENCHMARK(BM_YearPageFill)->Unit(benchmark::kMillisecond);

} // namespace
