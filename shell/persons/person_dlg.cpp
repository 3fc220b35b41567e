/*
 * Edits one person of the NAME table in a modal dialog whose controls BuildDesign creates and
 * wires in code. LoadPerson finds a record by its two names and LoadPage copies it page by page
 * into the boxes; SavePerson edits or appends the record with the boxes' names through
 * StoreFields. An edit state, moved by MarkChanged and set by SetEditState, enables the buttons
 * and decides what ConfirmPending does before the shown person is replaced or the dialog closes.
 * loading_ keeps code-filled boxes from counting as changes, and timeDirty_ makes the zone and
 * summer time be corrected before they are read.
 */
#include "person_dlg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>

#include "application.h"
#include "ask_dlg.h"
#include "astro_controls.h"
#include "astro_utils.h"
#include "birth_encodings.h"
#include "birth_place.h"
#include "buttons.h"
#include "check_box.h"
#include "clipboard.h"
#include "containers.h"
#include "coordinate_boxes.h"
#include "cursor.h"
#include "date_time.h"
#include "exceptions.h"
#include "flag_restore.h"
#include "form_building.h"
#include "graphic_controls.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "locale_formats.h"
#include "main_window.h"
#include "memory_stream.h"
#include "menus.h"
#include "quick_help_window.h"
#include "search_dlg.h"
#include "text_controls.h"
#include "wheel.h"

namespace {

// The eighth tab and page, holding the wheel; LoadPage handles pages up to it and TabChanging
// charts the boxes on entering it.
constexpr int PreviewTab = 7;
// The sixth tab and page, holding the person's group list.
constexpr int GroupsPage = 5;
// Indexed 0 South, 1 North, 2 West, 3 East: ReLetterSignBoxes reads the latitude box by 0 and 1,
// the longitude and zone boxes by 2 and 3.
constexpr int SignTokens[4] = {Tok::South, Tok::North, Tok::West, Tok::East};
// Indexed by the edit state, so the texts follow the states' order; SetEditState shows them only
// while settings_.Database is set.
constexpr const char* StateCaptions[4] = {"Edit State = [Init/Clear]", "Edit State = [Name Found]",
                                          "Edit State = [Name Changed]", "Edit State = [New Name]"};

TLabel* PlaceLabel(TComponent* owner, TWinControl* parent, const char* name, int tag, int x, int y,
                   const char* caption) {
    return PlaceControl<TLabel>(owner, parent, name, tag, {x, y, x + 120, y + 16}, caption);
}

// A label of fixed width: the date boxes are arranged by the width of their labels.
TLabel* FixedLabel(TComponent* owner, TWinControl* parent, const char* name, int tag, int x, int y,
                   const char* caption) {
    // Auto size is turned off before the bounds are set, so the 66-pixel width holds whatever the
    // caption's length.
    auto* label = PlaceControl<TLabel>(owner, parent, name, tag, {x, y, x + 66, y + 16}, caption);
    label->SetAutoSize(false);
    label->SetBounds(x, y, 66, 16);
    // Beside its own box, away from the box before it.
    label->SetAlignment(taRightJustify);
    return label;
}

// Divides by 100: a coordinate of 55 degrees 30 minutes, held as 5530, becomes 55.30, the minutes
// still in the two decimals.
double Hundredths(int value) {
    return value / 100.0;
}

} // namespace

// The controls are built before translation and the date boxes arranged after it, by the
// translated label widths and the system's short date order. The sign letters of the language in
// force are remembered so ReLetterSignBoxes can recognise them after a language change.
// birthPlace_ gets the picker only when the picker is a TSearchDlg, nullptr otherwise.
TNameDlg::TNameDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, TKivSetup& settings,
                   TNamePicker* picker)
    : TForm(owner), language_(language), tables_(tables), settings_(settings), picker_(picker),
      names_(tables.NAME()) {
    BuildDesign();
    language_.TranslateForm(*this);
    ArrangeDateEdits(*dynamic_cast<TControl*>(FindComponent("LabelYear")), *Edit7, *dynamic_cast<TControl*>(FindComponent("LabelMonth")), *Edit6,
                     *dynamic_cast<TControl*>(FindComponent("LabelDay")), *Edit9, SystemLocaleFormats().ShortDate);
    // Every display of the program shows more than 256 colours: the picture fills its box.
    Image1->SetStretch(true);
    Image1->SetCenter(true);
    ClearFields();
    Edit_FirstName->SetText("");
    Edit_LastName->SetText("");
    Notebook1->SetPageIndex(0);
    TabSet1->SetTabIndex(0);
    // The automatic zone and summer time boxes start as the settings hold them.
    CheckBoxZoneTime->SetChecked(settings_.ChkZoneTime);
    CheckBoxSummerTime->SetChecked(settings_.ChkSummerTime);
    for (int i = 0; i < 4; ++i)
        letters_[i] = language_.GetToken(SignTokens[i]);
    birthPlace_ = new TBirthPlaceLookup(*this, language_, tables_, settings_, dynamic_cast<TSearchDlg*>(picker_));
}

TNameDlg::~TNameDlg() = default;

// Boxes are 22 pixels high; maxLength caps the text, which is why LoadPage compares the names it
// set with what the boxes show.
TEdit* TNameDlg::PlaceBox(TWinControl* page, const char* name, int x, int y, int width, int maxLength) {
    auto* box = PlaceControl<TEdit>(this, page, name, 0, {x, y, x + width, y + 22});
    box->SetMaxLength(maxLength);
    return box;
}

TEdit* TNameDlg::PlaceNumberBox(TWinControl* page, const char* name, int x, int y, int width, int maxLength,
                                int min, int max, bool corrects) {
    // Only boxes built with corrects call CorrectZoneAndSummer once their value is in range: the
    // date and time boxes do, the coordinate, zone and summer boxes do not.
    std::function<void()> inRange;
    if (corrects)
        inRange = [this] { CorrectZoneAndSummer(); };
    return ::PlaceNumberBox(this, page, name, {x, y, x + width, y + 22}, maxLength, min, max, std::move(inRange));
}

// A 24-pixel box holding the language's letter for one of the two tokens.
TEdit* TNameDlg::PlaceSignBox(TWinControl* page, const char* name, int x, int y, int firstToken, int secondToken) {
    return ::PlaceSignBox(this, page, name, {x, y, x + 24, y + 22}, language_, firstToken, secondToken);
}

