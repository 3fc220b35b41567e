#pragma once

#include <string>

#include "calendar_names.h"

// The birth data that a calendar report names: date YYYY.MMDD, time H.MMSS.
struct TReportPerson {
    std::string FirstName, LastName;
    double BirthDate = 0;
    double BirthTime = 0;
    std::string PlaceName, StateName;
};

// "Calendar Report for <first name> <last name>" in the language: the report's name, which its
// printed file takes.
std::string ReportTitle(const TReportPerson& person, TCalendarLanguage language);

// ReportTitle + " born <Month> <dd>, <yyyy> at <h>:<mm> in <place>, <state>." in the
// language; without a place name the settings' place (fallbackPlace) stands for place and state.
std::string ReportPersonLine(const TReportPerson& person, const std::string& fallbackPlace,
                             TCalendarLanguage language);
