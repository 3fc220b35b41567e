#pragma once

#include <string>
#include <string_view>
#include <vector>

// One appointment of the kernel's day list.
struct TDayAppointment {
    int Id = 0;
    std::string Subject;
    int Hour = 0, Minute = 0, Second = 0;
    std::string Body;
};

// The appointments of a GetAppointment answer (" " and per appointment "##id##subject##hhmmss##
// text"), in the kernel's order. Fields are split at non-overlapping "##", so an empty field keeps
// the later ones in place; an incomplete appointment at the end is skipped.
std::vector<TDayAppointment> ParseAppointments(std::string_view answer);

// The Day grid's row of an appointment: 1 for 09:00 .. 18 for 17:30, minutes other than 30 on the
// full hour's row; 0 for an hour outside 9 to 17.
int DaySlotRow(int hour, int minute);
// The time column's text of a Day grid row 1..18 ("09:00" .. "17:30").
std::string DaySlotTime(int row);

// One event of a day or hour trend list.
struct TTrendRecord {
    std::string Time; // "hh:mm"
    int Transit = 0;
    int Angle = 0;
    int Natal = 0;
    // Transit code, three-digit angle and natal code: the calendar's trend key.
    std::string Key() const;
};

// The records of a GetShortTrend or GetHourTrend answer ("#" and 17-character records); none
// for "#", "##" or the empty text.
std::vector<TTrendRecord> ParseTrendRecords(std::string_view answer);

// The parts of a trend key; false when it is no key.
bool ParseTrendKey(std::string_view key, int& transit, int& angle, int& natal);

// A planet text "title@text" split at its first "@", both parts trimmed; no "@" gives the whole
// text as the title.
struct TTitledText {
    std::string Title;
    std::string Text;
};
TTitledText SplitTitledText(std::string_view text);

// The number of the two characters at position (9 for "09:30" at 0, 30 at 3); 0 when the text
// ends before them or they are no number.
int TwoDigitsAt(std::string_view text, std::size_t position);

// The part before the first ":"; the empty text when there is none.
std::string KeyWords(std::string_view trendText);
