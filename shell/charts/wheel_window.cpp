/*
 * Builds the wheel window: the constructor creates the tabs, the tab pictures and the wheel tab,
 * translates the form and wires the form events. FormCreate then restores the stored placement,
 * starts the wheel tab, lays out the wheels and creates the calendar pane when a factory is
 * installed. The placement is stored on close and on each resize after FormCreate, except while
 * the main window is loading. Switching tabs records the current tab, enables copying to the
 * clipboard only on the wheel tab and picks the country's tab pictures. Destruction clears the
 * main window's slot for this window and ends the calendar before freeing it.
 */
#include "wheel_window.h"

#include "beep.h"
#include "bitmap.h"
#include "containers.h"
#include "file_lookup.h"
#include "graphic_controls.h"
#include "horoscope.h"
#include "image_list.h"
#include "kernel_binding.h"
#include "kiv_setup.h"
#include "language.h"
#include "layout_controls.h"
#include "main_menu.h"
#include "main_window.h"
#include "menus.h"
#include "wheel.h"

namespace {

// A picture of the program folder's Buttons/; empty when it is not there.
std::string ShippedPicture(const std::string& name) {
    return ExistingFile(ProgramFolder, "Buttons/" + name);
}

} // namespace

TWheelWin::TWheelWin(TComponent* owner, TForm_KIV_Main& main) : TForm(owner), main_(main) {
    SetName("WheelWin");
    // No caption token: the caption is the chart's names, which a language switch must not replace.
    SetCaption("Hjultegning");
    SetHelpContext(HelpNumber);
    SetFormStyle(fsMDIChild);
    SetColor(clWhite);

    TabImages = new TImageList(this);
    TabImages->SetName("TabImages");
    // Without the strip the image list stays empty, and the image indexes that ChooseTabPictures
    // sets have nothing to show.
    if (const std::string tabPictures = ShippedPicture("wheel_tabs.bmp"); !tabPictures.empty()) {
        TBitmap strip;
        strip.LoadFromFile(tabPictures);
        TabImages->AddMasked(strip, strip.TransparentColor());
    }

    PageControl1 = new TPageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetParent(this);
    PageControl1->SetAlign(alClient);
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetName("TabSheet1");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet1->SetCaption("Wheel");
    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetName("TabSheet2");
    TabSheet2->SetPageControl(PageControl1);
    TabSheet2->SetCaption("Calendar");
    PageControl1->SetImages(TabImages);
    // Any page other than the wheel tab counts as the calendar tab.
    PageControl1->OnChange = [this](TObject* sender) {
        if (PageControl1->ActivePage() == TabSheet1)
            TabSheet1Show(sender);
        else
            TabSheet2Show(sender);
    };

    CreateWheelTab();
    // The wheel tab's controls are created just above, so they already exist when the form is
    // translated.
    main.KIV_Language->TranslateForm(*this);

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnActivate = [this](TObject* sender) { FormActivate(sender); };
}

TWheelWin::~TWheelWin() {
    // FormDestroy runs from the destructor, so its cleanup also happens when the form is freed
    // after caFree.
    FormDestroy(this);
}

void TWheelWin::SetNewCaption() {
    const TStartupTexts& person = main_.Settings().Startup;
    const std::string caption = person.PersonF + " " + person.PersonL;
    if (TForm* interpretation = main_.FInterpWin.Form())
        interpretation->SetCaption(caption);
    SetCaption(caption);
}

void TWheelWin::FormCreate(TObject*) {
    const THoroscope& h = *main_.KIV_Horoscope_1;
    SetCaption(h.FirstName().str() + " " + h.LastName().str());
    // Until a placement is stored, the settings hold the default half of the main window's client
    // area; at start, too, nothing else places a window that has none stored.
    RestoreFormPlacement(*this, main_.Settings().Windows.Wheel);
    // This flag is set only after the restore, so the resizes that the restore causes do not store
    // a placement over the one being taken.
    placed_ = true;
    StartWheelTab();
    LayoutWheels();
    // Without a factory calendar_ stays null, and every calendar call in this window is skipped.
    if (const TCalendarPaneFactory& create = CalendarPaneFactory())
        calendar_ = create(*this, *TabSheet2, main_);
    PageControl1->SetActivePage(TabSheet1);
    TabSheet1Show(this);
}

