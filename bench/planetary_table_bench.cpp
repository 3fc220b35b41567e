/*
 * Times two reads of the planetary table under the shipped folder: filling every table body's
 * position for one instant, and expanding a daily series for one body from blocks read before the
 * loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "planetary_table.h"

namespace {

const std::string DistFolder = std::string(SELVARIN_DIST_DIR) + "/";

void BM_ElevenBodiesAtOneInstant(benchmark::State& state) {
    // Opened in each benchmark before any read, so either one runs alone.
    OpenEphemerisFile(DistFolder);
    TableBodyPositions positions;
    // Instants spread over a century, so the blocks read change as in real use.
    long n = 0;
    for (auto _ : state) {
        // Instants step by 0.37 day from 2415020.5 and wrap after 98765 steps; n = 3 gives
        // 2415021.61.
        ReadEphemerisInstant(2415020.5 + double(n++ % 98765) * 0.37, AllTableBodies, positions);
        benchmark::DoNotOptimize(positions);
    }
}
BENCHMARK(BM_ElevenBodiesAtOneInstant);

void BM_SeriesOf1152Days(benchmark::State& state) {
    OpenEphemerisFile(DistFolder);
    std::vector<std::uint8_t> raw(RawBlockBufferBytes);
    std::vector<std::uint8_t> out(DailyPositionBufferBytes);
    // Read once outside the loop, so only the expansion is timed.
    ReadEphemerisBlocks(7000 / 32, raw);
    const int jupiter = BodyByteOffsets[5] + 1;
    for (auto _ : state) {
        ExpandEphemerisSeries(raw, out, jupiter, BlockBytes, 1152);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SeriesOf1152Days);

} // namespace
