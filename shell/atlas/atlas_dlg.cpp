/*
 * Runs the atlas dialog, whose four tabbed pages edit countries, places, time-zone definitions and
 * summer-time definitions in the tables of TDataCollection. The constructor builds the pages,
 * translates them and then arranges the date rows by their translated labels. ShowState and
 * ShowPlace copy stored rows into the boxes. LoadZoneHistory and LoadSummerHistory read a
 * definition's periods into zoneHistory_ or summerHistory_, and remember its id in ZoneIdText or
 * SummerIdText; the Show…History methods then list those periods. Add and Delete write or remove a
 * single period row and then reload. Save acts on the active page. boxCorrected_ and unread_ hold
 * back writes after a box was corrected or a stored value was unreadable.
 */
#include "atlas_dlg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "ask_dlg.h"
#include "astro_controls.h"
#include "astro_utils.h"
#include "beep.h"
#include "birth_encodings.h"
#include "buttons.h"
#include "containers.h"
#include "coordinate_boxes.h"
#include "date_time.h"
#include "form_building.h"
#include "graphic_controls.h"
#include "kiv_data.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "main_window.h"
#include "quick_help_window.h"
#include "search_dlg.h"
#include "text_controls.h"

// A signed row together with its label, whose caption names the row in messages about unreadable
// values or a missing sign letter.
struct TAtlasDlg::TLabelledRow {
    TSignedRow Row;
    TLabel* Label;
};

namespace {

// The page order is the order of the tabs the constructor creates, so these values are also
// ActivePageIndex values.
enum TAtlasPage { CountriesPage, PlacesPage, ZonesPage, SummersPage };

// Help numbers of the form and of Clear, Save, Close and Help, by page.
struct TPageHelp {
    int Form, Clear, Save, Close, Help;
};
// Indexed by TAtlasPage; each entry holds the numbers in the order Form, Clear, Save, Close, Help.
constexpr TPageHelp PageHelp[4] = {
    {13, 11, 12, 9, 10}, {500, 507, 508, 505, 506}, {480, 486, 487, 484, 485}, {440, 451, 452, 449, 450}};
constexpr int TabTokens[4] = {Tok::TabCountries, Tok::TabPlaces, Tok::TabTimeZones, Tok::TabSummerTimes};
// Stored as a place's ZoneRef or SummerRef when its zone or summer-time name matches no
// definition.
constexpr const char* NoDefinition = "0000";

// The whole text must parse as a number; "12a" and an empty text give -1. In NextAtlasId, -1 never
// beats the starting 0, so ids that are not numbers are ignored.
int NumberOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

struct TDateBoxes {
    TEdit *Year, *Month, *Day;
};

int DateBoxesValue(const TDateBoxes& boxes) {
    return DateNumber(
        {StrToIntOrZero(boxes.Year->Text()), StrToIntOrZero(boxes.Month->Text()), StrToIntOrZero(boxes.Day->Text())});
}

// Splits a year*10000 + month*100 + day number. For example, 19450408 shows 1945, 4 and 8, with
// month and day passed through TwoDigitText.
void ShowDateBoxes(const TDateBoxes& boxes, int date) {
    boxes.Year->SetText(std::to_string(date / 10000));
    boxes.Month->SetText(TwoDigitText(date / 100 % 100));
    boxes.Day->SetText(TwoDigitText(date % 100));
}

// The checks of Add: a start year of 1501..2499 and a day of the calendar (no 31 February).
bool StartDateAccepted(const TDateBoxes& boxes) {
    const int year = StrToIntOrZero(boxes.Year->Text());
    return year >= 1501 && year <= 2499 &&
           IsValidDate(year, StrToIntOrZero(boxes.Month->Text()), StrToIntOrZero(boxes.Day->Text()));
}

// A Gregorian start is optional: empty boxes (or a stored 0) give none, else it is checked as a start is.
bool GregorianDateAccepted(const TDateBoxes& boxes) {
    return DateBoxesValue(boxes) == 0 || StartDateAccepted(boxes);
}

// Hours 0..23 and minutes 0..59 as hours*100 + minutes; -1 otherwise.
int ClockValue(const TEdit& hours, const TEdit& minutes) {
    // For example, 7 and 30 give 730, and 24 hours gives -1, which AddSummerPeriod rejects.
    const int h = StrToIntOrZero(hours.Text()), m = StrToIntOrZero(minutes.Text());
    return h >= 0 && h <= 23 && m >= 0 && m <= 59 ? h * 100 + m : -1;
}

// A duration as hh:mm; the locale's time format would turn it into a time of day ("1:00 AM").
std::string DurationText(int hhmm) {
    const TCoordinateParts size = SplitCoordinate(hhmm);
    return TwoDigitText(size.Degrees) + ":" + TwoDigitText(size.Minutes);
}

// Whether a period of the definition starts at the key's moment. A summer period starts at a date and
// a time: the shipped histories hold two changes on one day.
bool PeriodStored(TTable& periods, const std::vector<TValue>& start) {
    // FindKey matches the whole key. A summer period with the same date but another time therefore
    // does not count as stored.
    TIndexScope primary(periods, "");
    return periods.FindKey(start);
}

// No question box answers No: nothing is written without one.
bool Agrees(const std::string& question) {
    // Without AskDlg the answer is No.
    return AskDlg && AskDlg->AskYesNo(question);
}

} // namespace

// Walks every row, which leaves the cursor at Eof. For example, ids "1001", "9999" and "10000"
// give "10001", and an empty table, or one with no id above 1000, gives "1001".
std::string NextAtlasId(TTable& table, const char* idField) {
    // The highest number, not the last text in key order: "10000" sorts before "9999".
    int highest = 0;
    for (table.First(); !table.Eof(); table.Next())
        highest = std::max(highest, NumberOf(table.FieldByName(idField).AsString()));
    return std::to_string(highest > 1000 ? highest + 1 : 1001);
}

