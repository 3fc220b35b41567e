#include <benchmark/benchmark.h>

#include "horoscope.h"

namespace {

// A chart with aspects and transits on, every switch on, over three years.
void PrepareChart(THoroscope& h) {
    h.SetEphemerisFolder(std::string(SELVARIN_DIST_DIR) + "/");
    h.SetBirthDate(1969.0720);
    h.SetBirthTime(20.17);
    h.SetZoneTime(5);
    h.SetLatitude(40.4251);
    h.SetLongitude(74.0023);
    for (int a = 1; a <= 13; ++a)
        for (int p = 1; p <= 14; ++p)
            h.SetOrb(a, p, 6);
    h.SetFromYear(2020);
    h.SetToYear(2023);
    h.SetCalcOptions(coAspects | coTransits);
    h.SetActive(true);
}

void BM_FullRecalculation(benchmark::State& state) {
    THoroscope h(nullptr);
    PrepareChart(h);
    std::uint8_t system = hsPlacidus;
    for (auto _ : state) {
        // A new house system makes everything dirty.
        system = system == hsPlacidus ? hsKoch : hsPlacidus;
        h.SetHouseSystem(system);
        benchmark::DoNotOptimize(h.TransitCount());
    }
}
BENCHMARK(BM_FullRecalculation);

void BM_TransitsOverThreeYears(benchmark::State& state) {
    THoroscope h(nullptr);
    PrepareChart(h);
    for (auto _ : state) {
        // Off empties the list; on again makes only the transits dirty.
        h.SetCalcOptions(coAspects);
        h.SetCalcOptions(coAspects | coTransits);
        benchmark::DoNotOptimize(h.TransitCount());
    }
}
BENCHMARK(BM_TransitsOverThreeYears);

} // namespace
