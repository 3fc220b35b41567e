/*
 * Hub of the program's main MDI window. It holds the globals for the current person, the stored
 * startup person and the Here-and-Now offsets, a table of factories for the child windows, and the
 * form's handlers. A chart comes from one of three sources: the person dialog (OpenNameDialog),
 * the stored startup texts (displayPersonal) or the Here-and-Now place and clock (ShowHereAndNow).
 * Each source sets KIV_Horoscope_1 while it is inactive, mirrors the values into the CurPerson
 * globals and then makes the chart active again. KIV_Horoscope_1Change then refreshes the open
 * child windows and their captions. Child windows and the person dialog are created only when
 * first asked for, and a language change translates every form on the screen.
 */
#include "main_window.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

#include "application.h"
#include "astro_controls.h"
#include "canvas.h"
#include "common_dialogs.h"
#include "coordinate_boxes.h"
#include "cursor.h"
#include "exceptions.h"
#include "file_lookup.h"
#include "graphic_controls.h"
#include "here_and_now_place.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "kiv_table.h"
#include "language.h"
#include "language_tokens.h"
#include "layout_controls.h"
#include "menus.h"
#include "message_box.h"
#include "print_dialog.h"
#include "printer_setup_dialog.h"
#include "screen.h"
#include "speed_bar.h"
#include "start_choice_dlg.h"
#include "startup_texts.h"

// The window returned by the lookup that the constructor installs; the destructor clears it only
// while it still points at the window being destroyed.
TForm_KIV_Main* Form_KIV_Main = nullptr;

// Created on first use by PersonDialog through PersonDialogFactory, and set back to null by the
// dialog's own destructor.
TPersonDialog* NameDlg = nullptr;
std::function<TPersonDialog*(TComponent* owner)> PersonDialogFactory;
TPlacePickers* PlacePickers = nullptr;

TSearchDlg* SearchDlg = nullptr;
TKeyWordDlg* KeyWordDlg = nullptr;
TDynaDlg* DynaDlg = nullptr;
TAskDlg* AskDlg = nullptr;
TGroupDlg* GroupDlg = nullptr;

// The person on the current chart, copied by TakeCurrentPerson, ShowHereAndNow and
// displayPersonal; the moment is kept as separate integer parts.
std::string CurPersonFirstName, CurPersonLastName, CurPersonTown;
int CurPersonYear = 0, CurPersonMonth = 0, CurPersonDay = 0, CurPersonHour = 0, CurPersonMinute = 0,
    CurPersonSecond = 0;
double CurPersonLongitude = 0, CurPersonLatitude = 0, CurPersonZone = 0, CurPersonSummer = 0;
// The offsets found by the latest ShowHereAndNow, stored even when that call charted nothing.
double HereNowZone = 0, HereNowSummer = 0;

int KernelUserId = 100;
std::string ProgramFolder, ButtonsFolder;
bool FirstStart = true;
bool StartPersonMode = false;
// Copies of the stored startup texts, refreshed by CopyStartupTexts whenever StoreStartupPerson
// writes the settings.
std::string StartupPlace1, StartupPersonF, StartupPersonL, StartupDOB, StartupLL, StartupZT;

void CopyStartupTexts(const TStartupTexts& texts) {
    StartupPlace1 = texts.Place1;
    StartupPersonF = texts.PersonF;
    StartupPersonL = texts.PersonL;
    StartupDOB = texts.DOB;
    StartupLL = texts.LL;
    StartupZT = texts.ZT;
}

// Rebuilds the texts from the globals; the result is the empty string unless StartupPersonCharted
// accepts them.
std::string StartupPersonName() {
    const TStartupTexts texts{StartupPlace1, StartupPersonF, StartupPersonL, StartupDOB, StartupLL, StartupZT};
    return StartupPersonCharted(texts) ? StartupPersonF + " " + StartupPersonL : "";
}

