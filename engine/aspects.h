#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Natal and synastry aspects on the 15-degree grid of aspect steps 0..12.

constexpr int MaxAspects = 150;
constexpr int AspectPointCount = 14; // points 1..14: planets and nodes, ascendant, midheaven
constexpr int OrbPointSlots = 22;

// Orbs in arc-minutes by aspect index 1..13 (= step + 1) and chart point 1..22.
class TOrbTable {
public:
    std::int16_t Get(int aspectIndex, int point) const { return orbs_.at(aspectIndex - 1).at(point - 1); }
    void Set(int aspectIndex, int point, std::int16_t arcMin) {
        orbs_.at(aspectIndex - 1).at(point - 1) = arcMin;
    }

private:
    std::array<std::array<std::int16_t, OrbPointSlots>, 13> orbs_{};
};

struct TAspectEntry {
    int PointA = 0;
    int PointB = 0;
    int Step = 0;         // the angle is 15·Step degrees
    double Deviation = 0; // arc-minutes from the exact angle
};

// The aspect list and, per point 1..14, the numbers (1-based) of the entries it takes part in.
class TAspectList {
public:
    void Clear();
    int Count() const { return int(entries_.size()); }
    // Entry Index (1..Count).
    const TAspectEntry& Entry(int Index) const { return entries_.at(std::size_t(Index - 1)); }
    const std::vector<int>& AspectsOfPoint(int point) const { return perPoint_.at(std::size_t(point - 1)); }
    // Appends unless the list is full; False when full.
    bool Add(const TAspectEntry& entry);

private:
    std::vector<TAspectEntry> entries_;
    std::array<std::vector<int>, AspectPointCount> perPoint_;
};

// Longitude in radians of chart point 1..14.
using TPointLongitude = std::function<double(int point)>;

// Lists the aspects between points a of own and b of other for a = 1..13, b = a + 1..14, tested
// against the orbs of both points; pairs with a = 11 (North Node) or a = 13 (ascendant) never count.
void CalcAspectList(const TPointLongitude& own, const TPointLongitude& other, const TOrbTable& orbs,
                    TAspectList& list);
