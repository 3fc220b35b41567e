#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "calendar_pane.h"
#include "forms.h"
#include "hub_links.h"
#include "kiv_events.h"

class TForm_KIV_Main;
class TImage;
class TImageList;
class TInterpWin;
class TMenuItem;
class TOpenPictureDialog;
class TPageControl;
class TPopupMenu;
class TTabSheet;
class TWheel;

// The wheel window: the current chart's wheel on its first tab, the calendar on the second. One
// exists at a time; it frees itself when closed. A click on the wheel selects in the speed bar and
// the interpretation window, a name dropped on a wheel loads that person, a double click shows the
// picture of the sign clicked last. With the two-wheel feature the partner chart shows on an inner
// ring (mode 2) or on a wheel of its own beside the first (mode 3).
class TWheelWin : public TForm, public TWheelWindowLink, public TCalendarReportLink, public TCalendarWindowLink {
public:
    static constexpr int HelpNumber = 540;

    TWheelWin(TComponent* owner, TForm_KIV_Main& main);
    ~TWheelWin() override;

    // The tab pictures of this window's page controls, the calendar's too.
    TImageList* TabImages;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TTabSheet* TabSheet2;
    TImage* BackgroundImage;
    TWheel* Wheel1;
    TWheel* Wheel2;
    TPopupMenu* WheelPopupMenu;
    TMenuItem* miWheelType;
    TMenuItem* miBiWheel;
    TMenuItem* miSwitchNames;
    TMenuItem* N1;
    TMenuItem* miInsertPicture;
    TMenuItem* miRemovePicture;
    TMenuItem* miBackColor;
    TMenuItem* miColorMode;
    TMenuItem* miUseMemory;
    TOpenPictureDialog* OpenPictureDialog;

    // 0 until the first mode is set, then 1 single wheel, 2 concentric bi-wheel, 3 two wheels.
    int WheelMode() const { return wheelMode_; }
    // Nothing when m is the current mode.
    void SetWheelMode(int m);
    // In mode 3: the two wheels side by side, or stacked when the tab is higher than wide.
    void LayoutWheels();
    // Where a drag of a wheel was last seen over a wheel, in that wheel's coordinates.
    TPoint DragStart;

    void updatePage() override;
    bool ShowAspects() const override;
    void SetShowAspects(bool show) override;
    TWheel* MainWheel() const override { return Wheel1; }
    void printAppointmentText() override;
    TImageList* CalendarTabImages() const override { return TabImages; }
    int PagesWidth() const override;
    // Captions itself, and the interpretation window when it exists, with the start-up person.
    void SetNewCaption();

    // 1 while the wheel tab is shown, 2 for the calendar tab.
    int GetCurrentTab() const { return CalendarTab; }
    TCalendarPane* Calendar() const { return calendar_.get(); }

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormActivate(TObject* Sender);
    void TabSheet1Show(TObject* Sender);
    void TabSheet2Show(TObject* Sender);
    // Sender: the wheel clicked.
    void WheelMouseHit(TObject* Sender, TWheelHitType HitType, int Ref);
    // After a wheel took its horoscope's angles anew: nothing to follow on this window.
    void WheelChange(TObject* Sender);
    void WheelDblClick(TObject* Sender);
    void BackgroundImageClick(TObject* Sender);
    void WheelDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void WheelDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void WheelPopupMenuPopup(TObject* Sender);
    void miInsertPictureClick(TObject* Sender);
    void miRemovePictureClick(TObject* Sender);
    void miBackColorClick(TObject* Sender);
    void miColorModeClick(TObject* Sender);
    void miUseMemoryClick(TObject* Sender);
    void miBiWheelClick(TObject* Sender);
    void miWheelTypeClick(TObject* Sender);

    void Resize() override;

private:
    void CreateWheelTab();
    void CreatePopupMenu();
    void StartWheelTab();
    void StorePlacement();
    void ChooseTabPictures();
    // The background picture of the settings over the program's own; a beep when the chosen file
    // cannot be read.
    void LoadBackground();
    // The wheels' partner links of modes 2 and 3.
    void LinkPartnerWheel();
    // The interpretation window when it is open.
    TInterpWin* InterpWindow() const;
    // The 32 growing rectangles from the mouse point to the client edges.
    void ZoomFrom(TPoint point);

    TForm_KIV_Main& main_;
    int CalendarTab = 1;
    int wheelMode_ = 0;
    // Set once FormCreate has placed the window.
    bool placed_ = false;
    std::unique_ptr<TCalendarPane> calendar_;
};

// The file name of the picture of sign n (1..12): "SIGN03.BMP", with "x" before the extension
// ("SIGN03x.BMP") for screens of at most 256 colours.
std::string SignPictureName(int n, bool fewColours);

// Makes the wheel window the child window of the wheel slot.
void InstallWheelWindow();

// The main window behind its link.
TForm_KIV_Main& MainWindowOf(TMainWindowLink& link);

// Installs a calendar factory that takes the main window itself rather than its link.
template <class Factory>
    requires(!std::is_convertible_v<Factory, TCalendarPaneFactory>)
void SetCalendarPaneFactory(Factory factory) {
    SetCalendarPaneFactory(
        TCalendarPaneFactory([factory = std::move(factory)](TForm& window, TWinControl& tab, TMainWindowLink& main) {
            return factory(window, tab, MainWindowOf(main));
        }));
}
