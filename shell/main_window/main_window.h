#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "forms.h"
#include "hub_links.h"
#include "main_menu.h"
#include "main_window_link.h"
#include "print_links.h"
#include "window_slot.h"

class QDateTime;
class QEvent;
class QObject;
class TCanvas;
class TColorDialog;
class TDataCollection;
class TFontDialog;
class THoroscope;
class TImage;
class TKivSetup;
class TLanguage;
class TMainMenu;
class TMenuItem;
class TPanel;
class TPrintDialog;
class TPrinterSetupDialog;
class TSpeedBar;
struct THereAndNowPlace;
struct TPlaceOffsets;
struct TStartupTexts;
struct TWindowPlacements;

// The main window: the hub through which every window reaches the language, the current and the
// partner chart, the common dialogs and the child windows, and the operations that change the
// current chart (a person, Here and Now, the user's own chart).
class TForm_KIV_Main : public TForm, public TMainWindowLink {
public:
    // settings: the settings object (KivSettings in the program); programFolder (trailing "/"):
    // the token files, "KIV.STD" and the planetary table. The tables are those of DataCollection.
    TForm_KIV_Main(TComponent* owner, TKivSetup& settings, std::string programFolder);
    ~TForm_KIV_Main() override;

    TKivSetup& Settings() const override { return settings_; }

    // The local clock that Here and Now reads.
    std::function<QDateTime()> Clock;

    TLanguage* KIV_Language;
    // The current chart.
    THoroscope* KIV_Horoscope_1;
    THoroscope* Horoscope() const override { return KIV_Horoscope_1; }
    // The partner chart of synastry and bi-wheels.
    THoroscope* KIV_Horoscope_2;
    TColorDialog* ColorDialog;
    TFontDialog* FontDialog1;
    TPrintDialog* PrintDialog1;
    TPrinterSetupDialog* PrinterSetupDialog1;
    // The picture that the page printer draws on pages; never shown.
    TImage* Image2;

    // From creation until start-up has made the dialogs: the wheel and interpretation windows
    // then take their placement from the settings.
    bool Loading = false;
    // During the first start-up step: the forced house system is not reported.
    bool Starting = false;
    // Set with the first person accepted in the person dialog.
    bool NameLoaded = false;
    // Counts every opening of a child window.
    int OpenedWindowCount = 0;

    TWindowSlot FWheelWin{cwWheel};
    TWindowSlot FInterpWin{cwInterpretation};
    TWindowSlot FPlanetPosWin{cwPlanetPos};
    TWindowSlot FHouseCuspWin{cwHouseCusp};
    TWindowSlot FAspectsWin{cwAspects};
    TWindowSlot FSymbolsWin{cwSymbols};
    TWindowSlot FNamesWin{cwNames};

    // The selection that the wheel, the interpretation window and the calendar change: the
    // speed bar's, unless another one is installed; with none every call does nothing.
    TMainSelection& Selection() const override;
    void SetSelection(TMainSelection* selection) { selection_ = selection; }
    // The context speed bar beside the tool bar.
    TSpeedBar& SpeedBar() const { return *speedBar_; }
    // Paints an owner-drawn menu item (Sender) in the language's font, highlighted when Selected.
    void DrawMenuItem(TObject* Sender, TCanvas& Canvas, bool Selected, const TRect& Rect) override;
    // Checks the menu item of the house system without storing it; the menu installs it.
    std::function<void(bool CheckOnly, std::uint8_t HouseSystem)> SetHouseSystemMenu;

    // Each counts the opening, brings an existing window forward or else creates it.
    void OpenWheelWindow();
    void OpenInterpWindow();
    void OpenPlanetPosWindow();
    void OpenHouseCuspWindow();
    void OpenAspectsWindow();
    void OpenSymbolsWindow();
    void OpenNamesWindow();

