/*
 * Reads body longitudes from the packed planetary table through one process-wide file handle and
 * block count. OpenEphemerisFile sets both and CloseEphemerisFile resets them.
 * ReadEphemerisInstant fetches four blocks around a Julian day and fits a cubic through four
 * samples per body. ExpandEphemerisSeries turns the first sample of each raw block into a daily
 * series by blending two quadratics. Longitudes jump at the full turn, so consecutive samples are
 * unwrapped before any curve is fitted.
 */
#include "planetary_table.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "astro_utils.h"
#include "kiv_types.h"

namespace {

constexpr int InstantBlocks = 4;

// Look-ahead of the retrograde test in units of 0.0005 days, bodies 3..10.
constexpr std::array<int, TableBodyCount> RetrogradeLookAhead = {0, 0, 40, 16, 25, 36, 49, 64, 999, 100, 0};

// Holds b·b for b in 0..63, the day range of SeriesCurve::At; 63² = 3969 fits in 16 bits.
constexpr std::array<std::int16_t, 64> Squares = [] {
    std::array<std::int16_t, 64> squares{};
    for (int b = 0; b < 64; ++b)
        squares[b] = std::int16_t(b * b);
    return squares;
}();

// Stays −2 until the first open, as EphemerisHandle reports.
int handle = -2;
long long blocksInFile = 0;
std::array<std::uint8_t, InstantBlocks * BlockBytes> readBuffer{};

// A signed 16-bit little-endian sample starting at byte at.
int Sample(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::int16_t(std::uint16_t(bytes[at] | bytes[at + 1] << 8));
}

void PutSample(std::span<std::uint8_t> bytes, std::size_t at, int value) {
    bytes[at] = std::uint8_t(value & 0xFF);
    bytes[at + 1] = std::uint8_t(value >> 8 & 0xFF);
}

// Moves v by a full turn when it lies more than half a turn from prev.
void Unwrap(int prev, int& v) {
    // Example: prev 21590 and v 10 lie more than half a turn apart. v is below prev, so it becomes
    // 21610 and continues upward past the full turn.
    if (std::abs(v - prev) > HalfTurnArcMin)
        v += v > prev ? -FullTurnArcMin : FullTurnArcMin;
}

void RequireOpen() {
    if (handle < 0)
        throw EHoroscopeException("Invalid file handle. DOS Error " + std::to_string(-handle));
}

bool ReadBytes(long long firstBlock, std::span<std::uint8_t> buffer) {
    // The buffer's size decides how many blocks are read. A range reaching past the file's end is
    // refused before pread.
    const long long blocks = (long long)buffer.size() / BlockBytes;
    if (firstBlock < 0 || firstBlock + blocks > blocksInFile)
        return false;
    // A short read counts as a failure.
    return pread(handle, buffer.data(), buffer.size(), off_t(firstBlock * BlockBytes)) ==
           ssize_t(buffer.size());
}

// The cubic through (0, p0), (1, p1), (2, p2), (3, p3) at s.
double Lagrange(const std::array<int, 4>& p, double s) {
    // This is the Lagrange form with nodes 0..3. At s = 1 the first term vanishes and the second
    // gives 3·1·(−2)·(−p1)/6 = p1.
    return ((p[3] * s - p[0] * (s - 3)) * (s - 1) * (s - 2) +
            3 * s * (s - 3) * (p[1] * (s - 2) - p[2] * (s - 1))) /
           6;
}

void EphemerisExitProc() {
    CloseEphemerisFile();
}

// A quadratic through three 32-day samples, kept relative to the smallest of them.
struct SeriesCurve {
    int base = 0;
    int a = 0, b = 0, c = 0;

    SeriesCurve(int y0, int y1, int y2) {
        // Each sample is unwrapped against its predecessor, so the three are continuous before the
        // minimum is taken.
        Unwrap(y0, y1);
        Unwrap(y1, y2);
        base = std::min({y0, y1, y2});
        y0 -= base;
        y1 -= base;
        y2 -= base;
        // The curve is scaled by 2048 to stay in integers. At(0) gives y0 and At(32) gives y1,
        // both relative to base; day 64 would give y2.
        a = y0 - 2 * y1 + y2;
        b = 32 * (4 * y1 - y2 - 3 * y0);
        c = 2048 * y0;
    }
    // The value b days after the first sample, relative to base; 0 ≤ day < 64.
    int At(int day) const { return std::int16_t((a * Squares[day] + b * day + c) / 2048); }
};

} // namespace

int EphemerisHandle() {
    return handle;
}

bool OpenEphemerisFile(const std::string& folder) {
    // Opening again while the table is open keeps the existing handle.
    if (handle >= 0)
        return true;
    const std::string path = folder + PlanetaryTableFileName;
    std::error_code error;
    // The error_code form makes a failing check read as "not found" instead of raising a
    // filesystem error.
    if (!std::filesystem::is_regular_file(path, error))
        throw Exception("File " + path + " not found!");
    handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        // −1 tells a failed open apart from never opening; RequireOpen then reports DOS Error 1.
        handle = -1;
        return false;
    }
    struct stat info {};
    // A failed fstat leaves zero blocks, so every later read is refused.
    blocksInFile = fstat(handle, &info) == 0 ? info.st_size / BlockBytes : 0;
    // The function-local static registers the exit handler only on the first successful open.
    static const bool exitProcInstalled = std::atexit(EphemerisExitProc) == 0;
    (void)exitProcInstalled;
    return true;
}

