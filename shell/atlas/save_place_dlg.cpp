/*
 * Adds a place to PLACES from the person dialog's place name and coordinates, plus a time-zone and
 * a summer-time definition typed in or picked through the search dialog. Showing the dialog
 * refills the boxes from the person dialog and disables Save. Each change to the name or a
 * definition box re-enables Save once all three are filled. A Save click checks the coordinate
 * ranges and the direction letters, then looks up the person's country and appends the record.
 * Only a stored record sets the modal result; Close ends with 2.
 */
#include "save_place_dlg.h"

#include <cmath>
#include <optional>

#include "astro_controls.h"
#include "astro_utils.h"
#include "buttons.h"
#include "coordinate_boxes.h"
#include "form_building.h"
#include "hub_links.h"
#include "kiv_data.h"
#include "language.h"
#include "language_tokens.h"
#include "search_dlg.h"
#include "text_controls.h"

namespace {

// The Save button is built with result 0, so a click closes the dialog only when SavePlace sets
// ResultSaved.
constexpr int ResultSaved = 1, ResultClosed = 2;

// A definition's id as a place refers to it: "0000" for none.
std::string DefinitionRef(const std::string& id) { return id.empty() ? "0000" : id; }

} // namespace

TSavePlaceDlg::TSavePlaceDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, TPersonDialog& person,
                             TSearchDlg* pickers)
    : TForm(owner), language_(language), tables_(tables), person_(person), pickers_(pickers) {
    DesignDialog(*this, "SavePlaceDlg", Tok::SavePlaceCaption, "Save Place", HelpNumber, 400, 214);
    const auto label = [this](const char* name, int token, int top, const char* caption) {
        PlaceControl<TLabel>(this, this, name, token, {10, top + 3, 130, top + 19}, caption);
    };
    const auto box = [this](const char* name, int left, int top, int width, int maxLength) {
        auto* edit = PlaceControl<TEdit>(this, this, name, 0, {left, top, left + width, top + 22});
        edit->SetMaxLength(maxLength);
        return edit;
    };
    // Leaving a box with a value beyond its range puts the bound in, with a beep.
    const auto number = [this](const char* name, int left, int top, int maxLength, int max) {
        return PlaceNumberBox(this, this, name, {left, top, left + 34, top + 22}, maxLength, 0, max);
    };
    const auto sign = [this](const char* name, int left, int top, int first, int second) {
        return PlaceSignBox(this, this, name, {left, top, left + 24, top + 22}, language_, first, second);
    };

    label("Label1", Tok::PlaceNameLabel, 10, "Place:");
    Edit1 = box("Edit1", 130, 10, 250, 40);
    label("Label2", Tok::LatitudeLabel, 40, "Latitude:");
    Edit28 = number("Edit28", 130, 40, 2, 90);
    Edit30 = number("Edit30", 168, 40, 2, 59);
    Edit32 = sign("Edit32", 206, 40, Tok::South, Tok::North);
    label("Label3", Tok::LongitudeLabel, 70, "Longitude:");
    Edit34 = number("Edit34", 130, 70, 3, 180);
    Edit36 = number("Edit36", 168, 70, 2, 59);
    Edit38 = sign("Edit38", 206, 70, Tok::West, Tok::East);
    // Each row ties its degree, minute and letter boxes together for ShowSignedRow, SignedRowValue
    // and CheckSignLetter.
    latitude_ = {Edit28, Edit30, Edit32, Tok::North, Tok::South};
    longitude_ = {Edit34, Edit36, Edit38, Tok::West, Tok::East};
    label("Label4", Tok::TimeZoneLabel, 100, "Time zone:");
    Edit_Time_Zone = box("Edit_Time_Zone", 130, 100, 226, 40);
    SpeedButton_Time_Zone =
        PlaceControl<TSpeedButton>(this, this, "SpeedButton_Time_Zone", 0, {358, 100, 380, 122}, "...");
    label("Label5", Tok::SummerTimeLabel, 130, "Summer time:");
    Edit_Summer_Time = box("Edit_Summer_Time", 130, 130, 226, 40);
    SpeedButton_Summer_Time =
        PlaceControl<TSpeedButton>(this, this, "SpeedButton_Summer_Time", 0, {358, 130, 380, 152}, "...");
    ButtonOK = PlaceButton(*this, "ButtonOK", Tok::AtlasSave, {180, 170, 275, 195}, "&Save", 0);
    ButtonOK->SetDefault(true);
    ButtonCancel = PlaceButton(*this, "ButtonCancel", Tok::AtlasClose, {285, 170, 380, 195}, "&Close", ResultClosed);
    ButtonCancel->SetCancel(true);

    // Only these three boxes gate Save; the coordinate boxes are checked on the Save click
    // instead.
    for (TEdit* edit : {Edit1, Edit_Time_Zone, Edit_Summer_Time})
        edit->OnChange = [this](TObject*) { EnableSave(); };
    SpeedButton_Time_Zone->OnClick = [this](TObject*) { PickDefinition(true); };
    SpeedButton_Summer_Time->OnClick = [this](TObject*) { PickDefinition(false); };
    ButtonOK->OnClick = [this](TObject*) { SavePlace(); };
    language_.TranslateForm(*this);
}

