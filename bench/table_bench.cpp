#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "table.h"

namespace {

// 10,000 exact lookups of (StateID, PlaceName) in the shipped English places table, in random
// order, as the person dialog and the atlas make them.
void BM_TenThousandPlaceLookups(benchmark::State& state) {
    TTable places;
    places.SetDatabaseDirectory(std::string(SELVARIN_DIST_DIR) + "/Data");
    places.SetTableName("PLACESUK.DAT");
    places.Open();
    std::vector<std::pair<std::string, std::string>> keys;
    for (places.First(); !places.Eof(); places.Next())
        keys.emplace_back(places.FieldByName("StateID").AsString(), places.FieldByName("PlaceName").AsString());
    std::mt19937 random(7);
    std::shuffle(keys.begin(), keys.end(), random);
    keys.resize(10000);
    for (auto _ : state) {
        int found = 0;
        for (const auto& [id, name] : keys) found += places.FindKey({id, name});
        if (found != int(keys.size())) state.SkipWithError("a place was not found");
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys.size()));
}
BENCHMARK(BM_TenThousandPlaceLookups)->Unit(benchmark::kMillisecond);

}  // namespace
