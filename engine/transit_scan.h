#pragma once

#include <array>
#include <cstdint>
#include <span>

// Scans of a daily series of one transiting planet (16-bit little-endian arc-minutes per day).

// A planet's passage through the natal houses: bytes 0..25 the natal cusp code (cusps 1..12 and
// cusp 1 again), then 3-byte records (day within the period, 16-bit little-endian; house 1..12),
// closed by a record (last day, house 0). At most 24 records fit.
using THouseStory = std::array<std::uint8_t, 100>;
constexpr int HouseStoryCuspBytes = 26;
constexpr int MaxHouseStoryRecords = 24;

// Writes for each day h of 0..Days − 1 the orb byte |distance(position[Start + h], Target) − Aspect|
// div 4 (at most 255) to OrbBytes[h]; the days whose byte is at most Orb div 4 are in orb.
// Returns True when any day is in orb; FirstOrbDay and LastOrbDay then give the first and last.
bool ScanOrb(std::span<const std::uint8_t> Positions, std::span<std::uint8_t> OrbBytes, int Target, int Orb,
             int Aspect, int Start, int Days);
// First and last in-orb day of the last scan; −1 when none.
int FirstOrbDay();
int LastOrbDay();

// Records in Story, after its cusp code, the house of position[Start + d] on day 0 and on every
// day d it changes, then the end mark. Ingresses beyond the story's room are dropped so the end
// mark always fits. False, with no end mark, when a position lies in no house.
bool ScanIngresses(std::span<const std::uint8_t> Positions, THouseStory& Story, int Start, int Days);
