/*
 * Builds the wheel tab and handles everything on it. A background image lies under two wheels, and
 * a popup menu and a picture dialog complete the tab. StartWheelTab applies the settings to the
 * first wheel and to the menu, then enters mode 1. SetWheelMode and LinkPartnerWheel switch
 * between one wheel, a concentric bi-wheel and two separate wheels by linking the partner wheel
 * and the partner horoscope in both directions. Wheel clicks go to the main window's selection and
 * to the interpretation window. A double click zooms into a sign picture that replaces the wheel
 * until the picture is clicked. The menu handlers write their choices back into the settings, and
 * a drop from the names window loads a person into a wheel's horoscope.
 */
#include "wheel_window.h"

#include <array>
#include <filesystem>

#include "astro_utils.h"
#include "beep.h"
#include "canvas.h"
#include "common_dialogs.h"
#include "containers.h"
#include "cursor.h"
#include "file_lookup.h"
#include "graphic_controls.h"
#include "horoscope.h"
#include "interpretation_window.h"
#include "kiv_setup.h"
#include "language.h"
#include "load_person.h"
#include "main_window.h"
#include "menus.h"
#include "names_window.h"
#include "outline.h"
#include "screen.h"
#include "text_controls.h"
#include "wheel.h"

namespace {

// Menu tags are language token numbers. On each popup the wheel type and colour mode items retake
// their captions from their current tags, so changing a tag changes what the item shows the next
// time the menu opens.
constexpr int PersonalToken = 904;
constexpr int RelationshipToken = 905;
constexpr int BlackAndWhiteToken = 257;
constexpr int ColourToken = 258;
// The bit of the settings' Features that shows the two-wheel menu items.
constexpr int TwoWheelFeature = 2;
// The number of rectangles ZoomFrom draws; the last one covers the whole client area.
constexpr int ZoomSteps = 32;

// Screens of at most 256 colours get their own sign pictures, drawn at their size.
bool FewColours() {
    // The colour depth is in bits per pixel, so 8 bits means 256 colours.
    return Screen->ColorDepth() <= 8;
}

TMenuItem* AddItem(TPopupMenu& menu, const char* name, int tag, const char* caption) {
    auto* item = new TMenuItem(menu.Owner());
    item->SetName(name);
    item->SetTag(tag);
    item->SetCaption(caption);
    DrawWithMainWindow(*item);
    menu.Items()->Add(item);
    return item;
}

} // namespace

std::string SignPictureName(int n, bool fewColours) {
    return "SIGN" + TwoDigitText(n) + (fewColours ? "x" : "") + ".BMP";
}

void TWheelWin::CreateWheelTab() {
    // Under the wheel, which draws on it.
    BackgroundImage = new TImage(this);
    BackgroundImage->SetName("BackgroundImage");
    BackgroundImage->SetParent(TabSheet1);
    BackgroundImage->SetAlign(alClient);
    BackgroundImage->SetCenter(true);
    BackgroundImage->SetStretch(true);
    BackgroundImage->OnClick = [this](TObject* sender) { BackgroundImageClick(sender); };

    Wheel1 = new TWheel(this);
    Wheel1->SetName("Wheel1");
    Wheel2 = new TWheel(this);
    Wheel2->SetName("Wheel2");
    // The second wheel stays hidden until mode 3.
    Wheel2->SetVisible(false);
    // Both wheels share the same handlers, and the Sender argument tells which wheel raised the
    // event.
    for (TWheel* wheel : {Wheel1, Wheel2}) {
        wheel->SetParent(TabSheet1);
        wheel->SetAlign(alClient);
        wheel->SetShowPosition(false);
        wheel->OnMouseHit = [this](TObject* sender, TWheelHitType type, int ref) { WheelMouseHit(sender, type, ref); };
        wheel->OnChange = [this](TObject* sender) { WheelChange(sender); };
        wheel->OnDblClick = [this](TObject* sender) { WheelDblClick(sender); };
        wheel->OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept) {
            WheelDragOver(sender, source, x, y, state, accept);
        };
        wheel->OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
            WheelDragDrop(sender, source, x, y);
        };
    }

    CreatePopupMenu();
    OpenPictureDialog = new TOpenPictureDialog(this);
    OpenPictureDialog->SetName("OpenPictureDialog");
    OpenPictureDialog->SetFilter("Bitmap files|*.BMP");
    OpenPictureDialog->SetDefaultExt("BMP");
    OpenPictureDialog->SetOptions(ofReadOnly | ofFileMustExist);
}

