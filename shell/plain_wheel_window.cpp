/*
 * Shows the current chart's wheel as an MDI child of the main window until the wheel window's form
 * exists. The constructor fills the form with one TWheel bound to the main window's first
 * horoscope and sizes the form from the settings' Wheel placement. Resize and close write the
 * placement back through StorePlacement. InstallPlainWheelWindow registers a factory that builds
 * this window for the wheel slot.
 */
#include "plain_wheel_window.h"

#include "horoscope.h"
#include "kiv_main.h"
#include "kiv_setup.h"
#include "language.h"
#include "layout_controls.h"
#include "wheel.h"

TPlainWheelWin::TPlainWheelWin(TComponent* owner, TForm_KIV_Main& main) : TForm(owner), main_(main) {
    SetName("PlainWheelWin");
    SetFormStyle(fsMDIChild);
    SetColor(clWhite);
    const TWindowPlacementRec& placement = main.Settings().Windows.Wheel;
    SetBounds(placement.Left, placement.Top, placement.Width, placement.Height);

    Wheel1 = new TWheel(this);
    Wheel1->SetName("Wheel1");
    Wheel1->SetParent(this);
    Wheel1->SetAlign(alClient);
    Wheel1->SetShowAspects(!main.Settings().HideAspects);
    main.KIV_Language->TranslateComponent(*Wheel1);
    Wheel1->SetHoroscope(main.KIV_Horoscope_1);

    const THoroscope& h = *main.KIV_Horoscope_1;
    SetCaption(h.FirstName().str() + " " + h.LastName().str());
    // caFree makes the form delete itself after closing, so the placement has to be saved before
    // that.
    OnClose = [this](TObject*, TCloseAction& action) {
        StorePlacement();
        action = caFree;
    };
}

void TPlainWheelWin::StorePlacement() {
    TWindowPlacementRec& placement = main_.Settings().Windows.Wheel;
    placement = SaveFormPlacement(this, placement);
}

void TPlainWheelWin::Resize() {
    TForm::Resize();
    // Not while start-up places the window from the settings.
    if (!main_.Loading)
        StorePlacement();
}

void TPlainWheelWin::updatePage() {
    Wheel1->Invalidate();
}

bool TPlainWheelWin::ShowAspects() const {
    return Wheel1->GetShowAspects();
}

void TPlainWheelWin::SetShowAspects(bool show) {
    Wheel1->SetShowAspects(show);
}

void InstallPlainWheelWindow() {
    SetChildWindowFactory(cwWheel, [](TComponent* owner) -> TForm* {
        // A reference dynamic_cast throws std::bad_cast when the owner is not the main form, so
        // this factory works only under TForm_KIV_Main.
        auto& main = dynamic_cast<TForm_KIV_Main&>(*owner);
        return new TPlainWheelWin(owner, main);
    });
}