void TNameDlg::BuildDesign() {
    DesignDialog(*this, "NameDlg", Tok::NameDialogCaption, "Name Data", HelpNumber, 600, 400);

    PlaceLabel(this, this, "LabelFirstName", Tok::FirstNameLabel, 10, 12, "First name:");
    Edit_FirstName = PlaceBox(this, "Edit_FirstName", 110, 10, 150, 48);
    SpeedButton_Search_FName = PlaceControl<TSpeedButton>(this, this, "SpeedButton_Search_FName", 0, {262, 10, 284, 32}, "...");
    PlaceLabel(this, this, "LabelLastName", Tok::LastNameLabel, 10, 40, "Last name:");
    Edit_LastName = PlaceBox(this, "Edit_LastName", 110, 38, 150, 48);
    SpeedButton_Search_LName = PlaceControl<TSpeedButton>(this, this, "SpeedButton_Search_LName", 0, {262, 38, 284, 60}, "...");
    // A renamed person is another record: the change is asked about before OK closes.
    Edit_FirstName->OnChange = [this](TObject*) { MarkChanged(); };
    // Both name boxes share one handler.
    Edit_LastName->OnChange = Edit_FirstName->OnChange;
    SpeedButton_Search_FName->OnClick = [this](TObject*) { SearchName(true); };
    SpeedButton_Search_LName->OnClick = [this](TObject*) { SearchName(false); };

    // Each button returns mrNone, so none closes the dialog by itself: OkClick and CancelClick set
    // the modal result only after their checks.
    ButtonOK = PlaceButton(*this, "ButtonOK", 506, {490, 10, 585, 35}, "OK", mrNone);
    ButtonOK->SetDefault(true);
    ButtonCancel = PlaceButton(*this, "ButtonCancel", 507, {490, 40, 585, 65}, "Cancel", mrNone);
    ButtonCancel->SetCancel(true);
    ButtonHelp = PlaceButton(*this, "ButtonHelp", 502, {490, 70, 585, 95}, "&Help", mrNone);
    ButtonClean = PlaceButton(*this, "ButtonClean", Tok::NameClear, {380, 10, 480, 35}, "Cl&ear", mrNone);
    ButtonSave = PlaceButton(*this, "ButtonSave", Tok::NameSave, {380, 40, 480, 65}, "&Save", mrNone);
    // Enabled by SetEditState once the boxes hold a changed or new person.
    ButtonSave->SetEnabled(false);
    ButtonOK->OnClick = [this](TObject*) { OkClick(); };
    ButtonCancel->OnClick = [this](TObject*) { CancelClick(); };
    ButtonClean->OnClick = [this](TObject*) { CleanClick(); };
    ButtonSave->OnClick = [this](TObject*) { SaveClick(); };
    // Without the quick help window the button does nothing.
    ButtonHelp->OnClick = [](TObject*) {
        if (QHelpWin)
            QHelpWin->ShowHelp(HelpNumber);
    };

    TabSet1 = PlaceControl<TTabSet>(this, this, "TabSet1", 0, {10, 100, 590, 124});
    // Tabs and pages are listed in one order, so a tab index is also the page index that
    // TabChanging, PreviewTab and GroupsPage use.
    for (const char* tab : {"Basics", "Details", "Address", "Picture", "Notes", "Groups", "Network", "Horoscop"})
        TabSet1->Tabs().Add(tab);
    TabSet1->OnChange = [this](TObject*, int newTab, bool& allow) { TabChanging(newTab, allow); };
    Notebook1 = PlaceControl<TNotebook>(this, this, "Notebook1", 0, {10, 124, 590, 390});
    for (const char* page : {"Basics", "Details", "Address", "Picture", "Notes", "Groups", "Network", "Horoscop"})
        Notebook1->Pages().Add(page);
    const auto page = [this](int n) { return Notebook1->Page(n); };
    // Boxes wrapped by changes only mark the person changed; boxes wrapped by timeBox also mark
    // the birth moment changed, so the zone and summer time are corrected before their next use.
    const auto changes = [this](TEdit* box) {
        box->OnChange = [this](TObject*) { MarkChanged(); };
        return box;
    };
    const auto timeBox = [this](TEdit* box) {
        box->OnChange = [this](TObject*) { TimeBoxChanged(); };
        return box;
    };

    TWinControl* basics = page(0);
    PlaceLabel(this, basics, "LabelCountry", Tok::CountryLabel, 10, 12, "Country:");
    Edit_Country = PlaceBox(basics, "Edit_Country", 110, 10, 200, 48);
    SpeedButton_Search_Country = PlaceControl<TSpeedButton>(this, basics, "SpeedButton_Search_Country", 0, {312, 10, 334, 32}, "...");
    PlaceLabel(this, basics, "LabelPlace", Tok::PlaceLabel, 10, 40, "Place:");
    Edit_Place = PlaceBox(basics, "Edit_Place", 110, 38, 200, 64);
    SpeedButton_Search_Place = PlaceControl<TSpeedButton>(this, basics, "SpeedButton_Search_Place", 0, {312, 38, 334, 60}, "...");
    FixedLabel(this, basics, "LabelYear", Tok::YearLabel, 10, 80, "Year");
    Edit7 = timeBox(PlaceNumberBox(basics, "Edit7", 80, 78, 50, 4, FirstBirthYear, LastBirthYear, true));
    FixedLabel(this, basics, "LabelMonth", Tok::MonthLabel, 128, 80, "Month");
    Edit6 = timeBox(PlaceNumberBox(basics, "Edit6", 198, 78, 34, 2, 1, 12, true));
    FixedLabel(this, basics, "LabelDay", Tok::DayLabel, 230, 80, "Day");
    Edit9 = timeBox(PlaceNumberBox(basics, "Edit9", 300, 78, 34, 2, 1, 31, true));
    // An out-of-range year is told and left in the box without a correction; a year in range
    // corrects at once.
    Edit7->OnExit = [this](TObject*) {
        if (!CheckEditRange(*Edit7, FirstBirthYear, LastBirthYear)) {
            ShowInfoBox(language_.GetToken(Tok::YearOutOfRange));
            return;
        }
        CorrectZoneAndSummer();
    };
    PlaceControl<TLabel>(this, basics, "LabelHour", Tok::HourLabel, {10, 112, 60, 128}, "Hour");
    Edit11 = timeBox(PlaceNumberBox(basics, "Edit11", 60, 110, 34, 2, 0, 23, true));
    PlaceControl<TLabel>(this, basics, "LabelMinute", Tok::MinuteLabel, {104, 112, 154, 128}, "Minute");
    Edit12 = timeBox(PlaceNumberBox(basics, "Edit12", 154, 110, 34, 2, 0, 59, true));
    PlaceControl<TLabel>(this, basics, "LabelSecond", Tok::SecondLabel, {198, 112, 248, 128}, "Second");
    Edit14 = timeBox(PlaceNumberBox(basics, "Edit14", 248, 110, 34, 2, 0, 59, true));
    CheckBoxUnknownTime = PlaceControl<TsfChkBox>(this, basics, "CheckBoxUnknownTime", Tok::UnknownTime,
                                                  {10, 145, 330, 165}, "Unknown Time (Hour, Minute, Second)");
    // The press point is kept so the menu below opens where the box was clicked.
    CheckBoxUnknownTime->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
        unknownTimePress_ = {x, y};
    };
    // Ignored while the dialog fills itself; a check by the user opens the menu of part-of-day
    // hours, an uncheck only marks the change.
    CheckBoxUnknownTime->OnClick = [this](TObject*) {
        if (loading_)
            return;
        MarkChanged();
        if (CheckBoxUnknownTime->Checked()) {
            const TPoint at = CheckBoxUnknownTime->ClientToScreen(unknownTimePress_);
            PopupMenu1->Popup(at.X, at.Y);
        }
    };

    TWinControl* details = page(1);
    PlaceLabel(this, details, "LabelLatitude", 605, 10, 12, "Latitude:");
    // Latitude degrees take two digits up to 89, longitude degrees three up to 180.
    Edit29 = changes(PlaceNumberBox(details, "Edit29", 130, 10, 34, 2, 0, 89, false));
    Edit30 = changes(PlaceNumberBox(details, "Edit30", 168, 10, 34, 2, 0, 59, false));
    // SignBoxesValid checks these letters before anything is stored or charted.
    Edit31 = changes(PlaceSignBox(details, "Edit31", 206, 10, Tok::South, Tok::North));
    PlaceLabel(this, details, "LabelLongitude", 604, 10, 40, "Longitude:");
    Edit32 = changes(PlaceNumberBox(details, "Edit32", 130, 38, 34, 3, 0, 180, false));
    Edit33 = changes(PlaceNumberBox(details, "Edit33", 168, 38, 34, 2, 0, 59, false));
    Edit34 = changes(PlaceSignBox(details, "Edit34", 206, 38, Tok::West, Tok::East));
    PlaceLabel(this, details, "LabelZone", 603, 10, 80, "Time zone:");
    // The atlas holds zones up to 14 hours East and the chart takes no more.
    Edit35 = timeBox(PlaceNumberBox(details, "Edit35", 130, 78, 34, 2, 0, MaxZoneHours, false));
    Edit36 = timeBox(PlaceNumberBox(details, "Edit36", 168, 78, 34, 2, 0, 59, false));
    Edit37 = timeBox(PlaceSignBox(details, "Edit37", 206, 78, Tok::West, Tok::East));
    PlaceLabel(this, details, "LabelSummer", 596, 10, 108, "Summer time:");
    Edit38 = timeBox(PlaceNumberBox(details, "Edit38", 130, 106, 34, 2, 0, MaxSummerHours, false));
    Edit39 = timeBox(PlaceNumberBox(details, "Edit39", 168, 106, 34, 2, 0, 59, false));
    CheckBoxZoneTime = PlaceControl<TsfChkBox>(this, details, "CheckBoxZoneTime", Tok::AutomaticZoneTime,
                                               {260, 78, 480, 98}, "Automatic zone time");
    CheckBoxSummerTime = PlaceControl<TsfChkBox>(this, details, "CheckBoxSummerTime", Tok::AutomaticSummerTime,
                                                 {260, 106, 480, 126}, "Automatic summer time");

    TWinControl* address = page(2);
    // The second address line has no label text: tag 0 and an empty caption.
    struct TAddressRow {
        const char* Box;
        int Tag;
        const char* Caption;
        int MaxLength;
    };
    const TAddressRow rows[] = {{"Edit40", Tok::AddressLabel, "Address:", 30},
                                {"Edit41", 0, "", 30},
                                {"Edit42", Tok::PostalCodeLabel, "Postal code:", 12},
                                {"Edit43", Tok::TownLabel, "Town:", 30},
                                {"Edit44", Tok::CountryLabel, "Country:", 30},
                                {"Edit45", Tok::PhoneLabel, "Phone:", 30},
                                {"Edit46", Tok::FaxLabel, "Fax:", 30}, {"Edit47", Tok::EmailLabel, "E-mail:", 30}};
    TEdit** addressBoxes[] = {&Edit40, &Edit41, &Edit42, &Edit43, &Edit44, &Edit45, &Edit46, &Edit47};
    // Labels are named LabelAddress0 to LabelAddress7, rows 30 pixels apart.
    for (int i = 0; i < 8; ++i) {
        PlaceLabel(this, address, (std::string("LabelAddress") + char('0' + i)).c_str(), rows[i].Tag, 10,
                   10 + 30 * i, rows[i].Caption);
        *addressBoxes[i] = changes(PlaceBox(address, rows[i].Box, 130, 8 + 30 * i, 250, rows[i].MaxLength));
    }

    TWinControl* picture = page(3);
    // The panel is 4 pixels larger than the picture each way, the image inset 2 pixels inside its
    // bevel.
    Panel1 = PlaceControl<TPanel>(this, picture, "Panel1", 0, {10, 10, 10 + PictureWidth + 4, 10 + PictureHeight + 4});
    Panel1->SetBevelOuter(bvLowered);
    Image1 = PlaceControl<TImage>(this, Panel1, "Image1", 0, {2, 2, 2 + PictureWidth, 2 + PictureHeight});
    // Created on the form, then moved onto the picture page.
    ButtonInsertPicture = PlaceButton(*this, "ButtonInsertPicture", Tok::InsertPicture, {250, 10, 380, 35}, "&Insert", mrNone);
    ButtonInsertPicture->SetParent(picture);
    ButtonRemovePicture = PlaceButton(*this, "ButtonRemovePicture", Tok::RemovePicture, {250, 40, 380, 65}, "&Remove", mrNone);
    ButtonRemovePicture->SetParent(picture);
    ButtonRemovePicture->SetEnabled(false);
    ButtonInsertPicture->OnClick = [this](TObject*) { InsertPicture(); };
    ButtonRemovePicture->OnClick = [this](TObject*) { RemovePicture(); };

    Memo1 = PlaceControl<TMemo>(this, page(4), "Memo1", 0, {10, 10, 490, 256});
    Memo1->OnChange = [this](TObject*) { MarkChanged(); };

    TWinControl* groups = page(GroupsPage);
    ListBoxGroups = PlaceControl<TListBox>(this, groups, "ListBoxGroups", 0, {10, 10, 300, 256});
    // The picture buttons' captions serve the group buttons too.
    ButtonInsertGroup = PlaceButton(*this, "ButtonInsertGroup", Tok::InsertPicture, {320, 10, 450, 35}, "&Insert", mrNone);
    ButtonInsertGroup->SetParent(groups);
    ButtonRemoveGroup = PlaceButton(*this, "ButtonRemoveGroup", Tok::RemovePicture, {320, 40, 450, 65}, "&Remove", mrNone);
    ButtonRemoveGroup->SetParent(groups);
    ButtonInsertGroup->OnClick = [this](TObject*) { InsertGroup(); };
    ButtonRemoveGroup->OnClick = [this](TObject*) { RemoveGroup(); };

    // The horoscope has no window of its own; the wheel on the preview page draws it off screen,
    // without position or aspects.
    Horoscope1 = new THoroscope(this);
    Horoscope1->SetName("Horoscope1");
    Wheel1 = new TWheel(this);
    Wheel1->SetName("Wheel1");
    Wheel1->SetParent(page(PreviewTab));
    Wheel1->SetAlign(alClient);
    Wheel1->SetHoroscope(Horoscope1);
    Wheel1->SetShowPosition(false);
    Wheel1->SetOffScreen(true);
    Wheel1->SetShowAspects(false);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    // No right click opens it: only the unknown-time box's click does.
    PopupMenu1->SetAutoPopup(false);
    // A negative hour makes an item without handler, used for the separator.
    const auto choice = [this](const char* name, int token, const char* caption, int hour) {
        auto* item = new TMenuItem(this);
        item->SetName(name);
        item->SetTag(token);
        item->SetCaption(caption);
        if (hour >= 0)
            item->OnClick = [this, hour](TObject*) { ChooseUnknownHour(hour); };
        PopupMenu1->Items()->Add(item);
        return item;
    };
    // Each part of the day puts its hour into the hour box, with minutes and seconds 00.
    Formiddag1 = choice("Formiddag1", Tok::TimeMorning, "Morning", 9);
    Eftermiddag1 = choice("Eftermiddag1", Tok::TimeAfternoon, "Afternoon", 15);
    Aften1 = choice("Aften1", Tok::TimeEvening, "Evening", 21);
    Nat1 = choice("Nat1", Tok::TimeNight, "Night", 3);
    choice("N1", 0, "-", -1);
    Ingen1 = choice("Ingen1", Tok::TimeNoIdea, "No idea", 12);
}