namespace {

// A function-local static, so the table exists at the first call whatever the order of static
// initialisation; it has one slot per kind up to cwNames.
std::array<TChildWindowFactory, cwNames + 1>& Factories() {
    static std::array<TChildWindowFactory, cwNames + 1> factories;
    return factories;
}

// The selection handed out by Selection while no speed bar selection is installed, so that callers
// never need a null check.
class TNoSelection final : public TMainSelection {
public:
    void SelectPlanet(TPlanet) override {}
    void SelectSign(TSign) override {}
    void SelectHouse(int) override {}
    void SelectHouseCusp(int) override {}
    void SelectAspect(int) override {}
    void ShowStandardPage() override {}
};

// Numbers of the language texts that are fetched with GetToken.
constexpr int HereAndNowNameToken = 689;
constexpr int PickCountryInfoToken = 673;
constexpr int PickPlaceInfoToken = 674;
constexpr int EqualHousesNoteToken = 730;
constexpr int WebButtonHintToken = 819;

// The three parts of YYYY.MMDD or H.MMSS given in ten-thousandths: 1941.0806 is 1941, 8, 6.
struct TEncodedParts {
    int Whole, Hundredths, TenThousandths;
};
// Example: 19410806 gives 1941, 8 and 6, and a time of 4.16, taken as 41600, gives 4, 16 and 0.
TEncodedParts SplitEncoded(long long tenThousandths) {
    return {int(tenThousandths / 10000), int(tenThousandths / 100 % 100), int(tenThousandths % 100)};
}
// Rounds instead of truncating, so a value such as 1941.0806, which may be stored a hair below,
// still gives 19410806.
long long TenThousandths(double x) {
    return std::llround(x * 10000);
}

// Spreads the parts of a date and a time over the six CurPerson moment globals.
void SetCurrentPersonMoment(const TEncodedParts& date, const TEncodedParts& time) {
    CurPersonYear = date.Whole;
    CurPersonMonth = date.Hundredths;
    CurPersonDay = date.TenThousandths;
    CurPersonHour = time.Whole;
    CurPersonMinute = time.Hundredths;
    CurPersonSecond = time.TenThousandths;
}

// The current person's place and offsets are the chart's, right after the chart was set.
void TakeCurrentPersonPosition(const THoroscope& h) {
    CurPersonLongitude = h.Longitude();
    CurPersonLatitude = h.Latitude();
    CurPersonZone = h.ZoneTime();
    CurPersonSummer = h.SummerTime();
}

} // namespace

// The factory is moved into its slot; at() throws std::out_of_range for a kind past cwNames.
void SetChildWindowFactory(TChildWindowKind kind, TChildWindowFactory factory) {
    Factories().at(std::size_t(kind)) = std::move(factory);
}

// An empty function comes back for a kind that was never given a factory, and OpenChildWindow
// tests for that.
const TChildWindowFactory& ChildWindowFactory(TChildWindowKind kind) {
    return Factories().at(std::size_t(kind));
}

// Clears the global only when it refers to this dialog, so a newer dialog's pointer is left as it
// is.
TPersonDialog::~TPersonDialog() {
    if (NameDlg == this)
        NameDlg = nullptr;
}

namespace {

// One person's birth data as the person dialog holds them.
struct TPerson {
    // BirthDate and BirthTime are in the encoded YYYY.MMDD and H.MMSS forms that SplitEncoded
    // takes apart.
    std::string FirstName, LastName, Place, Country;
    double BirthDate = 0, BirthTime = 0, Latitude = 0, Longitude = 0, ZoneTime = 0, SummerTime = 0;

    // In the order in which the chart takes them, so that the dialog corrects zone and summer
    // time when they are first asked for.
    static TPerson Of(TPersonDialog& dialog) {
        TPerson p;
        p.FirstName = dialog.GetFirstName();
        p.LastName = dialog.GetLastName();
        p.Place = dialog.GetPlace();
        p.Country = dialog.GetCountry();
        p.Longitude = dialog.GetLongitude();
        p.Latitude = dialog.GetLatitude();
        p.BirthTime = dialog.GetBirthTime();
        p.BirthDate = dialog.GetBirthDate();
        p.SummerTime = dialog.GetSummerTime();
        p.ZoneTime = dialog.GetZoneTime();
        return p;
    }
};

} // namespace

// Writes the dialog's person into the settings as startup texts, then mirrors those texts into the
// Startup globals so that StartupPersonName sees the new person at once.
void StoreStartupPerson(TKivSetup& settings, TPersonDialog& dialog) {
    const TPerson person = TPerson::Of(dialog);
    settings.SetStartPlace1(JoinPlaceText(person.Country, person.Place));
    settings.SetStartPersonF(person.FirstName);
    settings.SetStartPersonL(person.LastName);
    settings.SetStartDOB(StartupPairText(person.BirthDate, person.BirthTime));
    settings.SetStartLL(StartupPairText(person.Longitude, person.Latitude));
    settings.SetStartZT(StartupPairText(person.ZoneTime, person.SummerTime));
    CopyStartupTexts(settings.Startup);
}

