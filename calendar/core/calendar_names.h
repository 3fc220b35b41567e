#pragma once

#include <string>

// The calendar's one language rule: Danish for the code "DK", English for every other code.
enum class TCalendarLanguage { English, Danish };
TCalendarLanguage CalendarLanguageOf(const std::string& languageCode);

// The text of the calendar's language.
inline const char* InLanguage(TCalendarLanguage language, const char* english, const char* danish) {
    return language == TCalendarLanguage::Danish ? danish : english;
}

// Names of the kernel's point codes (1000 Sun .. 1013 MC) and aspect angles (0, 60, 90, 120,
// 180) in one language; the empty text for any other code or angle.
struct TCalendarNames {
    TCalendarLanguage Language = TCalendarLanguage::English;

    static TCalendarNames Of(TCalendarLanguage language) { return {language}; }
    std::string PointName(int code) const;
    std::string PointMeaning(int code) const;
    std::string AspectName(int angle) const;
    // "Transit aspect natal", the title of a trend.
    std::string TrendTitle(int transit, int angle, int natal) const;
};

// The symbol-font character of a point code; the empty text for the South Node and other codes.
std::string PointGlyph(int code);
