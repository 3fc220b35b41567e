#pragma once

#include <limits>
#include <string>

// The fixed texts and the time stamp of a kernel exception's record, and the calendar checks
// that the kernel libraries share.
class CDiagnostics {
public:
    static const char* AuthorText();
    // "Corvane".
    static const char* ProjectText();
    // "AstroFunction".
    static const char* FunctionText();
    // The current local time as "%H H %M M %S S", for example "14 H 05 M 09 S".
    static std::string timeStamp();

    // Days of the month in the Gregorian calendar. Months outside 1 to 12 are not rejected:
    // above 8 an odd month has 30 days, up to 7 an odd month has 31 (13 and 0 give 30).
    static int daysInMonth(int month, int year);
    // True when day lies within 1 to daysInMonth(month, year) and the year within FirstYear to
    // LastYear; the month itself is not tested.
    static bool isValidDate(int day, int month, int year);
    // The years from which the searches can step a few years on and back without leaving int.
    static constexpr int FirstYear = std::numeric_limits<int>::min() + 10;
    static constexpr int LastYear = std::numeric_limits<int>::max() - 10;
    // True for 0 to 23 hours, 0 to 59 minutes and 0 to 59 seconds.
    static bool isValidTime(int hour, int minute, int second);
};
