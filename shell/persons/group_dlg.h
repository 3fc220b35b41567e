#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "forms.h"

class TBitBtn;
class TButton;
class TComboBox;
class TDataCollection;
class TLanguage;
class TListBox;

// Collects a list of persons, for instance a group's members, for a printout of several
// interpretations. The collected list stays from one use to the next. Modal result 1 on OK,
// 2 on Cancel.
class TGroupDlg : public TForm {
public:
    static constexpr int HelpNumber = 400;

    // Reads the groups once, here: a group created later shows from the next start. The names
    // are read again whenever the dialog is shown.
    TGroupDlg(TComponent* owner, TLanguage& language, TDataCollection& tables);
    ~TGroupDlg() override;

    // The number of collected persons.
    int GetSelectedCount() const;
    // The names of collected person i (0 <= i < count); empty otherwise.
    std::string GetSelectedFirstName(int i) const;
    std::string GetSelectedLastName(int i) const;

    TComboBox* ComboBox1;
    TListBox *ListBox1, *ListBox2;
    TBitBtn *BitBtn1, *BitBtn2;
    TButton *Button1, *Button2, *Button3;

    void DoShow() override;
    void FillNames();
    void AddClick();
    void RemoveClick();

private:
    struct TMember;
    // Adds an item "first last" to the list, carrying the first name's length.
    void AddMember(TListBox& list, std::vector<std::unique_ptr<TMember>>& owned, const std::string& text,
                   std::size_t firstNameLength);
    bool Collected(const std::string& text, std::size_t firstNameLength) const;
    const TMember* CollectedMember(int i) const;
    void EnableRemove();

    TLanguage& language_;
    TDataCollection& tables_;
    // One store for the members of the names list, whose elements never move while it points at them.
    std::deque<TMember> available_;
    std::vector<std::unique_ptr<TMember>> collected_;
};