// Clear empties the boxes to the InitClear state; without it the dialog shows what it last held.
// SearchFirst takes effect in the next Activate.
TModalResult TNameDlg::Execute(bool Clear, bool SearchFirst) {
    searchFirst_ = SearchFirst;
    if (Clear)
        LoadPerson("", "");
    Edit_FirstName->SetFocus();
    return ShowModal();
}

TModalResult TNameDlg::ExecuteOwnPerson(bool SearchFirst) {
    searchFirst_ = SearchFirst;
    // Names that no record holds leave the dialog cleared.
    LoadPerson(settings_.Startup.PersonF, settings_.Startup.PersonL);
    Edit_FirstName->SetFocus();
    return ShowModal();
}

// A token without translation keeps its tab's design caption.
void TNameDlg::TranslateTabs() {
    const int tokens[8] = {Tok::TabBasics, Tok::TabDetails, Tok::TabAddress, Tok::TabPicture,
                           Tok::TabNotes,  Tok::Groups,     Tok::TabNetwork, Tok::TabHoroscope};
    for (int i = 0; i < 8; ++i)
        if (const std::string text = language_.GetToken(tokens[i]); !text.empty())
            TabSet1->Tabs().SetStrings(i, text);
    ButtonInsertPicture->SetHint(language_.GetToken(Tok::InsertPictureHint));
}

