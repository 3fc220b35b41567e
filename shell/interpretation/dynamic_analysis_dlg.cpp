/*
 * Builds the dynamic-analysis dialog in code and moves its values between the controls and the
 * settings. The constructor places five group boxes from Groups, two year edits, the sixteen check
 * boxes from Boxes and the OK, Cancel and Help buttons. Activate loads the stored years and
 * switches into the controls and clears Changed. Every edit and box sets Changed again when the
 * user touches it. OkClick checks the years and writes everything back, so an OK with nothing
 * changed ends as a cancel.
 */
#include "dynamic_analysis_dlg.h"

#include "astro_controls.h"
#include "astro_utils.h"
#include "buttons.h"
#include "check_box.h"
#include "containers.h"
#include "form_building.h"
#include "kiv_setup.h"
#include "language.h"
#include "quick_help_window.h"
#include "text_controls.h"

namespace {

constexpr int CaptionToken = 734;
constexpr int FromBeforeToToken = 736;
constexpr int AtMostThreeYearsToken = 737;
constexpr int MaxYears = 3;

struct BoxDesign {
    // Boxes only use groups 1 to 4; group 0, the Period box, holds the two year edits.
    int group;  // index into the groups
    int tag;
    const char* caption;
};

// CheckBox1 to CheckBox16.
constexpr BoxDesign Boxes[] = {
    {1, 726, "Saturn through the houses"}, {1, 727, "Jupiter through the houses"},
    {2, 135, "Pluto"}, {2, 134, "Neptune"}, {2, 133, "Uranus"}, {2, 132, "Saturn"}, {2, 131, "Jupiter"},
    {3, 750, "Conjunctions"}, {3, 751, "Semi-squares"}, {3, 752, "Squares"}, {3, 753, "Sesquiquadrates"},
    {3, 754, "Quincunxes"}, {3, 755, "Oppositions"},
    {4, 756, "Semi-sextiles"}, {4, 757, "Sextiles"}, {4, 758, "Trines"},
};

struct GroupDesign {
    const char* name;
    int tag;
    const char* caption;
    TRect bounds;
};

constexpr GroupDesign Groups[] = {
    {"GroupBox1", 732, "Period", {8, 8, 208, 92}},
    {"GroupBox2", 731, "Trends", {8, 98, 208, 174}},
    {"GroupBox3", 749, "Transit planets", {8, 180, 208, 306}},
    {"GroupBox4", 724, "Hard aspects", {216, 8, 416, 180}},
    {"GroupBox5", 725, "Soft aspects", {216, 186, 416, 306}},
};

// The transit planet switch of CheckBox3 to CheckBox7.
constexpr int PlanetSwitches[] = {10, 9, 8, 7, 6};

} // namespace

// CheckBox8..16: conjunction, semisquare, square, sesquiquadrate, quincunx, opposition,
// half sextile, sextile, trine.
const std::array<int, 9> TDynaDlg::AspectSwitches = {0, 2, 4, 6, 7, 8, 1, 3, 5};