// Clock reads the current system time by default; every chart of now takes its moment from Clock.
TForm_KIV_Main::TForm_KIV_Main(TComponent* owner, TKivSetup& settings, std::string programFolder)
    : TForm(owner), Clock([] { return QDateTime::currentDateTime(); }), settings_(settings) {
    // The lookup returns the global and not this window, so it yields null until that global is
    // set.
    SetMainWindowLookup([]() -> TMainWindowLink* { return Form_KIV_Main; });
    SetName("Form_KIV_Main");
    SetFormStyle(fsMDIForm);
    SetTileMode(tbVertical);

    // Every component created here is owned by the form and goes with DestroyComponents in the
    // destructor.
    KIV_Language = new TLanguage(this, programFolder);
    KIV_Language->SetName("KIV_Language");
    KIV_Language->OnChange = [this](TObject* sender) { KIV_LanguageChange(sender); };

    // The first chart starts with a fixed default person and place.
    KIV_Horoscope_1 = new THoroscope(this);
    KIV_Horoscope_1->SetName("KIV_Horoscope_1");
    KIV_Horoscope_1->SetEphemerisFolder(programFolder);
    KIV_Horoscope_1->SetFromYear(2020);
    KIV_Horoscope_1->SetToYear(2023);
    KIV_Horoscope_1->SetBirthDate(1941.0806);
    KIV_Horoscope_1->SetBirthTime(4.16);
    KIV_Horoscope_1->SetSummerTime(1);
    KIV_Horoscope_1->SetPlaceName("New York");
    KIV_Horoscope_1->SetStateName("USA");
    KIV_Horoscope_1->OnChange = [this](TObject* sender) { KIV_Horoscope_1Change(sender); };

    // The second chart, used for relations, is given only a birth date here.
    KIV_Horoscope_2 = new THoroscope(this);
    KIV_Horoscope_2->SetName("KIV_Horoscope_2");
    KIV_Horoscope_2->SetEphemerisFolder(programFolder);
    KIV_Horoscope_2->SetBirthDate(1900.0101);
    KIV_Horoscope_2->OnChange = [this](TObject* sender) { KIV_Horoscope_2Change(sender); };

    ColorDialog = new TColorDialog(this);
    ColorDialog->SetName("ColorDialog");
    FontDialog1 = new TFontDialog(this);
    FontDialog1->SetName("FontDialog1");
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    PrinterSetupDialog1->SetName("PrinterSetupDialog1");

    // Kept hidden; it only holds the title page picture for printing.
    Image2 = new TImage(this);
    Image2->SetName("Image2");
    Image2->SetParent(this);
    Image2->SetStretch(true);
    Image2->Hide();
    // The picture at the head of a printed interpretation's title page.
    const std::string printPicture = ResolvePathCase(programFolder, "Art/PrintPicture.png");
    // When the picture file is absent, Image2 keeps an empty picture.
    if (std::filesystem::exists(printPicture))
        Image2->Picture().LoadFromFile(printPicture);
    ApplicationHooks = [this](bool install) { InstallApplicationHooks(install); };
    // The design is built last, after every component above exists.
    BuildDesign();
}

TForm_KIV_Main::~TForm_KIV_Main() {
    // FormDestroy runs first, while everything it might touch is still alive.
    FormDestroy(this);
    // The speed bar's controls go with the other components, child windows among them, that
    // may still ask for a selection.
    selection_ = nullptr;
    // The child windows and dialogs go while the hub that they call is still whole; no event of
    // the hub's own widgets runs meanwhile.
    BeginDestruction();
    DestroyComponents();
    if (Form_KIV_Main == this)
        Form_KIV_Main = nullptr;
}

// Returns the installed selection when there is one; otherwise it returns a static object that
// ignores every call.
TMainSelection& TForm_KIV_Main::Selection() const {
    static TNoSelection none;
    return selection_ ? *selection_ : none;
}

