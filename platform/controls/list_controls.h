#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "canvas.h"
#include "containers.h"
#include "controls.h"
#include "string_list.h"

class QComboBox;
class QGroupBox;
class QListView;
class QRadioButton;
class ListBoxLines;

enum TListBoxStyle { lbStandard, lbOwnerDrawVariable };

// How an owner-drawn item is to look.
struct TOwnerDrawState {
    bool Selected = false;
    bool Focused = false;
};

// Index is the item's line; Height comes in as ItemHeight.
using TMeasureItemEvent = std::function<void(TObject* Sender, int Index, int& Height)>;
// Draws the item on the list's Canvas inside Rect (list coordinates), whose brush and font are set
// for the state and whose background is not yet filled.
using TDrawItemEvent = std::function<void(TObject* Sender, int Index, TRect Rect, TOwnerDrawState State)>;

// A list of lines to choose from, one or several at a time. OnClick follows a change of the choice
// by the user, not one made by the program. The lines stay in Items: the view asks for the ones
// it shows, so that a long list costs no object per line.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);

    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    // The focused line, also with MultiSelect; -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // With MultiSelect, a click with Ctrl adds a line to the choice and one with Shift a range.
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multiSelect);
    // Whether the line is chosen; false outside the lines.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // The number of chosen lines.
    int SelCount() const;

    // A sorted list keeps its lines in the order of the table keys (Unicode, without regard to
    // case); each line's object moves with it.
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool sorted);

    // With lbOwnerDrawVariable, OnMeasureItem gives each line its height and OnDrawItem paints it.
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle style);
    // The height of a line when no handler measures it: the font's line height.
    int ItemHeight() const;
    TCanvas& Canvas() { return canvas_; }

    TMeasureItemEvent OnMeasureItem;
    TDrawItemEvent OnDrawItem;

protected:
    bool ClicksFromMouse() const override { return false; }
    QListView* List() const;
    ListBoxLines& Lines() const { return *lines_; }

private:
    friend class ListBoxItemPainter;
    friend class ListBoxLines;
    void UserChangedChoice();
    void ShowItems();

    TStringList items_;
    ListBoxLines* lines_;  // owned by the view
    bool programmatic_ = false;
    bool multiSelect_ = false;
    TListBoxStyle style_ = lbStandard;
    TCanvas canvas_;
};

// A list whose lines each carry a check box that the user ticks. A line added starts unchecked.
class TCheckListBox : public TListBox {
public:
    explicit TCheckListBox(TComponent* owner);
    // False outside the lines.
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
};

enum TComboBoxStyle { csDropDown, csDropDownList };

// A drop-down list, with a text box of its own in the csDropDown style. A choice of the user raises
// OnClick, then OnChange; typing raises OnChange.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    void SetDropDownCount(int count);

    TNotifyEvent OnChange;

protected:
    bool ClicksFromMouse() const override { return false; }

private:
    QComboBox* Combo() const;

    TStringList items_;
    TComboBoxStyle style_ = csDropDown;
    bool programmatic_ = false;
};

// A framed group of radio buttons, one per line of Items, in Columns columns. OnClick follows
// every button that becomes checked, also by the program.
class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* owner);
    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    // -1 when no button is checked; values outside the items are clamped.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    // Clamped to 1..16.
    void SetColumns(int columns);
    void Resize() override;

private:
    void UpdateButtons();
    void ArrangeButtons();
    void ButtonToggled(int index, bool checked);

    TStringList items_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};
