#pragma once

#include <array>
#include <vector>

#include "geometry.h"

class TAspectList;
class THoroscope;

// The angles a chart wheel draws, in radians on screen before any extra rotation: a point of
// longitude λ lies at λ + π − ascendant, counterclockwise from the positive x axis.
struct TWheelAngles {
    std::array<double, 13> Planets{};   // 1..12
    std::array<double, 13> PlanetPos{}; // 1..12, D.MM degrees within the sign
    std::array<int, 13> Order{};        // 1..12: the planet at place k by increasing longitude
    std::array<double, 14> Cusps{};     // 1..13, increasing, cusp 13 = cusp 1 + 2π
    std::array<double, 14> Signs{};     // 1..13, sign boundaries, 13 = boundary 1 + 2π
    std::array<double, 5> Axes{};       // 1 ascendant, 2 lower heaven, 3 descendant, 4 midheaven

    // The empty chart: planets at 0, cusps and boundaries every 30° from 180°, axes every 90°.
    static TWheelAngles Defaults();
    // The angles of an active horoscope whose planetary table is open.
    static TWheelAngles FromHoroscope(const THoroscope& horoscope);

    // Screen angle of chart point 1..14 (13 ascendant, 14 midheaven).
    double PointAngle(int point) const;
    // Screen angle of 0° Aries.
    double AriesAngle() const { return Signs[1]; }
};

// A line segment with its normalised equation A·x + B·y + C = 0 in pixels.
struct TWheelLine {
    TPoint From;
    TPoint To;
    double A = 0;
    double B = 1;
    double C = 0;

    static TWheelLine Between(TPoint from, TPoint to);
    // Pixel distance of (x, y) from the infinite line.
    double Distance(double x, double y) const;
};

// An arrowhead as the two arcs of the platform's counterclockwise Arc.
struct TWheelArc {
    TRect Box;
    TPoint Start;
    TPoint End;
};

struct TWheelAxis {
    TWheelLine Line; // from the inner end to the outer end
    std::array<TWheelArc, 2> Arrow{};
};

struct TWheelGlyph {
    int Level = 1;       // 1..3
    TPoint Centre;
    TWheelLine Pointer;  // from the circle towards the glyph
};

struct TWheelSector {
    TPoint OuterStart;            // the start boundary on the outer circle of the sign ring
    std::vector<TPoint> Polygon;  // the ring part; empty when the sector is drawn as a pie
    TPoint Glyph;
};

struct TWheelAspectLine {
    TWheelLine Line;
    int Step = 0;
    int PointA = 0;
    int PointB = 0;
};

// Indexes into TWheelLayout::Circles.
enum TWheelCircle { wcOuter, wcSignInner, wcScale, wcHouses, wcCentre };

// What CalcLayout needs besides the angles.
struct TWheelLayoutOptions {
    bool FixedZodiac = false;
    bool DualMode = false;
    // Sign sectors are drawn as pies of the outer circle (only their corners are kept).
    bool SectorsAsPies = false;
    // The partner's angles in dual mode; nullptr otherwise.
    const TWheelAngles* Partner = nullptr;
    // The aspects that get lines; nullptr for none.
    const TAspectList* Aspects = nullptr;
};

// All the pixel geometry of one wheel in one rectangle, computed once and shared by painting and
// hit-testing. Arrays indexed from 1 leave index 0 unused.
struct TWheelLayout {
    TRect Bounds;
    TRect Viewport;      // the square the wheel fills
    TPoint Centre;
    double Scale = 0;    // pixels per unit radius
    double OffsetX = 0;  // pixel position of the centre
    double OffsetY = 0;
    double ExtraRotation = 0;
    double PartnerRotation = 0;
    bool DualMode = false;
    bool SectorsAsPies = false;

    // Radii 0.95, 0.83, 0.80, 0.45 (0.52 dual) and 0.40 (0.25 dual).
    std::array<TRect, 5> Circles{};

    std::array<TWheelLine, 14> Cusps{};        // 1..13
    std::array<TWheelLine, 14> PartnerCusps{}; // 1..13, dual mode
    std::array<TPoint, 13> HouseNumbers{};     // 1..12

    int HouseFontHeight = 0;
    int SignFontHeight = 0;
    int PlanetFontHeight = 0;
    int PartnerFontHeight = 0;

    std::array<TWheelLine, 360> Ticks{};
    std::array<TWheelAxis, 5> Axes{};          // 1..4
    std::array<TWheelAxis, 5> PartnerAxes{};   // 1..4, dual mode
    std::array<TWheelGlyph, 13> Planets{};     // 1..12
    std::array<TWheelGlyph, 13> PartnerPlanets{};
    std::array<TWheelSector, 14> Signs{};      // 1..12, 13 only carries OuterStart
    std::array<TWheelLine, 13> SignBorders{};  // 1..12, from 0.95 to 0.83
    std::vector<TWheelAspectLine> AspectLines;

    // The pixel of the world point at angle (radians) and radius (fraction of the wheel's radius).
    TPoint At(double angle, double radius) const;
    // The bounding rectangle of the circle of that radius.
    TRect CircleRect(double radius) const;
    // A radius in pixels.
    int PixelLength(double radius) const;
};

// Lays the wheel out in rect.
TWheelLayout CalcWheelLayout(const TRect& rect, const TWheelAngles& angles, const TWheelLayoutOptions& options);

// Levels 1..3 of the glyphs of planets placed by order (points by increasing longitude), so that
// planets within 8° of the previous one step outwards and a fourth returns to level 1.
std::array<int, 13> GlyphLevels(const TWheelAngles& angles);

// The angle of (dx, dy), dy counted upwards, in [π, 3π).
double ClickAngle(double dx, double dy);
