#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QDateTime;
class TCalendarView;
class TCanvas;
class TFontDialog;
class TForm;
class THoroscope;
class TKivSetup;
class TLanguage;
class TMainSelection;
class TMenuItem;
class TObject;
class TPrintDialog;
class TPrinterSetupDialog;
struct TClockOffsets;
struct THereAndNowPlace;
struct TKernelPerson;
struct TPlaceOffsets;
struct TRect;

// First and last names of persons.
using TPersonNames = std::vector<std::pair<std::string, std::string>>;

// What the calendar and its print dialogs ask of the main window, which implements it: the
// language, the settings and the current chart, the common dialogs it holds, its child windows
// and dialogs, and the values that the calendar registers with the kernel.
class TMainWindowLink {
public:
    virtual TLanguage& Language() const = 0;
    virtual TKivSetup& Settings() const = 0;
    // The current chart.
    virtual THoroscope* Horoscope() const = 0;
    // The moment of the local clock that Here and Now reads.
    virtual QDateTime ClockMoment() const = 0;
    // The selection that the speed bar shows.
    virtual TMainSelection& Selection() const = 0;
    // The speed bar's first button shows Caption, when the main window has it.
    virtual void SetSpeedBarCaption(const std::string& Caption) = 0;
    // Paints an owner-drawn menu item (Sender) in the language's font, highlighted when Selected.
    virtual void DrawMenuItem(TObject* Sender, TCanvas& Canvas, bool Selected, const TRect& Rect) = 0;
    // The interpretation window's calendar view; nullptr while the window does not exist.
    virtual TCalendarView* InterpretationView() const = 0;

    // The person that the calendar registers with the kernel, and its kernel user number.
    virtual TKernelPerson CalendarPerson() const = 0;
    virtual int KernelUser() const = 0;
    // The zone and summer-time offsets (H.MM, zone west positive) in force at the Here-and-Now
    // place and moment.
    virtual TClockOffsets HereNowOffsets() const = 0;
    // The offsets of the place in force at a local date (YYYYMMDD) and time (HHMMSS) by the
    // settings' switches, as Here and Now shows them: a period that cannot be read counts as
    // none and is told once a run.
    virtual TPlaceOffsets HereAndNowOffsets(const THereAndNowPlace& place, int date, int time) = 0;
    // The program folder, with a trailing "/".
    virtual std::string ProgramFolderPath() const = 0;
    // The user's own start-up place, and the start-up person's names (empty when the stored
    // birth is no chart's).
    virtual std::string StartupPlace() const = 0;
    virtual std::string StartupPersonNames() const = 0;

    // The main window as the owner of the dialogs it keeps.
    virtual TForm& MainForm() = 0;
    virtual TFontDialog* FontDialog() const = 0;
    virtual TPrintDialog* PrintDialog() const = 0;
    virtual TPrinterSetupDialog* PrinterSetupDialog() const = 0;
    // The orb set Level in use, the Aspects menu's item ItemName checked.
    virtual void SetOrbLevel(const char* ItemName, const std::string& Level) = 0;
    // The orbs dialog on the set in use; a set chosen there is used, under User Defined Orbs.
    virtual void ChooseUserDefinedOrbs() = 0;
    // The wheel's aspects hidden or shown, with the setting and the menu's check.
    virtual void SetHideAspects(bool Hide) = 0;
    // The group dialog and the dynamic analysis options, modally, once start-up has made them.
    virtual void ShowGroupDialog() = 0;
    virtual void ShowDynamicAnalysisOptions() = 0;
    // The persons chosen in the group dialog; none before it exists.
    virtual TPersonNames GroupSelection() const = 0;
    // Asks for one idle pass, which does the work of the dialogs that the main window keeps.
    virtual void RequestIdlePass() = 0;

protected:
    ~TMainWindowLink() = default;
};

// The main window of the running program; nullptr while there is none. The main window installs
// the lookup when it is made.
TMainWindowLink* RunningMainWindow();
void SetMainWindowLookup(TMainWindowLink* (*lookup)());

// Has the main window's DrawMenuItem paint the item, for as long as the program has its main
// window.
void DrawWithMainWindow(TMenuItem& item);

// A dialog's work for the next idle pass: the main window's pass does it for a dialog that the
// main window keeps (mainWindowsDialog), else it is queued on its own and skipped once the
// dialog is gone (alive false).
void QueueDialogIdleWork(bool mainWindowsDialog, const std::shared_ptr<bool>& alive, std::function<void()> work);
