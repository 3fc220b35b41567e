/*
 * Checks the planetary table and its reader against a reference ephemeris. The table is a file of
 * 80-byte blocks, one block for each 32 days. Inside a block each body has a run of little-endian
 * signed 16-bit longitudes in arc-minutes. The fixture opens the ephemeris file before each test,
 * closes it afterwards, and keeps the raw file bytes so tests can compare the reader's results
 * with the stored samples. Other tests build blocks in memory and pass them to
 * ExpandEphemerisSeries, which turns a body's samples into one value per day; its offset argument
 * is the body's byte offset plus one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <typeinfo>
#include <vector>

#include "astro_utils.h"
#include "kiv_types.h"
#include "planetary_table.h"
#include "swe_reference.h"
#include "temp_dir.h"

namespace {

using swe_reference::ArcMinDistance;

const char* const BodyNames[] = {"Sun",    "Moon",   "Mercury", "Venus", "Mars", "Jupiter",
                                 "Saturn", "Uranus", "Neptune", "Pluto", "Node"};

class PlanetaryTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The file is closed first so that a handle left open by an earlier test cannot hide a
        // failed open.
        CloseEphemerisFile();
        ASSERT_TRUE(OpenEphemerisFile(swe_reference::DistFolder()));
        std::ifstream file(swe_reference::DistFolder() + PlanetaryTableFileName, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(file), {});
        // The file must be a whole number of 80-byte blocks, and BlockCount and RawSample rely on
        // this.
        ASSERT_EQ(bytes_.size() % 80, 0u);
    }
    void TearDown() override { CloseEphemerisFile(); }

    long long BlockCount() const { return (long long)bytes_.size() / 80; }
    int RawSample(long long at) const {
        // The two bytes are joined low byte first and then taken as signed, so a stored 0xFFFF
        // reads as -1, not 65535.
        return std::int16_t(std::uint16_t(bytes_[at] | bytes_[at + 1] << 8));
    }

    std::vector<unsigned char> bytes_;
};

double ToArcMin(double rad) {
    // A full turn comes to 21600 arc-minutes, because each radian is 10800/π arc-minutes.
    return NormalizeAngle(rad) * 10800 / Pi;
}

// True when the body's direction of motion changes within margin days of jd.
bool NearStation(double jd, int body, double margin) {
    // The direction is sampled 17 times, every margin/8 days from -margin to +margin. A direction
    // change shorter than one step may be missed.
    const bool backward = swe_reference::At(jd, body).speedDegPerDay < 0;
    for (double d = -margin; d <= margin; d += margin / 8)
        if ((swe_reference::At(jd + d, body).speedDegPerDay < 0) != backward)
            return true;
    return false;
}

TEST_F(PlanetaryTable, AgreesWithTheEphemerisAtRandomInstants) {
    // The first usable instant is a block after the start of the table, since earlier instants are
    // refused, as RefusesInstantsWhoseBlocksLieOutsideTheFile shows. The fixed seed gives the same
    // 10000 instants on every run.
    const double first = PlanetaryTableStartJD + 32;
    const double last = JulianDayFromYMD(21010101, true);
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> instant(first, last);
    double worst[TableBodyCount] = {};
    for (int n = 0; n < 10000; ++n) {
        const double jd = instant(random);
        TableBodyPositions positions;
        ReadEphemerisInstant(jd, AllTableBodies, positions);
        for (int body = 1; body <= TableBodyCount; ++body) {
            const auto reference = swe_reference::At(jd, body);
            const double error =
                ArcMinDistance(ToArcMin(positions[body - 1].LongitudeRad), reference.longitudeDeg * 60);
            worst[body - 1] = std::max(worst[body - 1], error);
            // Each longitude must lie within 4 arc-minutes of the reference. Stopping at the first
            // failure keeps the report to one instant.
            ASSERT_LE(error, 4.0) << BodyNames[body - 1] << " at JD " << jd;

            // Only bodies 3 to 10 (Mercury to Pluto) may be marked retrograde by the table. The
            // Sun, the Moon and the Node must always come out unmarked.
            const bool movesInTable = body >= 3 && body <= 10;
            if (!movesInTable) {
                ASSERT_FALSE(positions[body - 1].Retrograde) << BodyNames[body - 1] << " at JD " << jd;
            } else if (positions[body - 1].Retrograde != (reference.speedDegPerDay < 0)) {
                // A retrograde flag that differs from the sign of the reference speed is accepted
                // only near a station. The window is 1 day for bodies up to Jupiter and 3 days for
                // the slower outer bodies.
                ASSERT_TRUE(NearStation(jd, body, body <= 6 ? 1.0 : 3.0))
                    << BodyNames[body - 1] << " retrograde flag at JD " << jd;
            }
        }
    }
    std::string summary = "largest error in arc-minutes:";
    for (int i = 0; i < TableBodyCount; ++i)
        summary += std::string(" ") + BodyNames[i] + " " + std::to_string(worst[i]);
    // The worst error of each body is saved as a test property and also printed, so precision can
    // be followed between runs even when every check passes.
    RecordProperty("largest_errors", summary);
    std::cout << summary << "\n";
}

TEST_F(PlanetaryTable, InstantOnASampleGivesTheSampleItself) {
    // Offsets of the bodies in a block, as the file format fixes them.
    const int offsets[TableBodyCount] = {0, 2, 34, 50, 58, 66, 70, 72, 74, 76, 78};
    for (int i = 0; i < TableBodyCount; ++i)
        EXPECT_EQ(BodyByteOffsets[i], offsets[i]) << BodyNames[i];
    EXPECT_EQ(BlockBytes, 80);

    // Only blocks 1 to BlockCount() - 3 hold readable instants, so these three cover the start,
    // the middle and the end of the range.
    for (long long block : {1LL, 1000LL, BlockCount() - 3}) {
        // Day 0 is a sample of every body; day 8 one of every body stepping 8 days or less.
        for (int day : {0, 8}) {
            TableBodyPositions positions;
            ReadEphemerisInstant(PlanetaryTableStartJD + 32.0 * block + day, AllTableBodies, positions);
            for (int i = 0; i < TableBodyCount; ++i) {
                // A body whose step does not divide the day has no sample on that day, so its
                // value is interpolated and cannot be checked against raw bytes.
                if (day % BodyStepDays[i] != 0)
                    continue;
                // With a step of s days, day d is sample d/s of the body's run. Each sample takes
                // two bytes, which gives the byte offset within the block.
                const int sample = RawSample(block * 80 + offsets[i] + day / BodyStepDays[i] * 2);
                EXPECT_NEAR(ToArcMin(positions[i].LongitudeRad), sample, 1e-6)
                    << BodyNames[i] << " block " << block << " day " << day;
            }
        }
    }
}

TEST_F(PlanetaryTable, MaskSelectsTheBodies) {
    TableBodyPositions positions;
    // The sentinel -1.0 marks positions the reader has not written, so bodies left out by the mask
    // can be seen.
    positions.fill({-1.0, true});
    // The mask has one character per body in table order. Here only the second (Moon) and the last
    // (Node) are '1'.
    ReadEphemerisInstant(2451545.0, "01000000001", positions);
    for (int i = 0; i < TableBodyCount; ++i) {
        const bool computed = i == 1 || i == 10;
        EXPECT_EQ(positions[i].LongitudeRad != -1.0, computed) << BodyNames[i];
    }
}

TEST_F(PlanetaryTable, RefusesInstantsWhoseBlocksLieOutsideTheFile) {
    // An instant inside block b lies in [Start + 32b, Start + 32(b+1)). This is the last moment of
    // block BlockCount() - 3, and 0.002 days later the instant is refused.
    const double lastValid = PlanetaryTableStartJD + 32.0 * (BlockCount() - 2) - 0.001;
    TableBodyPositions positions;
    EXPECT_NO_THROW(ReadEphemerisInstant(PlanetaryTableStartJD + 32, AllTableBodies, positions));
    EXPECT_NO_THROW(ReadEphemerisInstant(lastValid, AllTableBodies, positions));
    // Block 0, instants before the table, and NaN must all raise EHoroscopeException rather than
    // read outside the file.
    for (double jd : {PlanetaryTableStartJD + 31.999, PlanetaryTableStartJD, PlanetaryTableStartJD - 40,
                      lastValid + 0.002, lastValid + 1e6, std::nan("")}) {
        EXPECT_THROW(ReadEphemerisInstant(jd, AllTableBodies, positions), EHoroscopeException) << "JD " << jd;
    }

    // Four blocks are read from the given first block, so BlockCount() - 4 is the last start that
    // fits, and one more runs past the end of the file.
    std::vector<std::uint8_t> buffer(4 * 80);
    EXPECT_TRUE(ReadEphemerisBlocks(0, buffer));
    EXPECT_FALSE(ReadEphemerisBlocks(-1, buffer));
    EXPECT_TRUE(ReadEphemerisBlocks(int(BlockCount() - 4), buffer));
    EXPECT_FALSE(ReadEphemerisBlocks(int(BlockCount() - 3), buffer));
}

TEST_F(PlanetaryTable, ClosedOrMissingFile) {
    CloseEphemerisFile();
    // After closing, the handle reads as -1, which the reader treats as no file.
    EXPECT_EQ(EphemerisHandle(), -1);
    TableBodyPositions positions;
    std::vector<std::uint8_t> buffer(80);
    try {
        ReadEphemerisInstant(2451545.0, AllTableBodies, positions);
        FAIL() << "read with a closed file";
    } catch (const EHoroscopeException& e) {
        // The exact text is checked, so the reader must report a closed file with this message.
        EXPECT_STREQ(e.what(), "Invalid file handle. DOS Error 1");
    }
    EXPECT_THROW(ReadEphemerisBlocks(0, buffer), EHoroscopeException);

    TempDir empty;
    const std::string folder = empty.str() + "/";
    try {
        OpenEphemerisFile(folder);
        FAIL() << "opened a missing file";
    } catch (const Exception& e) {
        // A missing file must raise the platform's base Exception itself, not a subclass such as
        // EHoroscopeException.
        EXPECT_EQ(typeid(e), typeid(Exception)) << "the platform's base exception";
        EXPECT_EQ(e.Message(), "File " + folder + "KIV.LNG not found!");
    }
    // A failed open must leave no usable handle behind.
    EXPECT_LT(EphemerisHandle(), 0);
}

// Raw blocks whose body at byte offset 66 (Jupiter) moves linearly: samples every 32 days.
std::vector<std::uint8_t> LinearBlocks(int start, int perBlock, int blocks) {
    std::vector<std::uint8_t> raw(std::size_t(blocks) * 80, 0);
    for (int k = 0; k < blocks; ++k) {
        // The value is taken modulo 21600, and the correction below is needed because % gives a
        // negative remainder for a negative sum. Example: 600 - 150·5 = -150 becomes 21450.
        int v = (start + perBlock * k) % 21600;
        if (v < 0)
            v += 21600;
        raw[k * 80 + 66] = std::uint8_t(v & 0xFF);
        raw[k * 80 + 67] = std::uint8_t(v >> 8);
    }
    return raw;
}

int SeriesValue(const std::vector<std::uint8_t>& out, int day) {
    // The output holds one two-byte little-endian signed value per day, so day d is at bytes 2d
    // and 2d+1.
    return std::int16_t(std::uint16_t(out[2 * day] | out[2 * day + 1] << 8));
}

TEST(EphemerisSeries, FollowsLinearMotionAcrossZero) {
    struct Case {
        const char* what;
        int start;    // arc-minutes at the first block
        int perBlock; // arc-minutes per 32 days
    };
    // Backward across 0 the sums went below 0 and, taken as unsigned 16-bit values, came out
    // about 10,400′ off.
    const Case cases[] = {
        {"forward across 0", 21000, 150},
        {"backward across 0", 600, -150},
        {"fast backward across 0", 1500, -700},
        {"standing still", 12345, 0},
    };
    const int limit = 200;
    for (const Case& c : cases) {
        const auto raw = LinearBlocks(c.start, c.perBlock, 10);
        std::vector<std::uint8_t> out(2 * 224);
        // 67 selects the run at byte offset 66 that LinearBlocks filled.
        ASSERT_TRUE(ExpandEphemerisSeries(raw, out, 67, 80, limit)) << c.what;
        for (int day = 0; day < 224; ++day) {
            // Output day 0 falls 32 days after the first block, so the expected value is one
            // block's motion on from start. Example: for "backward across 0" on day 0 it is 600 -
            // 150 = 450.
            const double exact = c.start + c.perBlock * (32 + day) / 32.0;
            const int v = SeriesValue(out, day);
            // Every value must lie within 0 to 21600, so a result that wraps below 0 must be
            // stored as its equivalent near 21600, not as a negative number.
            ASSERT_TRUE(v >= 0 && v <= 21600) << c.what << " day " << day << ": " << v;
            ASSERT_LE(ArcMinDistance(v, exact), 1.0) << c.what << " day " << day << ": " << v;
        }
    }
}

TEST(EphemerisSeries, FullTurnStaysFullTurn) {
    std::vector<std::uint8_t> raw(5 * 80);
    for (int k = 0; k < 5; ++k) {
        // Each block stores exactly one full turn, 21600, at offset 0, and this is given to the
        // call as offset 1.
        raw[k * 80] = 21600 & 0xFF;
        raw[k * 80 + 1] = 21600 >> 8;
    }
    // The 0xEE filling makes any day the call leaves unwritten easy to spot.
    std::vector<std::uint8_t> out(2 * 32, 0xEE);
    ASSERT_TRUE(ExpandEphemerisSeries(raw, out, 1, 80, 32));
    for (int day = 0; day < 32; ++day)
        EXPECT_EQ(SeriesValue(out, day), 21600) << "day " << day;
}

TEST(EphemerisSeries, RefusesTooLittleRoom) {
    struct Case {
        const char* what;
        int blocks;
        int outDays;
        int limit;
        bool expands;
    };
    // 100 days take four rounds: seven blocks and 128 days of output.
    const Case cases[] = {
        {"enough", 7, 128, 100, true},
        {"a block short", 6, 128, 100, false},
        {"output too small", 7, 127, 100, false},
        {"a limit of 0 still makes one round", 4, 32, 0, true},
        {"one round needs four blocks", 3, 32, 0, false},
    };
    for (const Case& c : cases) {
        const auto raw = LinearBlocks(100, 10, c.blocks);
        std::vector<std::uint8_t> out(2 * std::size_t(c.outDays), 0xEE);
        EXPECT_EQ(ExpandEphemerisSeries(raw, out, 67, 80, c.limit), c.expands) << c.what;
        // A call that refuses must not write to the output at all.
        if (!c.expands)
            EXPECT_EQ(out, std::vector<std::uint8_t>(out.size(), 0xEE)) << c.what;
    }
}

// A period of 1152 days around the first day on which body moves backward across 0° Aries
// between the two dates; every day of the series lies within 7′ of the ephemeris at 0h UT.
void CheckSeriesAcrossBackwardZero(int body, int fromYMD, int toYMD) {
    const double from = JulianDayFromYMD(fromYMD, true);
    const double to = JulianDayFromYMD(toYMD, true);
    double crossing = 0;
    // The scan stops at the first day whose longitude is under 1° while the next day's is over
    // 359°. A crossing of 0 is the sign that none was found.
    for (double jd = from; jd < to && crossing == 0; jd += 1)
        if (swe_reference::At(jd, body).longitudeDeg < 1 &&
            swe_reference::At(jd + 1, body).longitudeDeg > 359)
            crossing = jd;
    ASSERT_NE(crossing, 0) << BodyNames[body - 1] << " does not cross 0 backward in the span";

    // 576 days is half of the 1152-day series, which puts the crossing at its middle.
    const int firstBlock = int((crossing - PlanetaryTableStartJD - 576) / 32);
    const int days = 1152;
    // Reading starts one block early because output day 0 corresponds to the block after the first
    // raw block. 1152/32 + 3 = 39 blocks give the 36 rounds their three extra blocks.
    std::vector<std::uint8_t> raw(std::size_t(days / 32 + 3) * 80);
    ASSERT_TRUE(ReadEphemerisBlocks(firstBlock - 1, raw));
    std::vector<std::uint8_t> out(2 * days);
    ASSERT_TRUE(ExpandEphemerisSeries(raw, out, BodyByteOffsets[body - 1] + 1, 80, days));
    for (int day = 0; day < days; ++day) {
        const double jd = PlanetaryTableStartJD + 32.0 * firstBlock + day;
        const int v = SeriesValue(out, day);
        ASSERT_LE(ArcMinDistance(v, swe_reference::At(jd, body).longitudeDeg * 60), 7.0)
            << BodyNames[body - 1] << " on JD " << jd << ": " << v;
    }
}

TEST_F(PlanetaryTable, SeriesAcrossARetrogradeCrossingOfZero) {
    // Jupiter entered Aries in 2022 and went back into Pisces that autumn.
    CheckSeriesAcrossBackwardZero(6, 20220101, 20230101);
}

} // namespace