TAtlasDlg::TAtlasDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, TSearchDlg* search,
                     TLocaleFormats formats)
    : TForm(owner), language_(language), tables_(tables), search_(search), formats_(std::move(formats)) {
    DesignDialog(*this, "AtlasDlg", Tok::AtlasCaption, "Atlas", HelpNumber, 520, 390);
    // The page control is placed first so that the tab sheets created next can attach to it.
    TabbedNotebook1 = PlaceControl<TPageControl>(this, this, "TabbedNotebook1", 0, {8, 8, 512, 340});
    const char* tabs[4] = {"Countries", "Places", "Time Zones", "Summer Times"};
    TTabSheet* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new TTabSheet(this);
        pages[i]->SetName(std::string("TabSheet") + char('1' + i));
        pages[i]->SetCaption(tabs[i]);
        pages[i]->SetPageControl(TabbedNotebook1);
    }
    BuildCountriesPage(pages[CountriesPage]);
    BuildPlacesPage(pages[PlacesPage]);
    BuildZonesPage(pages[ZonesPage]);
    BuildSummersPage(pages[SummersPage]);
    // The handler is attached only after all four pages exist, because PageChanged reads boxes on
    // every page.
    TabbedNotebook1->OnChange = [this](TObject*) { PageChanged(); };

    ButtonClean = PlaceButton(*this, "ButtonClean", Tok::AtlasClear, {8, 350, 108, 375}, "Cl&ear", mrNone);
    ButtonSave = PlaceButton(*this, "ButtonSave", Tok::AtlasSave, {116, 350, 216, 375}, "&Save", mrNone);
    ButtonClose = PlaceButton(*this, "ButtonClose", Tok::AtlasClose, {304, 350, 404, 375}, "&Close", mrCancel);
    ButtonClose->SetCancel(true);
    ButtonHelp = PlaceButton(*this, "ButtonHelp", 502, {412, 350, 512, 375}, "&Help", mrNone);
    // Clear empties only the page that is showing.
    ButtonClean->OnClick = [this](TObject*) { ClearPage(TabbedNotebook1->ActivePageIndex()); };
    ButtonSave->OnClick = [this](TObject*) { SaveClick(); };
    // The help shown is the one PageChanged set for the active page.
    ButtonHelp->OnClick = [this](TObject*) {
        if (QHelpWin)
            QHelpWin->ShowHelp(HelpContext());
    };

    // Translation comes before arranging: the date rows are laid out by the widths of their
    // translated labels.
    language_.TranslateForm(*this);
    const auto arrange = [this](const char* prefix, const TDateBoxes& boxes) {
        const auto label = [this, prefix](const char* part) {
            // PlaceDateRow names each part's label as the row prefix followed by Year, Month or
            // Day, so "LabelGregorian" finds "LabelGregorianYear" and so on.
            return dynamic_cast<TControl*>(FindComponent(std::string(prefix) + part));
        };
        ArrangeDateEdits(*label("Year"), *boxes.Year, *label("Month"), *boxes.Month, *label("Day"), *boxes.Day,
                         formats_.ShortDate);
    };
    arrange("LabelGregorian", {Edit43, Edit45, Edit47});
    arrange("LabelZoneStart", {Edit50, Edit52, Edit54});
    arrange("LabelSummerStart", {Edit64, Edit66, Edit68});
    // The Delete buttons stay disabled until a listed history has at least one period.
    BitBtnDelZone->SetEnabled(false);
    BitBtnDelSummer->SetEnabled(false);
    // Clicking Add or Save leaves a box first: a value its range check puts right then is shown
    // before anything is written.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* box = dynamic_cast<TEdit*>(Components(i)); box && box->OnExit) {
            // Wraps each box's own range check. If the check changes what was typed, boxCorrected_
            // is set, and the next Add or Save click only consumes that flag, so the corrected
            // value is seen before anything is written.
            box->OnExit = [this, box, check = box->OnExit](TObject* sender) {
                const std::string typed = box->Text();
                check(sender);
                boxCorrected_ = boxCorrected_ || box->Text() != typed;
            };
        }
    // Every page starts empty. ShowPage then also sets the help numbers and the caption for the
    // Countries page.
    for (int page = 0; page < 4; ++page)
        ClearPage(page);
    ShowPage(CountriesPage);
}

TAtlasDlg::~TAtlasDlg() = default;

namespace {

TLabel* RowLabel(TComponent* owner, TWinControl* page, const char* name, int tag, int y, const char* caption) {
    // The label sits 3 pixels lower than the 22-pixel box beside it, so its text lines up with the
    // box text.
    return PlaceControl<TLabel>(owner, page, name, tag, {10, y + 3, 180, y + 19}, caption);
}

// The year, month and day boxes of a date row from x on, each after a label of fixed width, since
// the rows are arranged by their labels' widths. A label's text ends a few pixels before its box.
TDateBoxes PlaceDateRow(TComponent* owner, TWinControl* page, const std::string& prefix,
                        const std::array<const char*, 3>& boxNames, int x, int y) {
    // Each label is LabelWidth wide, its box follows after Gap, and x moves on past the box. From
    // x = 10: Year label 10..60 and box 64..108; Month label 108..158 and box 162..194; Day label
    // 194..244 and box 248..280.
    constexpr int LabelWidth = 50, Gap = 4;
    struct TPart {
        const char* Name;
        int Token;
        const char* Caption;
        int Width, MaxLength, Min, Max;
    };
    // Min and Max are the range the box's own check is given; StartDateAccepted applies its own
    // year range when a period is added.
    const TPart parts[3] = {{"Year", Tok::YearLabel, "Year", 44, 4, 1500, 2099},
                            {"Month", Tok::MonthLabel, "Month", 32, 2, 1, 12},
                            {"Day", Tok::DayLabel, "Day", 32, 2, 1, 31}};
    TEdit* boxes[3];
    for (int i = 0; i < 3; ++i) {
        const TPart& part = parts[i];
        auto* label = PlaceControl<TLabel>(owner, page, prefix + part.Name, part.Token,
                                           {x, y + 3, x + LabelWidth, y + 19}, part.Caption);
        label->SetAutoSize(false);
        label->SetBounds(x, y + 3, LabelWidth, 16);
        label->SetAlignment(taRightJustify);
        const int left = x + LabelWidth + Gap;
        boxes[i] = PlaceNumberBox(owner, page, boxNames[std::size_t(i)], {left, y, left + part.Width, y + 22},
                                  part.MaxLength, part.Min, part.Max);
        x = left + part.Width;
    }
    return {boxes[0], boxes[1], boxes[2]};
}

} // namespace

TSpeedButton* TAtlasDlg::PlacePicker(TTabSheet* page, const char* name, TRect bounds) {
    return PlaceControl<TSpeedButton>(this, page, name, 0, bounds, "...");
}

