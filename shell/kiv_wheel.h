#pragma once

#include <memory>
#include <string>

#include "calendar_pane.h"
#include "forms.h"
#include "hub_links.h"

class TForm_KIV_Main;
class TImage;
class TImageList;
class TPageControl;
class TTabSheet;
class TWheel;

// The wheel window: the current chart's wheel on its first tab, the calendar on the second. One
// exists at a time; it frees itself when closed.
class TWheelWin : public TForm, public TWheelWindowLink {
public:
    TWheelWin(TComponent* owner, TForm_KIV_Main& main);
    ~TWheelWin() override;

    // The tab pictures of this window's page controls, the calendar's too.
    TImageList* TabImages;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TTabSheet* TabSheet2;
    TImage* BackgroundImage;
    TWheel* Wheel1;

    void updatePage() override;
    bool ShowAspects() const override;
    void SetShowAspects(bool show) override;
    TWheel* MainWheel() const override { return Wheel1; }
    // Captions itself, and the interpretation window when it exists, with the start-up person.
    void SetNewCaption();

    // 1 while the wheel tab is shown, 2 for the calendar tab.
    int GetCurrentTab() const { return CalendarTab; }
    TCalendarPane* Calendar() const { return calendar_.get(); }

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    void TabSheet1Show(TObject* Sender);
    void TabSheet2Show(TObject* Sender);

    void Resize() override;

private:
    void StorePlacement();
    void ChooseTabPictures();
    void LoadBackground();

    TForm_KIV_Main& main_;
    int CalendarTab = 1;
    std::unique_ptr<TCalendarPane> calendar_;
};

// The tab pictures of the wheel window in English and Danish: wheel tab, calendar tab, and the
// calendar's Hour and Day sheets.
struct TWheelTabPictures {
    int Wheel, Calendar, Hour, Day;
};
TWheelTabPictures WheelTabPicturesFor(const std::string& country);

// Makes the wheel window the child window of the wheel slot.
void InstallWheelWindow();
