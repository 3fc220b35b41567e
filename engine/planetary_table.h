#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The packed planetary table "KIV.LNG": fixed 80-byte blocks of 32 days, block k starting at
// Julian day PlanetaryTableStartJD + 32·k (0h UT). Inside a block the eleven bodies (Sun, Moon,
// Mercury..Pluto, North Node) follow one another, body i with 32 / step_i samples of 16-bit
// little-endian ecliptic longitude in arc-minutes (0..21599).

constexpr double PlanetaryTableStartJD = 2268911.5; // 20 December 1499, 0h
constexpr int TableBodyCount = 11;
constexpr int DaysPerBlock = 32;
constexpr const char* PlanetaryTableFileName = "KIV.LNG";
constexpr const char* AllTableBodies = "11111111111";

// Sample step in days of body 1..11 (index 0 is body 1).
constexpr std::array<int, TableBodyCount> BodyStepDays = {32, 2, 4, 8, 8, 16, 32, 32, 32, 32, 32};

// Byte offsets of the bodies inside a block, derived from the steps; entry 11 is the block size.
constexpr std::array<int, TableBodyCount + 1> BodyByteOffsets = [] {
    std::array<int, TableBodyCount + 1> offsets{};
    for (int i = 0; i < TableBodyCount; ++i)
        offsets[i + 1] = offsets[i] + 2 * DaysPerBlock / BodyStepDays[i];
    return offsets;
}();
constexpr int BlockBytes = BodyByteOffsets[TableBodyCount];

// Sizes of the per-horoscope work buffers of the transit search.
constexpr int RawBlockBufferBytes = 3200;      // 40 blocks
constexpr int DailyPositionBufferBytes = 3540; // 1770 days of 16-bit values
constexpr int DailyOrbBufferBytes = 3490;

// The table's file handle: −2 before the first open, −1 after closing or a failed open.
int EphemerisHandle();

// Opens folder + "KIV.LNG" read-only unless the table is open already. A missing file raises the
// platform's base exception "File <path> not found!"; a failed open leaves the handle negative.
// Returns True when the table is open.
bool OpenEphemerisFile(const std::string& folder);

// Closes the table when it is open; the handle becomes −1. Also run when the program ends.
void CloseEphemerisFile();

// Longitude (radians, in (−2π, 2π): the horoscope normalises) and retrograde flag of one body.
struct TableBodyPosition {
    double LongitudeRad = 0;
    bool Retrograde = false;
};
using TableBodyPositions = std::array<TableBodyPosition, TableBodyCount>;

// Interpolates every body i whose character i of Mask (11 characters) is '1' at Julian day JD by
// the cubic through four samples; other entries keep their values. Raises EHoroscopeException when
// the table is not open, or when the four blocks around JD are not all inside the file.
void ReadEphemerisInstant(double JD, std::string_view Mask, TableBodyPositions& positions);

// Reads whole blocks from firstBlock on into buffer (its size a multiple of the block size).
// Raises EHoroscopeException when the table is not open. Returns False, reading nothing, when any
// of the blocks lies outside the file.
bool ReadEphemerisBlocks(int firstBlock, std::span<std::uint8_t> buffer);

// Daily series of one body from the first sample of each block: a cross-fade of overlapping
// quadratics through three consecutive 32-day samples. Offset is the body's 1-based byte offset in
// a block, Stride the block size; day 0 is the first day of the second block of Raw. Writes
// 32·⌈Limit/32⌉ (at least 32) 16-bit little-endian arc-minute values to Out, 21600 kept as 21600.
// Returns False, writing nothing, when Raw lacks a block the series needs or Out is too small.
bool ExpandEphemerisSeries(std::span<const std::uint8_t> Raw, std::span<std::uint8_t> Out, int Offset,
                           int Stride, int Limit);