void TNameDlg::Activate() {
    TranslateTabs();
    // Run on each activation, so the letters of a language changed while the dialog was hidden are
    // replaced.
    ReLetterSignBoxes();
    Wheel1->SetBW(settings_.WheelBW);
    TForm::Activate();
    // Once per show: activation comes back after every box shown over the dialog.
    if (searchFirst_) {
        searchFirst_ = false;
        SearchName(true);
    }
}

// Edit34 showing the old East letter is matched at index 3 and gets the new East letter; a box
// holding neither old letter, or matched only by an empty old letter, keeps its text.
void TNameDlg::ReLetterSignBoxes() {
    std::string now[4];
    for (int i = 0; i < 4; ++i)
        now[i] = language_.GetToken(SignTokens[i]);
    // Every box is read by the old letters before any is re-lettered: a new language may give
    // West the letter that was East.
    const std::pair<TEdit*, int> boxes[] = {{Edit31, 0}, {Edit34, 2}, {Edit37, 2}};
    {
        // loading_ is set for the re-lettering so MarkChanged ignores these text changes.
        FlagRestore loading(loading_, true);
        for (const auto& [box, first] : boxes)
            for (int i = first; i < first + 2; ++i)
                if (!letters_[i].empty() && box->Text() == letters_[i]) {
                    box->SetText(now[i]);
                    break;
                }
    }
    // Only after all boxes are read, so the next call compares with these letters.
    for (int i = 0; i < 4; ++i)
        letters_[i] = now[i];
}

// Compared with the letter of the language in force; a box with other text is not that token, so
// GetLatitude counts it North and GetLongitude West.
bool TNameDlg::IsToken(const TEdit& box, int token) const {
    return box.Text() == language_.GetToken(token);
}

std::string TNameDlg::GetFirstName() { return Edit_FirstName->Text(); }
std::string TNameDlg::GetLastName() { return Edit_LastName->Text(); }
std::string TNameDlg::GetPlace() { return Edit_Place->Text(); }
std::string TNameDlg::GetCountry() { return Edit_Country->Text(); }

// The date number of the year, month and day boxes over 10000, which BoxValues hands to the
// horoscope.
double TNameDlg::GetBirthDate() {
    return DateNumber({StrToIntOrZero(Edit7->Text()), StrToIntOrZero(Edit6->Text()), StrToIntOrZero(Edit9->Text())}) /
           10000.0;
}

double TNameDlg::GetBirthTime() {
    return TimeNumber({StrToIntOrZero(Edit11->Text()), StrToIntOrZero(Edit12->Text()), StrToIntOrZero(Edit14->Text())}) /
           10000.0;
}

double TNameDlg::GetLatitude() {
    return Hundredths(CoordinateValue(
        {StrToIntOrZero(Edit29->Text()), StrToIntOrZero(Edit30->Text()), IsToken(*Edit31, Tok::South)}));
}

double TNameDlg::GetLongitude() {
    return Hundredths(CoordinateValue(
        {StrToIntOrZero(Edit32->Text()), StrToIntOrZero(Edit33->Text()), IsToken(*Edit34, Tok::East)}));
}

// Corrected first, so the zone belongs to the date and place in the boxes.
double TNameDlg::GetZoneTime() {
    CorrectZoneAndSummer();
    return Hundredths(CoordinateValue(
        {StrToIntOrZero(Edit35->Text()), StrToIntOrZero(Edit36->Text()), IsToken(*Edit37, Tok::East)}));
}

double TNameDlg::GetSummerTime() {
    CorrectZoneAndSummer();
    // Summer time has no sign: the negative flag is false on each call.
    return Hundredths(SummerHundredths({StrToIntOrZero(Edit38->Text()), StrToIntOrZero(Edit39->Text()), false}));
}

void TNameDlg::CorrectZoneAndSummer() {
    // Only after a time box changed since the last correction.
    if (timeDirty_)
        RunZoneCorrection();
}

// Without a ZoneCorrection hook the boxes stay as they are, yet timeDirty_ is still cleared.
void TNameDlg::RunZoneCorrection() {
    if (ZoneCorrection)
        ZoneCorrection(*this);
    timeDirty_ = false;
}

