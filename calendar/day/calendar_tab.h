#pragma once

#include <memory>
#include <string>

#include "calendar_names.h"
#include "calendar_pane.h"
#include "calendar_workers.h"
#include "controls.h"
#include "kernel_binding.h"
#include "local_day.h"

class TBitBtn;
class TDateTimePicker;
class TForm;
class TCalendarView;
class TFlexGrid;
class THereNowClock;
class TImage;
class TImageList;
class TLabel;
class TMainWindowLink;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TRVStyle;
class TRichView;
class TStringGrid;
class TTabSheet;

// The calendar tab of the wheel window: the Day page with its appointments and its hour and day
// trends, the Month and Year pages, the appointment buttons and the date picker.
class TCalendarTab : public TCalendarPane {
public:
    TCalendarTab(TForm& window, TWinControl& tab, TMainWindowLink& main);
    ~TCalendarTab() override;

    // TCalendarPane
    void ResizeCM() override;
    void updatePage() override;
    void WheelTabShown() override;
    void EndCalendar() override;
    void printAppointmentText() override;
    void fetchDayTrends() override;
    void NavDayTrends(TObject* Sender, bool Forward) override;

    TCalendarState State;
    TCalendarNames Names;

    TPanel* CalendarPanel;
    TPageControl* PageControl2;
    TTabSheet* TabSheet3;
    TTabSheet* TabSheet6;
    TTabSheet* TabSheet7;
    TStringGrid* DayStringGrid;
    TPageControl* PageControl3;
    TTabSheet* TabSheet4;
    TTabSheet* TabSheet5;
    TRVStyle* RVStyle1;
    TRVStyle* RVStyle2;
    TRichView* RichView1;
    TRichView* RichView2;
    TPanel* ButtonBar;
    TPanel* Panel25;
    TLabel* Label1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TBitBtn* BitBtn3;
    TDateTimePicker* DateTimePicker1;
    TPopupMenu* PopupMenu1;
    TMenuItem* event1;
    TMenuItem* event2;
    TMenuItem* event3;
    // The scroll pictures at the right edge of the trend views: up and down of RichView2 (22, 23)
    // and of RichView1 (24, 25).
    TImage* Image22;
    TImage* Image23;
    TImage* Image24;
    TImage* Image25;
    // The Month page's grid (date, count, a column per natal point) and the Year page's grid (a
    // column per natal point) with its column of the year and the month names.
    TFlexGrid* MSHFlexGrid1;
    TFlexGrid* MSHFlexGrid2;
    TStringGrid* yearStrGrid;
    // The month popup of a day's trends of one natal point, with its pictures.
    TPopupMenu* PopupMenu2;
    TImageList* ImageList3;

    // The last worker of each kind.
    std::unique_ptr<ScrollTrends> ScrollWorker;
    std::unique_ptr<LoadYearImages> YearWorker;
    std::unique_ptr<MonthAppoint> MonthWorker;

    // Reloads the Day grid for the picker's date, registering the person first when needed.
    void getDayAppointments();
    void fetchHourTrends();
    void getHourTrends();
    void getDayTrends();
    // Shows day trend Index (1-based) in the interpretation window.
    void RichView2Jump(TObject* Sender, int Index);
    // The picker's date was chosen or typed: the page shown follows it.
    void DateTimePicker1CloseUp(TObject* Sender);
    // The same when the picker shows another date than the pages do.
    void FollowPicker();
    // Fills the interpretation window's week chart from the kernel's influence period.
    void drawWeekChart(const std::string& GraphText);

    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);
    void DayStringGridDblClick(TObject* Sender);
    void DayStringGridContextPopup();
    void DayStringGridKeyDown(TObject* Sender, TKeyCode& Key, TShiftState Shift);

    void TabSheet3Show();
    void TabSheet4Show();
    void TabSheet5Show();

    // Lays out the three calendar grids, the date picker and the hint panel.
    void InitCalendar();
    void TabSheet6Show();
    void TabSheet7Show();
    void LoadMonthGridImages();
    void initMonthAppointments();
    void LoadYearGridImages();
    void MSHFlexGrid1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void MSHFlexGrid2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void MSHFlexGrid1Click(TObject* Sender);
    void MSHFlexGrid2Click(TObject* Sender);
    // Pops up the day's trends of the natal point when it has two or more; always false.
    bool checkMonthInf(TObject* Sender, int Day, int NatalCode);
    void MyPopupHandler(TObject* Sender);
    // Scrolls view while a scroll picture is held (Direction 1 down, 0 up), and stops it.
    void StartScroll(TRichView* view, int Direction);
    void StopScroll();
    // The main window's add, edit and delete commands: the Day page comes first, so that they
    // act on the appointments shown.
    void AddEvent() override;
    void EditEvent() override;
    void DeleteEvent() override;

private:
    TCalendarLanguage Language() const;
    void DecodePicker();
    // The picker on the day, at the time of day it shows.
    void SetPickerDay(int year, int month, int day);
    void Register();
    // Registers the current person unless the kernel has it already.
    void RegisterOnce();
    // The clock of the place where the user is now, by which every day of the pages runs from its
    // local midnight; made anew with each registration.
    TLocalClock HereNowClock() const;
    void AddAppointment();
    void EditAppointment(bool fromButton);
    void ShowDayPage();
    // Shows the appointment form modally; true when it stored, or found the appointment gone: the
    // day is to be read again.
    bool RunAppointmentForm();
    void FillAddParams(const char* english, const char* danish);
    // A page comes to the front: the state names it, the hint goes, the date is read.
    void EnterPage(const char* view);
    void BuildMonthAndYearPages(TComponent* owner);
    void AddScrollPictures(TComponent* owner, TWinControl* sheet, TRichView* view, const char* upName,
                           const char* downName, TImage*& up, TImage*& down);
    void PlacePanel25();
    // Moves the picker to the next or previous day with trends and shows its first trend; at the
    // end of the calendar's years only a message.
    void MoveToTrendDay(bool forward);
    // The week chart of day trend Index, for the planets whose trends last some days.
    void ShowWeekChartOf(int Index);
    // The interpretation window's calendar view, when the window exists; its navigator steps this
    // calendar's day trends.
    TCalendarView* InterpretationView();
    void ReleaseInterpretationView();
    void MoveToDay(int day);
    // The main window shows the natal point: the ascendant or midheaven on its speed bar, a planet
    // selected.
    void ShowNatalPoint(int natal);
    // Shows a trend in the interpretation window in calendar mode, when the window exists.
    void ShowTrend(TCalendarView& view, int transit, int angle, int natal, const std::string& title,
                   const std::string& trendText, bool spacedAnswers, bool natalGlyphFirst);
    void AddPopupItem(const std::string& key, int index);

    // The grid cell whose hover work was done last; its work is not repeated while the pointer
    // stays in it.
    std::pair<int, int> monthHoverCell_{-1, -1}, yearHoverCell_{-1, -1};

    TForm& window_;
    TMainWindowLink& main_;
    std::shared_ptr<THereNowClock> clock_;
};

// Gives the button the picture file of the program folder (relative path, any letter case);
// false when there is no such picture.
bool LoadButtonGlyph(TBitBtn& button, const std::string& programFolder, const std::string& file);

// Makes the wheel window build this calendar on its calendar tab.
void InstallCalendar();