// The form is translated last, after every control has been placed with its tag.
TDynaDlg::TDynaDlg(TComponent* owner, TLanguage& language, TKivSetup& settings)
    : TForm(owner), language_(language), settings_(settings) {
    DesignDialog(*this, "DynaDlg", CaptionToken, "Dynamic Analysis", HelpNumber, 424, 352);

    std::array<TGroupBox*, 5> groups{};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GroupDesign& g = Groups[i];
        groups[i] = PlaceControl<TGroupBox>(this, this, g.name, g.tag, g.bounds, g.caption);
    }
    PlaceControl<TLabel>(this, groups[0], "Label1", 400, {10, 24, 100, 40}, "From year:");
    Edit2 = PlaceControl<TEdit>(this, groups[0], "Edit2", 0, {110, 20, 180, 42});
    PlaceControl<TLabel>(this, groups[0], "Label2", 401, {10, 52, 100, 68}, "To year:");
    Edit4 = PlaceControl<TEdit>(this, groups[0], "Edit4", 0, {110, 48, 180, 70});
    // Each edit takes at most four digits. When focus leaves it, the value is checked against
    // FirstYear..LastYear (1501..2099). The exit lambda captures the edit pointer by value, since
    // the loop variable does not outlive the loop.
    for (TEdit* edit : {Edit2, Edit4}) {
        edit->SetMaxLength(4);
        edit->OnChange = [this](TObject*) { Changed = true; };
        edit->OnExit = [edit](TObject*) { CheckEditRange(*edit, FirstYear, LastYear); };
    }

    // rowInGroup counts the boxes already placed in each group, so each box takes the next
    // 24-pixel row of its own group. For example, Uranus is the third box of group 2, so it gets
    // row 2 and spans 70 to 90.
    std::array<int, 5> rowInGroup{};
    for (std::size_t i = 0; i < std::size(Boxes); ++i) {
        const BoxDesign& b = Boxes[i];
        const int row = rowInGroup[std::size_t(b.group)]++;
        const std::string name = "CheckBox" + std::to_string(i + 1);
        auto* box = PlaceControl<TsfChkBox>(this, groups[std::size_t(b.group)], name, b.tag,
                                            {12, 22 + row * 24, 188, 22 + row * 24 + 20}, b.caption);
        box->OnClick = [this](TObject*) { Changed = true; };
        // CheckBoxes is 1-based: entry i of Boxes becomes CheckBoxes[i + 1], matching its name
        // CheckBox(i + 1).
        CheckBoxes[i + 1] = box;
    }
    // CheckBox7 is the Jupiter transit box. Activate always unchecks it, and OkClick still stores
    // its state, so any stored change switches that planet off.
    CheckBoxes[7]->SetVisible(false);

    // OK closes nothing by itself (mrNone); OkClick sets the result only after the years pass.
    // Cancel closes through mrCancel.
    Button1 = PlaceButton(*this, "Button1", 506, {84, 316, 164, 342}, "OK", mrNone);
    Button1->SetDefault(true);
    Button1->OnClick = [this](TObject*) { OkClick(); };
    Button2 = PlaceButton(*this, "Button2", 799, {172, 316, 252, 342}, "Cancel", mrCancel);
    Button2->SetCancel(true);
    Button3 = PlaceButton(*this, "Button3", 502, {260, 316, 340, 342}, "Help", mrNone);
    Button3->OnClick = [this](TObject*) { ShowQuickHelp(HelpContext()); };
    language_.TranslateForm(*this);
}

void TDynaDlg::Activate() {
    language_.TranslateForm(*this);
    // Each activation refills the controls from the settings, so whatever a cancelled showing left
    // in them is dropped.
    Edit2->SetText(std::to_string(settings_.FromYear));
    Edit4->SetText(std::to_string(settings_.ToYear));
    CheckBoxes[7]->SetChecked(false);
    // Only boxes 3 to 6 are loaded from the settings; box 7 was unchecked just above, whatever is
    // stored.
    for (int i = 3; i <= 6; ++i)
        CheckBoxes[std::size_t(i)]->SetChecked(settings_.GetUseTransitPlanet(PlanetSwitches[i - 3]));
    CheckBoxes[1]->SetChecked(settings_.GetUseTransitTrend(1));
    CheckBoxes[2]->SetChecked(settings_.GetUseTransitTrend(2));
    for (std::size_t i = 0; i < AspectSwitches.size(); ++i)
        CheckBoxes[8 + i]->SetChecked(settings_.GetUseTransitAspect(AspectSwitches[i]));
    // Cleared only after the controls are filled, so OK counts only changes made after this point.
    Changed = false;
    TForm::Activate();
}

void TDynaDlg::OkClick() {
    // An untouched dialog ends with mrCancel even on OK, so the caller does not apply the settings
    // again.
    if (!Changed) {
        SetModalResult(mrCancel);
        return;
    }
    // Text that is not a number reads as 0. For example, an empty From with To 2000 passes the
    // first check but fails the three-year limit.
    const int from = StrToIntOrZero(Edit2->Text());
    const int to = StrToIntOrZero(Edit4->Text());
    // The years must differ, with From earlier. Then the span may be at most MaxYears: 1999 to
    // 2002 passes, 1999 to 2003 is refused. After either message the dialog stays open and nothing
    // is stored.
    if (from >= to) {
        ShowInfo(language_.GetToken(FromBeforeToToken));
        return;
    }
    if (to > from + MaxYears) {
        ShowInfo(language_.GetToken(AtMostThreeYearsToken));
        return;
    }
    // The settings are written only after both checks have passed.
    settings_.FromYear = from;
    settings_.ToYear = to;
    for (int i = 3; i <= 7; ++i)
        settings_.SetUseTransitPlanet(PlanetSwitches[i - 3], CheckBoxes[std::size_t(i)]->Checked());
    settings_.SetUseTransitTrend(1, CheckBoxes[1]->Checked());
    settings_.SetUseTransitTrend(2, CheckBoxes[2]->Checked());
    for (std::size_t i = 0; i < AspectSwitches.size(); ++i)
        settings_.SetUseTransitAspect(AspectSwitches[i], CheckBoxes[8 + i]->Checked());
    SetModalResult(mrOk);
}
