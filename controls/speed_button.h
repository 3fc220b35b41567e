#pragma once

#include "buttons.h"
#include "control_types.h"
#include "speed_button_glyph.h"

// The platform's speed button with a gradient face between two colours, a border that widens
// while the mouse is over it, a shaded round rim with transparent corners (bsRound), and its
// caption in a font of the glyph painter's own.
class TsfSpeedButton : public TSpeedButton {
public:
    explicit TsfSpeedButton(TComponent* owner);

    TColor GradientStart() const { return gradientStart_; }
    void SetGradientStart(TColor color);
    TColor GradientEnd() const { return gradientEnd_; }
    void SetGradientEnd(TColor color);
    TGradientDirection GradientDirection() const { return gradientDirection_; }
    void SetGradientDirection(TGradientDirection direction);
    // The next three show at the next paint.
    bool GradientHideBorder() const { return gradientHideBorder_; }
    void SetGradientHideBorder(bool hide) { gradientHideBorder_ = hide; }
    TColor GradientBorderColor() const { return gradientBorderColor_; }
    void SetGradientBorderColor(TColor color) { gradientBorderColor_ = color; }
    // Only bsRound paints differently.
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle style) { style_ = style; }

    void SetGlyph(const TBitmap& bitmap) override;
    void SetNumGlyphs(int count) override;
    void MouseEnter() override;
    void MouseLeave() override;

protected:
    void Paint() override;

private:
    // Whether the mouse's entry and exit change the face.
    bool TracksMouse() const;

    sfSpeedButton::TButtonGlyph painter_;
    TColor gradientStart_ = 0x808080;
    TColor gradientEnd_ = clWhite;
    TGradientDirection gradientDirection_ = gdLeftRight;
    bool gradientHideBorder_ = false;
    TColor gradientBorderColor_ = clWindowFrame;
    TButtonStyle style_ = bsAutoDetect;
    bool mouseInside_ = false;
};
