#include "check_box.h"

#include <QEvent>
#include <QKeyEvent>

#include "canvas.h"
#include "edges.h"

TsfCustomCheckBox::TsfCustomCheckBox(TComponent* owner) : TOwnerDrawnButton(owner) {}

void TsfCustomCheckBox::SetState(TCheckBoxState state) {
    // Writing the current state again neither repaints nor calls Click, so an unchanged write
    // raises no click.
    if (state == state_)
        return;
    state_ = state;
    Invalidate();
    Click();
}

void TsfCustomCheckBox::Toggle() {
    switch (state_) {
    // Each step goes through the virtual SetState, so a derived box that refuses the change also
    // refuses the click.
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
    // Repaints even when SetState refused the change.
    Invalidate();
}

void TsfCustomCheckBox::SetCheckStyle(TNvOS8CheckStyle style) {
    if (style == checkStyle_)
        return;
    checkStyle_ = style;
    Invalidate();
}

void TsfCustomCheckBox::AcceleratorPressed() {
    // Only a box that can take the focus, and then really has it, toggles; a box whose SetFocus
    // did not take keeps its state.
    if (!CanFocus())
        return;
    SetFocus();
    if (Focused())
        Toggle();
}

bool TsfCustomCheckBox::WidgetEvent(QObject* watched, QEvent* event) {
    // With CheatTab on, only a bare Tab (no modifiers) is caught: it goes to KeyDown as vk::Tab
    // and the event counts as handled, so the focus stays. Shift+Tab and every other key take the
    // normal path.
    if (cheatTab_ && watched == Widget() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        TKeyCode key = vk::Tab;
        KeyDown(key, {});
        return true;
    }
    return TOwnerDrawnButton::WidgetEvent(watched, event);
}

void TsfCustomCheckBox::Paint() {
    TCanvas& canvas = Canvas();
    const TShadeRamp& shade = Ramp();
    const bool enabled = Enabled();
    const int x = BoxLeft();
    canvas.Brush = {Color(), bsSolid};
    canvas.FillRect(ClientRect());
    canvas.Font = Font();
    // A disabled caption is drawn in shade 8, one step lighter than the base colour of the ramp.
    canvas.Font.Color = enabled ? Font().Color : shade[8];
    // A clear brush keeps the caption from painting a background over the face just filled.
    canvas.Brush.Style = bsClear;
    DrawCaption(canvas, DT_SINGLELINE);
    // Only tsMac draws the shaded box at BoxLeft. The platform box is told only whether the state
    // is cbChecked, so there a grayed box looks unchecked.
    if (Style() == tsMac) {
        DrawShadedBox(canvas, x);
        return;
    }
    DrawFlatBox(canvas, DFCS_BUTTONCHECK, state_ == cbChecked);
}

void TsfCustomCheckBox::DrawShadedBox(TCanvas& canvas, int x) {
    const TShadeRamp& shade = Ramp();
    const bool enabled = Enabled();
    const bool pressed = enabled && Pressed();
    const TColor outline = shade[enabled ? 0 : 8];
    // Unpressed boxes fill with shade 13. A pressed box fills with shade 7, the base colour
    // itself, so it darkens under the mouse.
    const TColor fill = shade[pressed ? 7 : 13];
    const TColor smoothA = shade[pressed ? 4 : 7];
    const TColor smoothB = shade[pressed ? 5 : 10];
    canvas.Pen = {outline, 1, psSolid, pmCopy};
    canvas.Brush = {fill, bsSolid};
    canvas.Rectangle(x + 2, 2, x + 14, 14);
    // Coordinates are relative to x. An enabled box gets a bevel: a light stroke top-left (shade
    // 15, or 5 while pressed) and a darker one bottom-right (8, or 9).
    if (enabled)
        DrawStrokes(canvas, x, 0,
                    {{shade[pressed ? 5 : 15], {{3, 11}, {3, 3}, {12, 3}}},
                     {shade[pressed ? 9 : 8], {{4, 12}, {12, 12}, {12, 3}}}});
    // Example: csYesNo unchecked shows a cross and checked shows a tick. csYes unchecked shows
    // nothing. A grayed box shows neither mark.
    const bool cross = (state_ == cbChecked && checkStyle_ == csNo) || (state_ == cbUnchecked && checkStyle_ == csYesNo);
    const bool tick = state_ == cbChecked && (checkStyle_ == csYes || checkStyle_ == csYesNo);
    if (cross) {
        // The two diagonals of the cross are each two pixels thick.
        DrawStrokes(canvas, x, 0,
                    {{outline, {{5, 4}, {11, 10}}},
                     {outline, {{5, 5}, {11, 11}}},
                     {outline, {{5, 10}, {11, 4}}},
                     {outline, {{5, 9}, {11, 3}}}});
        // Smoothing pixels in smoothA and smoothB are drawn only when enabled; a disabled mark
        // stays in the outline colour, shade 8.
        if (enabled)
            DrawStrokes(canvas, x, 0,
                        {{smoothA, {{6, 10}}}, {smoothA, {{7, 9}}}, {smoothA, {{9, 7}}}, {smoothA, {{10, 6}}},
                         {smoothA, {{11, 5}}}, {smoothA, {{11, 10}}}, {smoothB, {{6, 11}}}, {smoothB, {{7, 10}}},
                         {smoothB, {{8, 9}}}, {smoothB, {{10, 7}}}, {smoothB, {{11, 6}}}, {smoothB, {{11, 11}}}});
    }
    if (tick) {
        DrawStrokes(canvas, x, 0, {{outline, {{4, 7}, {7, 10}, {15, 2}}}, {outline, {{5, 7}, {7, 9}, {14, 2}}}});
        if (enabled)
            DrawStrokes(canvas, x, 0,
                        {{smoothB, {{5, 9}}}, {smoothB, {{6, 10}}}, {smoothA, {{7, 11}, {13, 5}}},
                         {smoothB, {{8, 11}, {12, 7}}}, {shade[7], {{14, 4}}}, {shade[10], {{15, 4}}},
                         {shade[10], {{14, 5}}}});
    }
    // Grayed shows a small bar in the outline and fill colours, with a smoothB edge at its lower
    // right when enabled.
    if (state_ == cbGrayed) {
        canvas.Pen = {outline, 1, psSolid, pmCopy};
        canvas.Brush = {fill, bsSolid};
        canvas.Rectangle(x + 5, 7, x + 11, 9);
        if (enabled)
            DrawStrokes(canvas, x, 0, {{smoothB, {{6, 9}, {11, 9}, {11, 6}}}});
    }
}

void TsfChkBox::SetState(TCheckBoxState state) {
    // Every state change is dropped while read-only. Toggle still repaints, but the state stays.
    if (!ReadOnly())
        TsfCustomCheckBox::SetState(state);
}