std::array<TSignedRow, 2> TNameDlg::CoordinateRows() const {
    return {{{Edit29, Edit30, Edit31, Tok::North, Tok::South}, {Edit32, Edit33, Edit34, Tok::West, Tok::East}}};
}

// The zone (or summer) boxes are marked unread under their label only when the stored value could
// not be read and all of them are empty; in any other case their mark is dropped.
void TNameDlg::PeriodInForceRead(bool zone, bool unreadable) {
    const std::vector<TEdit*> boxes = zone ? std::vector<TEdit*>{Edit35, Edit36, Edit37} : std::vector<TEdit*>{Edit38, Edit39};
    const bool empty = std::ranges::all_of(boxes, [](TEdit* box) { return box->Text().empty(); });
    if (unreadable && empty)
        unread_.Mark(boxes, LabelCaption(*this, zone ? "LabelZone" : "LabelSummer"));
    else
        unread_.Forget(boxes);
}

void TNameDlg::ShowCoordinates(int latitude, int longitude) {
    const auto [latitudeRow, longitudeRow] = CoordinateRows();
    ShowSignedRow(latitudeRow, latitude, language_);
    ShowSignedRow(longitudeRow, longitude, language_);
}

void TNameDlg::ClearFields() {
    // Under loading_, so the emptied boxes mark no change; the edit state is left for the caller
    // to set.
    FlagRestore loading(loading_, true);
    timeDirty_ = false;
    for (TEdit* box : {Edit_FirstName, Edit_LastName, Edit_Country, Edit_Place, Edit7, Edit6, Edit9, Edit11, Edit12,
                       Edit14, Edit29, Edit30, Edit31, Edit32, Edit33, Edit34, Edit35, Edit36, Edit37, Edit38, Edit39,
                       Edit40, Edit41, Edit42, Edit43, Edit44, Edit45, Edit46, Edit47})
        box->SetText("");
    ListBoxGroups->Items().Clear();
    CheckBoxUnknownTime->SetChecked(false);
    Image1->Picture().SetGraphic(nullptr);
    ShowPicture();
    Memo1->Clear();
    // Called from the constructor before birthPlace_ is made.
    if (birthPlace_)
        birthPlace_->ClearReferences();
}

// Looked up only when at least one name is given. On a hit the table stands on that record, which
// LoadPage reads for every page, and the names are kept so that a "No" after a rename reloads it.
// A miss clears the boxes, goes back to the first tab and stops the chart.
void TNameDlg::LoadPerson(const std::string& FirstName, const std::string& LastName) {
    FlagRestore loading(loading_, true);
    unread_.ForgetAll();
    if ((!FirstName.empty() || !LastName.empty()) && names_.FindKey({FirstName, LastName})) {
        loadedFirstName_ = FirstName;
        loadedLastName_ = LastName;
        // -1 fills the name boxes and 0 to PreviewTab the pages; the network page has no case.
        for (int n = -1; n <= PreviewTab; ++n)
            LoadPage(n);
        SetEditState(NameFound);
        timeDirty_ = false;
    } else {
        ClearFields();
        TabSet1->SetTabIndex(0);
        Notebook1->SetPageIndex(0);
        if (Horoscope1->Active())
            Horoscope1->SetActive(false);
        SetEditState(InitClear);
    }
}

// Shows a stored person without taking it over: loading_, previewing_ and the NameFound state are
// set for the two loads, and previewing_ keeps messages and chart errors silent. Only the names
// and the page shown are loaded; names not stored show nothing.
void TNameDlg::PreviewPerson(const std::string& FirstName, const std::string& LastName) {
    if (!names_.FindKey({FirstName, LastName}))
        return;
    FlagRestore loading(loading_, true);
    FlagRestore previewing(previewing_, true);
    FlagRestore state(editState_, NameFound);
    LoadPage(-1);
    LoadPage(Notebook1->PageIndex());
}

void TNameDlg::ReloadGroups() {
    LoadGroups();
}

void TNameDlg::LoadPage(int n) {
    const auto text = [this](const char* field) { return names_.FieldByName(field).AsString(); };
    switch (n) {
    case -1: {
        const std::string first = text("FirstName"), last = text("LastName");
        Edit_FirstName->SetText(first);
        Edit_LastName->SetText(last);
        // Another program may have stored a name longer than the boxes hold.
        if (Edit_FirstName->Text() != first || Edit_LastName->Text() != last)
            Tell(language_.FormatToken(Tok::StoredNameCut, {first + " " + last, Edit_FirstName->MaxLength()})
                     .value_or(first + " " + last));
        break;
    }
    case 0: {
        Edit_Country->SetText(text("BirthCountry"));
        Edit_Place->SetText(text("BirthTown"));
        const auto date = ReadBirthDate(text("BirthDate"));
        const auto time = ReadBirthTime(text("BirthTime"));
        // A record whose digits cannot be read leaves its boxes empty instead of half a person.
        Edit7->SetText(date ? std::to_string(date->Year) : "");
        Edit6->SetText(date ? TwoDigitText(date->Month) : "");
        Edit9->SetText(date ? TwoDigitText(date->Day) : "");
        Edit11->SetText(time ? TwoDigitText(time->Hour) : "");
        Edit12->SetText(time ? TwoDigitText(time->Minute) : "");
        Edit14->SetText(time ? TwoDigitText(time->Second) : "");
        // An unreadable TimeUnknown is told and shows unchecked.
        const std::optional<int> unknownTime = StoredInteger("TimeUnknown", CheckBoxUnknownTime->Caption());
        CheckBoxUnknownTime->SetChecked(unknownTime.value_or(0) != 0);
        // One message names the person when the date or time cannot be read.
        if (!date || !time) {
            const std::string name = text("FirstName") + " " + text("LastName");
            Tell(language_.FormatToken(Tok::StoredBirthUnreadable, {name}).value_or(name));
        }
        break;
    }
    case 1: {
        const std::array<TSignedRow, 2> rows = CoordinateRows();
        const char* fields[] = {"Latitude", "Longitude"};
        const char* labels[] = {"LabelLatitude", "LabelLongitude"};
        const int largest[] = {LargestLatitude, LargestLongitude};
        for (int i = 0; i < 2; ++i) {
            const std::string label = LabelCaption(*this, labels[i]);
            if (!unread_.ShowStored(rows[std::size_t(i)], names_.FieldByName(fields[i]), largest[i], language_, label))
                TellUnreadable(label);
        }
        // Hours show without a leading zero and minutes with two digits; the letter is the West or
        // East of the language in force.
        const TOffsetParts zone = ReadZoneText(text("TimeZone"));
        Edit35->SetText(std::to_string(zone.Hours));
        Edit36->SetText(TwoDigitText(zone.Minutes));
        Edit37->SetText(language_.GetToken(zone.West ? Tok::West : Tok::East));
        const TOffsetParts summer = ReadSummerText(text("SummerTime"));
        Edit38->SetText(std::to_string(summer.Hours));
        Edit39->SetText(TwoDigitText(summer.Minutes));
        break;
    }
    case 2: {
        TEdit* boxes[] = {Edit40, Edit41, Edit42, Edit43, Edit44, Edit45, Edit46, Edit47};
        const char* fields[] = {"Address1", "Address2", "PostalCode", "Town", "Country", "HomePhone", "WorkPhone", "Fax"};
        for (int i = 0; i < 8; ++i)
            boxes[i]->SetText(text(fields[i]));
        break;
    }
    case 3: {
        // A null field, or bytes that do not load as a bitmap, show no picture.
        TField& field = names_.FieldByName("Picture");
        auto bitmap = std::make_unique<TBitmap>();
        if (!field.IsNull() && bitmap->LoadFromBytes(field.AsString()))
            Image1->Picture().SetGraphic(std::move(bitmap));
        else
            Image1->Picture().SetGraphic(nullptr);
        ShowPicture();
        break;
    }
    case 4:
        Memo1->SetText(names_.FieldByName("Notes").IsNull() ? "" : text("Notes"));
        break;
    case GroupsPage:
        LoadGroups();
        break;
    // Values that cannot be read go to the chart as 0; the chart is switched on only when it took
    // them, a person is loaded, the preview tab is the one shown, and date, time and both
    // coordinates were read.
    case PreviewTab: {
        THoroscope& h = *Horoscope1;
        h.SetActive(false);
        if (h.HouseSystem() == 2)
            h.SetHouseSystem(0);
        const auto date = ReadBirthDate(text("BirthDate"));
        const auto time = ReadBirthTime(text("BirthTime"));
        const auto latitude = ReadableSexagesimal(names_.FieldByName("Latitude"), LargestLatitude);
        const auto longitude = ReadableSexagesimal(names_.FieldByName("Longitude"), LargestLongitude);
        // A record the chart refuses still loads into the boxes, where it can be put right.
        const bool taken = TakeIntoPreview({date ? DateNumber(*date) / 10000.0 : 0, time ? TimeNumber(*time) / 10000.0 : 0,
                                            Hundredths(latitude.value_or(0)), Hundredths(longitude.value_or(0)),
                                            Hundredths(ZoneHundredths(ReadZoneText(text("TimeZone")))),
                                            Hundredths(SummerHundredths(ReadSummerText(text("SummerTime"))))});
        h.SetActive(taken && editState_ != InitClear && TabSet1->TabIndex() == PreviewTab && date && time &&
                    latitude && longitude);
        break;
    }
    default:
        break;
    }
}

