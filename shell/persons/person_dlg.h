#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "coordinate_boxes.h"
#include "forms.h"
#include "hub_links.h"
#include "person_links.h"

class TBirthPlaceLookup;
class TButton;
class TDataCollection;
class THoroscope;
class TImage;
class TKivSetup;
class TKivTable;
class TLabel;
class TLanguage;
class TListBox;
class TMemo;
class TMenuItem;
class TNotebook;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTabSet;
class TEdit;
class TWheel;
class TsfChkBox;

enum TNameEditState { InitClear, NameFound, NameChanged, NewName };

// The editor of one person's birth data over the person table NAME, with a preview of the chart
// on its last tab.
class TNameDlg : public TForm, public TPersonDialog, public TPersonPreview {
public:
    static constexpr int HelpNumber = 200;
    // The picture box's size; a larger picture is cut to it.
    static constexpr int PictureWidth = 219, PictureHeight = 179;

    // picker: the search dialog, nullptr when there is none (the search buttons then do nothing).
    TNameDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, TKivSetup& settings,
             TNamePicker* picker);
    ~TNameDlg() override;

    TModalResult Execute(bool Clear, bool SearchFirst) override;
    TModalResult ExecuteOwnPerson(bool SearchFirst) override;
    std::string GetFirstName() override;
    std::string GetLastName() override;
    std::string GetPlace() override;
    std::string GetCountry() override;
    double GetBirthDate() override;
    double GetBirthTime() override;
    double GetLatitude() override;
    double GetLongitude() override;
    double GetZoneTime() override;
    double GetSummerTime() override;

    void LoadPerson(const std::string& FirstName, const std::string& LastName) override;
    void PreviewPerson(const std::string& FirstName, const std::string& LastName) override;
    void ReloadGroups() override;

    // Sets the zone and summer boxes from the atlas by the birth date and place; installed by the
    // birth-place unit. Without one the boxes stay as typed.
    std::function<void(TNameDlg& dialog)> ZoneCorrection;
    // Runs the zone correction when a date, time, zone or summer box changed since the last one.
    void CorrectZoneAndSummer();
    // Runs it now, as a new place or a switch turned on asks.
    void RunZoneCorrection();
    // Shows stored coordinates (degrees*100 + minutes, north and west positive) in their boxes.
    void ShowCoordinates(int latitude, int longitude);
    // The zone's (or the summer time's) period in force was read, or could not be read: boxes of
    // it that the correction then leaves empty are not given.
    void PeriodInForceRead(bool zone, bool unreadable);

    TNameEditState EditState() const { return editState_; }
    bool TimeDirty() const { return timeDirty_; }

    TEdit *Edit_FirstName, *Edit_LastName;
    TSpeedButton *SpeedButton_Search_FName, *SpeedButton_Search_LName;
    TButton *ButtonOK, *ButtonCancel, *ButtonHelp, *ButtonClean, *ButtonSave;
    TTabSet* TabSet1;
    TNotebook* Notebook1;
    TEdit *Edit_Country, *Edit_Place;
    TSpeedButton *SpeedButton_Search_Country, *SpeedButton_Search_Place;
    TEdit *Edit7, *Edit6, *Edit9;      // year, month, day
    TEdit *Edit11, *Edit12, *Edit14;   // hour, minute, second
    TsfChkBox* CheckBoxUnknownTime;
    TEdit *Edit29, *Edit30, *Edit31;   // latitude degrees, minutes, N/S
    TEdit *Edit32, *Edit33, *Edit34;   // longitude degrees, minutes, E/W
    TEdit *Edit35, *Edit36, *Edit37;   // zone hours, minutes, E/W
    TEdit *Edit38, *Edit39;            // summer hours, minutes
    TsfChkBox *CheckBoxZoneTime, *CheckBoxSummerTime;
    TEdit *Edit40, *Edit41, *Edit42, *Edit43, *Edit44, *Edit45, *Edit46, *Edit47;
    TPanel* Panel1;
    TImage* Image1;
    TButton *ButtonInsertPicture, *ButtonRemovePicture;
    TMemo* Memo1;
    TListBox* ListBoxGroups;
    TButton *ButtonInsertGroup, *ButtonRemoveGroup;
    THoroscope* Horoscope1;
    TWheel* Wheel1;
    TPopupMenu* PopupMenu1;
    TMenuItem *Formiddag1, *Eftermiddag1, *Aften1, *Nat1, *Ingen1;

    void Activate() override;

    // The button handlers.
    void SaveClick();
    void OkClick();
    void CancelClick();
    void CleanClick();
    void SearchName(bool FirstNameFirst);
    void InsertPicture();
    void RemovePicture();
    void InsertGroup();
    void RemoveGroup();
    // An unknown-time choice: the hour given, minutes and seconds "00".
    void ChooseUnknownHour(int hour);

