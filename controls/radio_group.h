#pragma once

#include <vector>

#include "containers.h"
#include "control_types.h"
#include "radio_button.h"
#include "string_list.h"

class TGroupButton;

// A group box with one owner-drawn radio button per line of Items, arranged in Columns columns
// from the top; ItemIndex is the checked one (-1: none). Every button the user checks raises
// the group's OnClick once.
class tsfCustRadioGroup : public TGroupBox {
public:
    explicit tsfCustRadioGroup(TComponent* owner);
    ~tsfCustRadioGroup() override;

    TStringList& Items() { return items_; }
    void SetItems(const TStringList& items) { items_ = items; }
    // Line i is the token name of button i's caption.
    TStringList& TokenItems() { return tokenItems_; }
    void SetTokenItems(const TStringList& items) { tokenItems_ = items; }

    int ItemIndex() const { return itemIndex_; }
    // Clamped to -1 .. the number of buttons - 1.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    // Clamped to 1..16.
    void SetColumns(int columns);

    TColor BaseColor() const { return baseColor_; }
    void SetBaseColor(TColor color);
    // Given to the buttons when they are next arranged.
    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor color) { activeColor_ = color; }
    TColor MouseMoveColor() const { return mouseMoveColor_; }
    void SetMouseMoveColor(TColor color);
    // Given to the buttons when they are next arranged.
    tsStyle Style() const { return style_; }
    void SetStyle(tsStyle style) { style_ = style; }

    // Whether the user may change the choice; the buttons ignore clicks while it is false.
    virtual bool CanModify() const { return true; }

    int ButtonCount() const { return int(buttons_.size()); }
    TGroupButton* Buttons(int index) const { return buttons_.at(std::size_t(index)); }

    void SetEnabled(bool enabled) override;
    void Resize() override;

protected:
    void ApplyFont() override;

private:
    friend class TGroupButton;

    void ItemsChanged();
    void UpdateButtons();
    void SetButtonCount(int count);
    void ArrangeButtons();
    void ButtonClick(TObject* sender);

    std::vector<TGroupButton*> buttons_;
    TStringList items_;
    TStringList tokenItems_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;  // the group checks a button itself
    TColor baseColor_ = 0x777777;
    TColor activeColor_ = clBlack;
    TColor mouseMoveColor_ = 0xE8E8D2;
    tsStyle style_ = tsFalt;
};

// The radio group that the forms place.
class TsfRadioGroup : public tsfCustRadioGroup {
public:
    using tsfCustRadioGroup::tsfCustRadioGroup;
};

// A button of a radio group: clicks count only while the group allows changes, and its keys
// reach the group's handlers too.
class TGroupButton : public TsfRadio {
public:
    explicit TGroupButton(tsfCustRadioGroup& group);
    ~TGroupButton() override;

    void DblClick() override;
    void KeyDown(TKeyCode& key, TShiftState shift) override;
    void KeyPress(TKeyChar& key) override;

protected:
    void ButtonClicked() override;

private:
    // Runs a click notification unless the group forbids changes or one is already running;
    // an error in it goes to the application's handler.
    template <class Notification>
    void Notify(Notification notification);

    tsfCustRadioGroup& group_;
    bool inClick_ = false;
};