void TAtlasDlg::BuildCountriesPage(TTabSheet* page) {
    PlaceControl<TLabel>(this, page, "LabelCountry", Tok::CountryLabel, {10, 13, 110, 29}, "Country:");
    Edit_Country_State_Name = PlaceControl<TEdit>(this, page, "Edit_Country_State_Name", 0, {110, 10, 330, 32});
    Edit_Country_State_Name->SetMaxLength(48);
    SpeedButton_Country_State_Name = PlacePicker(page, "SpeedButton_Country_State_Name", {332, 10, 354, 32});
    SpeedButton_Country_State_Name->OnClick = [this](TObject*) {
        // The country is shown only when the picker closes with OK.
        if (search_ && search_->PickCountry() == mrOk)
            ShowState(search_->SelectedText());
    };
    struct TRowDesign {
        const char *Label, *Caption;
        int Token;
        const char *Degrees, *Minutes, *Sign;
        int MaxDegrees, Positive, Negative;
        TEdit **DegreesBox, **MinutesBox, **SignBox;
    };
    // Each design points at the members it fills, so one loop creates Edit3 to Edit25.
    // PlaceSignBox takes the negative token before the positive one.
    const TRowDesign rows[4] = {
        {"LabelNorthernmost", "Northernmost latitude:", Tok::NorthernmostLatitude, "Edit3", "Edit5", "Edit7", 90,
         Tok::North, Tok::South, &Edit3, &Edit5, &Edit7},
        {"LabelSouthernmost", "Southernmost latitude:", Tok::SouthernmostLatitude, "Edit9", "Edit11", "Edit13", 90,
         Tok::North, Tok::South, &Edit9, &Edit11, &Edit13},
        {"LabelEasternmost", "Easternmost longitude:", Tok::EasternmostLongitude, "Edit15", "Edit17", "Edit19", 180,
         Tok::West, Tok::East, &Edit15, &Edit17, &Edit19},
        {"LabelWesternmost", "Westernmost longitude:", Tok::WesternmostLongitude, "Edit21", "Edit23", "Edit25", 180,
         Tok::West, Tok::East, &Edit21, &Edit23, &Edit25}};
    for (int i = 0; i < 4; ++i) {
        const TRowDesign& row = rows[i];
        // The rows are 32 pixels apart, starting at y = 56: 56, 88, 120, 152.
        const int y = 56 + 32 * i;
        TLabel* label = RowLabel(this, page, row.Label, row.Token, y, row.Caption);
        *row.DegreesBox = PlaceNumberBox(this, page, row.Degrees, {190, y, 226, y + 22}, 3, 0, row.MaxDegrees);
        *row.MinutesBox = PlaceNumberBox(this, page, row.Minutes, {230, y, 262, y + 22}, 2, 0, 59);
        *row.SignBox = PlaceSignBox(this, page, row.Sign, {266, y, 290, y + 22}, language_, row.Negative, row.Positive);
        // The order of countryRows_ matches the field order MaxLatitude, MinLatitude,
        // MaxLongitude, MinLongitude that ShowState and SaveCountry index by position.
        countryRows_.push_back({{*row.DegreesBox, *row.MinutesBox, *row.SignBox, row.Positive, row.Negative}, label});
    }
}

void TAtlasDlg::BuildPlacesPage(TTabSheet* page) {
    PlaceControl<TLabel>(this, page, "LabelPlace", Tok::PlaceLabel, {10, 13, 110, 29}, "Place:");
    Edit_Place_Name = PlaceControl<TEdit>(this, page, "Edit_Place_Name", 0, {110, 10, 330, 32});
    Edit_Place_Name->SetMaxLength(64);
    SpeedButton_Place_Name = PlacePicker(page, "SpeedButton_Place_Name", {332, 10, 354, 32});
    SpeedButton_Place_Name->OnClick = [this](TObject*) {
        // The picker lists the places of the country typed on the Countries page, and the pick is
        // then shown with its stored values.
        if (!search_ || search_->PickPlace(Edit_Country_State_Name->Text()) != mrOk)
            return;
        Edit_Place_Name->SetText(search_->SelectedText());
        ShowPlace(Edit_Country_State_Name->Text(), Edit_Place_Name->Text());
    };
    TLabel* latitude = RowLabel(this, page, "LabelLatitude", Tok::LatitudeLabel, 56, "Latitude:");
    // Latitude degrees take two digits up to 90; longitude degrees below take three digits up to
    // 180.
    Edit28 = PlaceNumberBox(this, page, "Edit28", {190, 56, 226, 78}, 2, 0, 90);
    Edit30 = PlaceNumberBox(this, page, "Edit30", {230, 56, 262, 78}, 2, 0, 59);
    Edit32 = PlaceSignBox(this, page, "Edit32", {266, 56, 290, 78}, language_, Tok::South, Tok::North);
    TLabel* longitude = RowLabel(this, page, "LabelLongitude", Tok::LongitudeLabel, 88, "Longitude:");
    Edit34 = PlaceNumberBox(this, page, "Edit34", {190, 88, 226, 110}, 3, 0, 180);
    Edit36 = PlaceNumberBox(this, page, "Edit36", {230, 88, 262, 110}, 2, 0, 59);
    Edit38 = PlaceSignBox(this, page, "Edit38", {266, 88, 290, 110}, language_, Tok::West, Tok::East);
    // placeRows_[0] is latitude and placeRows_[1] is longitude, as ShowPlace and SavePlace index
    // them.
    placeRows_ = {{{Edit28, Edit30, Edit32, Tok::North, Tok::South}, latitude},
                  {{Edit34, Edit36, Edit38, Tok::West, Tok::East}, longitude}};
    RowLabel(this, page, "LabelZone", Tok::TimeZoneLabel, 132, "Time zone:");
    Edit_Time_Zone = PlaceControl<TEdit>(this, page, "Edit_Time_Zone", 0, {190, 132, 410, 154});
    SpeedButton_Time_Zone = PlacePicker(page, "SpeedButton_Time_Zone", {412, 132, 434, 154});
    RowLabel(this, page, "LabelSummer", Tok::SummerTimeLabel, 164, "Summer time:");
    Edit_Summer_Time = PlaceControl<TEdit>(this, page, "Edit_Summer_Time", 0, {190, 164, 410, 186});
    SpeedButton_Summer_Time = PlacePicker(page, "SpeedButton_Summer_Time", {412, 164, 434, 186});
    // Only the name is filled in; SavePlace resolves it to an id when the place is written.
    SpeedButton_Time_Zone->OnClick = [this](TObject*) {
        if (search_ && search_->PickZone() == mrOk)
            Edit_Time_Zone->SetText(search_->SelectedText());
    };
    SpeedButton_Summer_Time->OnClick = [this](TObject*) {
        if (search_ && search_->PickSummer() == mrOk)
            Edit_Summer_Time->SetText(search_->SelectedText());
    };
}

