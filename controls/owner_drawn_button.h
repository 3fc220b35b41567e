#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "accelerator.h"
#include "control_types.h"
#include "controls.h"
#include "drawing_routines.h"

class TsfLanguage;

// What the owner-drawn check box and radio button share: a caption read through the caption
// files (TsfLanguage) by its token name, a box at the left or the right, shades of a base
// colour, and the behaviour of a push button window: the mouse presses it, a release inside
// or the space bar clicks it, and the caption's accelerator reaches it.
class TOwnerDrawnButton : public TCustomControl {
public:
    ~TOwnerDrawnButton() override;

    const std::string& TokenName() const { return tokenName_; }
    void SetTokenName(std::string_view name);
    // Kept for the forms that set it; never read.
    const std::string& TokenHint() const { return tokenHint_; }
    void SetTokenHint(std::string_view name) { tokenHint_ = name; }

    // The stored caption through the attached caption files, or as stored without them.
    std::string Text() const override;
    void SetText(std::string_view text) override;

    rsAlignment Alignment() const { return alignment_; }
    void SetAlignment(rsAlignment alignment);
    TColor BaseColor() const { return baseColor_; }
    void SetBaseColor(TColor color);
    tsStyle Style() const { return style_; }
    void SetStyle(tsStyle style);
    const TShadeRamp& Ramp() const { return ramp_; }

    void SetEnabled(bool enabled) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyUp(TKeyCode& key, TShiftState shift) override;

protected:
    explicit TOwnerDrawnButton(TComponent* owner);

    // The window's click notification: a release of the mouse inside it or the space bar.
    virtual void ButtonClicked() = 0;
    // The caption's accelerator was typed.
    virtual void AcceleratorPressed() = 0;
    bool ClicksFromMouse() const override { return false; }
    // Whether the press of a double click is a double click (the radio button) rather than a
    // second click.
    virtual bool TakesDoubleClicks() const { return false; }

    // The mouse holds the button down.
    bool Pressed() const { return pressed_; }
    // The left of the box: 0, or 20 pixels from the right when the caption stands at the left.
    int BoxLeft() const { return alignment_ == rsLeftAlign ? 0 : ClientWidth() - 20; }
    // The client rectangle without the 19 pixels beside the box.
    TRect CaptionRect() const;
    // Whether the focus shows as a dotted frame around the caption (a focus colour that would
    // not read against the face is not shown).
    virtual bool ShowsFocusFrame() const { return false; }
    // The caption in the caption rectangle with the canvas's font (DT_ flags), with the focus
    // frame around its text when ShowsFocusFrame.
    void DrawCaption(TCanvas& canvas, unsigned flags) const;

    // The platform's flat box of that kind (DFCS_BUTTONCHECK or DFCS_BUTTONRADIO) at the box
    // offset, pressed while the mouse holds it and inactive while disabled.
    void DrawFlatBox(TCanvas& canvas, unsigned kind, bool checked) const;
    // Lines and single pixels of one colour: a stroke of one point is a pixel, a longer one a
    // line through its points that leaves out the last.
    struct Stroke {
        TColor colour;
        std::vector<TPoint> points;
    };
    static void DrawStrokes(TCanvas& canvas, int x, int y, const std::vector<Stroke>& strokes);

private:
    bool Inside(int x, int y) const;
    // Follows the caption shown, which changes with the text, the token name and the language.
    void CaptionChanged();

    TsfLanguage* language_;
    std::string tokenName_;
    std::string tokenHint_;
    rsAlignment alignment_ = rsLeftAlign;
    TColor baseColor_ = 0x777777;
    TShadeRamp ramp_;
    tsStyle style_ = tsFalt;
    bool pressed_ = false;
    bool tracking_ = false;  // the left button went down on the control
    CaptionAccelerator accelerator_;
};
