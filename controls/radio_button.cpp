/*
 * Implements the owner-drawn radio button: checking one unchecks every other TsfRadioButton with
 * the same parent and fires Click, the arrow keys move focus and a click through those siblings,
 * and painting is either the platform's flat box or a circle shaded by hand from the base colour's
 * ramp. Only the checked button is a tab stop, so Tab reaches a group at its selection.
 */
#include "radio_button.h"

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "edges.h"

TsfRadioButton::TsfRadioButton(TComponent* owner) : TOwnerDrawnButton(owner) {}

// The early return also ends the unchecking: a sibling that is already unchecked returns at once.
void TsfRadioButton::SetChecked(bool checked) {
    if (checked == checked_)
        return;
    checked_ = checked;
    SetTabStop(checked);
    if (checked) {
        if (TWinControl* parent = Parent())
            for (int i = 0; i < parent->ControlCount(); ++i)
                if (auto* sibling = dynamic_cast<TsfRadioButton*>(parent->Controls(i)); sibling && sibling != this)
                    sibling->SetChecked(false);
        // Click fires only on becoming checked, after the siblings are cleared.
        Click();
    }
    Invalidate();
}

void TsfRadioButton::KeyDown(TKeyCode& key, TShiftState shift) {
    TOwnerDrawnButton::KeyDown(key, shift);
    // Down and Right step forward, Up and Left back; any other key, or one with a modifier, falls
    // through.
    const int step = key == vk::Down || key == vk::Right ? 1 : key == vk::Up || key == vk::Left ? -1 : 0;
    if (step == 0 || !shift.Empty() || !Parent())
        return;
    std::vector<TsfRadioButton*> group;
    // The group is the parent's radio buttons in control order: this one always, the others only
    // if they can take focus, so the find below always succeeds.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* button = dynamic_cast<TsfRadioButton*>(Parent()->Controls(i));
            button && (button == this || button->CanFocus()))
            group.push_back(button);
    const auto at = std::ranges::find(group, this) - group.begin();
    const int count = int(group.size());
    // Wraps around: with 3 in the group and this first, a step of -1 gives (0 - 1 + 3) % 3 = 2,
    // the last.
    TsfRadioButton* next = group[std::size_t((at + step + count) % count)];
    // The arrow key is consumed even when this is the only button, which then stays as it is.
    key = 0;
    if (next == this)
        return;
    next->SetFocus();
    next->ButtonClicked();
}

void TsfRadioButton::AcceleratorPressed() {
    // The accelerator only gives focus; it does not check the button.
    if (CanFocus())
        SetFocus();
}

void TsfRadioButton::Paint() {
    if (Style() == tsMac)
        DrawShaded(Canvas());
    else
        DrawFlat(Canvas());
}

// The caption wraps within the caption rectangle over a fill of Color.
void TsfRadioButton::DrawFlat(TCanvas& canvas) {
    // Only the character set of the control's font shows: the caption keeps the platform's
    // default font.
    canvas.Font = TFont();
    canvas.Font.Charset = Font().Charset;
    canvas.Brush = {Color(), bsSolid};
    canvas.FillRect(ClientRect());
    TRect caption = CaptionRect();
    canvas.DrawText(Caption(), caption, DT_WORDBREAK);
    DrawFlatBox(canvas, DFCS_BUTTONRADIO, checked_);
}