void TAtlasDlg::BuildZonesPage(TTabSheet* page) {
    PlaceControl<TLabel>(this, page, "LabelZoneName", Tok::TimeZoneLabel, {10, 13, 110, 29}, "Time zone:");
    Edit_Time_ZoneD = PlaceControl<TEdit>(this, page, "Edit_Time_ZoneD", 0, {110, 10, 330, 32});
    Edit_Time_ZoneD->SetMaxLength(40);
    SpeedButton_Time_ZoneD = PlacePicker(page, "SpeedButton_Time_ZoneD", {332, 10, 354, 32});
    SpeedButton_Time_ZoneD->OnClick = [this](TObject*) {
        // Picking the zone already shown returns early, so the history is not reloaded and the
        // boxes keep what was typed.
        if (!search_ || search_->PickZone() != mrOk || search_->SelectedText() == Edit_Time_ZoneD->Text())
            return;
        Edit_Time_ZoneD->SetText(search_->SelectedText());
        LoadZoneHistory(Edit_Time_ZoneD->Text());
        ShowZoneHistory();
    };
    PlaceControl<TLabel>(this, page, "LabelGregorian", Tok::GregorianFrom, {10, 42, 300, 58}, "Gregorian calendar from:");
    // "LabelGregorian" is both the heading label and the prefix of the row's part labels, which
    // the constructor and LabelCaption look up by name.
    const TDateBoxes gregorian = PlaceDateRow(this, page, "LabelGregorian", {"Edit43", "Edit45", "Edit47"}, 10, 62);
    Edit43 = gregorian.Year, Edit45 = gregorian.Month, Edit47 = gregorian.Day;

    ListBoxZoneTimes = PlaceControl<TListBox>(this, page, "ListBoxZoneTimes", 0, {10, 96, 226, 296});
    ListBoxZoneTimes->OnClick = [this](TObject*) { ShowZonePeriod(ListBoxZoneTimes->ItemIndex()); };
    // A double click shows the period just as a single click does.
    ListBoxZoneTimes->OnDblClick = ListBoxZoneTimes->OnClick;
    BitBtnAddZone = PlaceControl<TBitBtn>(this, page, "BitBtnAddZone", Tok::AddButton, {232, 96, 322, 121}, "&Add");
    BitBtnDelZone = PlaceControl<TBitBtn>(this, page, "BitBtnDelZone", Tok::OrbsDelete, {326, 96, 416, 121}, "&Delete");
    BitBtnAddZone->OnClick = [this](TObject*) { AddZonePeriod(); };
    BitBtnDelZone->OnClick = [this](TObject*) { DeleteZonePeriod(); };
    const TDateBoxes zoneStart = PlaceDateRow(this, page, "LabelZoneStart", {"Edit50", "Edit52", "Edit54"}, 232, 136);
    Edit50 = zoneStart.Year, Edit52 = zoneStart.Month, Edit54 = zoneStart.Day;
    TLabel* offset = PlaceControl<TLabel>(this, page, "LabelZoneOffset", Tok::TimeZoneLabel, {232, 176, 490, 192}, "Time zone:");
    // A zone or summer time the person dialog and the chart cannot take is never stored.
    Edit56 = PlaceNumberBox(this, page, "Edit56", {286, 196, 322, 218}, 2, 0, MaxZoneHours);
    Edit58 = PlaceNumberBox(this, page, "Edit58", {326, 196, 358, 218}, 2, 0, 59);
    Edit60 = PlaceSignBox(this, page, "Edit60", {362, 196, 386, 218}, language_, Tok::West, Tok::East);
    // A single row, read by index 0 in the Show, Add and Load methods.
    zoneRows_ = {{{Edit56, Edit58, Edit60, Tok::West, Tok::East}, offset}};
}

void TAtlasDlg::BuildSummersPage(TTabSheet* page) {
    PlaceControl<TLabel>(this, page, "LabelSummerName", Tok::SummerTimeLabel, {10, 13, 110, 29}, "Summer time:");
    Edit_Name_of_D = PlaceControl<TEdit>(this, page, "Edit_Name_of_D", 0, {110, 10, 330, 32});
    Edit_Name_of_D->SetMaxLength(40);
    SpeedButton_Name_of_D = PlacePicker(page, "SpeedButton_Name_of_D", {332, 10, 354, 32});
    SpeedButton_Name_of_D->OnClick = [this](TObject*) {
        if (!search_ || search_->PickSummer() != mrOk || search_->SelectedText() == Edit_Name_of_D->Text())
            return;
        Edit_Name_of_D->SetText(search_->SelectedText());
        LoadSummerHistory(Edit_Name_of_D->Text());
        ShowSummerHistory();
    };
    ListBoxSummerTimes = PlaceControl<TListBox>(this, page, "ListBoxSummerTimes", 0, {10, 44, 226, 296});
    ListBoxSummerTimes->OnClick = [this](TObject*) { ShowSummerPeriod(ListBoxSummerTimes->ItemIndex()); };
    ListBoxSummerTimes->OnDblClick = ListBoxSummerTimes->OnClick;
    BitBtnAddSummer = PlaceControl<TBitBtn>(this, page, "BitBtnAddSummer", Tok::AddButton, {232, 44, 322, 69}, "&Add");
    BitBtnDelSummer = PlaceControl<TBitBtn>(this, page, "BitBtnDelSummer", Tok::OrbsDelete, {326, 44, 416, 69}, "&Delete");
    BitBtnAddSummer->OnClick = [this](TObject*) { AddSummerPeriod(); };
    BitBtnDelSummer->OnClick = [this](TObject*) { DeleteSummerPeriod(); };
    const TDateBoxes summerStart = PlaceDateRow(this, page, "LabelSummerStart", {"Edit64", "Edit66", "Edit68"}, 232, 84);
    Edit64 = summerStart.Year, Edit66 = summerStart.Month, Edit68 = summerStart.Day;
    PlaceControl<TLabel>(this, page, "LabelSummerFrom", Tok::HourLabel, {232, 124, 284, 140}, "Hour");
    // The ranges 0..23 and 0..59 are the same ones ClockValue accepts.
    Edit70 = PlaceNumberBox(this, page, "Edit70", {286, 120, 322, 142}, 2, 0, 23);
    Edit72 = PlaceNumberBox(this, page, "Edit72", {326, 120, 358, 142}, 2, 0, 59);
    PlaceControl<TLabel>(this, page, "LabelSummerValue", Tok::SummerTimeLabel, {232, 160, 490, 176}, "Summer time:");
    // The summer difference has no sign box: it is kept as hours*100 + minutes, never below zero
    // as typed.
    Edit74 = PlaceNumberBox(this, page, "Edit74", {286, 180, 322, 202}, 2, 0, MaxSummerHours);
    Edit76 = PlaceNumberBox(this, page, "Edit76", {326, 180, 358, 202}, 2, 0, 59);
}

