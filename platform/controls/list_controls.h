#pragma once

#include <vector>

#include "containers.h"
#include "controls.h"
#include "string_list.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QRadioButton;

// A list of lines to choose from. OnClick follows a choice of the user, not one made by the program.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);

    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    // -1 when no line is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);

protected:
    bool ClicksFromMouse() const override { return false; }

private:
    QListWidget* List() const;

    TStringList items_;
    bool programmatic_ = false;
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