void TWheelWin::CreatePopupMenu() {
    WheelPopupMenu = new TPopupMenu(this);
    WheelPopupMenu->SetName("WheelPopupMenu");
    // The wheel opens it itself, at the point clicked.
    WheelPopupMenu->SetAutoPopup(false);
    WheelPopupMenu->OnPopup = [this](TObject* sender) { WheelPopupMenuPopup(sender); };
    TPopupMenu& menu = *WheelPopupMenu;
    miWheelType = AddItem(menu, "miWheelType", PersonalToken, "&Personal");
    miBiWheel = AddItem(menu, "miBiWheel", 903, "Bi-Wheel");
    miSwitchNames = AddItem(menu, "miSwitchNames", 906, "&Switch Names");
    // Switch Names has no click handler and stays disabled.
    miSwitchNames->SetEnabled(false);
    N1 = AddItem(menu, "N1", 0, "-");
    miInsertPicture = AddItem(menu, "miInsertPicture", 461, "&Insert Picture...");
    miRemovePicture = AddItem(menu, "miRemovePicture", 462, "&Remove Picture");
    miBackColor = AddItem(menu, "miBackColor", 263, "&Background Colour...");
    miColorMode = AddItem(menu, "miColorMode", ColourToken, "&Colour");
    miUseMemory = AddItem(menu, "miUseMemory", 260, "&Draw without Buffer");
    // The four two-wheel items stay hidden unless StartWheelTab finds the feature. Remove Picture
    // stays hidden until a picture file is set.
    for (TMenuItem* item : {miWheelType, miBiWheel, miSwitchNames, N1, miRemovePicture})
        item->SetVisible(false);

    miWheelType->OnClick = [this](TObject* sender) { miWheelTypeClick(sender); };
    miBiWheel->OnClick = [this](TObject* sender) { miBiWheelClick(sender); };
    miInsertPicture->OnClick = [this](TObject* sender) { miInsertPictureClick(sender); };
    miRemovePicture->OnClick = [this](TObject* sender) { miRemovePictureClick(sender); };
    miBackColor->OnClick = [this](TObject* sender) { miBackColorClick(sender); };
    miColorMode->OnClick = [this](TObject* sender) { miColorModeClick(sender); };
    miUseMemory->OnClick = [this](TObject* sender) { miUseMemoryClick(sender); };
}

void TWheelWin::StartWheelTab() {
    const TKivSetup& settings = main_.Settings();
    Wheel1->SetHoroscope(main_.KIV_Horoscope_1);
    Wheel1->SetBW(settings.WheelBW);
    Wheel1->SetOffScreen(settings.UseMemory);
    Wheel1->SetShowAspects(!settings.HideAspects);
    LoadBackground();
    miRemovePicture->SetVisible(!settings.PictureFile.empty());
    SetColor(settings.WheelBackgroundColor);
    miColorMode->SetTag(settings.WheelBW ? BlackAndWhiteToken : ColourToken);
    // A checked item means drawing without a buffer, which is why it shows the opposite of
    // UseMemory.
    miUseMemory->SetChecked(!settings.UseMemory);
    if (settings.Features & TwoWheelFeature)
        for (TMenuItem* item : {miWheelType, miBiWheel, miSwitchNames, N1})
            item->SetVisible(true);
    // wheelMode_ starts at 0, so this call is never skipped. It takes the mode 1 branch and clears
    // any partner links.
    SetWheelMode(1);
}

void TWheelWin::FormActivate(TObject*) {
    SetColor(main_.Settings().WheelBackgroundColor);
    if (TInterpWin* interp = InterpWindow())
        interp->hdisplay->SetVisible(false);
}