// An unreadable value is told under the given label and comes back empty.
std::optional<int> TNameDlg::StoredInteger(const char* field, const std::string& label) {
    const std::optional<int> value = ReadableNumber(names_.FieldByName(field));
    if (!value)
        TellUnreadable(label);
    return value;
}

void TNameDlg::Tell(const std::string& text) {
    // While previewing nothing is shown.
    if (!previewing_)
        ShowInfoBox(text);
}

void TNameDlg::TellUnreadable(const std::string& label) {
    Tell(UnreadableText(language_, Tok::StoredFieldUnreadable, label, PersonName()));
}

std::string TNameDlg::PersonName() const {
    return Edit_FirstName->Text() + " " + Edit_LastName->Text();
}

// Writes every box into the table's current record, which the caller has put into edit or append.
// The sex and modem fields get "U" and empty on every store.
void TNameDlg::StoreFields() {
    const auto set = [this](const char* field, const std::string& value) { names_.FieldByName(field).SetAsString(value); };
    set("FirstName", Edit_FirstName->Text());
    set("LastName", Edit_LastName->Text());
    set("BirthCountry", Edit_Country->Text());
    set("BirthTown", Edit_Place->Text());
    set("BirthDate", BirthDateText({StrToIntOrZero(Edit7->Text()), StrToIntOrZero(Edit6->Text()),
                                    StrToIntOrZero(Edit9->Text())}));
    set("BirthTime", BirthTimeText({StrToIntOrZero(Edit11->Text()), StrToIntOrZero(Edit12->Text()),
                                    StrToIntOrZero(Edit14->Text())}));
    names_.FieldByName("TimeUnknown").SetAsBoolean(CheckBoxUnknownTime->Checked());
    // Stored as the integer degrees*100+minutes: 55.30 times 100 is rounded, so a product a hair
    // below 5530 still stores 5530.
    names_.FieldByName("Latitude").SetAsInteger(int(std::lround(GetLatitude() * 100)));
    names_.FieldByName("Longitude").SetAsInteger(int(std::lround(GetLongitude() * 100)));
    set("TimeZone", ZoneText({StrToIntOrZero(Edit35->Text()), StrToIntOrZero(Edit36->Text()), IsToken(*Edit37, Tok::West)}));
    set("SummerTime", SummerText({StrToIntOrZero(Edit38->Text()), StrToIntOrZero(Edit39->Text()), false}));
    TEdit* boxes[] = {Edit40, Edit41, Edit42, Edit43, Edit44, Edit45, Edit46, Edit47};
    const char* fields[] = {"Address1", "Address2", "PostalCode", "Town", "Country", "HomePhone", "WorkPhone", "Fax"};
    for (int i = 0; i < 8; ++i)
        set(fields[i], boxes[i]->Text());
    TField& picture = names_.FieldByName("Picture");
    // A missing or empty picture clears the field.
    if (Image1->Picture().Graphic() && !Image1->Picture().Graphic()->Empty())
        picture.SetAsString(Image1->Picture().Bitmap().SaveToBytes());
    else
        picture.Clear();
    set("Notes", Memo1->Text());
    set("Sex", "U");
    set("Modem", "");
}

// Nothing is stored in the InitClear state or for data the checks refuse. A record with the boxes'
// names is edited and any other name appends; a table error is shown and answers false with the
// state unchanged. A person named as the startup person also goes to the startup settings.
bool TNameDlg::SavePerson() {
    if (editState_ == InitClear)
        return false;
    // The zone and summer time stored belong to the date and place stored.
    CorrectZoneAndSummer();
    if (!BirthDataValid())
        return false;
    try {
        // Names that no record holds make a new record: a renamed person leaves the old one stored.
        if (names_.FindKey({Edit_FirstName->Text(), Edit_LastName->Text()}))
            names_.Edit();
        else
            names_.Append();
        StoreFields();
        // A record left in edit would reach every later use of the table; the boxes keep what was typed.
        names_.PostOrCancel();
    } catch (const Exception& e) {
        Application->ShowException(e);
        return false;
    }
    // Set only after the record is posted.
    SetEditState(NameFound);
    if (Edit_FirstName->Text() == settings_.Startup.PersonF && Edit_LastName->Text() == settings_.Startup.PersonL)
        StoreStartupPerson(settings_, *this);
    return true;
}