    // Lets the user choose a person in the person dialog and makes it the current chart.
    void OpenNameDialog(bool Clear, bool SearchFirst);
    // The zone and summer time of the Here-and-Now place at Moment (the local clock time there)
    // into HereNowZone and HereNowSummer; with SetChart also the current chart and person, and
    // then true. A place whose coordinates cannot be read changes neither, with a message that
    // names it: false. The caller switches the chart on.
    bool ShowHereAndNow(bool SetChart, const QDateTime& Moment);
    // The offsets of the place in force at a local date (YYYYMMDD) and time (HHMMSS) by the
    // settings' switches, as Here and Now shows them: a period that cannot be read counts as
    // none and is told once a run.
    TPlaceOffsets HereAndNowOffsets(const THereAndNowPlace& place, int date, int time) override;
    // The chart of Here and Now, asking for the place first when none is stored.
    void displayNow();
    // The chart of the user's own birth data of the settings; a text that is no number raises
    // EConvertError naming it, and the chart stays off.
    void displayPersonal();
    // The start-up question about the Here-and-Now place and the choice of the start chart;
    // false when the user did not confirm a picker.
    bool AskHereAndNow(bool Ask);
    void EditPersonalBirthData1Click(TObject* Sender);
    // The wheel window's calendar report, when the window exists.
    void PrintCaledar1Click(TObject* Sender);

    void KIV_Horoscope_1Change(TObject* Sender);
    void KIV_Horoscope_2Change(TObject* Sender);
    void KIV_LanguageChange(TObject* Sender);
    // The chart windows' captions from the current chart's names.
    void UpdateCaptions();
    // The caption that UpdateCaptions gives them.
    std::string ChildCaption() const;
    // The caption of every child window except the names window.
    void SetChildCaptions(const std::string& Text);
    // Start-up shows the start-up person's chart: Here and Now is not chosen, and the stored
    // birth reads and is one a chart takes.
    bool StartsWithStartupPerson() const;
    // Switches the wheel window's aspects on after the orb level changed.
    void ShowWheelAspects();
    // The orb set Level in use, the Aspects menu's item ItemName checked; also for the print
    // interpretation dialog's orb menu.
    void SetOrbLevel(const char* ItemName, const std::string& Level) override;
    // The orbs dialog on the set in use; a set chosen there is used, under User Defined Orbs.
    void ChooseUserDefinedOrbs() override;
    // The wheel's aspects hidden or shown, with the setting and the menu's check.
    void SetHideAspects(bool Hide) override;

    // Application hooks and idle work (main_window_hooks.cpp).
    // The screen cursor of help mode.
    static constexpr TCursor HelpCursor = 5;
    // The control that the last help click found, and the form that holds it.
    TControl* HelpControl = nullptr;
    TForm* HelpForm = nullptr;
    // Installs (true) or removes (false) the event hook, the F1 and exception handlers and the
    // help button's command.
    void InstallApplicationHooks(bool Install);
    // Sees every event first: help mode by the Alt key or the help button, the token numbers on
    // F12. Answers true to eat the event.
    bool AppMessage(QObject* Receiver, QEvent* Event);
    // A menu command resets a help or other screen cursor.
    void AppMenuCommand(TObject* Sender);
    // The control of Parent (or Parent itself) under ScreenPoint, its last child first; nullptr
    // when the point lies outside Parent's client area.
    static TControl* FindControlAt(TWinControl* Parent, TPoint ScreenPoint, bool IncludeDisabled);
    // Asks for one idle pass; a pass asked for while one is queued is that one.
    void RequestIdlePass() override;
    // The idle pass: the work that the dialogs queued, each once; nothing while Loading.
    void AppIdle();
    // Ends Loading; work queued meanwhile runs on the next idle pass.
    void LoadingDone();
    // F1 with the help number of the focused control.
    void AppHelp(int Data);
    void AppException(TObject* Sender, const std::exception& E);
    // Enables the items that need a child window, or the active one.
    void UpdateMenuItems();
    // Enables the items that need a child window.
    void EnableChildWindowItems();
    // Switches help-button mode on, or shows the help button's help.
    void HlpBtnClick(TObject* Sender);

    // Start-up and the window's life cycle (main_window_startup.cpp).
    TMainMenu* MainMenu1;
    TLanguageItems LanguageItems{};
    // The tool bar and the room of the speed bar, above the child windows.
    TPanel* SpeedPanel;
    void FormCreate(TObject* Sender);
    // The first start-up step: settings, child windows and the start chart; answers true.
    bool StartUpWindows();
    // The second step: the dialogs of the run, the window shown, the first-start questions.
    void StartUpDialogs();
    // Loads "KIV.STD" (FromStandard) or "KIV.INI" and shows the settings in the menus; with
    // ApplyLanguage also switches to the selected language.
    void LoadSettings(bool FromStandard, bool ApplyLanguage);
    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // Forgets what FormCreate installed and the globals of what this window owns.
    void FormDestroy(TObject* Sender);
    // Runs the copy of shipped files into the user's folder; a file it cannot copy ends the start
    // with an Exception that names the file, the folder and the system's reason.
    void CopyShippedFiles(const std::function<void()>& copy);
    // The folder of the tables, user data folder + "Data/", given the shipped tables it lacks.
    std::string db1BeforeConnect();
    // Points the kernel at the user's appointments-and-texts database beside the settings file,
    // given the shipped one when the user has none: updates of the program folder leave the
    // user's appointments alone.
    void UseUserAppointments();
    // The top-level menu items and the tool-bar buttons that need a chart.
    void EnableMainMenu(bool Enable);

