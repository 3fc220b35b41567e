#include "birth_place.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include <QString>

#include "ask_dlg.h"
#include "astro_controls.h"
#include "astro_utils.h"
#include "birth_encodings.h"
#include "check_box.h"
#include "containers.h"
#include "coordinate_boxes.h"
#include "form_building.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "main_window.h"
#include "person_dlg.h"
#include "save_place_dlg.h"
#include "search_dlg.h"
#include "text_collation.h"
#include "text_controls.h"

namespace {

// Positions in a text box count UTF-16 units.
int BoxLength(const std::string& text) {
    return int(QString::fromStdString(text).size());
}

bool BeginsWith(const std::string& text, const std::string& prefix) {
    return UpperCaseText(text).starts_with(UpperCaseText(prefix));
}

// A box that already holds the value keeps its text: "1" and "01" are the same hour, and
// rewriting it would count as a change of the person.
void ShowNumber(TEdit& box, int value) {
    if (box.Text().empty() || StrToIntOrZero(box.Text()) != value)
        box.SetText(TwoDigitText(value));
}

// An offset in H.MM shown as two-digit hours and minutes, and West for zero and above.
void ShowOffset(double offset, TEdit& hours, TEdit& minutes, TEdit* sign, const TLanguage& language) {
    const long hundredths = std::lround(offset * 100);
    const long size = std::labs(hundredths);
    ShowNumber(hours, int(size / 100));
    ShowNumber(minutes, int(size % 100));
    if (sign)
        sign->SetText(language.GetToken(hundredths >= 0 ? Tok::West : Tok::East));
}

// A place of the atlas: its stored name, coordinates (degrees*100 + minutes, north and west
// positive; nothing where a table edited outside the program holds one that cannot be read) and
// definitions.
struct TAtlasPlace {
    std::string Name;
    std::optional<int> Latitude, Longitude;
    std::string ZoneRef, SummerRef;
};

TAtlasPlace CurrentPlace(TKivTable& places) {
    return {places.FieldByName("PlaceName").AsString(),
            ReadableSexagesimal(places.FieldByName("Latitude"), LargestLatitude),
            ReadableSexagesimal(places.FieldByName("Longitude"), LargestLongitude),
            places.FieldByName("ZoneRef").AsString(), places.FieldByName("SummerRef").AsString()};
}

// True when the place's coordinates can be read; else says which cannot, in the words of the
// person dialog's boxes, and the place is to give the dialog nothing.
bool CoordinatesReadable(const TAtlasPlace& place, const TNameDlg& dialog, const TLanguage& language) {
    if (place.Latitude && place.Longitude)
        return true;
    const char* label = place.Latitude ? "LabelLongitude" : "LabelLatitude";
    ShowUnreadable(language, LabelCaption(dialog, label), place.Name);
    return false;
}

std::optional<TAtlasPlace> FindPlace(TDataCollection& tables, const std::string& stateId, const std::string& name) {
    TKivTable& places = tables.PLACES();
    TIndexScope primary(places, "");
    if (stateId.empty() || !places.FindKey({stateId, name}))
        return std::nullopt;
    return CurrentPlace(places);
}

// The first place of the country whose name begins with the typed text; another country's
// place that the search runs into does not count.
std::optional<TAtlasPlace> FindPlaceByBeginning(TDataCollection& tables, const std::string& stateId,
                                                const std::string& typed) {
    TKivTable& places = tables.PLACES();
    TIndexScope primary(places, "");
    places.FindNearest({stateId, UpperCaseText(TrimRightBlanks(typed))});
    if (places.Eof() || CompareTextNoCase(places.FieldByName("StateID").AsString(), stateId) != 0)
        return std::nullopt;
    TAtlasPlace place = CurrentPlace(places);
    if (!BeginsWith(place.Name, typed))
        return std::nullopt;
    return place;
}

} // namespace