// The background is painted in the highlight or menu colour before the sender is checked, so the
// rectangle is cleared even for a sender that is not a menu item.
void TForm_KIV_Main::DrawMenuItem(TObject* Sender, TCanvas& Canvas, bool Selected, const TRect& Rect) {
    Canvas.Font.Charset = std::uint8_t(KIV_Language->Charset());
    if (const std::string& fontName = KIV_Language->GetFontName(); !fontName.empty())
        Canvas.Font.Name = fontName;
    Canvas.Brush.Color = Selected ? clHighlight : clMenu;
    Canvas.Font.Color = Selected ? clHighlightText : clMenuText;
    Canvas.Pen.Style = psClear;
    Canvas.Rectangle(Rect);
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    if (!item)
        return;
    if (!item->Enabled())
        Canvas.Font.Color = clGrayText;
    // As the platform's menus have them: the check mark in a column on the left, the shortcut on
    // the right and the arrow of a submenu in a column at the right edge.
    const int column = Rect.Height();
    constexpr unsigned Line = DT_SINGLELINE | DT_VCENTER;
    constexpr unsigned Mark = Line | DT_CENTER | DT_NOPREFIX;
    TRect text{Rect.Left + column, Rect.Top, Rect.Right - column, Rect.Bottom};
    // The caption is drawn without DT_NOPREFIX, so its '&' marks an accelerator; the shortcut and
    // the marks are drawn literally.
    Canvas.DrawText(item->Caption(), text, Line);
    if (const std::string keys = item->ShortCut(); !keys.empty()) {
        // The same inset rectangle as the caption, right-aligned, so that the shortcut ends where
        // the arrow column begins.
        text = {Rect.Left + column, Rect.Top, Rect.Right - column, Rect.Bottom};
        Canvas.DrawText(keys, text, Line | DT_RIGHT | DT_NOPREFIX);
    }
    if (item->Checked()) {
        TRect check{Rect.Left, Rect.Top, Rect.Left + column, Rect.Bottom};
        // Radio items show a dot, and other checked items a check mark.
        Canvas.DrawText(item->RadioItem() ? "\u25CF" : "\u2713", check, Mark);
    }
    if (item->Count() > 0) {
        TRect arrow{Rect.Right - column, Rect.Top, Rect.Right, Rect.Bottom};
        Canvas.DrawText("\u25B8", arrow, Mark);
    }
}

// Every caller that needs the atlas or calendar tables goes through here and gets
// EInvalidOperation while the tables are not open.
TDataCollection& TForm_KIV_Main::Data() const {
    if (!DataCollection)
        throw EInvalidOperation("The tables are not open");
    return *DataCollection;
}

std::string TForm_KIV_Main::LanguageCode() const {
    return KIV_Language->GetCountry().str();
}

std::string TForm_KIV_Main::SessionName() const {
    // The English text is a literal; every other language takes its text from the token.
    return LanguageCode() != "UK" ? KIV_Language->GetToken(HereAndNowNameToken) : "Current Session";
}

// Only a Here-and-Now chart is renamed, so that its name and the child captions follow the
// language now in use.
void TForm_KIV_Main::NameSessionChart() {
    if (!hereAndNowChart_)
        return;
    KIV_Horoscope_1->SetFirstName(SessionName());
    CurPersonFirstName = KIV_Horoscope_1->FirstName();
    SetChildCaptions(SessionName());
}

bool TForm_KIV_Main::StartsWithStartupPerson() const {
    return !settings_.HereAndNow && StartupPersonCharted(settings_.Startup);
}

// Every call is counted, even one for a window that already exists. An existing window is only
// shown and nullptr is returned, as it is when no factory is set. A non-null result therefore
// means a form that was created just now, and callers do their first-time setup only then.
TForm* TForm_KIV_Main::OpenChildWindow(TWindowSlot& slot) {
    ++OpenedWindowCount;
    if (TForm* form = slot.Form()) {
        form->Show();
        return nullptr;
    }
    const TChildWindowFactory& create = ChildWindowFactory(slot.Kind());
    if (!create)
        return nullptr;
    THourglass hourglass;
    TForm* form = create(this);
    slot.Set(form);
    // A new child window is not made the active one, so the active-form hook does not see it.
    EnableChildWindowItems();
    return form;
}

void TForm_KIV_Main::OpenWheelWindow() {
    // The saved placement is restored only for a window created just now, during loading, and only
    // when the saved placement is valid.
    if (TForm* form = OpenChildWindow(FWheelWin); form && Loading && settings_.Windows.Wheel.Valid)
        RestoreFormPlacement(*form, settings_.Windows.Wheel);
}

void TForm_KIV_Main::OpenInterpWindow() {
    TForm* form = OpenChildWindow(FInterpWin);
    if (!form)
        return;
    // The interpretation window is bound to the first chart only when it is created.
    if (auto* interpretation = dynamic_cast<TInterpretationWindowLink*>(form))
        interpretation->SetHoroscope(KIV_Horoscope_1);
    if (Loading && settings_.Windows.Interpretation.Valid)
        RestoreFormPlacement(*form, settings_.Windows.Interpretation);
}

void TForm_KIV_Main::OpenPlanetPosWindow() { OpenChildWindow(FPlanetPosWin); }
void TForm_KIV_Main::OpenHouseCuspWindow() { OpenChildWindow(FHouseCuspWin); }
void TForm_KIV_Main::OpenAspectsWindow() { OpenChildWindow(FAspectsWin); }
void TForm_KIV_Main::OpenSymbolsWindow() { OpenChildWindow(FSymbolsWin); }
void TForm_KIV_Main::OpenNamesWindow() { OpenChildWindow(FNamesWin); }

