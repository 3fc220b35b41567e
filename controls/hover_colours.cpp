#include "hover_colours.h"

#include "controls.h"
#include "drawing_routines.h"

namespace {

void ShowColour(TControl& control, TColor colour) {
    TFont font = control.Font();
    font.Color = colour;
    control.SetFont(font);
}

}  // namespace

THoverColours::THoverColours(const TControl& control) : focusColour_(control.Font().Color) {}

void THoverColours::MouseEnter(TControl& control) {
    if (!tracking_ || !control.Enabled())
        return;
    hoverColour_ = control.Font().Color;
    focusColour_ = hoverColour_;
    hoverSaved_ = true;
    ShowColour(control, MouseMoveColor);
}

void THoverColours::MouseLeave(TControl& control) {
    // Only a colour saved at the mouse's entry comes back: after focus, entry, focus loss and
    // exit in that order none was saved, and the focus already restored the control's own.
    if (!tracking_ || !hoverSaved_ || !control.Enabled())
        return;
    hoverSaved_ = false;
    ShowColour(control, hoverColour_);
}

void THoverColours::Enter(TControl& control) {
    // A second entry without an exit between would take the focus colour for the control's own.
    if (!tracking_ || !control.Enabled())
        return;
    focusColour_ = hoverSaved_ ? hoverColour_ : control.Font().Color;
    tracking_ = false;
    focusFrame_ = ContrastRatio(ColorToRGB(ActiveColor), ColorToRGB(control.Color())) < MinFocusContrast;
    ShowColour(control, focusFrame_ ? focusColour_ : ActiveColor);
}

void THoverColours::Exit(TControl& control) {
    // An exit without an entry (the focus passed through on its way elsewhere) has nothing to restore.
    if (tracking_ || !control.Enabled())
        return;
    focusFrame_ = false;
    ShowColour(control, focusColour_);
    tracking_ = true;
}

void THoverColours::Disabled(TControl& control) {
    if (hoverSaved_ && tracking_)
        ShowColour(control, hoverColour_);
    if (!tracking_)
        ShowColour(control, focusColour_);
    hoverSaved_ = false;
    tracking_ = true;
    focusFrame_ = false;
}