bool TNameDlg::SaveAndReload() {
    if (!SavePerson())
        return false;
    // Reloaded from the table, so the boxes show what was stored and the loaded names become the
    // saved ones.
    LoadPerson(Edit_FirstName->Text(), Edit_LastName->Text());
    return true;
}

// Answers whether the shown person may be replaced. InitClear has nothing pending; NameFound
// stores only on request; a changed or new person without names is dropped; a changed person with
// a save request is stored without a question. Every other case asks: Yes stores, No throws the
// changes away, Cancel keeps everything and answers false.
bool TNameDlg::ConfirmPending(bool SaveRequested) {
    switch (editState_) {
    case InitClear:
        return true;
    case NameFound:
        return !SaveRequested || SaveAndReload();
    case NameChanged:
    case NewName:
        // A person without names is never stored.
        if (Edit_FirstName->Text().empty() && Edit_LastName->Text().empty()) {
            LoadPerson("", "");
            return true;
        }
        if (SaveRequested && editState_ == NameChanged)
            return SaveAndReload();
        break;
    }
    const std::string name = PersonName();
    const std::string question =
        language_.FormatToken(Tok::SaveChangesFormat, {name}).value_or(language_.GetToken(Tok::SaveChangesPrefix) + name);
    // Without the ask dialog the answer is Cancel, so nothing is replaced.
    const int answer = AskDlg ? AskDlg->Ask("", question, true) : mrCancel;
    if (answer == mrYes)
        return SaveAndReload();
    if (answer == mrNo) {
        // The stored person comes back under the names it was loaded by, also after a rename.
        if (editState_ == NameChanged)
            LoadPerson(loadedFirstName_, loadedLastName_);
        else
            LoadPerson("", "");
        return true;
    }
    return false;
}

