#pragma once

#include "forms.h"
#include "hub_links.h"

class TForm_KIV_Main;
class TWheel;

// The wheel slot's child window until the wheel window's form exists: the current chart's wheel,
// with its aspects unless the settings hide them, captioned from the chart and placed by the
// settings' Wheel placement, which it keeps up to date. It frees itself when closed.
class TPlainWheelWin : public TForm, public TWheelWindowLink {
public:
    TPlainWheelWin(TComponent* owner, TForm_KIV_Main& main);

    TWheel* Wheel1;

    void updatePage() override;
    bool ShowAspects() const override;
    void SetShowAspects(bool show) override;
    TWheel* MainWheel() const override { return Wheel1; }

    void Resize() override;

private:
    void StorePlacement();

    TForm_KIV_Main& main_;
};

// Makes the plain wheel window the child window of the wheel slot.
void InstallPlainWheelWindow();