// The dialog is made once, under an hourglass, and kept in NameDlg; the result is null when no
// factory is installed.
TPersonDialog* TForm_KIV_Main::PersonDialog() {
    if (!NameDlg && PersonDialogFactory) {
        THourglass hourglass;
        NameDlg = PersonDialogFactory(this);
    }
    return NameDlg;
}

void TForm_KIV_Main::RestoreSavedHouseSystem() {
    // Applies only after KIV_Horoscope_1Change recorded a forced Equal system, and only while the
    // chart's system differs from the saved one.
    if (settings_.ForcedEqualHouses && KIV_Horoscope_1->HouseSystem() != settings_.SavedHouseSystem)
        KIV_Horoscope_1->SetHouseSystem(settings_.SavedHouseSystem);
}

void TForm_KIV_Main::UpdateWheelPage() {
    if (auto* wheel = FWheelWin.As<TWheelWindowLink>())
        wheel->updatePage();
}

// Example: a birth time of 4.16 gives hour 4, minute 16 and second 0.
void TakeCurrentPerson(const THoroscope& h) {
    CurPersonFirstName = h.FirstName();
    CurPersonLastName = h.LastName();
    CurPersonTown = h.PlaceName();
    SetCurrentPersonMoment(SplitEncoded(TenThousandths(h.BirthDate())), SplitEncoded(TenThousandths(h.BirthTime())));
    TakeCurrentPersonPosition(h);
}

void TForm_KIV_Main::OpenNameDialog(bool Clear, bool SearchFirst) {
    // When neither the interpretation window nor the wheel is open, both are opened before the
    // dialog so the chosen chart has somewhere to appear.
    if (!FInterpWin && !FWheelWin) {
        OpenInterpWindow();
        OpenWheelWindow();
    }
    TPersonDialog* dialog = PersonDialog();
    // A cancelled dialog in start-person mode turns Here and Now on, so the start falls back to a
    // chart of now.
    if (!dialog || dialog->Execute(Clear, SearchFirst) != mrOk) {
        if (StartPersonMode)
            settings_.SetHereAndNow(true);
        return;
    }
    THoroscope& h = *KIV_Horoscope_1;
    // The chart stays inactive while its values change and becomes active only at the end, after
    // the Gregorian start and the house system are set.
    h.SetActive(false);
    NameLoaded = true;
    hereAndNowChart_ = false;
    // TPerson::Of reads the dialog in the order the chart takes its values, and the setters below
    // follow that same order.
    const TPerson person = TPerson::Of(*dialog);
    h.SetFirstName(person.FirstName);
    h.SetLastName(person.LastName);
    h.SetPlaceName(person.Place);
    h.SetStateName(person.Country);
    h.SetLongitude(person.Longitude);
    h.SetLatitude(person.Latitude);
    h.SetBirthTime(person.BirthTime);
    h.SetBirthDate(person.BirthDate);
    h.SetSummerTime(person.SummerTime);
    h.SetZoneTime(person.ZoneTime);

    // Every value of the current person, so that the calendar registers the person on the wheel.
    TakeCurrentPerson(h);

    // The Gregorian start depends on the country, the place and the birth date, so it is set after
    // them.
    h.SetGregorianStart(Data().GetGregorianStart(h.StateName(), h.PlaceName(), h.BirthDate()));
    RestoreSavedHouseSystem();
    h.SetActive(true);
    // Only a person entered in start-person mode becomes the stored startup person, and the mode
    // ends after one dialog whatever the outcome.
    if (StartPersonMode)
        StoreStartupPerson(settings_, *dialog);
    StartPersonMode = false;
    UpdateWheelPage();
}

