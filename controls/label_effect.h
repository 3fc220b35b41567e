#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "text_controls.h"

class TBitmap;

enum TEffectDirection { edNone, edUp, edUpRight, edRight, edDownRight, edDown, edDownLeft, edLeft, edUpLeft };
enum TEffectStyle { esNone, esCustom, esRaised, esSunken, esShadow, esFlying };
enum TColourScheme { csCustom, csText, csWindows, csEmbossed, csGold, csSteel };
// eoReal blends a shadow darker and a highlight lighter; eoExtrude and eoGraduated draw every
// layer up to the depth, the latter graded from the layer colour to the face colour.
enum TEffectOption { eoNormal, eoReal, eoExtrude, eoGraduated };
enum TGraduateOption { goNone, goVertical, goHorizontal };

// Layer depth in pixels: 0 to 10.
using TEffectDepth = int;
// Rotation in degrees counter-clockwise: 0 to 360.
using TAngleRange = int;

// A label whose caption is painted with a highlight layer and a shadow layer, each offset in a
// direction by a depth, over the face in the font's colour; optionally rotated, with its face
// graded in colour, and pressable like a button (AsButton).
class Tsf3dText : public TGraphicControl {
public:
    explicit Tsf3dText(TComponent* owner);

    TEffectDepth DepthHighlight() const { return depthHighlight_; }
    void SetDepthHighlight(TEffectDepth depth);
    TEffectDepth DepthShadow() const { return depthShadow_; }
    void SetDepthShadow(TEffectDepth depth);
    TEffectDirection DirectionHighlight() const { return directionHighlight_; }
    void SetDirectionHighlight(TEffectDirection direction);
    TEffectDirection DirectionShadow() const { return directionShadow_; }
    void SetDirectionShadow(TEffectDirection direction);
    // Setting a colour by hand makes the scheme csCustom.
    TColor ColourHighlight() const { return colourHighlight_; }
    void SetColourHighlight(TColor colour);
    TColor ColourShadow() const { return colourShadow_; }
    void SetColourShadow(TColor colour);
    TGraduateOption GraduateFace() const { return graduateFace_; }
    void SetGraduateFace(TGraduateOption option);
    // The colour the graded face starts with; it ends in the font's colour.
    TColor GraduateFrom() const { return graduateFrom_; }
    void SetGraduateFrom(TColor colour);
    TEffectOption StyleHighlight() const { return styleHighlight_; }
    void SetStyleHighlight(TEffectOption option);
    TEffectOption StyleShadow() const { return styleShadow_; }
    void SetStyleShadow(TEffectOption option);
    // Sets directions, depths and the highlight colour of a style; changing them by hand makes
    // the style esCustom.
    TEffectStyle EffectStyle() const { return effectStyle_; }
    void SetEffectStyle(TEffectStyle style);
    // Sets the highlight, shadow and font colours of a scheme.
    TColourScheme ColourScheme() const { return colourScheme_; }
    void SetColourScheme(TColourScheme scheme);
    // Pressing shows esSunken and releasing esRaised; mouse events then do not reach the handlers.
    bool AsButton() const { return asButton_; }
    void SetAsButton(bool asButton);
    TAngleRange Angle() const { return angle_; }
    // A rotated caption is left-justified.
    void SetAngle(TAngleRange angle);
    // Keeps each letter of a rotated caption upright, placed along the angle.
    bool KeepLettersVertical() const { return keepLettersVertical_; }
    void SetKeepLettersVertical(bool keep);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    // Off: the caption's area is filled with Color.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);

    void SetText(std::string_view text) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;
    void ApplyFont() override;

private:
    struct SchemeColours {
        TColor highlight;
        TColor shadow;
        TColor face;
    };
    class Layout;

    // Layer writers leave the style esCustom, colour writers the scheme csCustom, unless a style
    // or a scheme is being applied.
    template <class T>
    void ChangeLayer(T& field, T value);
    void ChangeColour(TColor& field, TColor& customField, TColor colour);
    bool Inside(int x, int y) const;
    // Draws the layers of one side (shadow or highlight), deepest first.
    void PaintLayers(TCanvas& canvas, const Layout& layout, TEffectOption option, TColor base, int depth,
                     TEffectDirection direction, bool highlight) const;
    void PaintFace(TCanvas& canvas, const Layout& layout) const;

    std::array<SchemeColours, 6> schemes_;
    TEffectDepth depthHighlight_ = 1;
    TEffectDepth depthShadow_ = 1;
    TEffectDirection directionHighlight_ = edUpLeft;
    TEffectDirection directionShadow_ = edDownRight;
    TColor colourHighlight_ = clWhite;
    TColor colourShadow_ = clBlack;
    TGraduateOption graduateFace_ = goNone;
    TColor graduateFrom_ = clBlack;
    TEffectOption styleHighlight_ = eoNormal;
    TEffectOption styleShadow_ = eoNormal;
    TEffectStyle effectStyle_ = esRaised;
    TColourScheme colourScheme_ = csWindows;
    bool asButton_ = false;
    TAngleRange angle_ = 0;
    bool keepLettersVertical_ = false;
    bool inStyleChange_ = false;
    bool inSchemeChange_ = false;
    double cos_ = 1;
    double sin_ = 0;
    double cos2_ = 1;
    double sin2_ = 0;

    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
    bool transparent_ = true;
    bool showAccelChar_ = true;
};
