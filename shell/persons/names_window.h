#pragma once

#include <string>

#include "forms.h"

class TForm_KIV_Main;
class TMenuItem;
class TOutline;
class TOutlineNode;
class TPopupMenu;

// The names window: every stored person under the root node, from which a name is dragged onto
// a chart wheel (the wheel asks for the dragged names), and the node "Groups". Persons stored
// while it is open show when it is opened again.
class TWinNames : public TForm {
public:
    static constexpr int CaptionToken = 901;
    static constexpr int RootToken = 23;

    // Takes its language, settings and colour dialog from the main window, which owns it.
    explicit TWinNames(TForm_KIV_Main& main);
    ~TWinNames() override;

    TOutline* Outline;
    TPopupMenu* PopupMenu1;
    TMenuItem* BackgroundColor;

    // The root node with one node per record of NAME in the table's order, then "Groups".
    void FillOutline();
    // The names of the selected person node; empty when no person node is selected.
    std::string GetDraggedFirstName() const;
    std::string GetDraggedLastName() const;

private:
    void FormCreate(TObject* Sender);
    void StorePlacement();
    void OutlineDblClick(TObject* Sender);
    void OutlineDragOver(TObject* Sender, TObject* Source, bool& Accept);
    void OutlineMouseDown(TObject* Sender, TShiftState Shift, int X, int Y);
    void BackgroundColorClick(TObject* Sender);
    // The selected node when it is a person's.
    const TOutlineNode* SelectedPerson() const;

    TForm_KIV_Main& main_;
};

// Makes the main window's OpenNamesWindow create the names window.
void InstallNamesWindow();
