#pragma once

#include <string>

#include "component.h"

class TDataCollection;
class TEdit;
class TKivSetup;
class TLanguage;
class TNameDlg;
class TSearchDlg;

// The person dialog's birth place: the country and place boxes complete from the atlas, their
// pickers, the lookup when the place box is left (with the offer to store a place the atlas
// lacks), and the zone and summer boxes set from the atlas's histories for the birth moment.
// Owned by the dialog; search is the search dialog, nullptr when there is none (no completion
// and no pickers then).
class TBirthPlaceLookup : public TComponent {
public:
    TBirthPlaceLookup(TNameDlg& dialog, TLanguage& language, TDataCollection& tables, TKivSetup& settings,
                      TSearchDlg* search);

    // The zone and summer-time definitions of the birth place last found in the atlas.
    const std::string& ZoneRef() const { return zoneRef_; }
    const std::string& SummerRef() const { return summerRef_; }

    // Sets the zone and summer boxes of a switched-on correction from the atlas's period in force
    // at the birth date and time; a box keeps its value when no such period is known.
    void CorrectZoneAndSummer();
    void SearchCountry();
    void SearchPlace();
    void PlaceExit();
    // Forgets the place's definitions, as a cleared dialog or another country asks.
    void ClearReferences();

private:
    void CountryChanged();
    void Complete(TEdit& box);
    void ListFor(TEdit& box);
    void AskToSavePlace(const std::string& typed);
    void CountryMissing();
    void SwitchClicked(bool zone);

    TNameDlg& dialog_;
    TLanguage& language_;
    TDataCollection& tables_;
    TKivSetup& settings_;
    TSearchDlg* search_;
    std::string zoneRef_, summerRef_;
    // The place and date whose local mean time was told last.
    std::string meanTimeTold_;
    // The box whose items the search dialog's list holds now.
    TEdit* listed_ = nullptr;
    // The length in characters of what the user typed into a box, without the completed tail.
    int typedCountry_ = 0, typedPlace_ = 0;
    bool completing_ = false;
    bool exiting_ = false;
};
