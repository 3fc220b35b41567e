#pragma once

#include <functional>
#include <memory>

class TForm;
class TObject;
class TForm_KIV_Main;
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

// Builds the calendar on tab of window; the calendar's unit installs it. Without one the tab
// stays empty.
using TCalendarPaneFactory =
    std::function<std::unique_ptr<TCalendarPane>(TForm& window, TWinControl& tab, TForm_KIV_Main& main)>;
void SetCalendarPaneFactory(TCalendarPaneFactory factory);
const TCalendarPaneFactory& CalendarPaneFactory();
