#pragma once

#include "hover_colours.h"
#include "owner_drawn_button.h"

// A radio button drawn by the control: the platform's flat circle (tsFalt) or a shaded circle
// in shades of BaseColor (tsMac). Checking it unchecks the other radio buttons of its parent
// and raises OnClick; unchecking raises nothing.
class TsfRadioButton : public TOwnerDrawnButton {
public:
    explicit TsfRadioButton(TComponent* owner);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    // The arrow keys move the focus to the next or the previous radio button of the same parent,
    // round the end, and check it.
    void KeyDown(TKeyCode& key, TShiftState shift) override;

protected:
    void Paint() override;
    void ButtonClicked() override { SetChecked(true); }
    void AcceleratorPressed() override;
    bool TakesDoubleClicks() const override { return true; }

private:
    void DrawFlat(TCanvas& canvas);
    void DrawShaded(TCanvas& canvas);

    bool checked_ = false;
};

// The radio button of the forms, with font colours for hover and focus.
class TsfRadio : public WithHoverColours<TsfRadioButton> {
public:
    using WithHoverColours::WithHoverColours;
};
