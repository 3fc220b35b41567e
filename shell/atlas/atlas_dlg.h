#pragma once

#include <string>
#include <vector>

#include "coordinate_boxes.h"
#include "forms.h"
#include "locale_formats.h"

class TBitBtn;
class TButton;
class TDataCollection;
class TEdit;
class TLanguage;
class TListBox;
class TPageControl;
class TSearchDlg;
class TSpeedButton;
class TTabSheet;

// The editor of the atlas: countries, their places, and the time-zone and summer-time definitions
// with their histories. Every Add, Delete and Save writes to the tables at once. The menu command
// creates it, shows it modally and frees it.
class TAtlasDlg : public TForm {
public:
    static constexpr int HelpNumber = 13;
    // A definition holds at most this many periods.
    static constexpr int MaxZonePeriods = 50, MaxSummerPeriods = 500;

    // A period of a zone definition from StartDate (YYYYMMDD) on: TimeDelta hours*100 + minutes,
    // west positive.
    struct TZonePeriod {
        int StartDate, TimeDelta;
    };
    // A summer-time period from FromDate (YYYYMMDD) at FromTime (HHMM) on: TimeDiff (HHMM).
    struct TSummerPeriod {
        int FromDate, FromTime, TimeDiff;
    };

    // search: the pickers of the search dialog, nullptr when there is none (the pickers then do
    // nothing). formats: the short date and time formats the histories are listed in.
    TAtlasDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, TSearchDlg* search,
              TLocaleFormats formats = SystemLocaleFormats());
    ~TAtlasDlg() override;

    TPageControl* TabbedNotebook1;
    // Countries.
    TEdit* Edit_Country_State_Name;
    TSpeedButton* SpeedButton_Country_State_Name;
    TEdit *Edit3, *Edit5, *Edit7;     // northernmost latitude
    TEdit *Edit9, *Edit11, *Edit13;   // southernmost latitude
    TEdit *Edit15, *Edit17, *Edit19;  // easternmost longitude
    TEdit *Edit21, *Edit23, *Edit25;  // westernmost longitude
    // Places.
    TEdit* Edit_Place_Name;
    TSpeedButton* SpeedButton_Place_Name;
    TEdit *Edit28, *Edit30, *Edit32;  // latitude
    TEdit *Edit34, *Edit36, *Edit38;  // longitude
    TEdit* Edit_Time_Zone;
    TSpeedButton* SpeedButton_Time_Zone;
    TEdit* Edit_Summer_Time;
    TSpeedButton* SpeedButton_Summer_Time;
    // Time zones.
    TEdit* Edit_Time_ZoneD;
    TSpeedButton* SpeedButton_Time_ZoneD;
    TEdit *Edit43, *Edit45, *Edit47;  // Gregorian calendar from: year, month, day
    TListBox* ListBoxZoneTimes;
    TBitBtn *BitBtnAddZone, *BitBtnDelZone;
    TEdit *Edit50, *Edit52, *Edit54;  // period start: year, month, day
    TEdit *Edit56, *Edit58, *Edit60;  // offset: hours, minutes, E/W
    // Summer times.
    TEdit* Edit_Name_of_D;
    TSpeedButton* SpeedButton_Name_of_D;
    TListBox* ListBoxSummerTimes;
    TBitBtn *BitBtnAddSummer, *BitBtnDelSummer;
    TEdit *Edit64, *Edit66, *Edit68;  // period start: year, month, day
    TEdit *Edit70, *Edit72;           // start time: hours, minutes
    TEdit *Edit74, *Edit76;           // difference: hours, minutes
    TButton *ButtonClean, *ButtonSave, *ButtonClose, *ButtonHelp;

    const std::vector<TZonePeriod>& ZoneHistory() const { return zoneHistory_; }
    const std::vector<TSummerPeriod>& SummerHistory() const { return summerHistory_; }

    // Turns to the page (0 countries, 1 places, 2 time zones, 3 summer times) as a click on its
    // tab does.
    void ShowPage(int page);
    void ShowState(const std::string& name);
    void ShowPlace(const std::string& country, const std::string& place);
    void LoadZoneHistory(const std::string& name);
    void ShowZoneHistory();
    void LoadSummerHistory(const std::string& name);
    void ShowSummerHistory();
    void ShowZonePeriod(int index);
    void ShowSummerPeriod(int index);

    void AddZonePeriod();
    void DeleteZonePeriod();
    void AddSummerPeriod();
    void DeleteSummerPeriod();
    // Save of the page shown.
    void SaveClick();
    void ClearPage(int page);

    void DoShow() override;

private:
    void BuildCountriesPage(TTabSheet* page);
    void BuildPlacesPage(TTabSheet* page);
    void BuildZonesPage(TTabSheet* page);
    void BuildSummersPage(TTabSheet* page);
    TSpeedButton* PlacePicker(TTabSheet* page, const char* name, TRect bounds);
    void PageChanged();
    void SaveCountry();
    void SavePlace();
    void SaveZoneDefinition();
    void SaveSummerDefinition();
    struct TLabelledRow;
    // True once after a box's range check put a value right: Add and Save then write nothing and
    // leave the value shown for a second click.
    bool TakeBoxCorrection();
    // False after telling the user which row lacks its direction letter, or which row cannot be
    // read and was not given since.
    bool SignLettersGiven(const std::vector<TLabelledRow>& rows);
    // Shows the stored value of the row, or leaves the row empty as not given with a message
    // that names it and the owner.
    void ShowStoredValue(const TLabelledRow& row, const TField& field, int largest, const std::string& owner);
    std::string FormatOrFallback(int formatToken, const std::string& argument, const std::string& fallback) const;
    std::string PeriodDateText(int date) const;
    // True when the definition loaded lost no period that cannot be read, or the user agrees to a
    // copy without the number lost.
    bool CopyWithoutUnreadable(int unreadable, const std::string& source);

    TLanguage& language_;
    TDataCollection& tables_;
    TSearchDlg* search_;
    TLocaleFormats formats_;
    std::string ZoneIdText, SummerIdText;
    std::vector<TZonePeriod> zoneHistory_;
    std::vector<TSummerPeriod> summerHistory_;
    // The periods of the definitions loaded that cannot be read, left out of the histories.
    int zoneUnreadable_ = 0, summerUnreadable_ = 0;
    std::vector<TLabelledRow> countryRows_, placeRows_, zoneRows_;
    // The boxes left empty because what they show cannot be read: Save refuses them.
    TUnreadRows unread_;
    bool boxCorrected_ = false;
};

// The next id of a country or definition made by the user: the highest id of the field as a
// number plus 1 when that is above 1000, else 1001. Texts that are no number are passed over.
std::string NextAtlasId(class TTable& table, const char* idField);