void TAtlasDlg::DoShow() {
    // Once per show: a question or picker over the dialog would otherwise bring the first
    // country back over the one picked.
    SetCaption(language_.GetToken(Tok::AtlasCaption));
    for (int i = 0; i < 4; ++i)
        if (const std::string text = language_.GetToken(TabTokens[i]); !text.empty())
            TabbedNotebook1->Pages(i)->SetCaption(text);
    // Shows the first country in primary-key order, or an empty page when there is none.
    TKivTable& states = tables_.STATES();
    TIndexScope primary(states, "");
    states.First();
    if (states.Eof())
        ClearPage(CountriesPage);
    else
        ShowState(states.FieldByName("StateName").AsString());
    // The base handler runs last, after the captions and the country are in place.
    TForm::DoShow();
}

std::string TAtlasDlg::FormatOrFallback(int formatToken, const std::string& argument,
                                        const std::string& fallback) const {
    // The fallback is used when the language holds no usable format for the token.
    return language_.FormatToken(formatToken, {argument}).value_or(fallback);
}

std::string TAtlasDlg::PeriodDateText(int date) const {
    return FormatDateText(formats_.ShortDate, date / 10000, date / 100 % 100, date % 100);
}

void TAtlasDlg::ShowPage(int page) {
    TabbedNotebook1->SetActivePageIndex(page);
    PageChanged();
}

void TAtlasDlg::PageChanged() {
    // Clamping keeps the PageHelp index within 0..3 whatever index the control reports.
    const int page = std::clamp(TabbedNotebook1->ActivePageIndex(), 0, 3);
    const TPageHelp& help = PageHelp[page];
    SetHelpContext(help.Form);
    ButtonClean->SetHelpContext(help.Clear);
    ButtonSave->SetHelpContext(help.Save);
    ButtonClose->SetHelpContext(help.Close);
    ButtonHelp->SetHelpContext(help.Help);
    switch (page) {
    case CountriesPage:
        SetCaption(language_.GetToken(Tok::AtlasCaption));
        break;
    case PlacesPage: {
        const std::string country = Edit_Country_State_Name->Text();
        // The caption names the country, and ShowPlace refreshes the place for that country, which
        // may have changed on the Countries page.
        SetCaption(FormatOrFallback(Tok::PlacesInFormat, country,
                                    language_.GetToken(Tok::PlaceCount) + " [" + country + "]"));
        ShowPlace(country, Edit_Place_Name->Text());
        break;
    }
    case ZonesPage:
        SetCaption(language_.GetToken(Tok::TimeZonesCaption));
        // The Zones page takes its name from the place's time-zone box. Its period boxes are
        // emptied because any period shown before belonged to the earlier definition.
        Edit_Time_ZoneD->SetText(Edit_Time_Zone->Text());
        LoadZoneHistory(Edit_Time_ZoneD->Text());
        ShowZoneHistory();
        ClearControlTexts({Edit50, Edit52, Edit54, Edit56, Edit58, Edit60});
        break;
    case SummersPage:
        SetCaption(language_.GetToken(Tok::SummerTimesCaption));
        Edit_Name_of_D->SetText(Edit_Summer_Time->Text());
        LoadSummerHistory(Edit_Name_of_D->Text());
        ShowSummerHistory();
        ClearControlTexts({Edit64, Edit66, Edit68, Edit70, Edit72, Edit74, Edit76});
        break;
    }
}

void TAtlasDlg::ClearPage(int page) {
    switch (page) {
    case CountriesPage:
        ClearControlTexts({Edit_Country_State_Name, Edit3, Edit5, Edit7, Edit9, Edit11, Edit13, Edit15, Edit17, Edit19,
                           Edit21, Edit23, Edit25});
        // Clearing also drops the unreadable marks of the page's rows. They are kept by the rows'
        // first boxes, which are the boxes SignLettersGiven checks.
        unread_.Forget({Edit3, Edit9, Edit15, Edit21});
        break;
    case PlacesPage:
        ClearControlTexts({Edit_Place_Name, Edit28, Edit30, Edit32, Edit34, Edit36, Edit38, Edit_Time_Zone,
                           Edit_Summer_Time});
        unread_.Forget({Edit28, Edit34});
        break;
    case ZonesPage:
        ClearControlTexts({Edit_Time_ZoneD, Edit43, Edit45, Edit47, Edit50, Edit52, Edit54, Edit56, Edit58, Edit60});
        unread_.Forget({Edit43});
        break;
    case SummersPage:
        ClearControlTexts({Edit_Name_of_D, Edit64, Edit66, Edit68, Edit70, Edit72, Edit74, Edit76});
        break;
    }
}

void TAtlasDlg::ShowState(const std::string& name) {
    TKivTable& states = tables_.STATES();
    TIndexScope primary(states, "");
    // Not finding the name empties the whole Countries page, including the name box.
    if (!states.FindKey({name})) {
        ClearPage(CountriesPage);
        return;
    }
    const std::string stored = states.FieldByName("StateName").AsString();
    const char* fields[4] = {"MaxLatitude", "MinLatitude", "MaxLongitude", "MinLongitude"};
    const int largest[4] = {LargestLatitude, LargestLatitude, LargestLongitude, LargestLongitude};
    for (int i = 0; i < 4; ++i)
        ShowStoredValue(countryRows_[std::size_t(i)], states.FieldByName(fields[i]), largest[i], stored);
    // The place name is emptied only when the country really changes. The stored spelling then
    // replaces the typed one, which a key lookup may have matched in another case.
    if (Edit_Country_State_Name->Text() != stored)
        Edit_Place_Name->SetText("");
    Edit_Country_State_Name->SetText(stored);
}