void CloseEphemerisFile() {
    if (handle >= 0)
        close(handle);
    handle = -1;
    blocksInFile = 0;
}

void ReadEphemerisInstant(double JD, std::string_view Mask, TableBodyPositions& positions) {
    RequireOpen();
    const double t = JD - PlanetaryTableStartJD;
    // The cubic needs the block before the instant's and the two after it.
    if (!(t >= DaysPerBlock && t < double(blocksInFile - 2) * DaysPerBlock))
        throw EHoroscopeException("Date outside the range of the planetary table!");
    const long long block = (long long)(t / DaysPerBlock);
    if (!ReadBytes(block - 1, readBuffer))
        throw EHoroscopeException("Planetary table could not be read!");
    const long long bufferStartDay = (block - 1) * DaysPerBlock;

    // A mask shorter than 11 characters leaves the remaining bodies untouched.
    for (int i = 0; i < TableBodyCount && i < int(Mask.size()); ++i) {
        if (Mask[i] != '1')
            continue;
        const int step = BodyStepDays[i];
        // d is the last sample day at or before t. Nodes 0..3 are d − step, d, d + step and d +
        // 2·step, so t lies between nodes 1 and 2. Example: the Moon (step 2) at t = 100.7 gives d
        // = 100, u = 2.7 and s = 1.35.
        const long long d = (long long)(t / step) * step;
        std::array<int, 4> p{};
        for (int k = 0; k < 4; ++k) {
            // rel counts days from the buffer's first day. rel / 32 picks the block and rel % 32 /
            // step picks the sample within the body's run.
            const long long rel = d + (k - 1) * step - bufferStartDay;
            p[k] = Sample(readBuffer, std::size_t(rel / DaysPerBlock * BlockBytes + BodyByteOffsets[i] +
                                                  rel % DaysPerBlock / step * 2));
            if (k > 0)
                Unwrap(p[k - 1], p[k]);
        }
        const double u = t - double(d) + step;
        const double l = Lagrange(p, u / step);
        double g = l / 60;
        // The value is reduced by whole turns, and a negative value can remain; the header leaves
        // normalising to the horoscope.
        g -= Int(g / 360) * 360;
        positions[i].LongitudeRad = g / 180 * Pi;
        positions[i].Retrograde =
            RetrogradeLookAhead[i] != 0 && Lagrange(p, (u + RetrogradeLookAhead[i] * 0.0005) / step) < l;
    }
}

bool ReadEphemerisBlocks(int firstBlock, std::span<std::uint8_t> buffer) {
    RequireOpen();
    return ReadBytes(firstBlock, buffer);
}

bool ExpandEphemerisSeries(std::span<const std::uint8_t> Raw, std::span<std::uint8_t> Out, int Offset,
                           int Stride, int Limit) {
    // Each round yields one block of 32 days, and Limit ≤ 0 still gives one round. Example: Limit
    // 40 gives (40 + 31) / 32 = 2 rounds, which is 64 values.
    const int rounds = Limit <= 0 ? 1 : (Limit + DaysPerBlock - 1) / DaysPerBlock;
    const std::size_t first = std::size_t(Offset - 1);
    // The series reads rounds + 3 samples, the last at first + (rounds + 2)·Stride, and that
    // sample's two bytes must lie inside Raw.
    if (Offset < 1 || Stride < 2 || first + std::size_t(rounds + 2) * Stride + 2 > Raw.size() ||
        std::size_t(rounds) * DaysPerBlock * 2 > Out.size())
        return false;

    std::size_t fetch = first;
    const auto next = [&] {
        const int v = Sample(Raw, fetch);
        fetch += std::size_t(Stride);
        return v;
    };
    int y1 = next();
    int y2 = next();
    int y3 = next();
    // current runs through the samples of blocks 0, 1 and 2. Its days 32..63 cover block 1, which
    // holds day 0 of the series.
    SeriesCurve current(y1, y2, y3);
    std::size_t out = 0;
    int day = 0;
    do {
        y1 = y2;
        y2 = y3;
        y3 = next();
        // following runs through blocks 1..3. Its days 0..31 cover the same block as current's
        // days 32..63.
        const SeriesCurve following(y1, y2, y3);
        int base1 = current.base;
        int base2 = following.base;
        // When the bases lie on opposite sides of 0°, the lower one is shifted by a full turn so
        // the blend does not average across the wrap.
        if (std::abs(base1 - base2) > HalfTurnArcMin) {
            if (base1 < base2)
                base1 += FullTurnArcMin;
            else
                base2 += FullTurnArcMin;
        }
        for (int n = 0; n < DaysPerBlock; ++n) {
            int sum =
                (current.At(DaysPerBlock + n) + base1) * (DaysPerBlock - n) + (following.At(n) + base2) * n;
            // A slow planet moving backward across 0° leaves both curves below 0.
            if (sum < 0)
                sum += FullTurnArcMin * DaysPerBlock;
            int v = sum / DaysPerBlock;
            // A value of exactly FullTurnArcMin stays unchanged, as the header states.
            if (v > FullTurnArcMin)
                v -= FullTurnArcMin;
            PutSample(Out, out, v);
            out += 2;
        }
        // The next round slides one block along.
        current = following;
        day += DaysPerBlock;
    } while (day < Limit);
    return true;
}