bool TForm_KIV_Main::ShowHereAndNow(bool SetChart, const QDateTime& Moment) {
    const THereAndNowPlace place = FindHereAndNowPlace(Data(), settings_.Place);
    if (place.StandsIn && toldStandIns_.insert(settings_.Place).second)
        ShowInfo(KIV_Language->FormatToken(Tok::HereAndNowPlaceInNoAtlas, {settings_.Place}).value_or(settings_.Place));
    THoroscope& h = *KIV_Horoscope_1;
    // A place nobody entered is charted nowhere; its offsets need no coordinates and still serve.
    const bool readable = place.Latitude && place.Longitude;
    if (SetChart && !readable) {
        // When the latitude is there, the missing coordinate must be the longitude; otherwise the
        // latitude is named.
        const int label = place.Latitude ? Tok::LongitudeLabel : Tok::LatitudeLabel;
        ShowInfo(UnreadableText(*KIV_Language, Tok::HereAndNowPlaceUnreadable, KIV_Language->GetToken(label),
                                place.City));
    }
    const bool charted = SetChart && readable;
    if (charted) {
        hereAndNowChart_ = true;
        h.SetStateName(place.Country);
        h.SetPlaceName(place.City);
        h.SetFirstName(SessionName());
        h.SetLastName("");
        // The place's coordinates are held in hundredths: 5567 becomes 55.67.
        h.SetLongitude(*place.Longitude / 100.0);
        h.SetLatitude(*place.Latitude / 100.0);
        RestoreSavedHouseSystem();
    }
    const QDate day = Moment.date();
    const QTime clock = Moment.time();
    const int date = day.year() * 10000 + day.month() * 100 + day.day();
    // The clock is encoded the same way as a birth time: 12:05:30 gives 120530 and, divided by
    // 10000, 12.0530.
    const int time = clock.hour() * 10000 + clock.minute() * 100 + clock.second();
    if (charted) {
        // The whole current person is the session's: a moment of now under the previous person's
        // name would register a person who does not exist.
        CurPersonFirstName = h.FirstName();
        CurPersonLastName = h.LastName();
        CurPersonTown = h.PlaceName();
        SetCurrentPersonMoment({day.year(), day.month(), day.day()}, {clock.hour(), clock.minute(), clock.second()});
        h.SetBirthDate(date / 10000.0);
        h.SetBirthTime(time / 10000.0);
    }
    h.SetGregorianStart(1522.0101);
    // The offsets are worked out even when nothing is charted; HereNowZone and HereNowSummer
    // always receive them.
    const TPlaceOffsets offsets = HereAndNowOffsets(place, date, time);
    const double zone = offsets.Zone, summer = offsets.Summer;
    if (charted) {
        h.SetZoneTime(zone);
        h.SetSummerTime(summer);
        TakeCurrentPersonPosition(h);
    }
    HereNowZone = zone;
    HereNowSummer = summer;
    UpdateWheelPage();
    return charted;
}

TPlaceOffsets TForm_KIV_Main::HereAndNowOffsets(const THereAndNowPlace& place, int date, int time) {
    // Reports a period definition that cannot be read, naming whether it belongs to the time zone
    // or to summer time.
    const auto tell = [this](bool zone, const std::string& definition) {
        ShowInfo(UnreadableText(*KIV_Language, Tok::PeriodInForceUnreadable,
                                KIV_Language->GetToken(zone ? Tok::TimeZoneLabel : Tok::SummerTimeLabel), definition));
    };
    return Data().OffsetsInForce(place.ZoneName, place.SummerName, settings_.ChkZoneTime, settings_.ChkSummerTime, date,
                                 time, tell);
}

void TForm_KIV_Main::displayNow() {
    ShowChartOfNow(true);
}

void TForm_KIV_Main::ShowChartOfNow(bool MayAskForPlace) {
    // Here and Now is on while the chart is made, and the user's setting afterwards.
    struct TRestore {
        TKivSetup& settings;
        bool value;
        ~TRestore() { settings.SetHereAndNow(value); }
    } restore{settings_, settings_.HereAndNow};
    settings_.SetHereAndNow(true);
    // A place is asked for only when asking is allowed and no place is set; if the user gives
    // none, the chart is left unchanged.
    if (MayAskForPlace && settings_.Place.empty() && !AskHereAndNow(false))
        return;
    THoroscope& h = *KIV_Horoscope_1;
    const bool shown = h.Active();
    h.SetActive(false);
    // A Here-and-Now place that cannot be read leaves the chart shown before.
    const bool charted = ShowHereAndNow(true, Clock());
    if (charted)
        SetChildCaptions(SessionName());
    // The chart becomes active again when a new chart was made or when it was already shown
    // before.
    h.SetActive(charted || shown);
}