private:
    void BuildDesign();
    TEdit* PlaceBox(TWinControl* page, const char* name, int x, int y, int width, int maxLength);
    TEdit* PlaceNumberBox(TWinControl* page, const char* name, int x, int y, int width, int maxLength, int min,
                          int max, bool corrects);
    TEdit* PlaceSignBox(TWinControl* page, const char* name, int x, int y, int firstToken, int secondToken);
    void TranslateTabs();
    void ClearFields();
    void LoadPage(int n);
    // The latitude and longitude boxes as rows of degrees, minutes and direction.
    std::array<TSignedRow, 2> CoordinateRows() const;
    // The current record's field as an int; nothing when it holds no int, and then a message
    // that names it by the label of its boxes.
    std::optional<int> StoredInteger(const char* field, const std::string& label);
    // The message, unless a preview loads the person: only the real load tells.
    void Tell(const std::string& text);
    // Tells that the person's stored value that the label names cannot be read.
    void TellUnreadable(const std::string& label);
    // The first and last name boxes, as a message names the person.
    std::string PersonName() const;
    void StoreFields();
    // Stores the boxes under the names they hold, in a new record when no record has those names;
    // false, with nothing stored, when the checks of OK refuse the boxes.
    bool SavePerson();
    // SavePerson, and the stored person loaded again under the names saved.
    bool SaveAndReload();
    bool ConfirmPending(bool SaveRequested);
    // Memberships are stored by names: true when the names shown are the loaded person's, or
    // once the user agreed to save the person under the new ones first.
    bool NamesStored();
    // A real calendar date and a time of day in the date and time boxes.
    bool IsDateValid();
    bool SignBoxesValid();
    // The checks of OK and of every save: the date and time, the sign letters, and values the chart
    // takes; false after telling the user what is wrong.
    bool BirthDataValid();
    // Birth values as the chart takes them: date YYYY.MMDD, time H.MMSS, coordinates D.MM
    // (south and east negative), zone and summer time H.MM (east negative).
    struct TBirthValues {
        double BirthDate, BirthTime, Latitude, Longitude, ZoneTime, SummerTime;
    };
    TBirthValues BoxValues();
    // Gives the values to the preview chart, which it switches off; false after the chart's
    // refusal was reported as the application reports an error.
    bool TakeIntoPreview(const TBirthValues& values);
    void SetEditState(TNameEditState state);
    // A change of a box that belongs to the stored person.
    void MarkChanged();
    void TimeBoxChanged();
    void LoadGroups();
    void ShowPicture();
    void TabChanging(int newTab, bool& allow);
    bool ShowPreview();
    // The sign boxes' letters in the language now shown.
    void ReLetterSignBoxes();
    bool IsToken(const TEdit& box, int token) const;

    TLanguage& language_;
    TDataCollection& tables_;
    TKivSetup& settings_;
    TNamePicker* picker_;
    // The birth-place handling, owned by the dialog; nullptr while the constructor runs.
    TBirthPlaceLookup* birthPlace_ = nullptr;
    TKivTable& names_;
    // The boxes left empty because what they show cannot be read: OK and Save refuse them.
    TUnreadRows unread_;
    TNameEditState editState_ = InitClear;
    bool timeDirty_ = false;
    bool searchFirst_ = false;
    bool loading_ = false;
    // The search dialog's list previews a person as the cursor passes: every message waits for
    // the real load.
    bool previewing_ = false;
    // The names of the stored person last loaded, which No to the save question brings back.
    std::string loadedFirstName_, loadedLastName_;
    // Where the mouse was last pressed on the unknown-time box, in its client coordinates.
    TPoint unknownTimePress_{0, 0};
    // The letters that the sign boxes hold: South, North, West, East.
    std::string letters_[4];
};

// Makes the person dialog that the main window creates on first use.
void InstallNameDialog();
