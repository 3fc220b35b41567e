#pragma once

#include <string>

#include "calendar_names.h"
#include "calendar_pane.h"
#include "controls.h"
#include "kernel_binding.h"

class TBitBtn;
class TDateTimePicker;
class TForm;
class TForm_KIV_Main;
class TLabel;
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
    TCalendarTab(TForm& window, TWinControl& tab, TForm_KIV_Main& main);
    ~TCalendarTab() override;

    // TCalendarPane
    void ResizeCM() override;
    void updatePage() override;
    void WheelTabShown() override;
    void EndCalendar() override;
    void printAppointmentText() override;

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

    // Reloads the Day grid for the picker's date, registering the person first when needed.
    void getDayAppointments();
    void fetchHourTrends();
    void getHourTrends();
    void getDayTrends();
    // Shows day trend Index (1-based) in the interpretation window.
    void RichView2Jump(TObject* Sender, int Index);

    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);
    void DayStringGridDblClick(TObject* Sender);
    void DayStringGridContextPopup();
    void DayStringGridKeyDown(TObject* Sender, TKeyCode& Key, TShiftState Shift);

    void TabSheet3Show();
    void TabSheet4Show();
    void TabSheet5Show();
    // The main window's add, edit and delete commands: the Day page comes first, so that they
    // act on the appointments shown.
    void AddEvent();
    void EditEvent();
    void DeleteEvent();

private:
    TCalendarLanguage Language() const;
    void DecodePicker();
    void Register();
    // Registers the current person unless the kernel has it already.
    void RegisterOnce();
    void AddAppointment();
    void EditAppointment(bool fromButton);
    void ShowDayPage();
    // Shows the appointment form modally; true when it stored.
    bool RunAppointmentForm();
    void FillAddParams(const char* english, const char* danish);

    TForm& window_;
    TForm_KIV_Main& main_;
};

// Gives the button the picture file of the program folder (relative path, any letter case);
// false when there is no such picture.
bool LoadButtonGlyph(TBitBtn& button, const std::string& programFolder, const std::string& file);

// Makes the wheel window build this calendar on its calendar tab.
void InstallCalendar();