void TForm_KIV_Main::displayPersonal() {
    THoroscope& h = *KIV_Horoscope_1;
    h.SetActive(false);
    // Every value comes from the stored startup texts, not from the person dialog.
    const TStartupTexts& texts = settings_.Startup;
    const auto [longitude, latitude, birthDate, birthTime, zone, summer] = ReadStartupBirth(texts);

    hereAndNowChart_ = false;
    const TPlaceText place = SplitPlaceText(texts.Place1);
    h.SetPlaceName(place.City);
    CurPersonTown = place.City;
    h.SetStateName(place.Country);
    h.SetFirstName(texts.PersonF);
    h.SetLastName(texts.PersonL);
    CurPersonFirstName = h.FirstName();
    CurPersonLastName = h.LastName();

    h.SetLongitude(longitude.Value);
    h.SetLatitude(latitude.Value);
    RestoreSavedHouseSystem();
    h.SetBirthDate(birthDate.Value);
    h.SetBirthTime(birthTime.Value);
    const TEncodedParts time = SplitEncoded(birthTime.TenThousandths);
    // The seconds of the current person are set to 0; only the hour and the minute are taken.
    SetCurrentPersonMoment(SplitEncoded(birthDate.TenThousandths), {time.Whole, time.Hundredths, 0});
    h.SetGregorianStart(Data().GetGregorianStart(h.StateName(), h.PlaceName(), h.BirthDate()));
    h.SetZoneTime(zone.Value);
    h.SetSummerTime(summer.Value);
    TakeCurrentPersonPosition(h);
    h.SetActive(true);
    UpdateWheelPage();
    Invalidate();
}

bool TForm_KIV_Main::AskHereAndNow(bool Ask) {
    const std::string code = LanguageCode();
    std::string message, caption;
    // Only UK and DK have texts; for any other language code the message and the caption stay
    // empty.
    if (code == "UK") {
        message = "The current settings for the Here and Now option are:  " + settings_.Place +
                  "\rIs this your present location, and if not, would you like to reset it? (Recommended)";
        caption = "Here and Now";
    } else if (code == "DK") {
        message = "De nuværende indstillinger for Her & Nu er:  " + settings_.Place +
                  "\rEr det dit nuværende opholdssted - hvis ikke, vil du omdefinere opholdsby og land? (Anbefalet)";
        caption = "Her & Nu";
    }
    // On the first start the windows are tiled before any question is asked.
    if (FirstStart)
        Tile();
    if ((Ask || FirstStart) && MessageBox({mtConfirmation, mbYesNo, caption, message}) == mrYes) {
        const auto confirmed = [&](int token) {
            return MessageBox({mtInformation, mbOKCancel, Application->Title(), KIV_Language->GetToken(token)}) ==
                   mrOk;
        };
        // Cancelling either information box or either picker ends the question with false and
        // keeps the old place.
        if (!PlacePickers || !confirmed(PickCountryInfoToken) || PlacePickers->PickCountry() != mrOk)
            return false;
        const std::string country = PlacePickers->SelectedText();
        if (!confirmed(PickPlaceInfoToken) || PlacePickers->PickPlace(country) != mrOk)
            return false;
        settings_.SetStartPlace(JoinPlaceText(country, PlacePickers->SelectedText()));
        // The place takes effect at once, as on a later start; the first start's chart of Here
        // and Now was made before the place was asked.
        if (FirstStart && hereAndNowChart_)
            ShowChartOfNow(false);
        else
            ShowHereAndNow(false, Clock());
    }
    // Outside the first start, a chart that already has a first name needs no further choice.
    if (!FirstStart && !KIV_Horoscope_1->FirstName().str().empty())
        return true;
    // The user picks between entering their own birth data and a chart of now; the first choice
    // opens an empty person dialog.
    if (ChooseOwnHoroscope()) {
        settings_.SetHereAndNow(false);
        if (code == "UK")
            MessageBox({mtInformation, mbOK, "Here and Now",
                        "Please enter your name, birthplace, date and time in Name Data window. (You can edit your "
                        "birth data later if you wish.)"});
        else if (code == "DK")
            MessageBox({mtInformation, mbOK, "Her & Nu",
                        "Indtast venligst til navn, fødselssted, fødselsdato og tid i Navnedata-vinduet"});
        OpenNameDialog(true, false);
    } else {
        settings_.SetHereAndNow(true);
        ShowChartOfNow(false);
    }
    return true;
}

void TForm_KIV_Main::EditPersonalBirthData1Click(TObject*) {
    TPersonDialog* dialog = PersonDialog();
    // A cancelled dialog keeps the stored person: it may hold nothing but empty boxes.
    if (dialog && dialog->ExecuteOwnPerson(false) == mrOk)
        StoreStartupPerson(settings_, *dialog);
}

void TForm_KIV_Main::PrintCaledar1Click(TObject*) {
    // Printing happens only when the wheel window offers the calendar report.
    if (auto* wheel = FWheelWin.As<TCalendarReportLink>())
        wheel->printAppointmentText();
}

