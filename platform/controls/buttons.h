#pragma once

#include "accelerator.h"
#include "bitmap.h"
#include "controls.h"
#include "forms.h"

class QAbstractButton;
class QCheckBox;
class QPushButton;
class QRadioButton;

// A push button; a click sets its form's ModalResult to the button's ModalResult before OnClick.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Enter clicks the default button, Escape the cancel button, unless the focused control takes
    // the key; a focused button takes Enter itself.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

    void Click() override;

protected:
    TButton(TComponent* owner, QAbstractButton* widget);
    bool ClicksFromMouse() const override { return false; }

private:
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

// A button picture: up to four cells side by side (up, disabled, pressed, down), of which the
// first is shown; its bottom-left pixel's colour is transparent.
class TButtonGlyph {
public:
    const TBitmap& Bitmap() const { return bitmap_; }
    // Takes a copy; the number of cells becomes width / height when that is 1 to 4.
    void Assign(const TBitmap& bitmap);
    int NumGlyphs() const { return numGlyphs_; }
    // Clamped to 4; 0 is ignored.
    void SetNumGlyphs(int count);
    // The first cell with its transparent colour; empty without a picture.
    QImage FirstCell() const;
    bool Empty() const { return bitmap_.Empty(); }

private:
    TBitmap bitmap_;
    int numGlyphs_ = 1;
};

// A push button with a picture beside its caption.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);
    const TButtonGlyph& Glyph() const { return glyph_; }
    void SetGlyph(const TBitmap& bitmap);
    void SetNumGlyphs(int count);

private:
    void ShowGlyph();
    TButtonGlyph glyph_;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A check box; OnClick follows every change of its state, also one made by the program.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    bool Checked() const { return State() == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const;
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const;
    void SetAllowGrayed(bool allow);

protected:
    bool ClicksFromMouse() const override { return false; }

private:
    QCheckBox* Box() const;
};

// A radio button; checking one unchecks the other radio buttons of its parent. OnClick follows
// every change to checked, also one made by the program.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    bool Checked() const;
    void SetChecked(bool checked);

protected:
    bool ClicksFromMouse() const override { return false; }

private:
    QRadioButton* Radio() const;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// How a speed button is painted: raised, pressed, not enabled, or held down as part of a group.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// A button without focus for tool bars. Buttons of one parent with the same GroupIndex above 0
// behave as radio buttons: one is Down; with AllowAllUp the down one can also be released.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);

    bool Down() const { return down_; }
    // Ignored without a group; a down button of a group without AllowAllUp stays down.
    void SetDown(bool down);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return allowAllUp_; }
    // Shared by every button of the group.
    void SetAllowAllUp(bool allow);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    const TButtonGlyph& Glyph() const { return glyph_; }
    virtual void SetGlyph(const TBitmap& bitmap);
    virtual void SetNumGlyphs(int count);

    TButtonState State() const { return state_; }
    bool MouseInside() const { return mouseInside_; }

    // The caption's accelerator clicks an enabled, visible button whose parent shows.
    void SetText(std::string_view text) override;

    void DblClick() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void SetEnabled(bool enabled) override;
    void MouseEnter() override;
    void MouseLeave() override;

protected:
    bool ClicksFromMouse() const override { return false; }
    void Paint() override;
    // The left button went down on the button and is still held.
    bool Tracking() const { return dragging_; }

private:
    // Releases the other buttons of the group once this one is down.
    void UpdateExclusive();
    std::vector<TSpeedButton*> GroupSiblings() const;
    bool Inside(int x, int y) const;

    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool flat_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool transparent_ = true;
    TButtonGlyph glyph_;
    TButtonState state_ = bsUp;
    bool mouseInside_ = false;
    bool dragging_ = false;
    CaptionAccelerator accelerator_;
};
