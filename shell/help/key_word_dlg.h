#pragma once

#include <vector>

#include "forms.h"
#include "popup_deactivation.h"

class TDataCollection;
class TKeyWordWindow;
class TLabel;
class TLanguage;
class TListBox;

// The list of all help keywords; clicking one shows its help text in a popup beside the list.
class TKeyWordDlg : public TForm {
public:
    static constexpr int HelpNumber = 703;
    // At most this many keywords are listed.
    static constexpr std::size_t MaxKeywords = 1024;

    TKeyWordDlg(TComponent* owner, TLanguage& language, TDataCollection& tables);

    TListBox* ListBox1;
    TLabel* Label1;
    TKeyWordWindow* Popup = nullptr;
    // The help number of each listed keyword, by list position.
    const std::vector<int>& HelpNumbers() const { return helpNumbers_; }

    void Activate() override;
    void Deactivate() override;

private:
    void FillList();
    void ItemClicked();

    TLanguage& language_;
    TDataCollection& tables_;
    std::vector<int> helpNumbers_;
    TPopupDeactivation deactivation_{Popup};
};