void TWheelWin::SetWheelMode(int m) {
    // The same mode, or any mode outside 1..3, leaves everything as it is.
    if (m == wheelMode_ || m < 1 || m > 3)
        return;
    wheelMode_ = m;
    THoroscope& first = *main_.KIV_Horoscope_1;
    if (m == 1) {
        miBiWheel->SetEnabled(false);
        miSwitchNames->SetVisible(false);
        // In mode 1 the item offers the relationship view; in modes 2 and 3 it offers the return
        // to the personal wheel. miWheelTypeClick switches between mode 1 and mode 2.
        miWheelType->SetTag(RelationshipToken);
        Wheel1->SetAlign(alClient);
        Wheel2->SetVisible(false);
        Wheel2->SetHoroscope(nullptr);
        Wheel1->SetDualMode(false);
        Wheel1->SetRelationWheel(nullptr);
        Wheel2->SetRelationWheel(nullptr);
        first.SetRelationHoroscope(nullptr);
        Wheel1->Invalidate();
        return;
    }
    miBiWheel->SetChecked(m == 2);
    miBiWheel->SetEnabled(true);
    miSwitchNames->SetVisible(true);
    miWheelType->SetTag(PersonalToken);
    LinkPartnerWheel();
    // In mode 2 the first wheel draws both charts in dual mode, and the second wheel stays hidden
    // but linked.
    if (m == 2) {
        Wheel2->SetVisible(false);
        Wheel1->SetDualMode(true);
        Wheel1->SetAlign(alClient);
        return;
    }
    Wheel1->SetDualMode(false);
    // Without alignment both wheels take the bounds that LayoutWheels gives them.
    Wheel1->SetAlign(alNone);
    Wheel2->SetAlign(alNone);
    Wheel2->SetVisible(true);
    LayoutWheels();
}

void TWheelWin::LinkPartnerWheel() {
    THoroscope& first = *main_.KIV_Horoscope_1;
    THoroscope& partner = *main_.KIV_Horoscope_2;
    Wheel2->SetHoroscope(&partner);
    Wheel2->SetBW(main_.Settings().WheelBW);
    Wheel1->SetRelationWheel(Wheel2);
    Wheel2->SetRelationWheel(Wheel1);
    first.SetRelationHoroscope(&partner);
    partner.SetRelationHoroscope(&first);
}

void TWheelWin::LayoutWheels() {
    if (wheelMode_ != 3)
        return;
    const TRect area = TabSheet1->ClientRect();
    const int w = area.Width();
    const int h = area.Height();
    // A 400 by 600 tab stacks two 400 by 300 wheels; an 800 by 500 tab puts two 400 by 500 wheels
    // side by side. An odd size leaves the last pixel row or column uncovered.
    if (w < h) {
        Wheel1->SetBounds(0, 0, w, h / 2);
        Wheel2->SetBounds(0, h / 2, w, h / 2);
    } else {
        Wheel1->SetBounds(0, 0, w / 2, h);
        Wheel2->SetBounds(w / 2, 0, w / 2, h);
    }
}

void TWheelWin::miWheelTypeClick(TObject*) {
    // From mode 2 or 3 this goes back to one wheel, and from mode 1 to the bi-wheel.
    SetWheelMode(wheelMode_ == 1 ? 2 : 1);
}

void TWheelWin::miBiWheelClick(TObject*) {
    // The check is set only while in mode 2, so a click switches from mode 2 to two wheels and
    // from mode 3 back to mode 2. In mode 1 nothing happens.
    if (wheelMode_ != 1)
        SetWheelMode(miBiWheel->Checked() ? 3 : 2);
}

void TWheelWin::WheelPopupMenuPopup(TObject*) {
    const TLanguage& language = *main_.KIV_Language;
    miWheelType->SetCaption(language.GetToken(miWheelType->Tag()));
    miColorMode->SetCaption(language.GetToken(miColorMode->Tag()));
}

TInterpWin* TWheelWin::InterpWindow() const {
    return dynamic_cast<TInterpWin*>(main_.FInterpWin.Form());
}

