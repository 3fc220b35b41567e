/*
 * Implements the shared base of the owner-drawn check box and radio button: a translated caption,
 * mouse and keyboard press handling, and drawing helpers for subclasses' Paint. The shown caption
 * is the stored text looked up by token name, and every change to the text, the token name or the
 * language goes through CaptionChanged, which repaints and gives the accelerator the new caption.
 * MouseDown starts tracking, MouseMove flips pressed_ as the pointer leaves or re-enters, and a
 * left release inside or a bare space bar release calls the subclass's ButtonClicked.
 */
#include "owner_drawn_button.h"

#include <algorithm>

#include "canvas.h"
#include "edges.h"
#include "caption_language.h"

// ramp_ can use baseColor_ here because baseColor_ is declared before it and already holds its
// default; the accelerator forwards only while EventsAllowed.
TOwnerDrawnButton::TOwnerDrawnButton(TComponent* owner)
    : TCustomControl(owner), language_(&sfLanguageInstance()), ramp_(BuildShadeRamp(baseColor_)),
      accelerator_(Widget(), [this] {
          if (EventsAllowed())
              AcceleratorPressed();
      }) {
    // Keeps the position and gives a default size of 140 by 16.
    SetBounds(Left(), Top(), 140, 16);
    SetTabStop(true);
    // A language switch calls CaptionChanged through this listener; the destructor removes it so
    // the callback cannot outlive the control.
    if (language_)
        language_->Listen(this, [this] { CaptionChanged(); });
}

TOwnerDrawnButton::~TOwnerDrawnButton() {
    if (language_)
        language_->StopListening(this);
}

std::string TOwnerDrawnButton::Text() const {
    const std::string stored = TCustomControl::Text();
    // Without a language object the stored text is shown unchanged.
    return language_ ? language_->Translate(tokenName_, stored) : stored;
}

void TOwnerDrawnButton::SetText(std::string_view text) {
    TCustomControl::SetText(text);
    CaptionChanged();
}

void TOwnerDrawnButton::SetTokenName(std::string_view name) {
    tokenName_ = name;
    CaptionChanged();
}

void TOwnerDrawnButton::CaptionChanged() {
    Invalidate();
    accelerator_.SetCaption(Text());
}

// Repaints only on a real change.
void TOwnerDrawnButton::SetAlignment(rsAlignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Invalidate();
}

void TOwnerDrawnButton::SetBaseColor(TColor color) {
    if (color == baseColor_)
        return;
    baseColor_ = color;
    ramp_ = BuildShadeRamp(color);
    Invalidate();
}

void TOwnerDrawnButton::SetStyle(tsStyle style) {
    style_ = style;
    Invalidate();
}

// Disabling clears tracking_, so a release after the mouse was held down cannot reach
// ButtonClicked.
void TOwnerDrawnButton::SetEnabled(bool enabled) {
    TCustomControl::SetEnabled(enabled);
    if (!enabled) {
        pressed_ = false;
        tracking_ = false;
    }
    Invalidate();
}

bool TOwnerDrawnButton::Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

void TOwnerDrawnButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    // The base handler runs first for every press; only a left press on an enabled control starts
    // tracking, and a double-click press is left to subclasses that take double clicks.
    if (button != mbLeft || !Enabled() || (shift.Contains(ssDouble) && TakesDoubleClicks()))
        return;
    tracking_ = true;
    pressed_ = true;
    Invalidate();
}

void TOwnerDrawnButton::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    // A held button shows pressed only while the mouse is over it.
    if (tracking_ && Inside(x, y) != pressed_) {
        pressed_ = !pressed_;
        Invalidate();
    }
}

void TOwnerDrawnButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // State is cleared and a repaint queued before ButtonClicked, so the handler sees the button
    // released.
    if (button == mbLeft && tracking_) {
        tracking_ = false;
        pressed_ = false;
        Invalidate();
        if (Inside(x, y))
            ButtonClicked();
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TOwnerDrawnButton::KeyUp(TKeyCode& key, TShiftState shift) {
    TCustomControl::KeyUp(key, shift);
    // Clicks on release of the space bar, and only with no modifier held.
    if (key == vk::Space && shift.Empty())
        ButtonClicked();
}

// The caption gives up 19 pixels on the box's side: with a width of 140 and rsLeftAlign it spans
// 19 to 140.
TRect TOwnerDrawnButton::CaptionRect() const {
    TRect r = ClientRect();
    if (alignment_ == rsLeftAlign)
        r.Left += 19;
    else
        r.Right -= 19;
    return r;
}

void TOwnerDrawnButton::DrawCaption(TCanvas& canvas, unsigned flags) const {
    const std::string caption = Caption();
    TRect rect = CaptionRect();
    canvas.DrawText(caption, rect, flags);
    if (!ShowsFocusFrame() || caption.empty())
        return;
    // DT_CALCRECT measures into a fresh copy of the caption rectangle instead of drawing and keeps
    // its top, so vertical centring is redone by hand: a caption height of 16 and a text height of
    // 13 move it down by 1.
    TRect text = CaptionRect();
    canvas.DrawText(caption, text, flags | DT_CALCRECT);
    if (flags & DT_VCENTER) {
        const int down = (CaptionRect().Height() - text.Height()) / 2;
        text.Top += down;
        text.Bottom += down;
    }
    // Every other pixel, as the platform's focus rectangle, one pixel outside the text.
    const TRect frame{std::max(0, text.Left - 1), std::max(0, text.Top), std::min(ClientWidth(), text.Right + 1),
                      std::min(ClientHeight(), text.Bottom + 1)};
    const TColor colour = canvas.Font.Color;
    // Top and bottom rows, then left and right columns; testing x + y keeps all dots on one
    // checkerboard so the sides meet at the corners.
    for (int x = frame.Left; x < frame.Right; ++x)
        for (int y : {frame.Top, frame.Bottom - 1})
            if ((x + y) % 2 == 0)
                canvas.SetPixels(x, y, colour);
    for (int y = frame.Top; y < frame.Bottom; ++y)
        for (int x : {frame.Left, frame.Right - 1})
            if ((x + y) % 2 == 0)
                canvas.SetPixels(x, y, colour);
}

// The box is 13 by 13 pixels at the top of the client area.
void TOwnerDrawnButton::DrawFlatBox(TCanvas& canvas, unsigned kind, bool checked) const {
    unsigned state = kind | DFCS_FLAT;
    if (checked)
        state |= DFCS_CHECKED;
    if (pressed_)
        state |= DFCS_PUSHED;
    if (!Enabled())
        state |= DFCS_INACTIVE;
    const int x = BoxLeft();
    canvas.Brush = {clWindow, bsSolid};
    DrawFrameControl(canvas, {x, 0, x + 13, 13}, DFC_BUTTON, state);
}

// Each stroke's points are offset by x and y; a line uses a solid one-pixel pen in the stroke's
// colour.
void TOwnerDrawnButton::DrawStrokes(TCanvas& canvas, int x, int y, const std::vector<Stroke>& strokes) {
    for (const Stroke& stroke : strokes) {
        if (stroke.points.size() == 1) {
            canvas.SetPixels(x + stroke.points[0].X, y + stroke.points[0].Y, stroke.colour);
            continue;
        }
        std::vector<TPoint> line;
        for (const TPoint& p : stroke.points)
            line.push_back({x + p.X, y + p.Y});
        canvas.Pen = {stroke.colour, 1, psSolid, pmCopy};
        canvas.Polyline(line);
    }
}
