#pragma once

#include "color.h"

class TComponent;
class TControl;

// The font colours of a control while the mouse is over it (MouseMoveColor) and while it has
// the focus (ActiveColor); the control's own colour comes back when they end. Only an enabled
// control changes colour. A focus colour that does not read against the control's face leaves
// the caption in its own colour, and the control marks the focus with a frame instead.
class THoverColours {
public:
    // Starts with the control's font colour as its own.
    explicit THoverColours(const TControl& control);

    // The least contrast ratio at which ActiveColor reads against the face.
    static constexpr double MinFocusContrast = 3.0;

    TColor ActiveColor = 0xD7FFFF;
    TColor MouseMoveColor = 0xE8E8D2;

    void MouseEnter(TControl& control);
    void MouseLeave(TControl& control);
    void Enter(TControl& control);
    void Exit(TControl& control);
    // A control that is disabled shows its own colour.
    void Disabled(TControl& control);
    // The control has the focus and shows it with a frame rather than with ActiveColor.
    bool FocusFrame() const { return focusFrame_; }

private:
    bool tracking_ = true;  // off while the control has the focus
    bool focusFrame_ = false;
    TColor focusColour_;
    TColor hoverColour_ = 0;
    bool hoverSaved_ = false;
};

// A control with hover and focus colours over a control class Base.
template <class Base>
class WithHoverColours : public Base {
public:
    explicit WithHoverColours(TComponent* owner) : Base(owner), hover_(*this) {}

    TColor ActiveColor() const { return hover_.ActiveColor; }
    void SetActiveColor(TColor color) { hover_.ActiveColor = color; }
    TColor MouseMoveColor() const { return hover_.MouseMoveColor; }
    void SetMouseMoveColor(TColor color) { hover_.MouseMoveColor = color; }

    void MouseEnter() override {
        Base::MouseEnter();
        hover_.MouseEnter(*this);
    }
    void MouseLeave() override {
        Base::MouseLeave();
        hover_.MouseLeave(*this);
    }
    void DoEnter() override {
        Base::DoEnter();
        hover_.Enter(*this);
    }
    void DoExit() override {
        Base::DoExit();
        hover_.Exit(*this);
    }
    void SetEnabled(bool enabled) override {
        if (!enabled)
            hover_.Disabled(*this);
        Base::SetEnabled(enabled);
    }

protected:
    bool ShowsFocusFrame() const override { return hover_.FocusFrame(); }

private:
    THoverColours hover_;
};
