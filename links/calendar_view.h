#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "date_time.h"

class QDate;
class THoroscope;

// One day of the week chart: its date and the strength of its influence (0..10).
struct TWeekChartPoint {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    double Value = 0;
};

// What the calendar writes into the interpretation window while it shows a day trend there,
// so that it never reaches into the window's controls.
class TCalendarView {
public:
    // Checks the calendar button ("m_calendar") or the horoscope button.
    virtual void SetCalendarChecked(bool checked) = 0;
    // The date line ("topDate"): the moment in the window's short date format, with its time
    // unless that is midnight.
    virtual void SetDate(TDateTime moment) = 0;
    // The title (red) and sub-title (green) lines that stand in for the title boxes.
    virtual void SetTitles(std::string_view title, std::string_view subTitle) = 0;
    // The two glyph labels of the Relation page, in the symbol font.
    virtual void SetRelationGlyphs(std::string_view first, std::string_view second) = 0;
    // The key-word line.
    virtual void SetKeyWordText(std::string_view text) = 0;
    // The text of the memo.
    virtual void SetMemoText(std::string_view text) = 0;
    // The short sign or house text and the long one that its button opens.
    virtual void SetHouseTexts(std::string_view shortText, std::string_view longText) = 0;
    // Fills and shows the week chart: each day labelled with its day of the month, in red.
    virtual void ShowWeekChart(const std::array<TWeekChartPoint, 7>& days) = 0;
    // The chart the window interprets.
    virtual THoroscope* ViewHoroscope() const = 0;
    // Calendar mode on (1) or off (0); off does nothing outside calendar mode.
    virtual void ShowExtra(int Value) = 0;

    // Set by the calendar: steps its day trends backwards (false) or forwards (true) when Previous
    // or Next is pressed in calendar mode. Without it those buttons do nothing there.
    std::function<void(bool forward)> OnStepDays;

protected:
    ~TCalendarView() = default;
};
