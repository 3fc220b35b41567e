/*
 * Builds the borderless start-up window in code: a stretched picture across the full width with a
 * smooth progress bar under it, the window sized to hold both. The constructor publishes the
 * window through SplashForm, and the destructor clears that pointer only while it still names this
 * window. SetProgress repaints the bar and then processes pending messages, so each step shows
 * while start-up work goes on.
 */
#include "splash_form.h"

#include "application.h"
#include "file_lookup.h"
#include "form_building.h"
#include "graphic_controls.h"
#include "progress_bar.h"

namespace {
constexpr int PictureWidth = 480;
constexpr int PictureHeight = 300;
constexpr int BarHeight = 14;
} // namespace

TSplashForm* SplashForm = nullptr;

TSplashForm::TSplashForm(TComponent* owner, const std::string& programFolder) : TForm(owner) {
    SetName("SplashForm");
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetColor(clWhite);
    SetBounds(0, 0, PictureWidth, PictureHeight + BarHeight);
    Image1 = PlaceControl<TImage>(this, this, "Image1", 0, {0, 0, PictureWidth, PictureHeight});
    Image1->SetStretch(true);
    Image1->Picture().LoadFromFile(ResolvePathCase(programFolder, "Art/Splash.png"));
    eBar = PlaceControl<TProgressBar>(this, this, "eBar", 0,
                                      {0, PictureHeight, PictureWidth, PictureHeight + BarHeight});
    eBar->SetSmooth(true);
    // Closing frees the window, and its destructor then resets SplashForm.
    OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    SplashForm = this;
}

TSplashForm::~TSplashForm() {
    if (SplashForm == this)
        SplashForm = nullptr;
}

void TSplashForm::SetProgress(double x) {
    // Fractions are cut off rather than rounded: 42.9 shows 42.
    eBar->SetPosition(x == 0 ? 1 : int(x));
    eBar->Repaint();
    Application->ProcessMessages();
}

void TSplashForm::Activate() {
    Repaint();
    TForm::Activate();
}
