#pragma once

#include <string>
#include <vector>

#include "forms.h"

class TButton;
class TDataCollection;
class TEdit;
class TKivSetup;
class TLanguage;
class TListBox;
class TStringGrid;

// The editor of the orb sets: whole degrees for each of the 14 chart points and the nine
// switchable aspects. The program's own sets are read-only unless [Debug] Database is on.
class TOrbisDlg : public TForm {
public:
    static constexpr int HelpNumber = 300;
    static constexpr int PointCount = 14, AspectCount = 9;
    // The largest orb a cell takes, in degrees.
    static constexpr int MaxOrb = 180;

    TOrbisDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, const TKivSetup& settings);

    // Shows the dialog on the named set; mrOk when the user chose OK.
    TModalResult Execute(const std::string& setName);
    // The selected set, empty when none.
    std::string GetSelectedName() const;

    void FillList(const std::string& name);
    void ShowOrbSet(const std::string& name);
    void ClearGrid();
    void SaveClick();
    void DeleteClick();
    void SelectItem();

    TStringGrid* StringGrid1;
    TListBox* ListBox1;
    TEdit* Edit2;
    TButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;

    void DoShow() override;

private:
    void DrawGridCell(int col, int row, const struct TRect& rect, unsigned state);
    std::string CellHint(int col, int row, struct TPoint& at) const;
    // Save, Delete and the grid's editing for the set at the list position.
    void EnableForItem(int index);
    void NewNameChanged();
    // The first cell that is no orb, named for the user; empty when all are.
    std::string FirstBadCell() const;
    bool IsSystemSet(const std::string& name) const;

    TLanguage& language_;
    TDataCollection& tables_;
    const TKivSetup& settings_;
    std::string currentName_;
    // The SystemOrbis flag of each list item, by position.
    std::vector<bool> systemFlags_;
};
