#pragma once

#include <string>

#include "forms.h"
#include "kiv_types.h"
#include "main_selection.h"

class THoroscope;
class TWheel;

// What the main window asks of the windows and dialogs that it holds but that live in their own
// units. Each of those classes implements its interface; the main window calls nothing else.

// The person dialog. Values after OK: date YYYY.MMDD, time H.MMSS, latitude D.MM north positive,
// longitude D.MM and zone H.MM west positive, summer time H.MM.
class TPersonDialog {
public:
    // Clears the main window's pointer to it when it is this dialog.
    virtual ~TPersonDialog();

    // Shows the dialog modally, emptied first when Clear; mrOk when a person was accepted.
    virtual TModalResult Execute(bool Clear, bool SearchFirst) = 0;
    // Shows it modally on the user's own person of the settings.
    virtual TModalResult ExecuteOwnPerson(bool SearchFirst) = 0;

    virtual std::string GetFirstName() = 0;
    virtual std::string GetLastName() = 0;
    virtual std::string GetPlace() = 0;
    virtual std::string GetCountry() = 0;
    virtual double GetBirthDate() = 0;
    virtual double GetBirthTime() = 0;
    virtual double GetLatitude() = 0;
    virtual double GetLongitude() = 0;
    virtual double GetZoneTime() = 0;
    virtual double GetSummerTime() = 0;
};

// The country and place pickers of the search dialog.
class TPlacePickers {
public:
    // Each shows its list modally and answers mrOk when an entry was chosen, then SelectedText.
    virtual TModalResult PickCountry() = 0;
    virtual TModalResult PickPlace(const std::string& country) = 0;
    virtual std::string SelectedText() const = 0;

protected:
    ~TPlacePickers() = default;
};

// The wheel window.
class TWheelWindowLink {
public:
    // Registers the current person with the calendar and shows the page anew.
    virtual void updatePage() = 0;
    // Whether its wheel draws the aspects; the orb commands switch them on.
    virtual bool ShowAspects() const = 0;
    virtual void SetShowAspects(bool show) = 0;
    // Its wheel of the current chart.
    virtual TWheel* MainWheel() const = 0;

protected:
    ~TWheelWindowLink() = default;
};

// The wheel window's calendar report.
class TCalendarReportLink {
public:
    // Opens the report dialog on the current person.
    virtual void printAppointmentText() = 0;

protected:
    ~TCalendarReportLink() = default;
};

// The interpretation window.
class TInterpretationWindowLink {
public:
    // The chart it interprets; the main window gives it the current one.
    virtual void SetHoroscope(THoroscope* horoscope) = 0;
    // Rebuilds the contents as the birth analysis of the chart.
    virtual void ShowBirthAnalysis() = 0;
    // Rebuilds the contents with the kind of interpretation it shows (after a language change).
    virtual void Rebuild() = 0;

protected:
    ~TInterpretationWindowLink() = default;
};

// The planet-position, cusp-position and aspect windows.
class TChartWindowLink {
public:
    // Shows the chart's values anew.
    virtual void RefreshChart() = 0;

protected:
    ~TChartWindowLink() = default;
};