TBirthPlaceLookup::TBirthPlaceLookup(TNameDlg& dialog, TLanguage& language, TDataCollection& tables,
                                     TKivSetup& settings, TSearchDlg* search)
    : TComponent(&dialog), dialog_(dialog), language_(language), tables_(tables), settings_(settings),
      search_(search) {
    SetName("BirthPlaceLookup");
    const auto chain = [](TNotifyEvent& event, std::function<void()> then) {
        event = [before = event, then = std::move(then)](TObject* sender) {
            if (before)
                before(sender);
            then();
        };
    };
    TEdit& country = *dialog.Edit_Country;
    TEdit& place = *dialog.Edit_Place;
    chain(country.OnChange, [this, &country] {
        Complete(country);
        CountryChanged();
    });
    chain(place.OnChange, [this, &place] { Complete(place); });
    chain(country.OnEnter, [this, &country] {
        listed_ = nullptr;
        ListFor(country);
    });
    chain(place.OnEnter, [this, &place] {
        listed_ = nullptr;
        ListFor(place);
    });
    chain(place.OnExit, [this] { PlaceExit(); });
    dialog.SpeedButton_Search_Country->OnClick = [this](TObject*) { SearchCountry(); };
    dialog.SpeedButton_Search_Place->OnClick = [this](TObject*) { SearchPlace(); };
    dialog.CheckBoxZoneTime->OnClick = [this](TObject*) { SwitchClicked(true); };
    dialog.CheckBoxSummerTime->OnClick = [this](TObject*) { SwitchClicked(false); };
    dialog.ZoneCorrection = [this](TNameDlg&) { CorrectZoneAndSummer(); };
}

void TBirthPlaceLookup::ListFor(TEdit& box) {
    if (!search_ || listed_ == &box)
        return;
    if (&box == dialog_.Edit_Country)
        search_->ListCountries();
    else
        search_->ListPlaces();
    listed_ = &box;
}

void TBirthPlaceLookup::Complete(TEdit& box) {
    if (completing_)
        return;
    const std::string text = box.Text();
    const int length = BoxLength(text);
    int& typed = &box == dialog_.Edit_Country ? typedCountry_ : typedPlace_;
    const bool grew = length > typed;
    typed = length;
    // Only typing at the end completes: a deletion, an edit inside the text or a text set by the
    // program is left as it is.
    if (!grew || !search_ || !box.Focused() || box.SelStart() != length || box.SelLength() != 0)
        return;
    ListFor(box);
    const std::string item = ListBoxPrefixSearch(*search_->ListBox1, text);
    if (BoxLength(item) <= length)
        return;
    completing_ = true;
    box.SetText(item);
    completing_ = false;
    box.SetSelStart(length);
    box.SetSelLength(BoxLength(item) - length);
}

void TBirthPlaceLookup::CountryChanged() {
    if (!search_)
        return;
    const std::string id = tables_.StateId(dialog_.Edit_Country->Text());
    if (id != search_->StateID() && listed_ == dialog_.Edit_Place)
        listed_ = nullptr;
    search_->SetStateID(id.empty() ? "0000" : id);
}

void TBirthPlaceLookup::ClearReferences() {
    zoneRef_.clear();
    summerRef_.clear();
}

void TBirthPlaceLookup::SearchCountry() {
    if (!search_)
        return;
    listed_ = nullptr;
    if (search_->PickCountry() != mrOk)
        return;
    const std::string picked = search_->SelectedText();
    if (picked == dialog_.Edit_Country->Text())
        return;
    dialog_.Edit_Country->SetText(picked);
    dialog_.Edit_Place->SetText("");
    ClearReferences();
}

void TBirthPlaceLookup::SearchPlace() {
    const std::string country = dialog_.Edit_Country->Text();
    if (country.empty()) {
        ShowInfo(language_.GetToken(Tok::ChooseCountryFirst));
        return;
    }
    if (!search_)
        return;
    listed_ = nullptr;
    if (search_->PickPlace(country) != mrOk)
        return;
    const std::string picked = search_->SelectedText();
    dialog_.Edit_Place->SetText(picked);
    const auto place = FindPlace(tables_, search_->StateID(), picked);
    if (place && !CoordinatesReadable(*place, dialog_, language_)) {
        ClearReferences();
        return;
    }
    if (place) {
        dialog_.ShowCoordinates(*place->Latitude, *place->Longitude);
        zoneRef_ = place->ZoneRef;
        summerRef_ = place->SummerRef;
    } else {
        ClearReferences();
        dialog_.ShowCoordinates(0, 0);
    }
    dialog_.RunZoneCorrection();
}

void TBirthPlaceLookup::CountryMissing() {
    ShowInfo(language_.GetToken(Tok::ChooseCountryFirst));
    dialog_.Edit_Place->SetText("");
    dialog_.Edit_Country->SetFocus();
}

