#pragma once

#include "controls.h"

// A painted window of its own above every other: frameless with a one-pixel black border, shown
// without being activated, and never taking the focus, so the window under it keeps working.
// Bounds are screen coordinates; ClientRect lies inside the border.
class TPopupWindow : public TCustomControl {
public:
    // The popup stays a window of its own: a parent control does not take it in.
    void SetParent(TWinControl* parent) override;
    void SetVisible(bool visible) override;
    TRect ClientRect() const override;

protected:
    explicit TPopupWindow(TComponent* owner);
    // Draws the window's content inside the border.
    virtual void PaintContent() {}

private:
    void Paint() final;
    void MakeWindow();
};
