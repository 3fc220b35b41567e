#pragma once

#include <string>

#include "forms.h"

class TImage;
class TKivSetup;
class TLabel;
class TLanguage;
class TPanel;
class Tsf3dText;

// The about box: the product, the maker, the version and the credits, and a link to the maker's
// site when the settings know it. A click anywhere else closes it with 1; it frees itself when
// closed.
class TAboutForm : public TForm {
public:
    TAboutForm(TComponent* owner, TLanguage& language, const TKivSetup& settings);
    ~TAboutForm() override;

    TPanel* Panel1;
    Tsf3dText* ProductName;
    Tsf3dText* MakerName;
    TLabel* Version;
    TLabel* CreditsHeading;
    TLabel* Credits;
    TImage* Logo;
    TLabel* Link;

private:
    const TKivSetup& settings_;
};

// The about box while it exists.
extern TAboutForm* AboutForm;
