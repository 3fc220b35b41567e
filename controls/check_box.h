#pragma once

#include "buttons.h"
#include "hover_colours.h"
#include "owner_drawn_button.h"

// The mark of a checked box: csYes a tick, csNo a cross, csYesNo a tick when checked and a
// cross when unchecked.
enum TNvOS8CheckStyle { csYes, csNo, csYesNo };

// A check box drawn by the control: the platform's flat box (tsFalt) or a box with its own
// shading in shades of BaseColor (tsMac), beside a one-line caption. Every change of State
// raises OnClick.
class TsfCustomCheckBox : public TOwnerDrawnButton {
public:
    explicit TsfCustomCheckBox(TComponent* owner);

    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState state);
    // The next state of a click: unchecked, grayed (with AllowGrayed), checked, unchecked.
    virtual void Toggle();

    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allow) { allowGrayed_ = allow; }
    TNvOS8CheckStyle CheckStyle() const { return checkStyle_; }
    void SetCheckStyle(TNvOS8CheckStyle style);
    // Keeps the focus on the box when Tab is pressed; the key reaches OnKeyDown instead.
    bool CheatTab() const { return cheatTab_; }
    void SetCheatTab(bool cheatTab) { cheatTab_ = cheatTab; }

protected:
    void Paint() override;
    void ButtonClicked() override { Toggle(); }
    void AcceleratorPressed() override;
    bool WidgetEvent(QObject* watched, QEvent* event) override;

private:
    void DrawShadedBox(TCanvas& canvas, int x);

    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TNvOS8CheckStyle checkStyle_ = csYes;
    bool cheatTab_ = false;
};

// The check box of the forms: a read-only switch and font colours for hover and focus.
class TsfChkBox : public WithHoverColours<TsfCustomCheckBox> {
public:
    using WithHoverColours::WithHoverColours;

    // While on, clicks and writes of State or Checked change nothing.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void SetState(TCheckBoxState state) override;

private:
    bool readOnly_ = false;
};