void TForm_KIV_Main::KIV_Horoscope_1Change(TObject*) {
    Selection().ShowStandardPage();
    if (auto* interpretation = FInterpWin.As<TInterpretationWindowLink>())
        interpretation->ShowBirthAnalysis();
    // Only the planet, house-cusp and aspect windows are redrawn from the chart here.
    for (TWindowSlot* slot : {&FPlanetPosWin, &FHouseCuspWin, &FAspectsWin})
        if (auto* window = slot->As<TChartWindowLink>())
            window->RefreshChart();
    const std::uint8_t system = KIV_Horoscope_1->HouseSystem();
    // A house system that differs from the user's means the engine switched to Equal. The user's
    // system is kept in SavedHouseSystem, and RestoreSavedHouseSystem puts it back before the next
    // chart is set.
    if (system != settings_.HouseSystem) {
        // The chart engine forced Equal houses at a polar latitude. The next chart goes back to
        // the user's system, also after a polar chart at start-up.
        if (!Starting)
            ShowInfo(LanguageCode() == "UK" ? "Note that Horoscope has been changed to Equal House of Systems"
                                            : KIV_Language->GetToken(EqualHousesNoteToken));
        settings_.ForcedEqualHouses = true;
        settings_.SavedHouseSystem = settings_.HouseSystem;
        if (SetHouseSystemMenu)
            SetHouseSystemMenu(true, system);
    }
    UpdateCaptions();
}

void TForm_KIV_Main::KIV_Horoscope_2Change(TObject*) {
    // The aspects window is redrawn because the partner's chart changed.
    UpdateCaptions();
    if (auto* aspects = FAspectsWin.As<TChartWindowLink>())
        aspects->RefreshChart();
}

void TForm_KIV_Main::UpdateCaptions() {
    SetChildCaptions(ChildCaption());
}

std::string TForm_KIV_Main::ChildCaption() const {
    const THoroscope& h = *KIV_Horoscope_1;
    // A relation chart is captioned with both first names, as "A & B"; any other chart with the
    // first and last name.
    if (const THoroscope* partner = h.RelationHoroscope())
        return h.FirstName().str() + " & " + partner->FirstName().str();
    return h.FirstName().str() + " " + h.LastName().str();
}

void TForm_KIV_Main::SetChildCaptions(const std::string& Text) {
    // Only open windows are given the caption, and the names window is not among them.
    for (TWindowSlot* slot : {&FInterpWin, &FWheelWin, &FPlanetPosWin, &FHouseCuspWin, &FAspectsWin, &FSymbolsWin})
        if (TForm* form = slot->Form())
            form->SetCaption(Text);
}

void TForm_KIV_Main::KIV_LanguageChange(TObject*) {
    // The labels and the web button hint change only when the language names a font; labels that
    // do not exist are skipped.
    if (const std::string& fontName = KIV_Language->GetFontName(); !fontName.empty()) {
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"})
            if (auto* label = dynamic_cast<TControl*>(FindComponent(name))) {
                TFont font = label->Font();
                font.Name = fontName;
                font.SetSize(KIV_Language->FontSize());
                label->SetFont(font);
            }
        if (auto* web = dynamic_cast<TControl*>(FindComponent("SpeedButton_Web")))
            web->SetHint(KIV_Language->GetToken(WebButtonHintToken));
    }
    KIV_Language->TranslateForm(*this);
    // The legend's names are texts of the language.
    if (auto* legend = FSymbolsWin.As<TChartWindowLink>())
        legend->RefreshChart();
    // The screen lists every form, the child windows among them.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TForm* form = Screen->Forms(i); form != this)
            KIV_Language->TranslateForm(*form);
    NameSessionChart();
    // After the translation, which gives the dynamic-analysis button its bare title.
    if (auto* interpretation = FInterpWin.As<TInterpretationWindowLink>())
        interpretation->Rebuild();
}

void TForm_KIV_Main::ShowWheelAspects() {
    // Aspects are turned on only when they are off, and then the saved HideAspects setting is
    // cleared as well.
    if (auto* wheel = FWheelWin.As<TWheelWindowLink>(); wheel && !wheel->ShowAspects()) {
        settings_.HideAspects = false;
        wheel->SetShowAspects(true);
    }
}

bool TForm_KIV_Main::ChooseOwnHoroscope() {
    // The choice dialog runs modally, and its HereNowChoiceOwn tells whether the user chose their
    // own horoscope.
    Therenowwarn choice(nullptr, LanguageCode());
    choice.ShowModal();
    return choice.HereNowChoiceOwn;
}
