#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "forms.h"
#include "hub_links.h"
#include "person_links.h"

class TButton;
class TComboBox;
class TDataCollection;
class TEdit;
class TLabel;
class TLanguage;
class TListBox;

// The one list picker of the program: persons, countries, places of a country, time-zone and
// summer-time definitions or groups; the list is filled on the next idle pass after it opens.
class TSearchDlg : public TForm, public TPlacePickers, public TNamePicker {
public:
    enum TMode : std::uint8_t { Idle, Countries, Places, Zones, Summers, GroupsMode, Names };

    TSearchDlg(TComponent* owner, TLanguage& language, TDataCollection& tables);
    ~TSearchDlg() override;

    TModalResult PickCountry() override;
    TModalResult PickPlace(const std::string& country) override;
    TModalResult PickZone();
    TModalResult PickSummer();
    TModalResult PickGroup() override;
    TModalResult PickName(bool FirstNameFirst) override;

    std::string SelectedText() const override { return selectedText_; }
    std::string SelectedFirstName() const override { return selectedFirstName_; }
    std::string SelectedLastName() const override { return selectedLastName_; }
    // The country of the places listed; "0000" when the atlas lacks it.
    const std::string& StateID() const { return stateId_; }
    void SetStateID(std::string id) { stateId_ = std::move(id); }

    TMode Mode() const { return mode_; }
    bool ListPending() const { return listPending_; }
    // Readies the dialog for a mode: an empty list, filled on the next idle pass.
    void PrepareMode(TMode mode);
    // Fills the list of the mode when it is pending.
    void FillPending();
    // Reloads the stored persons, of the group chosen in the View box, into the name store.
    void LoadNames();
    void ShowNames();
    void ListCountries();
    void ListPlaces();

    TListBox* ListBox1;
    TEdit* Edit1;
    TLabel *Label1, *Label2, *Label3;
    TComboBox* ComboBox1;
    TButton *Button1, *Button2, *Button3, *ButtonDelete, *ButtonExchange;

    void Activate() override;
    bool CloseQuery() override;

    void OkClick();
    void DeleteClick();
    void SwapClick();

private:
    struct TEntry;

    TModalResult Pick(TMode mode, int captionToken);
    TModalResult ShowPending();
    void ListDefinitions(const char* table, const char* idField, const char* nameField, int countToken);
    void ListGroupsInto(bool viewBox);
    void FillNames();
    void TypedText();
    void MoveSelection(int step, bool preview);
    void PreviewSelected();
    const TEntry* SelectedEntry() const;
    void SetCount(int count, const std::string& token);
    void EnableButtons(bool enabled);
    void DeletePerson();
    void DeleteGroup();

    TLanguage& language_;
    TDataCollection& tables_;
    TMode mode_ = Idle;
    bool listPending_ = false;
    bool filling_ = false;
    // Design tops of the View box, Edit1 and Button1, and the list's design bottom.
    int viewTop_, editTop_, buttonTop_, listBottom_;
    // Each list item carries its entry: a person's two names or a definition's id.
    // One store for every entry, whose elements never move while the list points at them.
    std::deque<TEntry> entries_;
    bool firstNameFirst_ = true;
    std::string selectedText_, selectedFirstName_, selectedLastName_;
    std::string restoreFirstName_, restoreLastName_;
    std::string stateId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The dialog is created once by the main window's start-up.
