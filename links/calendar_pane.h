#pragma once

#include <functional>
#include <memory>
#include <string>

class TForm;
class TImageList;
class TMainWindowLink;
class TObject;
class TWinControl;

// The calendar on the wheel window's calendar tab, as the window drives it.
class TCalendarPane {
public:
    virtual ~TCalendarPane() = default;
    // Lays the pages out for the tab's size.
    virtual void ResizeCM() = 0;
    // Registers the current person again and reloads the page shown.
    virtual void updatePage() = 0;
    // The wheel tab came to the front: names, captions and pictures in the current language.
    virtual void WheelTabShown() = 0;
    // The window goes: runs before the kernel's user is deleted.
    virtual void EndCalendar() = 0;
    // The calendar report of the current person: its dialog, then its preview.
    virtual void printAppointmentText() = 0;
    // The day trends of the picker's date, and the step to the next (Forward) or previous one;
    // the main window's calendar button fetches, then steps forward.
    virtual void fetchDayTrends() = 0;
    virtual void NavDayTrends(TObject* Sender, bool Forward) = 0;
    // The main window's add, edit and delete commands for appointments.
    virtual void AddEvent() = 0;
    virtual void EditEvent() = 0;
    virtual void DeleteEvent() = 0;
};

// What the calendar asks of the window that holds its tab.
class TCalendarWindowLink {
public:
    // The pictures of the window's page tabs, which the calendar's tabs show too.
    virtual TImageList* CalendarTabImages() const = 0;
    // The width of the window's page control, whose tabs the calendar's hint panel follows.
    virtual int PagesWidth() const = 0;

protected:
    ~TCalendarWindowLink() = default;
};

// The pictures of CalendarTabImages in English and Danish: wheel tab, calendar tab, and the
// calendar's Hour and Day sheets.
struct TWheelTabPictures {
    int Wheel, Calendar, Hour, Day;
};
TWheelTabPictures WheelTabPicturesFor(const std::string& country);

// Builds the calendar on tab of window; the calendar's unit installs it. Without one the tab
// stays empty.
using TCalendarPaneFactory =
    std::function<std::unique_ptr<TCalendarPane>(TForm& window, TWinControl& tab, TMainWindowLink& main)>;
void SetCalendarPaneFactory(TCalendarPaneFactory factory);
const TCalendarPaneFactory& CalendarPaneFactory();