void TAtlasDlg::ShowPlace(const std::string& country, const std::string& place) {
    const std::string stateId = tables_.StateId(country);
    TKivTable& places = tables_.PLACES();
    TIndexScope primary(places, "");
    bool found = false;
    // With a place name the lookup needs an exact (state, place) key. Without one, FindNearest
    // goes to the first place of the country, and the StateID check rejects a landing on the next
    // country's places.
    if (!stateId.empty() && !place.empty()) {
        found = places.FindKey({stateId, place});
    } else if (!stateId.empty()) {
        places.FindNearest({stateId});
        found = !places.Eof() && places.FieldByName("StateID").AsString() == stateId;
    }
    if (!found) {
        ClearPage(PlacesPage);
        // On a miss the typed name stays in its box, so it can be saved as a new place.
        Edit_Place_Name->SetText(place);
        return;
    }
    const std::string name = places.FieldByName("PlaceName").AsString();
    Edit_Place_Name->SetText(name);
    const char* fields[2] = {"Latitude", "Longitude"};
    const int largest[2] = {LargestLatitude, LargestLongitude};
    for (int i = 0; i < 2; ++i)
        ShowStoredValue(placeRows_[std::size_t(i)], places.FieldByName(fields[i]), largest[i], name);
    // The stored references are ids, turned back into names for the boxes.
    Edit_Time_Zone->SetText(tables_.ZoneName(places.FieldByName("ZoneRef").AsString()));
    Edit_Summer_Time->SetText(tables_.SummerName(places.FieldByName("SummerRef").AsString()));
}

void TAtlasDlg::ShowStoredValue(const TLabelledRow& row, const TField& field, int largest, const std::string& owner) {
    // ShowStored returns false for a value it cannot read; the message then names the row's label
    // and the country or place that owns it.
    if (!unread_.ShowStored(row.Row, field, largest, language_, row.Label->Caption()))
        ShowUnreadable(language_, row.Label->Caption(), owner);
}

void TAtlasDlg::LoadZoneHistory(const std::string& name) {
    zoneHistory_.clear();
    zoneUnreadable_ = 0;
    const std::string id = tables_.ZoneId(name);
    // Adding and deleting load the definition again: what cannot be read is told once.
    const bool tell = id != std::exchange(ZoneIdText, id);
    const std::vector<TEdit*> gregorian{Edit43, Edit45, Edit47};
    unread_.Forget(gregorian);
    if (ZoneIdText.empty()) {
        ClearControlTexts({Edit43, Edit45, Edit47});
        return;
    }
    // The Gregorian date is read from ZONEID's current row. An unreadable date empties the boxes
    // and marks them, so that Add and Save stop at unread_.Given until the marks are dropped.
    if (const auto date = ReadableNumber(tables_.ZONEID().FieldByName("GregDate"))) {
        ShowDateBoxes({Edit43, Edit45, Edit47}, *date);
    } else {
        ClearControlTexts({Edit43, Edit45, Edit47});
        unread_.Mark(gregorian, LabelCaption(*this, "LabelGregorian"));
        if (tell)
            ShowUnreadable(language_, LabelCaption(*this, "LabelGregorian"), name);
    }
    TKivTable& periods = tables_.ZONE();
    TIndexScope primary(periods, "");
    // FindNearest starts at the definition's first period in primary-key order. The loop stops at
    // the next definition or at MaxZonePeriods. Unreadable periods are counted rather than listed,
    // and CopyWithoutUnreadable later asks about that count.
    for (periods.FindNearest({ZoneIdText});
         !periods.Eof() && periods.FieldByName("ZoneID").AsString() == ZoneIdText &&
         zoneHistory_.size() < MaxZonePeriods;
         periods.Next()) {
        const auto start = ReadableNumber(periods.FieldByName("StartDate"));
        const auto delta = ReadableSexagesimal(periods.FieldByName("TimeDelta"), MaxZoneHours * 100);
        if (start && delta)
            zoneHistory_.push_back({*start, *delta});
        else
            ++zoneUnreadable_;
    }
    if (zoneUnreadable_ > 0 && tell)
        ShowUnreadable(language_, zoneRows_[0].Label->Caption(), name);
}

void TAtlasDlg::ShowZoneHistory() {
    TStringList& items = ListBoxZoneTimes->Items();
    items.Clear();
    for (const TZonePeriod& period : zoneHistory_)
        items.Add(PeriodDateText(period.StartDate) + " --> " + DurationText(period.TimeDelta) + " " +
                  language_.GetToken(period.TimeDelta < 0 ? Tok::East : Tok::West));
    BitBtnDelZone->SetEnabled(!zoneHistory_.empty());
}

void TAtlasDlg::ShowZonePeriod(int index) {
    // The range check turns away -1, which the list reports when nothing is selected.
    if (index < 0 || index >= int(zoneHistory_.size()))
        return;
    const TZonePeriod& period = zoneHistory_[std::size_t(index)];
    ShowDateBoxes({Edit50, Edit52, Edit54}, period.StartDate);
    ShowSignedRow(zoneRows_[0].Row, period.TimeDelta, language_);
}

void TAtlasDlg::LoadSummerHistory(const std::string& name) {
    summerHistory_.clear();
    summerUnreadable_ = 0;
    const std::string id = tables_.SummerId(name);
    const bool tell = id != std::exchange(SummerIdText, id);
    // With no such definition the history stays empty and SummerIdText is empty.
    if (SummerIdText.empty())
        return;
    TKivTable& periods = tables_.SUMMER();
    TIndexScope primary(periods, "");
    for (periods.FindNearest({SummerIdText});
         !periods.Eof() && periods.FieldByName("SummerID").AsString() == SummerIdText &&
         summerHistory_.size() < MaxSummerPeriods;
         periods.Next()) {
        const auto date = ReadableNumber(periods.FieldByName("FromDate"));
        const auto time = ReadableNumber(periods.FieldByName("FromTime"));
        const auto difference = ReadableSexagesimal(periods.FieldByName("TimeDiff"), MaxSummerHours * 100);
        if (date && time && difference)
            summerHistory_.push_back({*date, *time, *difference});
        else
            ++summerUnreadable_;
    }
    if (summerUnreadable_ > 0 && tell)
        ShowUnreadable(language_, LabelCaption(*this, "LabelSummerName"), name);
}

void TAtlasDlg::ShowSummerHistory() {
    TStringList& items = ListBoxSummerTimes->Items();
    items.Clear();
    for (const TSummerPeriod& period : summerHistory_)
        items.Add(PeriodDateText(period.FromDate) + "   " +
                  FormatTimeText(formats_.ShortTime, period.FromTime / 100, period.FromTime % 100) + " --> " +
                  DurationText(period.TimeDiff));
    BitBtnDelSummer->SetEnabled(!summerHistory_.empty());
}

void TAtlasDlg::ShowSummerPeriod(int index) {
    if (index < 0 || index >= int(summerHistory_.size()))
        return;
    const TSummerPeriod& period = summerHistory_[std::size_t(index)];
    ShowDateBoxes({Edit64, Edit66, Edit68}, period.FromDate);
    Edit70->SetText(std::to_string(period.FromTime / 100));
    Edit72->SetText(TwoDigitText(period.FromTime % 100));
    Edit74->SetText(std::to_string(period.TimeDiff / 100));
    Edit76->SetText(TwoDigitText(period.TimeDiff % 100));
}

