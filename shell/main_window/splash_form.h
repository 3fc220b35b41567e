#pragma once

#include <string>

#include "forms.h"

class TImage;
class TProgressBar;

// The start-up window: the start-up picture and a progress bar, borderless in the middle of the
// screen. It frees itself when closed.
class TSplashForm : public TForm {
public:
    // programFolder: where "Art/Splash.png" lies.
    TSplashForm(TComponent* owner, const std::string& programFolder);
    ~TSplashForm() override;

    TImage* Image1;
    TProgressBar* eBar;

    // Shows progress x (percent; 0 shows 1) at once, during start-up.
    void SetProgress(double x);

    void Activate() override;
};

// The splash window while it exists.
extern TSplashForm* SplashForm;
