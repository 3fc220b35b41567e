#pragma once

#include <string>

#include "forms.h"

class TButton;
class TLabel;
class TsfRadio;

// The start-up question: start with the user's own horoscope or with the one for here and now.
// Its texts are English, or Danish for "DK".
class Therenowwarn : public TForm {
public:
    // languageCode: the interface language's code.
    Therenowwarn(TComponent* owner, const std::string& languageCode);

    TLabel* Label3;
    TsfRadio* RadioButton1;  // own horoscope
    TsfRadio* RadioButton2;  // here and now
    TButton* prntBtn;
    // Set by Continue: whether the own horoscope was chosen.
    bool HereNowChoiceOwn = true;
};
