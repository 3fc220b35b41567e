#pragma once

#include <array>

#include "forms.h"

class TButton;
class TEdit;
class TGroupBox;
class TKivSetup;
class TLabel;
class TLanguage;
class TsfChkBox;

// The options of the dynamic analysis: the period (at most three years) and which transit
// planets, trends and aspects it shows. Ends with 1 when settings were changed and stored (the
// caller then applies them to the horoscope), else 2.
class TDynaDlg : public TForm {
public:
    static constexpr int HelpNumber = 250;
    static constexpr int FirstYear = 1501;
    static constexpr int LastYear = 2099;

    TDynaDlg(TComponent* owner, TLanguage& language, TKivSetup& settings);

    TEdit* Edit2;   // from year
    TEdit* Edit4;   // to year
    // CheckBox1 and 2: Saturn and Jupiter through the houses; 3 to 7: Pluto, Neptune, Uranus,
    // Saturn and the hidden Jupiter; 8 to 16: the aspects. Index 0 is unused.
    std::array<TsfChkBox*, 17> CheckBoxes{};
    TButton* Button1;  // OK
    TButton* Button2;  // Cancel
    TButton* Button3;  // Help
    bool Changed = false;

    void Activate() override;

private:
    void OkClick();
    // The aspect switch (0..8, by angle) of each aspect box, CheckBox8 first.
    static const std::array<int, 9> AspectSwitches;

    TLanguage& language_;
    TKivSetup& settings_;
};
