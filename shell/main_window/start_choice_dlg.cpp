/*
 * Builds the start-up choice dialog in code from one of two text sets, chosen by language code.
 * The explanation wraps inside a fixed label, the own-horoscope option starts checked, and
 * Continue is the default button. Its click copies the first option's state into HereNowChoiceOwn
 * and closes the form.
 */
#include "start_choice_dlg.h"

#include "buttons.h"
#include "form_building.h"
#include "radio_button.h"
#include "text_controls.h"

namespace {

// The strings of one language: window caption, explanation, the two option captions and the
// Continue button's caption.
struct Texts {
    const char* caption;
    const char* explanation;
    const char* own;
    const char* hereAndNow;
    const char* next;
};

// Captions of buttons mark their accelerator with "&"; "&&" shows one "&".
constexpr Texts English = {
    "Here and now",
    "For complete accuracy in the Calendar Module, please remember to define your place of residence if you "
    "move to another area. Choose from the following two options how you would like the program to start:",
    "Start with my own horoscope (Recommended)", "Start with horoscope for Here and Now", "&Continue"};

// The window caption shows its "&" as it is, while the option caption doubles it so that one "&"
// shows; "Fortsæt" marks no accelerator.
constexpr Texts Danish = {
    "Her & Nu",
    "For fuld præcision i Kalendermodulen husk venligst at omdefinere dit opholdssted, hvis du flytter til en "
    "anden tidszone. Vælg fra følgende to muligheder, hvordan du vil have programmet til at starte:",
    "Start med mit eget horoskop (Anbefalet)", "Start med horoskopet for Her && Nu", "Fortsæt"};

} // namespace

Therenowwarn::Therenowwarn(TComponent* owner, const std::string& languageCode) : TForm(owner) {
    // Any code other than "DK", an empty one included, gets English.
    const Texts& t = languageCode == "DK" ? Danish : English;
    DesignDialog(*this, "herenowwarn", 0, t.caption, 0, 420, 196);
    Label3 = PlaceControl<TLabel>(this, this, "Label3", 0, {12, 12, 408, 76}, t.explanation);
    Label3->SetAutoSize(false);
    Label3->SetWordWrap(true);
    RadioButton1 = PlaceControl<TsfRadio>(this, this, "RadioButton1", 0, {20, 84, 408, 104}, t.own);
    RadioButton2 = PlaceControl<TsfRadio>(this, this, "RadioButton2", 0, {20, 110, 408, 130}, t.hereAndNow);
    RadioButton1->SetChecked(true);
    prntBtn = PlaceControl<TButton>(this, this, "prntBtn", 0, {160, 150, 260, 178}, t.next);
    prntBtn->SetDefault(true);
    // If the window is closed any other way, HereNowChoiceOwn keeps its default, true.
    prntBtn->OnClick = [this](TObject*) {
        HereNowChoiceOwn = RadioButton1->Checked();
        Close();
    };
}