void TWheelWin::WheelMouseHit(TObject* Sender, TWheelHitType HitType, int Ref) {
    TInterpWin* interp = InterpWindow();
    if (interp)
        interp->ShowExtra(0);
    // The first wheel's tag keeps the Ref of the last hit, whatever its type; WheelDblClick reads
    // it as a sign number.
    Wheel1->SetTag(Ref);
    TMainSelection& selection = main_.Selection();
    auto* clicked = dynamic_cast<TWheel*>(Sender);
    switch (HitType) {
    case htPlanet:
        if (wheelMode_ == 1) {
            // Ref counts from 1 and the planet enumeration from 0, so Ref 1 selects TPlanet(0).
            selection.SelectPlanet(TPlanet(Ref - 1));
            if (interp)
                interp->SelectPlanet(Ref);
        } else if (clicked && clicked->RelationWheel()) {
            clicked->RelationWheel()->Select(true, htPlanet, Ref);
        }
        break;
    case htSign:
        selection.SelectSign(TSign(Ref - 1));
        if (interp)
            interp->SelectSign(Ref);
        break;
    case htHouse:
        selection.SelectHouse(Ref);
        if (interp)
            interp->SelectHouse(Ref);
        break;
    case htAxis:
    case htCusp: {
        // The four ends of the axes are the cusps of the four angular houses.
        constexpr std::array<int, 4> AxisCusps{1, 4, 7, 10};
        // An axis Ref outside 1..4 is ignored, which keeps the index within the array. For
        // example, Ref 3 selects cusp 7.
        if (HitType == htAxis && (Ref < 1 || Ref > 4))
            break;
        const int cusp = HitType == htAxis ? AxisCusps[std::size_t(Ref - 1)] : Ref;
        selection.SelectHouseCusp(cusp);
        if (interp)
            interp->SelectCusp(cusp);
        break;
    }
    case htAspect:
        selection.SelectAspect(Ref);
        break;
    case htZeroAries:
        // The click on zero Aries toggles the fixed zodiac of the wheel clicked.
        if (clicked)
            clicked->SetFixedZodiac(!clicked->FixedZodiac());
        break;
    case htRMouse:
        if (clicked) {
            // The wheel gives the mouse point in its own coordinates; the popup needs screen
            // coordinates.
            const TPoint at = clicked->ClientToScreen({clicked->MouseX(), clicked->MouseY()});
            WheelPopupMenu->Popup(at.X, at.Y);
        }
        break;
    default:
        // Any other hit type returns the selection to its standard page.
        selection.ShowStandardPage();
        break;
    }
}

void TWheelWin::WheelChange(TObject*) {}

void TWheelWin::WheelDblClick(TObject*) {
    const int n = Wheel1->Tag();
    // A tag of 0 or less means no hit has been recorded, so there is no sign picture to show.
    if (n <= 0)
        return;
    const bool fewColours = FewColours();
    const TKivSetup& settings = main_.Settings();
    // The art folder is spelt "ART/" by the settings, the program folder may hold it as "Art/".
    const std::string& programFolder = settings.GetExeFolder();
    // The art folder path must begin with the program folder's path; the rest is then resolved
    // against the files on disk.
    const std::string artFolder = settings.GetArtFolder().substr(programFolder.size());
    const std::string file = ResolvePathCase(programFolder, artFolder + SignPictureName(n, fewColours));
    std::error_code error;
    // If the picture is missing, the wheel stays as it is and nothing zooms.
    if (!std::filesystem::is_regular_file(file, error))
        return;
    THourglass hourglass;
    // The point goes from the wheel's coordinates through the screen to this form's client
    // coordinates, where ZoomFrom draws.
    ZoomFrom(ScreenToClient(Wheel1->ClientToScreen({Wheel1->MouseX(), Wheel1->MouseY()})));
    BackgroundImage->SetAlign(alClient);
    // On screens of few colours the picture is drawn at its own size.
    BackgroundImage->SetStretch(!fewColours);
    try {
        BackgroundImage->Picture().LoadFromFile(file);
    } catch (const std::exception&) {
        Beep();
    }
    // The sign picture replaces the wheel until BackgroundImageClick brings the wheel back.
    BackgroundImage->SetVisible(true);
    Wheel1->SetVisible(false);
    Wheel1->SetBlinking(false);
}

void TWheelWin::ZoomFrom(TPoint point) {
    TCanvas& canvas = Canvas();
    // The pen and brush are copied so they can be restored after the xor drawing.
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    canvas.Brush.Style = bsClear;
    // With an xor pen, drawing the same rectangle twice removes it.
    canvas.Pen = {clWhite, 3, psSolid, pmXor};
    const TRect area = ClientRect();
    const auto step = [&](int i) {
        // Rectangle i lies i/32 of the way from the point to each edge. With the point at (100,
        // 50) in a 400 by 300 area, i = 16 gives (50, 25, 250, 175), and i = 32 gives the whole
        // area.
        return TRect{point.X - (point.X - area.Left) * i / ZoomSteps, point.Y - (point.Y - area.Top) * i / ZoomSteps,
                     point.X + (area.Right - point.X) * i / ZoomSteps,
                     point.Y + (area.Bottom - point.Y) * i / ZoomSteps};
    };
    for (int i = 1; i <= ZoomSteps; ++i) {
        // Redrawing the previous rectangle erases it, so only one rectangle shows at a time.
        if (i > 1)
            canvas.Rectangle(step(i - 1));
        canvas.Rectangle(step(i));
    }
    // The final redraw erases the last rectangle, leaving the canvas as it was.
    canvas.Rectangle(step(ZoomSteps));
    canvas.Pen = pen;
    canvas.Brush = brush;
}

