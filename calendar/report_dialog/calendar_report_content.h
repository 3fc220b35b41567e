#pragma once

#include <string>
#include <vector>

#include "astro_utils.h"
#include "calendar_names.h"
#include "date_time.h"
#include "report_source.h"

// What a calendar report includes.
struct TCalendarReportOptions {
    bool Terminology = true;  // a title naming each trend
    bool IntroText = true;    // the day trends' texts
    bool Questions = false;   // three questions and answers per day trend
    bool HourlyInfluences = false;
    bool AppointmentKeywords = false;  // each appointment's subject
    bool AppointmentText = false;      // each appointment's body
};

// The report's rows: one title and one text each, printed side by side.
struct TCalendarReportRows {
    std::vector<std::string> Titles;
    std::vector<std::string> Texts;
};

// The period and whose report it is.
struct TCalendarReportPeriod {
    TDateTime First = 0;  // the first and the last day, whole days
    TDateTime Last = 0;
    TKernelTime DayTrendsFrom;
    int User = 0;  // for the appointments
};

// The rows of every day from the first to the last, in the language. Each day that adds a row
// starts with its date line (the date in the short date format and a CR): in the day's first
// title, when it has one, with the text starting a line lower beside it; else at the start of
// its first text. A day without rows adds nothing.
TCalendarReportRows ComposeCalendarReport(TReportSource& source, const TCalendarReportOptions& options,
                                          const TCalendarReportPeriod& period, TCalendarLanguage language,
                                          const DateTimeFormats& formats);

// The date of a day in the short date format.
std::string ReportDateText(TDateTime day, const DateTimeFormats& formats);
