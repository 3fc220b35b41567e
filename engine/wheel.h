#pragma once

#include <array>
#include <memory>
#include <string>

#include "controls.h"
#include "horoscope.h"
#include "kiv_events.h"
#include "language_texts.h"
#include "wheel_hit_test.h"
#include "wheel_layout.h"
#include "wheel_picture.h"

class TCanvas;
class TTimer;

// The chart wheel: the ring of the signs with a degree scale, house cusps and numbers, the axes,
// the planet glyphs on up to three levels and the aspect lines; in dual mode the partner's planets
// on an inner ring. Clicks are resolved into the element under the mouse and reported through
// OnMouseHit; selected elements blink. Glyphs need the symbol font (the language component
// gives the wheel that font).
class TWheel : public TGraphicControl, public TWheelLink {
public:
    explicit TWheel(TComponent* owner);
    ~TWheel() override;

    THoroscope* Horoscope() const { return horoscope_; }
    // Links the horoscope back to the wheel and shows it.
    void SetHoroscope(THoroscope* horoscope);
    // Takes the angles of the horoscope when it is active with its planetary table open, else
    // the empty chart; lays out, repaints and fires OnChange.
    void UpdateFromHoroscope() override;
    void HoroscopeDestroyed(const THoroscope& horoscope) override;

    // The partner wheel of a bi-wheel, not owned; nullptr when none.
    TWheel* RelationWheel() const { return relationWheel_; }
    void SetRelationWheel(TWheel* wheel) { relationWheel_ = wheel; }
    bool DualMode() const { return dualMode_; }
    // Draws the relation wheel's planets on an inner ring; raises Exception without a relation wheel.
    void SetDualMode(bool on);
    // Keeps 0° Aries at the left whatever the ascendant.
    bool FixedZodiac() const { return fixedZodiac_; }
    void SetFixedZodiac(bool on);

    bool ShowPosition() const { return showPosition_; }
    void SetShowPosition(bool on) { showPosition_ = on; }
    bool OffScreen() const { return offScreen_; }
    void SetOffScreen(bool on);
    bool BW() const { return bw_; }
    void SetBW(bool on);
    // False whenever a relation wheel is set.
    bool GetShowAspects() const { return showAspects_ && !relationWheel_; }
    void SetShowAspects(bool on);

    // Where the last mouse press was.
    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }

    TWheelHitEvent OnMouseHit;
    // After each update from the horoscope.
    TNotifyEvent OnChange;

    // Screen angle of 0° Aries in radians, without the fixed zodiac's rotation.
    double GetAriesAngle() const { return angles_.AriesAngle(); }
    // Sign 1..12: its colour of the colour circle; grey in black and white.
    TColor GetSignColor(int sign) const;
    int GetSelectedSign() const { return selection_.Sign; }
    // 2 inside the partner ring in dual mode, else 1.
    int RingAtPoint(int x, int y) const;

    // Selects an element from outside and lets it blink; ClearFirst drops the current selection.
    void Select(bool ClearFirst, TWheelHitType HitType, int Ref);
    void SetBlinking(bool on);
    bool Blinking() const { return blinking_; }
    // Shows the selection anew in the current blink phase.
    void DrawSelection();
    void AddHighlight(int point) { selection_.AddHighlight(point); }
    const TWheelSelection& Selection() const { return selection_; }

    // Lays the wheel out in rect; painting and mouse tests use this layout.
    void CalcLayout(const TRect& rect);
    const TWheelLayout& Layout() const { return layout_; }
    const TWheelAngles& Angles() const { return angles_; }
    // Back to the empty chart's angles.
    void ResetAngles() { angles_ = TWheelAngles::Defaults(); }

    // Draws the chart laid out for rect onto canvas; the wheel's own layout stays.
    void DrawToCanvas(TObject* Sender, TCanvas& canvas, const TRect& rect);
    // Draws the chart with the current layout.
    void DrawChart(TCanvas& canvas) { DrawChart(canvas, layout_); }
    // Draws the wheel stretched into any rectangle of any canvas.
    TWheelPicture& Picture() { return *picture_; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;

private:
    TWheelLayoutOptions LayoutOptions() const;
    void Relayout();
    void DrawChart(TCanvas& canvas, const TWheelLayout& layout) const;
    void DrawOffScreen(TCanvas& canvas);
    void PaintSelection(TCanvas& canvas) const;
    void BlinkTimer();

    THoroscope* horoscope_ = nullptr;
    TWheel* relationWheel_ = nullptr;
    bool dualMode_ = false;
    // Set while UpdateFromHoroscope runs, so that two wheels that are each other's relation
    // wheel update each other once.
    bool updating_ = false;
    bool fixedZodiac_ = false;
    bool showPosition_ = false;
    bool offScreen_ = false;
    bool bw_ = false;
    bool showAspects_ = false;
    int mouseX_ = 0;
    int mouseY_ = 0;

    std::array<TGlyphCode, 13> planetGlyphs_{}; // 1..12
    std::array<TGlyphCode, 13> signGlyphs_{};   // 1..12
    TWheelAngles angles_;
    TWheelLayout layout_;

    TWheelSelection selection_;
    bool blinking_ = false;
    bool blinkOn_ = false;
    TTimer* blinkTimer_ = nullptr;

    std::unique_ptr<TWheelPicture> picture_;
};