bool TAtlasDlg::SignLettersGiven(const std::vector<TLabelledRow>& rows) {
    std::vector<TEdit*> boxes;
    for (const TLabelledRow& row : rows)
        boxes.push_back(row.Row.Degrees);
    // The unreadable check comes first, over every row's degrees box. The sign letters are then
    // checked row by row, stopping at the first row that fails.
    if (!unread_.Given(language_, boxes))
        return false;
    for (const TLabelledRow& row : rows)
        if (!CheckSignLetter(row.Row, language_, row.Label->Caption()))
            return false;
    return true;
}

bool TAtlasDlg::TakeBoxCorrection() {
    // Reads and resets the flag, so only the one click that came with a correction is swallowed.
    return std::exchange(boxCorrected_, false);
}

void TAtlasDlg::AddZonePeriod() {
    if (TakeBoxCorrection())
        return;
    const std::string name = Edit_Time_ZoneD->Text();
    if (name.empty()) {
        Beep();
        return;
    }
    const TDateBoxes start{Edit50, Edit52, Edit54};
    if (!StartDateAccepted(start)) {
        Beep();
        return;
    }
    // The checks run in order: name, start date, sign letter, offset range. Each rejection beeps
    // or shows its own message, and nothing is written.
    if (!SignLettersGiven(zoneRows_))
        return;
    const int delta = SignedRowValue(zoneRows_[0].Row, language_);
    if (!IsOffsetWithin(delta, MaxZoneHours)) {
        Beep();
        return;
    }
    const int date = DateBoxesValue(start);
    std::string id = tables_.ZoneId(name);
    // A new definition needs a readable, accepted Gregorian date, because that date goes into its
    // ZONEID row.
    if (id.empty() && !unread_.Given(language_, {Edit43}))
        return;
    if (id.empty() && !GregorianDateAccepted({Edit43, Edit45, Edit47})) {
        Beep();
        return;
    }
    if (!id.empty()) {
        // The full definition cannot take another period, and a start date is there once.
        LoadZoneHistory(name);
        if (zoneHistory_.size() >= MaxZonePeriods || PeriodStored(tables_.ZONE(), {id, date})) {
            ShowZoneHistory();
            Beep();
            return;
        }
    } else {
        TKivTable& ids = tables_.ZONEID();
        TIndexScope primary(ids, "");
        id = NextAtlasId(ids, "ZoneID");
        // The new definition row holds id, name and GregDate, which is 0 when the Gregorian boxes
        // are empty.
        ids.InsertRecord({id, name, DateBoxesValue({Edit43, Edit45, Edit47})});
    }
    tables_.ZONE().InsertRecord({id, date, delta});
    LoadZoneHistory(name);
    ShowZoneHistory();
}

void TAtlasDlg::DeleteZonePeriod() {
    const int index = ListBoxZoneTimes->ItemIndex();
    if (index < 0 || index >= int(zoneHistory_.size()))
        return;
    TKivTable& periods = tables_.ZONE();
    TIndexScope primary(periods, "");
    // A row is found by the loaded definition's id and the period's start date, which together
    // form the period's key.
    if (!periods.FindKey({ZoneIdText, zoneHistory_[std::size_t(index)].StartDate}))
        return;
    // The period is shown before the row goes, so its values stay in the boxes and it can be added
    // back changed.
    ShowZonePeriod(index);
    periods.Delete();
    LoadZoneHistory(Edit_Time_ZoneD->Text());
    ShowZoneHistory();
}

void TAtlasDlg::AddSummerPeriod() {
    if (TakeBoxCorrection())
        return;
    const std::string name = Edit_Name_of_D->Text();
    if (name.empty()) {
        Beep();
        return;
    }
    const TDateBoxes start{Edit64, Edit66, Edit68};
    const int fromTime = ClockValue(*Edit70, *Edit72);
    // For example, "1" and "30" give 130.
    const int difference = StrToIntOrZero(Edit74->Text()) * 100 + StrToIntOrZero(Edit76->Text());
    if (!StartDateAccepted(start) || fromTime < 0 || !IsOffsetWithin(difference, MaxSummerHours)) {
        Beep();
        return;
    }
    const int date = DateBoxesValue(start);
    std::string id = tables_.SummerId(name);
    if (!id.empty()) {
        LoadSummerHistory(name);
        // The duplicate check uses date and time, so two changes on one day can both be stored.
        if (summerHistory_.size() >= MaxSummerPeriods || PeriodStored(tables_.SUMMER(), {id, date, fromTime})) {
            ShowSummerHistory();
            Beep();
            return;
        }
    } else {
        TKivTable& ids = tables_.SUMMERID();
        TIndexScope primary(ids, "");
        id = NextAtlasId(ids, "SummerID");
        ids.InsertRecord({id, name});
    }
    tables_.SUMMER().InsertRecord({id, date, fromTime, difference});
    LoadSummerHistory(name);
    ShowSummerHistory();
}

void TAtlasDlg::DeleteSummerPeriod() {
    const int index = ListBoxSummerTimes->ItemIndex();
    if (index < 0 || index >= int(summerHistory_.size()))
        return;
    const TSummerPeriod& period = summerHistory_[std::size_t(index)];
    TKivTable& periods = tables_.SUMMER();
    TIndexScope primary(periods, "");
    // If the period is no longer in the table, nothing is shown or reloaded.
    if (!periods.FindKey({SummerIdText, period.FromDate, period.FromTime}))
        return;
    ShowSummerPeriod(index);
    periods.Delete();
    LoadSummerHistory(Edit_Name_of_D->Text());
    ShowSummerHistory();
}

bool TAtlasDlg::CopyWithoutUnreadable(int unreadable, const std::string& source) {
    // With no unreadable periods there is nothing to ask about.
    if (unreadable == 0)
        return true;
    const std::string count = std::to_string(unreadable);
    // Without a usable format the question is just the count.
    return Agrees(language_.FormatToken(Tok::CopyWithoutUnreadable, {unreadable, source}).value_or(count));
}

void TAtlasDlg::SaveClick() {
    // The switch uses the page index directly, so an index outside 0..3 saves nothing.
    if (TakeBoxCorrection())
        return;
    switch (TabbedNotebook1->ActivePageIndex()) {
    case CountriesPage:
        SaveCountry();
        break;
    case PlacesPage:
        SavePlace();
        break;
    case ZonesPage:
        SaveZoneDefinition();
        break;
    case SummersPage:
        SaveSummerDefinition();
        break;
    }
}