    // The menu commands (main_window_commands.cpp). LocaliseMenus gives the menu items the texts of
    // the language; ChangeLanguage switches to language N of the list, whose item is Item, or on
    // failure stays wholly in the language before and says so.
    std::function<void()> LocaliseMenus;
    std::function<void(TMenuItem* Item, int N)> ChangeLanguage;
    // Help mode: while either is on, a menu command shows its quick help instead of acting.
    bool AltHelpMode = false;
    bool HelpButtonMode = false;
    // True in help mode when Sender is a menu item: its quick help was shown, or a beep given
    // when it has no help number.
    bool IsHelpClick(TObject* Sender);
    // The window placements and chart settings of the settings just loaded: the main window and
    // the child windows placed, opened or freed, the chart's houses, period and orbs.
    void ApplyWindowSettings();
    // Fits the child windows to the client area once more by the placements they were given,
    // while the main window may still be taking its own (a maximised one takes it when shown).
    void FitChildrenToLayout();
    // The tool-bar glyphs while the mouse is over the help button: its hot glyph, the others
    // normal.
    void ShowHotGlyph();
    // Installed by the application hooks: FormCreate installs them (true), FormDestroy removes
    // them (false).
    std::function<void(bool Install)> ApplicationHooks;

    // The rest of what the calendar and its print dialogs ask of the main window
    // (main_window_links.cpp).
    TLanguage& Language() const override;
    QDateTime ClockMoment() const override;
    void SetSpeedBarCaption(const std::string& Caption) override;
    TCalendarView* InterpretationView() const override;
    TKernelPerson CalendarPerson() const override;
    int KernelUser() const override;
    TClockOffsets HereNowOffsets() const override;
    std::string ProgramFolderPath() const override;
    std::string StartupPlace() const override;
    std::string StartupPersonNames() const override;
    TForm& MainForm() override { return *this; }
    TFontDialog* FontDialog() const override { return FontDialog1; }
    TPrintDialog* PrintDialog() const override { return PrintDialog1; }
    TPrinterSetupDialog* PrinterSetupDialog() const override { return PrinterSetupDialog1; }
    void ShowGroupDialog() override;
    void ShowDynamicAnalysisOptions() override;
    TPersonNames GroupSelection() const override;

private:
    TForm* OpenChildWindow(TWindowSlot& slot);
    TDataCollection& Data() const;
    std::string LanguageCode() const;
    // "Current Session", or its token in another language.
    std::string SessionName() const;
    // A chart of Here and Now takes the session's name of the language now shown, and so do the
    // windows' captions.
    void NameSessionChart();
    void RestoreSavedHouseSystem();
    void ShowChartOfNow(bool MayAskForPlace);
    // The start-up choice, shown modally: true when the user chose his own chart.
    bool ChooseOwnHoroscope();
    TPersonDialog* PersonDialog();
    void UpdateWheelPage();

    // The streamed parts of the form: menu, speed panel and the life-cycle handlers.
    void BuildDesign();
    // Gives every menu item and tool-bar button its command.
    void InstallMenuCommands();
    void OpenAtlas();
    void ImportNames();
    // The calendar tab with the day's trends.
    void ShowCalendarTrends(TObject* Sender);
    void CheckHouseSystem(bool KeepSetting, int System);
    void SwitchLanguage(TMenuItem* Item, int N);
    void LocaliseMenuItems();
    void LoadStandard(bool FromStandard);
    void SaveAsYourStandard();
    void HoroscopeForYou();
    // The start-up option and its two radio items.
    void SetStartupChoice(bool HereAndNow);
    void RunDynamicAnalysis();
    void CopyToClipboard();
    void OpenOnlineHelp();
    void OpenManual();
    // Shows a wheel window's tab (1 the wheel, 2 the calendar), opening the window first.
    void ShowWheelTab(int Tab);
    // The start chart of step 1; its failure is reported and leaves the chart off.
    void ShowStartChart();
    // The main window at its saved placement, the default child placements split from its client
    // area, and the child layout kept to be fitted again once the window has taken that placement.
    void PlaceMainWindowAsSaved();

