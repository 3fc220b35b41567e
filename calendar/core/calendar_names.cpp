/*
 * Holds the calendar's names of the kernel's point codes and aspect angles in English and Danish.
 * Points are one table indexed by code minus 1000; aspects are looked up by exact angle.
 * TCalendarNames picks a column through InLanguage, and every unknown code or angle yields the
 * empty text. PointGlyph reads a parallel byte table and returns its entry as UTF-8 text.
 */
#include "calendar_names.h"

#include <array>

namespace {

struct PointRow {
    const char* english;
    const char* danish;
    const char* englishMeaning;
    const char* danishMeaning;
};

// Code 1000 is row 0, so 1005 is row 5, Jupiter.
constexpr int FirstPoint = 1000;
constexpr std::array<PointRow, 14> Points{{
    {"Sun", "Sol", "Identity", "Identitet"},
    {"Moon", "Måne", "Emotions", "Følelser"},
    {"Mercury", "Merkur", "Mentality", "Mentalitet"},
    {"Venus", "Venus", "Values", "Værdier"},
    {"Mars", "Mars", "Drives", "Fremdrift"},
    {"Jupiter", "Jupiter", "Wisdom", "Visdom"},
    {"Saturn", "Saturn", "Challenges", "Udfordringer"},
    {"Uranus", "Uranus", "Originality", "Originalitet"},
    {"Neptune", "Neptun", "Transcendence", "Transcendens"},
    {"Pluto", "Pluto", "Transformation", "Forvandling"},
    {"N. Node", "N. Måneknude", "Destiny", "Destiny"},
    {"S. Node", "S. Måneknude", "", ""},
    {"Ascendant", "Ascendant", "Life Path", "Livsbane"},
    {"MC", "MC", "Career", "Karriere"},
}};

// Latin-1 codes of the symbol font, mapped to their characters by the canvas of that font.
constexpr std::array<unsigned char, 14> Glyphs{0xB8, 0x9B, 0xF0, 0xB1, 0xA1, 0xA5, 0x97,
                                               0x86, 0x87, 0x88, 0xA8, 0x00, '|', '['};

struct AspectRow {
    int angle;
    const char* english;
    const char* danish;
};

constexpr std::array<AspectRow, 5> Aspects{{
    {0, "Conjunction", "Konjunktion"},
    {60, "Sextile", "Sekstil"},
    {90, "Square", "Kvadrat"},
    {120, "Trine", "Trigon"},
    {180, "Opposition", "Opposition"},
}};

// nullptr outside 1000..1013, which the callers turn into the empty text.
const PointRow* PointOf(int code) {
    const int index = code - FirstPoint;
    return index >= 0 && index < int(Points.size()) ? &Points[std::size_t(index)] : nullptr;
}

} // namespace

// An exact, case-sensitive match: "dk" and "" both give English.
TCalendarLanguage CalendarLanguageOf(const std::string& languageCode) {
    return languageCode == "DK" ? TCalendarLanguage::Danish : TCalendarLanguage::English;
}

std::string TCalendarNames::PointName(int code) const {
    const PointRow* row = PointOf(code);
    return row ? InLanguage(Language, row->english, row->danish) : "";
}

std::string TCalendarNames::PointMeaning(int code) const {
    const PointRow* row = PointOf(code);
    return row ? InLanguage(Language, row->englishMeaning, row->danishMeaning) : "";
}

// Unknown parts stay empty but their spaces remain, so angle 45 gives "Sun  Moon".
std::string TCalendarNames::TrendTitle(int transit, int angle, int natal) const {
    return PointName(transit) + " " + AspectName(angle) + " " + PointName(natal);
}

// A linear search over the five rows; only exact angles match.
std::string TCalendarNames::AspectName(int angle) const {
    for (const AspectRow& row : Aspects)
        if (row.angle == angle)
            return InLanguage(Language, row.english, row.danish);
    return {};
}

std::string PointGlyph(int code) {
    const int index = code - FirstPoint;
    // A zero entry marks a point with no glyph.
    if (index < 0 || index >= int(Glyphs.size()) || Glyphs[std::size_t(index)] == 0)
        return {};
    // The font's code as the UTF-8 text of that Latin-1 character.
    const unsigned char c = Glyphs[std::size_t(index)];
    if (c < 0x80)
        return std::string(1, char(c));
    // Bytes 0x80..0xFF take two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
    return {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
}