void TWheelWin::BackgroundImageClick(TObject*) {
    // This only acts while a sign picture hides the wheel.
    if (Wheel1->Visible())
        return;
    // The background of the settings returns, stretched again, before the wheel reappears.
    LoadBackground();
    BackgroundImage->SetStretch(true);
    Wheel1->SetVisible(true);
}

void TWheelWin::miInsertPictureClick(TObject*) {
    if (!OpenPictureDialog->Execute())
        return;
    const std::string file = OpenPictureDialog->FileName();
    try {
        BackgroundImage->Picture().LoadFromFile(file);
    } catch (const std::exception&) {
        Beep();
        return;
    }
    // The file name is stored only after the picture has loaded.
    main_.Settings().PictureFile = file;
    miRemovePicture->SetVisible(true);
}

void TWheelWin::miRemovePictureClick(TObject*) {
    main_.Settings().PictureFile.clear();
    // LoadBackground falls back to the shipped picture, or to none when there is no shipped
    // picture either.
    LoadBackground();
    miRemovePicture->SetVisible(false);
}

void TWheelWin::miBackColorClick(TObject*) {
    TColorDialog& dialog = *main_.ColorDialog;
    // The dialog opens with the current colour; cancelling changes nothing.
    dialog.SetColor(Color());
    if (!dialog.Execute())
        return;
    SetColor(dialog.Color());
    main_.Settings().WheelBackgroundColor = dialog.Color();
}

void TWheelWin::miColorModeClick(TObject*) {
    TKivSetup& settings = main_.Settings();
    // The colour mode is flipped for both wheels and in the settings, and the new tag names the
    // item.
    settings.WheelBW = !settings.WheelBW;
    Wheel1->SetBW(settings.WheelBW);
    Wheel2->SetBW(settings.WheelBW);
    miColorMode->SetTag(settings.WheelBW ? BlackAndWhiteToken : ColourToken);
    miColorMode->SetCaption(main_.KIV_Language->GetToken(miColorMode->Tag()));
}

void TWheelWin::miUseMemoryClick(TObject*) {
    // The check holds the mode before the click, so passing it on flips the mode: a checked item
    // (no buffer) turns buffering on and clears the check. Only the first wheel is switched.
    Wheel1->SetOffScreen(miUseMemory->Checked());
    main_.Settings().UseMemory = Wheel1->OffScreen();
    miUseMemory->SetChecked(!Wheel1->OffScreen());
}

void TWheelWin::WheelDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState, bool& Accept) {
    const auto* names = dynamic_cast<TWinNames*>(main_.FNamesWin.Form());
    // A drag is accepted from the names outline or from any wheel.
    const bool fromNames = names && Source == names->Outline;
    const bool fromWheel = dynamic_cast<TWheel*>(Source) != nullptr;
    // DragStart only follows a wheel dragged over itself; WheelDragDrop compares it with the drop
    // point.
    if (fromWheel && Source == Sender)
        DragStart = {X, Y};
    Accept = fromNames || fromWheel;
}

void TWheelWin::WheelDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
    auto* wheel = dynamic_cast<TWheel*>(Sender);
    if (!wheel)
        return;
    if (Source == Sender) {
        // Dropping a wheel on itself moves nothing; it beeps when the drop lands on another ring
        // than the drag started on.
        if (wheel->RingAtPoint(DragStart.X, DragStart.Y) != wheel->RingAtPoint(X, Y))
            Beep();
        return;
    }
    const auto* names = dynamic_cast<TWinNames*>(main_.FNamesWin.Form());
    if (!names || Source != names->Outline)
        return;
    // A drop on ring 2 of a linked wheel loads the partner's horoscope, for example the inner ring
    // in mode 2.
    const TWheel* target = wheel->RingAtPoint(X, Y) == 2 && wheel->RelationWheel() ? wheel->RelationWheel() : wheel;
    THoroscope* horoscope = target->Horoscope();
    // A wheel without a horoscope, such as the second wheel in mode 1, or a failed load leaves
    // everything as it was.
    if (!horoscope || !LoadPersonIntoHoroscope(names->GetDraggedFirstName(), names->GetDraggedLastName(), *horoscope))
        return;
    horoscope->SetActive(true);
    // The calendar of this window registers the current person: it must follow the chart.
    if (horoscope == main_.KIV_Horoscope_1) {
        TakeCurrentPerson(*horoscope);
        updatePage();
    }
}