void TBirthPlaceLookup::PlaceExit() {
    const std::string typed = dialog_.Edit_Place->Text();
    if (typed.empty() || exiting_)
        return;
    // The boxes shown over the dialog take the focus and give it back: one exit at a time.
    exiting_ = true;
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{exiting_};
    const std::string country = dialog_.Edit_Country->Text();
    if (country.empty()) {
        CountryMissing();
        return;
    }
    const std::string stateId = tables_.StateId(country);
    if (stateId.empty()) {
        dialog_.Edit_Country->SetText("");
        CountryMissing();
        return;
    }
    std::optional<TAtlasPlace> place = FindPlace(tables_, stateId, typed);
    if (!place) {
        place = FindPlaceByBeginning(tables_, stateId, typed);
        if (place)
            dialog_.Edit_Place->SetText(place->Name);
    }
    if (!place) {
        AskToSavePlace(typed);
        return;
    }
    if (!CoordinatesReadable(*place, dialog_, language_)) {
        ClearReferences();
        return;
    }
    dialog_.ShowCoordinates(*place->Latitude, *place->Longitude);
    zoneRef_ = place->ZoneRef;
    summerRef_ = place->SummerRef;
    dialog_.RunZoneCorrection();
}

void TBirthPlaceLookup::AskToSavePlace(const std::string& typed) {
    const std::string question =
        "\"" + QString::fromStdString(typed).toUpper().toStdString() + "\" " + language_.GetToken(Tok::PlaceNotInAtlas);
    if (!AskDlg || !AskDlg->AskYesNo(question))
        return;
    {
        TSavePlaceDlg save(&dialog_, language_, tables_, dialog_, search_);
        save.ShowModal();
    }
    if (dialog_.Notebook1->PageIndex() == 0)
        dialog_.Edit_Place->SetFocus();
}

void TBirthPlaceLookup::SwitchClicked(bool zone) {
    const bool on = (zone ? dialog_.CheckBoxZoneTime : dialog_.CheckBoxSummerTime)->Checked();
    (zone ? settings_.ChkZoneTime : settings_.ChkSummerTime) = on;
    if (on)
        dialog_.RunZoneCorrection();
}

void TBirthPlaceLookup::CorrectZoneAndSummer() {
    std::optional<double> zone, summer;
    const bool zoneOn = dialog_.CheckBoxZoneTime->Checked(), summerOn = dialog_.CheckBoxSummerTime->Checked();
    const auto place = FindPlace(tables_, tables_.StateId(dialog_.Edit_Country->Text()), dialog_.Edit_Place->Text());
    if (place && CoordinatesReadable(*place, dialog_, language_)) {
        zoneRef_ = place->ZoneRef;
        summerRef_ = place->SummerRef;
        const TBirthDateParts day{StrToIntOrZero(dialog_.Edit7->Text()), StrToIntOrZero(dialog_.Edit6->Text()),
                                  StrToIntOrZero(dialog_.Edit9->Text())};
        const int date = DateNumber(day);
        const int time = TimeNumber({StrToIntOrZero(dialog_.Edit11->Text()), StrToIntOrZero(dialog_.Edit12->Text()),
                                     StrToIntOrZero(dialog_.Edit14->Text())});
        // A period that cannot be read counts as none, and the other correction still runs.
        const std::string zoneName = tables_.ZoneName(zoneRef_), summerName = tables_.SummerName(summerRef_);
        const TPlacePeriods periods = tables_.PeriodsInForce(zoneName, summerName, zoneOn, summerOn, date, time);
        // Before the zone history the place kept its own mean time, and no summer time; a date not
        // yet typed in full is before no history.
        const bool meanTime = zoneOn && periods.Zone.BeforeHistory && IsBirthDate(day);
        if (zoneOn) {
            zone = meanTime ? LocalMeanTimeZone(*place->Longitude)
                            : OffsetInForce(periods.Zone, language_, LabelCaption(dialog_, "LabelZone"), zoneName);
            dialog_.PeriodInForceRead(true, periods.Zone.Unreadable);
        }
        if (summerOn) {
            const TOffsetInForce found = meanTime ? TOffsetInForce{} : periods.Summer;
            summer = meanTime || found.BeforeHistory
                         ? 0
                         : OffsetInForce(found, language_, LabelCaption(dialog_, "LabelSummer"), summerName);
            dialog_.PeriodInForceRead(false, found.Unreadable);
        }
        const std::string told = place->Name + "#" + std::to_string(date);
        if (meanTime && meanTimeTold_ != told) {
            meanTimeTold_ = told;
            ShowInfo(language_.FormatToken(Tok::ZoneBeforeAtlasHistory, {place->Name}).value_or(place->Name));
        }
    }
    // Without a period in force (a place the atlas lacks) what the user typed stands. A period
    // holds only offsets that the boxes and the chart take: any other cannot be read.
    if (zoneOn && zone)
        ShowOffset(*zone, *dialog_.Edit35, *dialog_.Edit36, dialog_.Edit37, language_);
    if (summerOn && summer)
        ShowOffset(*summer, *dialog_.Edit38, *dialog_.Edit39, nullptr, language_);
}