    TKivSetup& settings_;
    // The name file and group of the last import of this run.
    std::string importFileName_, importGroupName_;
    TMainSelection* selection_ = nullptr;
    std::unique_ptr<TSpeedBar> speedBar_;
    // The current chart is the one of Here and Now.
    bool hereAndNowChart_ = false;
    // The stored Here-and-Now places that no atlas has, told once each.
    std::set<std::string> toldStandIns_;
    bool idlePassQueued_ = false;
    bool idleWorkWaits_ = false;
    bool eatLeftRelease_ = false;
    int eventHook_ = 0;
    // The placements the child windows were last given from the settings, kept until the user's
    // first key or click: until then each resize of the main window fits them anew.
    std::unique_ptr<TWindowPlacements> childLayout_;
};

// The program's start: the splash, the main window (Form_KIV_Main, the application's main form)
// and both start-up steps, with the settings and the program folder (trailing "/"). Answers the
// main window, or nullptr when the start ended the program (no language listed); the caller then
// runs the message loop and frees the window.
// clock: the local clock of Here and Now, the system's when empty.
TForm_KIV_Main* StartProgram(TKivSetup& settings, const std::string& programFolder,
                             std::function<QDateTime()> clock = {});

// The one main window of the running program.
extern TForm_KIV_Main* Form_KIV_Main;

// The person dialog, created on first use and kept; nullptr before.
extern TPersonDialog* NameDlg;
// Creates the person dialog with the given owner; its unit installs it. Without one, opening
// the dialog counts as cancelled.
extern std::function<TPersonDialog*(TComponent* owner)> PersonDialogFactory;
// The search dialog's pickers; nullptr until it exists, and a picker then counts as not confirmed.
extern TPlacePickers* PlacePickers;

// The dialogs that start-up creates once and keeps for the run; nullptr before. The quick-help
// window's unit declares its own, QHelpWin, and the print dialogs' unit theirs.
class TSearchDlg;
class TKeyWordDlg;
class TDynaDlg;
class TAskDlg;
class TGroupDlg;
extern TSearchDlg* SearchDlg;
extern TKeyWordDlg* KeyWordDlg;
extern TDynaDlg* DynaDlg;
extern TAskDlg* AskDlg;
extern TGroupDlg* GroupDlg;

// The current person that the calendar registers with the kernel. Date and time parts are
// integers; coordinates, zone and summer time copy the current chart's values (D.MM, H.MM).
extern std::string CurPersonFirstName, CurPersonLastName, CurPersonTown;
extern int CurPersonYear, CurPersonMonth, CurPersonDay, CurPersonHour, CurPersonMinute, CurPersonSecond;
extern double CurPersonLongitude, CurPersonLatitude, CurPersonZone, CurPersonSummer;
// Every current-person value from the chart: names, place, birth moment, coordinates and offsets.
void TakeCurrentPerson(const THoroscope& h);
// The zone and summer-time offsets (H.MM, zone west positive) in force at the Here-and-Now
// place and moment.
extern double HereNowZone, HereNowSummer;

// The kernel user number of the calendar.
extern int KernelUserId;
// The program folder and its tool-bar pictures, each with a trailing "/".
extern std::string ProgramFolder, ButtonsFolder;
// True during the first run of the program.
extern bool FirstStart;
// While set, a person accepted in the person dialog becomes the user's own start-up person.
extern bool StartPersonMode;
// Copies of the settings' [Startup] texts of the user's own birth data.
extern std::string StartupPlace1, StartupPersonF, StartupPersonL, StartupDOB, StartupLL, StartupZT;
// Refreshes the six copies from the settings' texts.
void CopyStartupTexts(const TStartupTexts& texts);
// The start-up person's names of the copies; empty when their stored birth is no chart's.
std::string StartupPersonName();
// Makes the person the dialog holds the user's own start-up person: [Startup] and the copies of
// its texts.
void StoreStartupPerson(TKivSetup& settings, TPersonDialog& dialog);
