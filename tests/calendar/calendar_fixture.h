/*
 * Base fixture for calendar tests: a 900x640 main window with the wheel window and calendar
 * installed, Ann Lee's birth data in the person globals and Aarhus as the place. A
 * CountingSelection replaces the hub's selection and records the planets selected and the requests
 * for the standard page. The helpers pick a day of January 2004 and show the Day page, read a rich
 * view's text, run the modal appointment form with scripted steps, and save a window's picture.
 * TearDown deletes any wheel form and clears the selection and the factories before the main
 * window goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QTimer>

#include "add_app_calendar.h"
#include "buttons.h"
#include "calendar_tab.h"
#include "containers.h"
#include "danish_clock.h"
#include "date_picker.h"
#include "graphic_controls.h"
#include "grids.h"
#include "horoscope.h"
#include "image_list.h"
#include "interpretation_window.h"
#include "list_controls.h"
#include "main_menu.h"
#include "main_window_fixture.h"
#include "menus.h"
#include "modal_run.h"
#include "rich_view.h"
#include "screen.h"
#include "scripted_boxes.h"
#include "temp_appointments_db.h"
#include "text_controls.h"
#include "wheel.h"
#include "wheel_window.h"

// Sign, house, cusp and aspect selections are ignored, so only planet choices and standard-page
// requests can be checked.
class CountingSelection : public TMainSelection {
public:
    void SelectPlanet(TPlanet planet) override { planets.push_back(planet); }
    void SelectSign(TSign) override {}
    void SelectHouse(int) override {}
    void SelectHouseCusp(int) override {}
    void SelectAspect(int) override {}
    void ShowStandardPage() override { ++standardPages; }
    std::vector<int> planets;
    int standardPages = 0;
};

// The wheel window with the calendar for Ann's chart; 20 January 2004 has three day trends for
// her, 6 January none.
class CalendarFixture : public MainWindowFixture {
protected:
    // The place is set before OpenPerson so that Ann's chart is opened with Aarhus already chosen.
    void SetUp() override {
        CreateMainWindow(900, 640);
        hub->SetSelection(&selection);
        ProgramFolder = Dist;
        InstallWheelWindow();
        InstallCalendar();
        // The user lives in Aarhus: the calendar's days run by Denmark's clock.
        settings.Place = "Denmark, Aarhus";
        OpenPerson("Ann");
    }
    void TearDown() override {
        // The wheel form is deleted while the hub and its selection still exist, because the form
        // may still refer to them.
        if (TForm* wheel = hub->FWheelWin.Form())
            delete wheel;
        hub->SetSelection(nullptr);
        SetCalendarPaneFactory(nullptr);
        SetChildWindowFactory(cwInterpretation, nullptr);
        DestroyMainWindow();
    }

    // Sets the hub's horoscope names and the person globals together, so the chart and the globals
    // agree on one person born in Aarhus on 6 August 1941 at 04:16.
    void OpenPerson(const std::string& first) {
        hub->KIV_Horoscope_1->SetFirstName(first);
        hub->KIV_Horoscope_1->SetLastName("Lee");
        CurPersonFirstName = first;
        CurPersonLastName = "Lee";
        CurPersonTown = "Aarhus";
        CurPersonDay = 6, CurPersonMonth = 8, CurPersonYear = 1941;
        CurPersonHour = 4, CurPersonMinute = 16, CurPersonSecond = 0;
        CurPersonLongitude = -10.13, CurPersonLatitude = 56.09, CurPersonZone = -1.00, CurPersonSummer = 0;
        HereNowZone = -1.00, HereNowSummer = 0;
    }

    TWheelWin* OpenWheel() { return OpenWheelWindow(760, 520); }
    static TCalendarTab& Calendar(TWheelWin& w) { return dynamic_cast<TCalendarTab&>(*w.Calendar()); }

    // The day is always a day of January 2004. The Day page's show handler is called directly
    // instead of switching pages.
    static void ShowDay(TCalendarTab& c, int day) {
        c.DateTimePicker1->SetDate(EncodeDate(2004, 1, day));
        c.TabSheet3Show();
    }
    static std::string Shown(TRichView* view) {
        // The view's widget is either the text browser itself or a container that holds one. With
        // neither, the result is an empty string.
        auto* browser = qobject_cast<QTextBrowser*>(view->Widget());
        if (!browser)
            browser = view->Widget()->findChild<QTextBrowser*>();
        return browser ? browser->toPlainText().toStdString() : std::string();
    }
    // Runs the appointment form that action shows, with the user's steps in it.
    static void WithForm(const std::function<void(TaddApp&)>& steps, const std::function<void()>& action) {
        // The action blocks while the form is modal, so the steps are queued with a zero timer and
        // run inside the modal loop. Any form left without a result is cancelled so the action
        // returns.
        QTimer::singleShot(0, [steps] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* form = dynamic_cast<TaddApp*>(Screen->Forms(i)); form && form->Modal()) {
                    steps(*form);
                    if (form->ModalResult() == mrNone)
                        form->SetModalResult(mrCancel);
                }
        });
        action();
    }
    // Sets the subject and the body, then clicks BitBtn2 as the user would.
    static void Fill(TaddApp& f, const char* subject, const char* body) {
        f.addAppSub->SetText(subject);
        f.addAppMemo->SetText(body);
        f.BitBtn2Click(f.BitBtn2);
    }
    static void Grab(TForm& w, const std::string& name) {
        QApplication::processEvents();
        QWidget* frame = w.Widget()->parentWidget();
        // Walks up to the MDI frame so the picture includes the window's title bar. Without a
        // frame it captures the top-level window.
        while (frame && !qobject_cast<QMdiSubWindow*>(frame))
            frame = frame->parentWidget();
        const QImage picture = (frame ? frame : w.Widget()->window())->grab().toImage();
        std::filesystem::create_directories(SELVARIN_GRAB_DIR);
        ASSERT_TRUE(picture.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/" + name + ".png")));
    }

    // Constructed with the fixture, so it exists before SetUp runs and is destroyed after
    // TearDown.
    TempAppointmentsDb db;
    CountingSelection selection;
};
