#pragma once

#include <vector>

#include "kiv_events.h"
#include "wheel_layout.h"

// What is selected on a chart wheel; −1 where nothing is.
struct TWheelSelection {
    static constexpr int MaxHighlights = 14;

    int House = -1;
    int Sign = -1;
    int Cusp = -1;
    int Axis = -1;
    int Aspect = -1;
    std::vector<int> Highlights; // highlighted chart points 1..12

    bool Empty() const;
    // Adds a planet unless the list is full.
    void AddHighlight(int point);
    // The two points of an aspect: the ascendant selects axis 1, the midheaven axis 4, planets are highlighted.
    void AddAspectPoints(int pointA, int pointB);
};

struct TWheelHit {
    TWheelHitType Type;
    int Ref;
    bool operator==(const TWheelHit&) const = default;
};

struct TWheelClick {
    std::vector<TWheelHit> Hits; // in the order they are reported
    bool Ignored = false;        // in the centre disc while the aspects are hidden
};

// Whether pixel (x, y) falls inside the circle: twice its whole distance from the centre is below
// the circle's diameter.
bool InsideWheelCircle(const TWheelLayout& layout, TWheelCircle circle, int x, int y);

// Resolves a click at pixel (x, y) by the ring it falls in and adds what it hits to selection.
// With relationWheel, only planets and the zero-Aries point are found; aspects only with showAspects.
TWheelClick HitTestWheel(const TWheelLayout& layout, const TWheelAngles& angles, bool relationWheel,
                         bool showAspects, int x, int y, TWheelSelection& selection);