void TsfRadioButton::DrawShaded(TCanvas& canvas) {
    const TShadeRamp& s = Ramp();
    const bool enabled = Enabled();
    // A disabled button never shows pressed; pressed or checked both use the dark fill.
    const bool pressed = enabled && Pressed();
    const bool dark = pressed || checked_;
    const TColor outline = s[enabled ? 0 : 8];
    const TColor fill = s[dark ? 7 : 13];
    const int x = BoxLeft();
    // Centres the 14-pixel box vertically: a height of 16 gives c = 1.
    const int c = ClientHeight() / 2 - 7;

    canvas.Brush = {Color(), bsSolid};
    canvas.FillRect(ClientRect());
    canvas.Font = Font();
    canvas.Font.Color = enabled ? Font().Color : s[8];
    // bsClear draws the caption without filling behind its text.
    canvas.Brush.Style = bsClear;
    DrawCaption(canvas, DT_SINGLELINE | DT_VCENTER);

    canvas.Pen = {outline, 1, psSolid, pmCopy};
    canvas.Brush = {fill, bsSolid};
    canvas.Ellipse(x + 1, c + 1, x + 13, c + 13);
    // Single pixels, relative to the box's corner, set the rim in the outline colour at rows and
    // columns 1 and 12 and the fill colour just inside them at 2 and 11, at offsets 5 and 8.
    DrawStrokes(canvas, x, c,
                {{outline, {{5, 1}}}, {outline, {{8, 1}}}, {outline, {{5, 12}}}, {outline, {{8, 12}}},
                 {outline, {{1, 5}}}, {outline, {{1, 8}}}, {outline, {{12, 5}}}, {outline, {{12, 8}}},
                 {fill, {{5, 2}}}, {fill, {{8, 2}}}, {fill, {{5, 11}}}, {fill, {{8, 11}}},
                 {fill, {{2, 5}}}, {fill, {{2, 8}}}, {fill, {{11, 5}}}, {fill, {{11, 8}}}});
    // Dark shading uses shades 4 to 10, light shading 8 to 15; a disabled button gets neither.
    if (enabled && dark)
        DrawStrokes(canvas, x, c,
                    {{s[4], {{2, 8}, {2, 5}, {5, 2}, {9, 2}}},
                     {s[4], {{3, 3}}},
                     {s[5], {{3, 5}, {6, 2}}},
                     {s[5], {{3, 6}, {7, 2}}},
                     {s[6], {{3, 9}, {3, 7}, {7, 3}, {10, 3}}},
                     {s[6], {{4, 7}, {8, 3}}},
                     {s[8], {{5, 10}, {11, 4}}},
                     {s[8], {{6, 10}, {11, 5}}},
                     {s[9], {{5, 11}, {6, 11}, {11, 6}, {11, 4}}},
                     {s[9], {{7, 11}, {12, 6}}},
                     {s[10], {{8, 11}, {12, 7}}},
                     {s[10], {{10, 9}}}});
    else if (enabled)
        DrawStrokes(canvas, x, c,
                    {{s[11], {{8, 2}}}, {s[11], {{3, 3}}}, {s[11], {{2, 8}}},
                     {s[14], {{3, 5}}}, {s[14], {{4, 4}}}, {s[14], {{5, 3}}},
                     {s[15], {{3, 6}, {6, 3}, {9, 3}}},
                     {s[15], {{6, 4}, {3, 7}, {3, 9}}},
                     {s[14], {{4, 7}, {8, 3}}},
                     {s[14], {{4, 8}, {9, 3}}},
                     {s[11], {{4, 10}}},
                     {s[8], {{3, 10}}}, {s[8], {{10, 3}}},
                     {s[11], {{5, 10}, {10, 5}, {10, 3}}},
                     {s[11], {{6, 10}, {11, 5}}},
                     {s[10], {{7, 10}, {11, 6}}},
                     {s[10], {{8, 10}}}, {s[10], {{9, 9}}}, {s[10], {{10, 8}}},
                     {s[8], {{5, 11}, {8, 11}, {11, 8}, {11, 4}}},
                     {s[8], {{9, 10}}}, {s[8], {{10, 10}}}, {s[8], {{10, 9}}}});
    // The checked dot is a 6 by 6 rounded square in the outline colour at the box's centre, drawn
    // even while disabled.
    if (checked_) {
        canvas.Pen = {outline, 1, psSolid, pmCopy};
        canvas.Brush = {outline, bsSolid};
        canvas.RoundRect(x + 4, c + 4, x + 10, c + 10, 2, 2);
    }
}