void TSavePlaceDlg::DoShow() {
    Edit1->SetText(person_.GetPlace());
    Edit_Time_Zone->SetText("");
    Edit_Summer_Time->SetText("");
    // Coordinates are scaled by 100 and rounded before being shown, so 48.52 becomes 4852.
    ShowSignedRow(latitude_, int(std::lround(person_.GetLatitude() * 100)), language_);
    ShowSignedRow(longitude_, int(std::lround(person_.GetLongitude() * 100)), language_);
    // Disabled last, after the SetText calls above have fired OnChange and run EnableSave.
    ButtonOK->SetEnabled(false);
    TForm::DoShow();
}

void TSavePlaceDlg::EnableSave() {
    ButtonOK->SetEnabled(!Edit1->Text().empty() && !Edit_Time_Zone->Text().empty() &&
                         !Edit_Summer_Time->Text().empty());
}

void TSavePlaceDlg::PickDefinition(bool zone) {
    // Nothing happens without a search dialog or when its picker does not end with mrOk.
    if (!pickers_ || (zone ? pickers_->PickZone() : pickers_->PickSummer()) != mrOk)
        return;
    (zone ? Edit_Time_Zone : Edit_Summer_Time)->SetText(pickers_->SelectedText());
}

bool TSavePlaceDlg::CoordinatesValid() {
    struct TRange {
        TEdit* Box;
        int Max;
    };
    bool inRange = true;
    // Every box is checked, so each out-of-range value is corrected on one click. Empty boxes are
    // skipped here.
    for (const TRange& range : {TRange{Edit28, 90}, {Edit30, 59}, {Edit34, 180}, {Edit36, 59}})
        if (!range.Box->Text().empty() && !CheckEditRange(*range.Box, 0, range.Max))
            inRange = false;
    // The direction letters are checked only when all four numbers were in range.
    if (!inRange)
        return false;
    // The label captions are passed to the letter check along with each row.
    const auto caption = [this](const char* label) { return LabelCaption(*this, label); };
    return CheckSignLetter(latitude_, language_, caption("Label2")) &&
           CheckSignLetter(longitude_, language_, caption("Label3"));
}

void TSavePlaceDlg::SavePlace() {
    if (!CoordinatesValid())
        return;
    const std::string country = person_.GetCountry();
    const std::string stateId = tables_.StateId(country);
    // Without a state id for the person's country nothing is written; the message names the
    // country.
    if (stateId.empty()) {
        const std::optional<std::string> format = language_.FormatToken(Tok::CountryMissingFormat, {country});
        // FormatToken yields no text when the format cannot be built; the message is then
        // assembled from a prefix and a suffix token around the country.
        ShowInfo(format ? *format
                        : language_.GetToken(Tok::CountryMissingPrefix) + " " + country + " " +
                              language_.GetToken(Tok::CountryMissingSuffix));
        return;
    }
    const std::string zoneRef = DefinitionRef(tables_.ZoneId(Edit_Time_Zone->Text()));
    const std::string summerRef = DefinitionRef(tables_.SummerId(Edit_Summer_Time->Text()));
    TKivTable& places = tables_.PLACES();
    // The scope keeps the index named "" on PLACES while the state id and place name are looked up
    // and the record is appended.
    TIndexScope placesPrimary(places, "");
    // A place already stored under this state and name ends the click without writing, and the
    // dialog stays open.
    if (places.FindKey({stateId, Edit1->Text()}))
        return;
    // Fields in order: state id, place name, latitude, longitude, zone reference, summer-time
    // reference.
    places.AppendRecord({stateId, Edit1->Text(), SignedRowValue(latitude_, language_),
                         SignedRowValue(longitude_, language_), zoneRef, summerRef});
    SetModalResult(ResultSaved);
}