// Checked from the box texts alone; the year box's own range, FirstBirthYear to LastBirthYear, is
// checked when that box is left.
bool TNameDlg::IsDateValid() {
    const int year = StrToIntOrZero(Edit7->Text());
    const int hour = StrToIntOrZero(Edit11->Text()), minute = StrToIntOrZero(Edit12->Text()),
              second = StrToIntOrZero(Edit14->Text());
    return year >= 1 && year <= 9999 && IsValidDate(year, StrToIntOrZero(Edit6->Text()), StrToIntOrZero(Edit9->Text())) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Checks run in order: date and time, sign letters, zone correction, unread boxes (which turn to
// the Details tab when not given), then the chart's acceptance. The chart's active state is put
// back after TakeIntoPreview switched it off.
bool TNameDlg::BirthDataValid() {
    if (!IsDateValid()) {
        ShowInfoBox(language_.GetToken(Tok::DateInvalid));
        return false;
    }
    if (!SignBoxesValid())
        return false;
    // The zone and summer time checked and charted belong to the date and place shown.
    CorrectZoneAndSummer();
    if (!unread_.Given(language_, {}, [this] { TabSet1->SetTabIndex(1); }))
        return false;
    // What the chart refuses is neither stored nor handed to the main window.
    const bool shown = Horoscope1->Active();
    if (!TakeIntoPreview(BoxValues()))
        return false;
    Horoscope1->SetActive(shown);
    return true;
}

// Its zone and summer getters run the correction first.
TNameDlg::TBirthValues TNameDlg::BoxValues() {
    return {GetBirthDate(), GetBirthTime(), GetLatitude(), GetLongitude(), GetZoneTime(), GetSummerTime()};
}

// The chart is switched off before the values are set and left off for the caller. A refused value
// ends the setting there, is reported unless previewing, and answers false.
bool TNameDlg::TakeIntoPreview(const TBirthValues& values) {
    THoroscope& h = *Horoscope1;
    h.SetActive(false);
    if (h.HouseSystem() == 2)
        h.SetHouseSystem(0);
    try {
        h.SetBirthDate(values.BirthDate);
        h.SetBirthTime(values.BirthTime);
        h.SetLatitude(values.Latitude);
        h.SetLongitude(values.Longitude);
        h.SetZoneTime(values.ZoneTime);
        h.SetSummerTime(values.SummerTime);
    } catch (const EHoroscopeException&) {
        if (!previewing_)
            Application->HandleException(this);
        return false;
    }
    return true;
}

bool TNameDlg::SignBoxesValid() {
    struct TSignRow {
        TEdit *Degrees, *Minutes, *Sign;
        int First, Second;
        const char* Label;
    };
    // Checked in order latitude, longitude, zone; the first refused row stops the check, its
    // label's caption going into the message.
    const TSignRow rows[] = {{Edit29, Edit30, Edit31, Tok::South, Tok::North, "LabelLatitude"},
                             {Edit32, Edit33, Edit34, Tok::West, Tok::East, "LabelLongitude"},
                             {Edit35, Edit36, Edit37, Tok::West, Tok::East, "LabelZone"}};
    for (const TSignRow& row : rows)
        if (!CheckSignLetter({row.Degrees, row.Minutes, row.Sign, row.First, row.Second}, language_,
                             dynamic_cast<TLabel*>(FindComponent(row.Label))->Caption()))
            return false;
    return true;
}

// The caption is set on every call, the buttons only when the state changes. OK needs names, Save
// a changed or new person, and the group and picture buttons a stored person; a state that is not
// stored also empties the group list, whose rows are keyed on stored names.
void TNameDlg::SetEditState(TNameEditState state) {
    if (settings_.Database)
        SetCaption(StateCaptions[state]);
    if (state == editState_)
        return;
    editState_ = state;
    const bool named = state != InitClear;
    const bool stored = state == NameFound || state == NameChanged;
    ButtonOK->SetEnabled(named);
    ButtonSave->SetEnabled(state == NameChanged || state == NewName);
    if (!stored)
        ListBoxGroups->Items().Clear();
    ButtonInsertGroup->SetEnabled(stored);
    ButtonRemoveGroup->SetEnabled(stored);
    ButtonInsertPicture->SetEnabled(stored);
    ShowPicture();
}

// InitClear and NewName become NewName, NameFound and NameChanged become NameChanged; nothing
// changes while loading.
void TNameDlg::MarkChanged() {
    if (loading_)
        return;
    if (editState_ == InitClear || editState_ == NewName)
        SetEditState(NewName);
    else
        SetEditState(NameChanged);
}

void TNameDlg::TimeBoxChanged() {
    if (loading_)
        return;
    // Set before MarkChanged; the next read of the zone or summer time corrects them.
    timeDirty_ = true;
    // A changed birth moment is a change of the stored person: OK then asks before it closes.
    MarkChanged();
}

void TNameDlg::ShowPicture() {
    const bool shown = Image1->Picture().Graphic() && !Image1->Picture().Graphic()->Empty();
    ButtonRemovePicture->SetEnabled(shown);
    Image1->Invalidate();
}

void TNameDlg::InsertPicture() {
    TBitmap pasted;
    if (!Clipboard().GetBitmap(pasted))
        return;
    // Pasted pictures are cut to the image's size: 300x200 pasted into a 150x180 box keeps its
    // top-left 150x180.
    const int w = std::min(pasted.Width(), Image1->Width());
    const int h = std::min(pasted.Height(), Image1->Height());
    auto picture = std::make_unique<TBitmap>();
    // Every one of the w x h pixels from the top-left corner.
    picture->Assign(pasted.Image().copy(0, 0, w, h));
    Image1->Picture().SetGraphic(std::move(picture));
    ShowPicture();
    MarkChanged();
}

void TNameDlg::RemovePicture() {
    if (!Image1->Picture().Graphic() || Image1->Picture().Graphic()->Empty())
        return;
    // The removed picture goes to the clipboard, from where Insert can bring it back.
    Clipboard().SetBitmap(Image1->Picture().Bitmap());
    Image1->Picture().SetGraphic(nullptr);
    ShowPicture();
    MarkChanged();
}

// Lists the group rows of the names now in the boxes, searched from the nearest key of both names
// and walked while both match.
void TNameDlg::LoadGroups() {
    ListBoxGroups->Items().Clear();
    TKivTable& groups = tables_.NAMEGRPS();
    TIndexScope index(groups, "");
    const std::string first = Edit_FirstName->Text(), last = Edit_LastName->Text();
    for (groups.FindNearest({first, last});
         !groups.Eof() && groups.FieldByName("FirstName").AsString() == first &&
         groups.FieldByName("LastName").AsString() == last;
         groups.Next())
        ListBoxGroups->Items().Add(groups.FieldByName("GroupName").AsString());
}

bool TNameDlg::NamesStored() {
    // Group rows carry the names, so they need the names as stored: unchanged names pass, changed
    // ones are stored first if the user agrees.
    if (Edit_FirstName->Text() == loadedFirstName_ && Edit_LastName->Text() == loadedLastName_)
        return true;
    const std::string name = PersonName();
    const std::string question = language_.FormatToken(Tok::SaveBeforeGroupsFormat, {name}).value_or(name);
    return AskDlg && AskDlg->AskYesNo(question) && SaveAndReload();
}

void TNameDlg::InsertGroup() {
    if (!NamesStored() || !picker_ || picker_->PickGroup() != mrOk)
        return;
    const std::string group = picker_->SelectedText();
    // An empty choice or a group already listed adds nothing.
    if (group.empty() || ListBoxGroups->Items().IndexOf(group) >= 0)
        return;
    TKivTable& groups = tables_.NAMEGRPS();
    // Stored at once, without waiting for OK.
    groups.AppendRecord({Edit_FirstName->Text(), Edit_LastName->Text(), group});
    ListBoxGroups->Items().Add(group);
}

void TNameDlg::RemoveGroup() {
    const int index = ListBoxGroups->ItemIndex();
    if (index < 0 || !NamesStored())
        return;
    TKivTable& groups = tables_.NAMEGRPS();
    TIndexScope primary(groups, "");
    if (!groups.FindKey({Edit_FirstName->Text(), Edit_LastName->Text(), ListBoxGroups->Items()[index]}))
        return;
    // The list is reloaded from the table and the selection stays in place or moves to the last
    // item: removing the third of three selects index 1.
    groups.Delete();
    LoadGroups();
    const int count = ListBoxGroups->Items().Count();
    ListBoxGroups->SetItemIndex(count == 0 ? -1 : std::min(index, count - 1));
}

// The correction runs at once, so the zone and summer time fit the chosen hour.
void TNameDlg::ChooseUnknownHour(int hour) {
    Edit11->SetText(TwoDigitText(hour));
    Edit12->SetText("00");
    Edit14->SetText("00");
    CorrectZoneAndSummer();
}

// A changed or stored person is stored without a question; a new person is asked about.
void TNameDlg::SaveClick() {
    if (BirthDataValid())
        ConfirmPending(true);
}

// OK closes only with a stored person shown, the NameFound state after any question. When the
// state was another, the record now shown is checked again.
void TNameDlg::OkClick() {
    if (!BirthDataValid())
        return;
    const bool changed = editState_ != NameFound;
    if (!ConfirmPending(false) || editState_ != NameFound)
        return;
    // "No" brought the stored row back: what it shows is charted only once checked. A value of
    // it that cannot be read was told as the boxes were emptied.
    if (changed && (unread_.RevealNotGiven([this] { TabSet1->SetTabIndex(1); }) || !BirthDataValid()))
        return;
    SetModalResult(mrOk);
}

void TNameDlg::CancelClick() {
    if (FirstStart)
        settings_.SetHereAndNow(true);
    if (ConfirmPending(false))
        SetModalResult(mrCancel);
}

void TNameDlg::CleanClick() {
    if (!ConfirmPending(false))
        return;
    LoadPerson("", "");
    Edit_FirstName->SetFocus();
}

// Without a picker nothing happens. Pending changes are settled first; a cancelled search reloads
// the names shown before it, which clears the boxes when no record holds them.
void TNameDlg::SearchName(bool FirstNameFirst) {
    if (!picker_)
        return;
    // Settled first, as Clear does: the search replaces what the dialog shows.
    if (!ConfirmPending(false))
        return;
    const std::string first = Edit_FirstName->Text(), last = Edit_LastName->Text();
    // The picker reloads its names when it fills its list: no load of its own beforehand.
    if (picker_->PickName(FirstNameFirst) == mrOk)
        LoadPerson(picker_->SelectedFirstName(), picker_->SelectedLastName());
    else
        LoadPerson(first, last);
    // Focus goes to OK only when it can be pressed.
    if (ButtonOK->Enabled())
        ButtonOK->SetFocus();
}

// Entering the preview needs ShowPreview to pass, else the tab stays; leaving it switches the
// chart off; entering the Details tab corrects the zone and summer time shown there.
void TNameDlg::TabChanging(int newTab, bool& allow) {
    if (newTab == PreviewTab) {
        allow = ShowPreview();
        if (!allow)
            return;
    } else if (TabSet1->TabIndex() == PreviewTab) {
        Horoscope1->SetActive(false);
    }
    if (newTab == 1)
        CorrectZoneAndSummer();
    Notebook1->SetPageIndex(newTab);
}

bool TNameDlg::ShowPreview() {
    if (!BirthDataValid())
        return false;
    THoroscope& h = *Horoscope1;
    // The calendar change is looked up for the country, place and date in the boxes.
    h.SetGregorianStart(tables_.GetGregorianStart(GetCountry(), GetPlace(), GetBirthDate()));
    h.SetActive(true);
    return true;
}

void InstallNameDialog() {
    // An owner that is not the main window gives no dialog; the search dialog serves as the
    // picker.
    PersonDialogFactory = [](TComponent* owner) -> TPersonDialog* {
        auto* main = dynamic_cast<TForm_KIV_Main*>(owner);
        if (!main)
            return nullptr;
        return new TNameDlg(owner, *main->KIV_Language, *DataCollection, main->Settings(), SearchDlg);
    };
}
