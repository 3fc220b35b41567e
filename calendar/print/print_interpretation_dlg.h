#pragma once

#include <array>
#include <string>

#include "forms.h"
#include "interpretation.h"

class TButton;
class TDataCollection;
class THoroscope;
class TInterpretation;
class TKivSetup;
class TLanguage;
class TMenuItem;
class TPopupMenu;
class TTransitMeter;
class TWheel;
class TsfChkBox;
class TsfRadio;

// Prints the interpretation of the current person or of the names chosen in the group dialog:
// which books and which pages. Owns the hidden chart, wheel, transit meter and interpretation
// that the page printer draws with, and hands them to it when created. Its orb menu mirrors the
// main menu's orb level and hide-aspects items.
class TPIntDlg : public TForm {
public:
    static constexpr int HelpNumber = 340;

    TPIntDlg(TComponent* owner, TLanguage& language, TKivSetup& settings, TDataCollection& tables);
    ~TPIntDlg() override;

    THoroscope* Horoscope1;
    TWheel* Wheel1;
    TTransitMeter* TransitMeter1;
    TInterpretation* Interpretation1;

    TsfRadio* RadioButton1;  // current only
    TsfRadio* RadioButton2;  // multiple
    TsfRadio* RadioButton3;  // professional
    TsfRadio* RadioButton4;  // personal
    TsfRadio* RadioButton5;  // both
    // Contents, wheel page, birth analysis, dynamic analysis, symbol explanation.
    std::array<TsfChkBox*, 5> CheckBoxes{};
    TButton* Button1;  // print
    TButton* Button2;  // cancel
    TButton* Button3;  // help
    TButton* Button4;  // select names
    TButton* Button5;  // wheel page layout
    TButton* Button6;  // orb menu
    TButton* Button7;  // dynamic analysis options
    TButton* Button8;  // page layout
    TButton* Button9;  // printer options

    TPopupMenu* PopupMenu1;
    TMenuItem* Strong1;
    TMenuItem* MediumStrong1;
    TMenuItem* WeakMediumStrong1;
    TMenuItem* UserDefined1;
    TMenuItem* Skjul1;

    bool HelpShown = false;

    // The content code of the page printer for the boxes checked: 1 first book, 2 second, 3
    // both; + 4 contents, + 8 wheel page, + 16 symbol explanation.
    int ContentCode() const;
    // Readies the components and the page printer for a job of content (its PrintContent):
    // transits, orbs and aspects from the settings, the wheel in black and white when bw, the
    // interpretation type; no names yet.
    void PrepareJob(int content, bool bw, TInterpType type);

    void Activate() override;

private:
    void Print();
    // The orb items' and the hide item's checks from the settings.
    void ShowOrbChecks();
    void ChooseOrbLevel(const char* mainItem, const char* level);
    void ChooseUserDefinedOrbs();
    void ToggleHideAspects();
    void UpdateEnabling();

    TLanguage& language_;
    TKivSetup& settings_;
    TDataCollection& tables_;
};
