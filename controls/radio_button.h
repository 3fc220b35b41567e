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

protected:
    void Paint() override;
    void ButtonClicked() override { SetChecked(true); }
    void AcceleratorPressed() override;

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
