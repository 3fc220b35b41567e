/*
 * Scans a daily position series of a transiting planet. ScanOrb writes one orb byte per day for an
 * aspect to a natal point. It keeps the first and last in-orb day in file-wide state, which
 * FirstOrbDay and LastOrbDay read until the next scan. ScanIngresses walks the same series through
 * the natal cusps at the head of a house story and appends each house change.
 */
#include "transit_scan.h"

#include <algorithm>
#include <cstdlib>

#include "kiv_types.h"

namespace {

int firstOrbDay = -1;
int lastOrbDay = -1;

int Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::int16_t(std::uint16_t(bytes[at] | bytes[at + 1] << 8));
}

// The house 1..12 holding pos, 0 when none.
int HouseOf(int pos, const std::array<int, 13>& cusps) {
    for (int k = 0; k < 12; ++k) {
        const int from = cusps[k];
        const int to = cusps[k + 1];
        // A house whose end cusp is below its start wraps through 0°. Example: from 21000 to 600
        // holds both 21300 and 300. A position exactly on a cusp goes to the first house found,
        // since k rises.
        const bool holds = to >= from ? from <= pos && pos <= to : pos > from || pos < to;
        if (holds)
            return k + 1;
    }
    return 0;
}

void PutRecord(THouseStory& story, int record, int day, int house) {
    const std::size_t at = HouseStoryCuspBytes + 3 * std::size_t(record);
    story[at] = std::uint8_t(day & 0xFF);
    story[at + 1] = std::uint8_t(day >> 8 & 0xFF);
    story[at + 2] = std::uint8_t(house);
}

} // namespace

bool ScanOrb(std::span<const std::uint8_t> Positions, std::span<std::uint8_t> OrbBytes, int Target, int Orb,
             int Aspect, int Start, int Days) {
    firstOrbDay = -1;
    lastOrbDay = -1;
    for (int h = 0; h < Days; ++h) {
        int dist = std::abs(Word(Positions, 2 * std::size_t(Start + h)) - Target);
        // This turns the difference into the shorter way round, 0..half a turn.
        if (dist > HalfTurnArcMin)
            dist = FullTurnArcMin - dist;
        // Deviations are packed in 4-arc-minute steps into one byte, capped at 255.
        const int byte = std::min(std::abs(dist - Aspect) / 4, 255);
        OrbBytes[std::size_t(h)] = std::uint8_t(byte);
        // The orb is compared on the same scale. Orb 60 gives 15, so deviations up to 63
        // arc-minutes are in orb.
        if (byte <= Orb / 4) {
            if (firstOrbDay == -1)
                firstOrbDay = h;
            lastOrbDay = h;
        }
    }
    return firstOrbDay != -1;
}

int FirstOrbDay() {
    return firstOrbDay;
}
int LastOrbDay() {
    return lastOrbDay;
}

bool ScanIngresses(std::span<const std::uint8_t> Positions, THouseStory& Story, int Start, int Days) {
    std::array<int, 13> cusps{};
    for (int k = 0; k < 13; ++k)
        cusps[k] = Word(Story, 2 * std::size_t(k));
    int records = 0;
    // lastHouse starts at 0, which no house has, so day 0 is always recorded.
    int lastHouse = 0;
    for (int d = 0; d < Days; ++d) {
        const int house = HouseOf(Word(Positions, 2 * std::size_t(Start + d)), cusps);
        if (house == 0)
            return false;
        // Stopping at MaxHouseStoryRecords − 1 keeps the last slot for the end mark; 26 + 24·3 =
        // 98 bytes fit the story.
        if (house != lastHouse && records < MaxHouseStoryRecords - 1) {
            PutRecord(Story, records++, d, house);
            lastHouse = house;
        }
    }
    // The end mark carries the period's last day and house 0.
    PutRecord(Story, records, Days - 1, 0);
    return true;
}
