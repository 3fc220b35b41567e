/*
 * Turns a reporting period into the paired title and text rows of a calendar report.
 * ComposeCalendarReport walks the period one day at a time. For each day it makes a DayRows that
 * holds the day's date line and hands it to ReportComposer's three sections in a fixed order: day
 * trends, hourly trends, then appointments. Each section reads its records from the TReportSource
 * and adds rows only for the options that are switched on. DayRows puts the date line into
 * whichever row comes first that day and then drops it, so a day that adds no rows prints no date.
 */
#include "calendar_report_content.h"

#include <cmath>

namespace {

// Every line break inside a row's title or text in this file is this CR character.
constexpr char CR = '\r';

// Pads single digits with a leading zero: 7 gives "07", while 12 stays "12".
std::string TwoDigits(int n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// Only 60 and 120 count as soft. The callers treat 0 as a conjunction and every other angle as
// hard or negative.
bool SoftAspect(int angle) {
    return angle == 60 || angle == 120;
}

// " conjoins your ", " positive your ", ...
std::string TrendAspectWord(TCalendarLanguage language, int angle) {
    const char* word = angle == 0       ? InLanguage(language, " conjoins ", " konjunktion ")
                       : SoftAspect(angle) ? InLanguage(language, " positive ", " positiv ")
                                           : InLanguage(language, " negative ", " negativ ");
    return word + std::string(InLanguage(language, "your ", "din "));
}

// Uses the same three-way split of the angle as TrendAspectWord but has no surrounding spaces;
// HourTrends adds those itself.
const char* HourAspectPhrase(TCalendarLanguage language, int angle) {
    if (angle == 0)
        return InLanguage(language, "conjoins your", "konjunktion din");
    if (SoftAspect(angle))
        return InLanguage(language, "makes a soft aspect to your", "danner et blødt aspekt til din");
    return InLanguage(language, "makes a hard aspect to your", "danner et hårdt aspekt til din");
}

// An hourly text with its first "+" as a line break and a dash.
std::string HourlyText(const std::string& text) {
    // Only the first "+" becomes a break; any later ones stay in the text. For example, "09
    // Go+Rest" gives "09 Go", CR, "- Rest", CR.
    const std::size_t plus = text.find('+');
    if (plus == std::string::npos)
        return text + CR;
    return text.substr(0, plus) + CR + "- " + text.substr(plus + 1) + CR;
}

// The rows of one day, headed by its date line.
class DayRows {
public:
    // rows_ is a reference, so a DayRows must not outlive the TCalendarReportRows it writes into.
    DayRows(TCalendarReportRows& rows, std::string dateLine) : rows_(rows), dateLine_(std::move(dateLine)) {}

    // With a title, the date line goes in front of the title and the text gets a leading CR, so
    // the text starts one line lower, level with the title under the date. Without a title, the
    // date line goes in front of the text. Clearing the date line leaves the day's later rows
    // plain. Titles and Texts always grow together, so index i pairs them.
    void Add(std::string title, std::string text) {
        if (!dateLine_.empty()) {
            if (!title.empty()) {
                title = dateLine_ + title;
                text = CR + text;
            } else {
                text = dateLine_ + text;
            }
            dateLine_.clear();
        }
        rows_.Titles.push_back(std::move(title));
        rows_.Texts.push_back(std::move(text));
    }

private:
    TCalendarReportRows& rows_;
    std::string dateLine_;
};

// source_ and options_ are references, so both must outlive the composer. names_ is resolved from
// the language once, for every point name.
class ReportComposer {
public:
    ReportComposer(TReportSource& source, const TCalendarReportOptions& options, TCalendarLanguage language)
        : source_(source), options_(options), language_(language), names_(TCalendarNames::Of(language)) {}

    // Returns early when both intro text and questions are off, so the source is not asked for day
    // trends. Each trend gives its intro row first, then its three question rows.
    void DayTrends(DayRows& day, const TKernelDate& date, const TKernelTime& from) {
        if (!options_.IntroText && !options_.Questions)
            return;
        for (const TTrendRecord& trend : source_.DayTrends(date, from)) {
            if (options_.IntroText) {
                std::string title;
                // Without Terminology the title stays empty, so a pending date line goes in front
                // of the text instead.
                if (options_.Terminology)
                    title = InLanguage(language_, "Transiting ", "Transit ") + names_.PointName(trend.Transit) +
                            TrendAspectWord(language_, trend.Angle) + names_.PointName(trend.Natal) + CR;
                std::string text = trend.Time + " " + source_.TrendText(trend);
                // When questions follow, the closing CR moves to the third answer, so each trend's
                // block ends with one break.
                if (!options_.Questions)
                    text += CR;
                day.Add(std::move(title), std::move(text));
            }
            if (options_.Questions)
                for (int n = 1; n <= 3; ++n) {
                    const std::string number = std::to_string(n);
                    std::string text = "Q" + number + ". " + source_.Question(trend, n) + CR;
                    text += "A" + number + ". " + source_.Answer(trend, n);
                    if (n == 3)
                        text += CR;
                    day.Add({}, std::move(text));
                }
        }
    }

    // The whole section is skipped unless HourlyInfluences is on. Terminology only decides whether
    // each row has a title.
    void HourTrends(DayRows& day, const TKernelDate& date) {
        if (!options_.HourlyInfluences)
            return;
        for (const TTrendRecord& trend : source_.HourTrends(date)) {
            std::string title;
            if (options_.Terminology)
                title = InLanguage(language_, "The ", "") + names_.PointName(trend.Transit) + " " +
                        HourAspectPhrase(language_, trend.Angle) + " " + names_.PointName(trend.Natal) + CR;
            day.Add(std::move(title), HourlyText(trend.Time + " " + source_.HourText(trend)));
        }
    }

    // Returns early when both appointment options are off. Otherwise each appointment gives one
    // untitled row that starts with its time line: hour 9, minute 5 gives "09:05" and a CR.
    void Appointments(DayRows& day, int user, const TKernelDate& date) {
        if (!options_.AppointmentKeywords && !options_.AppointmentText)
            return;
        for (const TDayAppointment& a : source_.Appointments(user, date)) {
            std::string text = TwoDigits(a.Hour) + ":" + TwoDigits(a.Minute) + CR;
            if (options_.AppointmentKeywords)
                text += a.Subject + CR;
            if (options_.AppointmentText)
                text += a.Body + CR;
            day.Add({}, std::move(text));
        }
    }

private:
    TReportSource& source_;
    const TCalendarReportOptions& options_;
    TCalendarLanguage language_;
    TCalendarNames names_;
};

} // namespace

// Packs the decoded date into a YYYYMMDD number, which YMDToDateText renders in the short date
// format.
std::string ReportDateText(TDateTime day, const DateTimeFormats& formats) {
    const TDateParts d = DecodeDate(day);
    return YMDToDateText(d.Year * 10000 + d.Month * 100 + d.Day, formats);
}

TCalendarReportRows ComposeCalendarReport(TReportSource& source, const TCalendarReportOptions& options,
                                          const TCalendarReportPeriod& period, TCalendarLanguage language,
                                          const DateTimeFormats& formats) {
    TCalendarReportRows rows;
    ReportComposer composer(source, options, language);
    const TDateTime first = DateOf(period.First);
    // DateOf drops the time of day, so days is the number of whole days after the first. When
    // First equals Last, the inclusive loop runs once. When Last is before First, days is negative
    // and no rows are made.
    const int days = int(DateOf(period.Last) - first);
    for (int i = 0; i <= days; ++i) {
        const TDateTime day = first + i;
        const TDateParts parts = DecodeDate(day);
        // TKernelDate takes day, month and year in that order.
        const TKernelDate date{parts.Day, parts.Month, parts.Year};
        DayRows dayRows(rows, ReportDateText(day, formats) + CR);
        // This call order fixes the order of rows within a day. DayTrendsFrom is passed for every
        // day, not just the first.
        composer.DayTrends(dayRows, date, period.DayTrendsFrom);
        composer.HourTrends(dayRows, date);
        composer.Appointments(dayRows, period.User, date);
    }
    return rows;
}