void TWheelWin::FormClose(TObject*, TCloseAction& Action) {
    StorePlacement();
    // caFree makes the form free itself on close, which runs the destructor and with it
    // FormDestroy.
    Action = caFree;
}

void TWheelWin::FormDestroy(TObject*) {
    // The main window's slot is cleared first, so it no longer hands out this window while the
    // window is being torn down.
    main_.FWheelWin.Set(nullptr);
    main_.Selection().ShowStandardPage();
    // The calendar is ended while it still exists, and only then released.
    if (calendar_)
        calendar_->EndCalendar();
    calendar_.reset();
    DeleteKernelUser();
}

void TWheelWin::printAppointmentText() {
    if (calendar_)
        calendar_->printAppointmentText();
}

void TWheelWin::FormResize(TObject*) {
    // Not while start-up places the window from the settings, nor while the window is built:
    // that would overwrite the placement that it is to take.
    if (!main_.Loading && placed_)
        StorePlacement();
    // LayoutWheels returns at once outside mode 3.
    LayoutWheels();
    if (calendar_)
        calendar_->ResizeCM();
}

void TWheelWin::Resize() {
    // The base class handles the resize first; the window's own handler follows.
    TForm::Resize();
    FormResize(this);
}

void TWheelWin::TabSheet1Show(TObject*) {
    CalendarTab = 1;
    // Copying to the clipboard is only offered while the wheel tab is shown; TabSheet2Show turns
    // it off again.
    MenuItemNamed(main_, "miCopyToClipboard").SetEnabled(true);
    ChooseTabPictures();
    if (calendar_)
        calendar_->WheelTabShown();
}

void TWheelWin::TabSheet2Show(TObject*) {
    CalendarTab = 2;
    MenuItemNamed(main_, "miCopyToClipboard").SetEnabled(false);
    ChooseTabPictures();
}

void TWheelWin::ChooseTabPictures() {
    const TWheelTabPictures pictures = WheelTabPicturesFor(main_.KIV_Language->GetCountry().str());
    TabSheet1->SetImageIndex(pictures.Wheel);
    TabSheet2->SetImageIndex(pictures.Calendar);
}

void TWheelWin::LoadBackground() {
    TPicture& picture = BackgroundImage->Picture();
    // The picture is cleared first, so a window with neither a shipped nor a chosen picture shows
    // none instead of the previous one.
    picture.SetGraphic(nullptr);
    if (const std::string own = ShippedPicture("wheel_back.bmp"); !own.empty())
        picture.LoadFromFile(own);
    const std::string& chosen = main_.Settings().PictureFile;
    if (chosen.empty())
        return;
    // A chosen file that fails to load only beeps; the settings keep its name.
    try {
        picture.LoadFromFile(chosen);
    } catch (const std::exception&) {
        Beep();
    }
}

void TWheelWin::StorePlacement() {
    TWindowPlacementRec& placement = main_.Settings().Windows.Wheel;
    // SaveFormPlacement takes the old record and returns the one to store.
    placement = SaveFormPlacement(this, placement);
}

void TWheelWin::updatePage() {
    Wheel1->Invalidate();
    if (calendar_)
        calendar_->updatePage();
    // The wheel tab comes to the front.
    PageControl1->SetActivePage(TabSheet1);
    TabSheet1Show(this);
}

int TWheelWin::PagesWidth() const {
    return PageControl1->Width();
}

bool TWheelWin::ShowAspects() const {
    return Wheel1->GetShowAspects();
}

void TWheelWin::SetShowAspects(bool show) {
    Wheel1->SetShowAspects(show);
}

TForm_KIV_Main& MainWindowOf(TMainWindowLink& link) {
    // The reference cast throws std::bad_cast when the link is not the main window.
    return dynamic_cast<TForm_KIV_Main&>(link);
}

void InstallWheelWindow() {
    SetChildWindowFactory(cwWheel, [](TComponent* owner) -> TForm* {
        // The owner must be the main window; any other owner makes the cast throw.
        auto& main = dynamic_cast<TForm_KIV_Main&>(*owner);
        return TForm::NewForm<TWheelWin>(owner, main);
    });
}