void TAtlasDlg::SaveCountry() {
    const std::string name = Edit_Country_State_Name->Text();
    if (name.empty()) {
        ShowInfo(language_.GetToken(Tok::EnterCountry));
        return;
    }
    if (!SignLettersGiven(countryRows_))
        return;
    TKivTable& states = tables_.STATES();
    TIndexScope primary(states, "");
    // An existing country is overwritten only after a Yes. A new one takes the next id, computed
    // before Append because NextAtlasId moves the table's cursor.
    if (states.FindKey({name})) {
        if (!Agrees(FormatOrFallback(Tok::OverwriteCountryFormat, name,
                                               language_.GetToken(Tok::OverwriteCountryPrefix) + name + "'?")))
            return;
        states.Edit();
    } else {
        if (!Agrees(FormatOrFallback(Tok::AddCountryFormat, name,
                                               language_.GetToken(Tok::AddCountryPrefix) + name + "'?")))
            return;
        std::string id = NextAtlasId(states, "StateID");
        states.Append();
        states.FieldByName("StateName").SetAsString(name);
        states.FieldByName("StateID").SetAsString(id);
    }
    const char* fields[4] = {"MaxLatitude", "MinLatitude", "MaxLongitude", "MinLongitude"};
    // All four bounds are written from the boxes, both for a new country and for an existing one.
    for (int i = 0; i < 4; ++i)
        states.FieldByName(fields[i]).SetAsInteger(SignedRowValue(countryRows_[std::size_t(i)].Row, language_));
    states.Post();
}

void TAtlasDlg::SavePlace() {
    const std::string place = Edit_Place_Name->Text(), country = Edit_Country_State_Name->Text();
    if (place.empty()) {
        ShowInfo(language_.GetToken(Tok::EnterPlace));
        return;
    }
    if (country.empty()) {
        ShowInfo(language_.GetToken(Tok::EnterCountry));
        return;
    }
    const std::string stateId = tables_.StateId(country);
    if (stateId.empty()) {
        ShowInfo(FormatOrFallback(Tok::CountryMissingFormat, country,
                                  language_.GetToken(Tok::CountryMissingPrefix) + " " + country + " " +
                                      language_.GetToken(Tok::CountryMissingSuffix)));
        return;
    }
    if (!SignLettersGiven(placeRows_))
        return;
    // A zone or summer-time name that matches no definition is stored as NoDefinition rather than
    // as an empty id.
    const auto reference = [](const std::string& id) { return id.empty() ? std::string(NoDefinition) : id; };
    const std::string zoneRef = reference(tables_.ZoneId(Edit_Time_Zone->Text()));
    const std::string summerRef = reference(tables_.SummerId(Edit_Summer_Time->Text()));
    TKivTable& places = tables_.PLACES();
    TIndexScope primary(places, "");
    // The place key is (StateID, PlaceName), so one name can exist in several countries.
    if (places.FindKey({stateId, place})) {
        if (!Agrees(language_.GetToken(Tok::OverwritePlace)))
            return;
        places.Edit();
    } else {
        if (!Agrees(language_.GetToken(Tok::AddPlace)))
            return;
        places.Append();
        places.FieldByName("StateID").SetAsString(stateId);
        places.FieldByName("PlaceName").SetAsString(place);
    }
    places.FieldByName("Latitude").SetAsInteger(SignedRowValue(placeRows_[0].Row, language_));
    places.FieldByName("Longitude").SetAsInteger(SignedRowValue(placeRows_[1].Row, language_));
    places.FieldByName("ZoneRef").SetAsString(zoneRef);
    places.FieldByName("SummerRef").SetAsString(summerRef);
    places.Post();
}

void TAtlasDlg::SaveZoneDefinition() {
    const std::string name = Edit_Time_ZoneD->Text();
    if (name.empty()) {
        Beep();
        return;
    }
    if (!unread_.Given(language_, {Edit43}))
        return;
    if (!GregorianDateAccepted({Edit43, Edit45, Edit47})) {
        Beep();
        return;
    }
    const int date = DateBoxesValue({Edit43, Edit45, Edit47});
    TKivTable& ids = tables_.ZONEID();
    {
        // This looks the name up on the index named "Zone". Inside the block an existing
        // definition only has its Gregorian date replaced; its periods are left untouched.
        TIndexScope byName(ids, "Zone");
        if (ids.FindKey({name})) {
            ids.Edit();
            ids.FieldByName("GregDate").SetAsInteger(date);
            ids.Post();
            return;
        }
    }
    // A new name copies the loaded history (that of ZoneIdText) under a new id. For example, after
    // loading zone A, typing B and saving creates B with A's readable periods and the date in the
    // boxes.
    if (!Agrees(language_.GetToken(Tok::CreateZoneDefinition)) ||
        !CopyWithoutUnreadable(zoneUnreadable_, tables_.ZoneName(ZoneIdText)))
        return;
    // The "Zone" index scope has already ended, so the new id is computed on the primary index.
    TIndexScope primary(ids, "");
    const std::string id = NextAtlasId(ids, "ZoneID");
    ids.InsertRecord({id, name, date});
    for (const TZonePeriod& period : zoneHistory_)
        tables_.ZONE().InsertRecord({id, period.StartDate, period.TimeDelta});
    // Reloading by the new name makes it the current definition, so later Add and Delete work on
    // the copy.
    LoadZoneHistory(name);
    ShowZoneHistory();
}

void TAtlasDlg::SaveSummerDefinition() {
    const std::string name = Edit_Name_of_D->Text();
    if (name.empty()) {
        Beep();
        return;
    }
    // An existing summer definition has nothing further to save, so Save returns without a
    // message.
    if (!tables_.SummerId(name).empty())
        return;
    if (!Agrees(language_.GetToken(Tok::CreateSummerDefinition)) ||
        !CopyWithoutUnreadable(summerUnreadable_, tables_.SummerName(SummerIdText)))
        return;
    TKivTable& ids = tables_.SUMMERID();
    TIndexScope primary(ids, "");
    const std::string id = NextAtlasId(ids, "SummerID");
    ids.InsertRecord({id, name});
    // Like a new zone definition, the new summer definition gets copies of the readable periods
    // loaded from SummerIdText.
    for (const TSummerPeriod& period : summerHistory_)
        tables_.SUMMER().InsertRecord({id, period.FromDate, period.FromTime, period.TimeDiff});
    LoadSummerHistory(name);
    ShowSummerHistory();
}
