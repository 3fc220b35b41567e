/*
 * Builds the print-interpretation dialog and runs its job. The user picks the current person or
 * the group selection, which books and which pages. Print turns these choices into the page
 * printer's content code, page range and name list, then hands the job to the linked progress box.
 * The constructor creates hidden chart, wheel, transit meter and interpretation components and
 * gives them to KivPrinter, and the destructor takes them back if the printer still holds them.
 * The orb popup menu forwards each choice to the main window when one runs and otherwise writes
 * the settings. After every choice, and on activation, it re-reads its checks from the settings.
 */
#include "print_interpretation_dlg.h"


#include "astro_controls.h"
#include "beep.h"
#include "buttons.h"
#include "check_box.h"
#include "containers.h"
#include "form_building.h"
#include "horoscope.h"
#include "interpretation.h"
#include "kiv_data.h"
#include "kiv_printer.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "main_window_link.h"
#include "menus.h"
#include "print_dialog.h"
#include "print_dialogs.h"
#include "print_wheel_dlg.h"
#include "printer_setup_dialog.h"
#include "quick_help_link.h"
#include "radio_button.h"
#include "transit_meters.h"
#include "wheel.h"

namespace {


struct PageBoxDesign {
    const char* name;
    int tag;
    const char* caption;
};

// The order sets the CheckBoxes index that UpdateEnabling, ContentCode and Print read: 0 contents,
// 1 wheel, 2 birth analysis, 3 dynamic analysis, 4 symbols. The constructor's loop indexes this
// array by CheckBoxes.size(), so both must keep five entries.
constexpr PageBoxDesign PageBoxes[] = {
    {"CheckBox1", 37, "Table of Contents"},
    {"CheckBox2", 38, "Wheel + Info -------------->"},
    {"CheckBox3", 745, "Birth Analysis ------------->"},
    {"CheckBox4", 746, "Dynamic Analysis ------->"},
    {"CheckBox5", 40, "Symbol Explanation"},
};

// The main menu's item for each item of the orb menu.
TInterpType InterpTypeOf(bool birthAnalysis, bool dynamicAnalysis) {
    // For example, both analyses checked gives itBoth, only dynamic gives itDynamic, and neither
    // gives itNone.
    if (birthAnalysis && dynamicAnalysis)
        return itBoth;
    if (birthAnalysis)
        return itBirthAnalysis;
    return dynamicAnalysis ? itDynamic : itNone;
}

} // namespace

TPIntDlg::TPIntDlg(TComponent* owner, TLanguage& language, TKivSetup& settings, TDataCollection& tables)
    : TForm(owner), language_(language), settings_(settings), tables_(tables) {
    DesignDialog(*this, "PIntDlg", Tok::PrintInterpretationCaption, "Print Interpretation", HelpNumber, 468, 236);
    SetKeyPreview(true);

    Horoscope1 = new THoroscope(this);
    Horoscope1->SetName("Horoscope1");
    Horoscope1->SetBirthDate(1900.0101);
    Wheel1 = new TWheel(this);
    Wheel1->SetName("Wheel1");
    Wheel1->SetHoroscope(Horoscope1);
    Wheel1->SetShowPosition(settings_.PrintPlanetPos);
    TransitMeter1 = new TTransitMeter(this);
    TransitMeter1->SetName("TransitMeter1");
    TransitMeter1->SetVisible(false);
    TransitMeter1->SetBackColor(clWhite);
    // Print replaces these years with settings_.FromYear and ToYear before each job.
    TransitMeter1->SetFromYear(1995);
    TransitMeter1->SetToYear(1997);
    TransitMeter1->SetTickSize(10);
    Interpretation1 = new TInterpretation(this);
    Interpretation1->SetName("Interpretation1");
    Interpretation1->SetWheel(Wheel1);
    Interpretation1->SetHoroscope(Horoscope1);
    Interpretation1->SetInterptype(itNone);
    Interpretation1->HardCopy = true;
    Interpretation1->DebugMode = settings_.ExcludeBody;
    BindBookEvents(*Interpretation1, tables_);
    Horoscope1->SetCalcOptions(coAspects | coTransits);

    auto* names = PlaceControl<TGroupBox>(this, this, "GroupBox1", 32, {8, 8, 208, 92}, "Name(s)");
    RadioButton1 = PlaceControl<TsfRadio>(this, names, "RadioButton1", 33, {12, 22, 190, 42}, "Current only");
    RadioButton2 = PlaceControl<TsfRadio>(this, names, "RadioButton2", 34, {12, 52, 104, 72}, "Multiple");
    Button4 = PlaceControl<TButton>(this, names, "Button4", 35, {110, 48, 190, 74}, "Select");
    auto* books = PlaceControl<TGroupBox>(this, this, "GroupBox2", 21, {8, 98, 208, 190}, " Interpretation ");
    RadioButton3 = PlaceControl<TsfRadio>(this, books, "RadioButton3", 22, {12, 20, 190, 40}, "Professional");
    RadioButton4 = PlaceControl<TsfRadio>(this, books, "RadioButton4", 23, {12, 42, 190, 62}, "Personal");
    RadioButton5 = PlaceControl<TsfRadio>(this, books, "RadioButton5", 24, {12, 64, 190, 84}, "Both");
    // By default the dialog prints the current person with both books.
    RadioButton1->SetChecked(true);
    RadioButton5->SetChecked(true);
    for (TsfRadio* who : {RadioButton1, RadioButton2})
        who->OnClick = [this](TObject*) { UpdateEnabling(); };

    auto* pages = PlaceControl<TGroupBox>(this, this, "GroupBox3", 36, {216, 8, 460, 190}, " Include Pages: ");
    for (std::size_t i = 0; i < CheckBoxes.size(); ++i) {
        // Boxes are 32 pixels apart; box 4, for example, spans 150 to 170.
        const int top = 22 + int(i) * 32;
        auto* box = PlaceControl<TsfChkBox>(this, pages, PageBoxes[i].name, PageBoxes[i].tag, {10, top, 168, top + 20},
                                            PageBoxes[i].caption);
        box->SetChecked(true);
        box->OnClick = [this](TObject*) { UpdateEnabling(); };
        CheckBoxes[i] = box;
    }
    // These three buttons sit beside the wheel, birth and dynamic boxes, whose tops are 54, 86 and
    // 118.
    Button5 = PlaceControl<TButton>(this, pages, "Button5", 39, {172, 52, 238, 76}, "Layout");
    Button6 = PlaceControl<TButton>(this, pages, "Button6", 766, {172, 84, 238, 108}, "Aspects");
    Button7 = PlaceControl<TButton>(this, pages, "Button7", 255, {172, 116, 238, 140}, "Options");

    Button8 = PlaceButton(*this, "Button8", 44, {8, 200, 98, 226}, "Page Layout", mrNone);
    Button9 = PlaceButton(*this, "Button9", 45, {102, 200, 232, 226}, "Printer Options", mrNone);
    Button1 = PlaceButton(*this, "Button1", 506, {240, 200, 312, 226}, "OK", mrNone);
    Button1->SetDefault(true);
    Button2 = PlaceButton(*this, "Button2", 507, {316, 200, 388, 226}, "Cancel", mrCancel);
    Button2->SetCancel(true);
    Button3 = PlaceButton(*this, "Button3", 502, {392, 200, 460, 226}, "Help", mrNone);

    Button1->OnClick = [this](TObject*) { Print(); };
    Button3->OnClick = [this](TObject*) {
        // The flag makes the next Activate, when focus returns from help, skip refreshing the orb
        // checks and the language.
        HelpShown = true;
        ShowQuickHelp(HelpNumber);
    };
    Button4->OnClick = [](TObject*) {
        if (TMainWindowLink* main = RunningMainWindow())
            main->ShowGroupDialog();
    };
    Button5->OnClick = [](TObject*) {
        if (PWhlDlg)
            PWhlDlg->ExecuteLayout();
    };
    Button6->OnClick = [this](TObject*) {
        // The button's lower-left corner in screen coordinates places the menu just below it.
        const TPoint below = Button6->ClientToScreen({0, Button6->Height()});
        PopupMenu1->Popup(below.X, below.Y);
    };
    Button7->OnClick = [](TObject*) {
        if (TMainWindowLink* main = RunningMainWindow())
            main->ShowDynamicAnalysisOptions();
    };
    Button8->OnClick = [](TObject*) {
        if (PrintDialogLinks.ShowPageLayout)
            PrintDialogLinks.ShowPageLayout();
    };
    Button9->OnClick = [](TObject*) {
        if (TMainWindowLink* main = RunningMainWindow(); main && main->PrinterSetupDialog())
            main->PrinterSetupDialog()->Execute();
    };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    const auto addItem = [this](const char* name, int tag, const char* caption) {
        auto* item = new TMenuItem(this);
        item->SetName(name);
        item->SetTag(tag);
        item->SetCaption(caption);
        PopupMenu1->Items()->Add(item);
        // The separator has tag 0 and is left to default drawing.
        if (tag != 0)
            DrawWithMainWindow(*item);
        return item;
    };
    Strong1 = addItem("Strong1", 265, "Strong");
    MediumStrong1 = addItem("MediumStrong1", 266, "Medium");
    WeakMediumStrong1 = addItem("WeakMediumStrong1", 267, "Weak");
    UserDefined1 = addItem("UserDefined1", 268, "Userdefined Orbs...");
    addItem("N1", 0, "-");
    Skjul1 = addItem("Skjul1", 296, "Hide");
    Strong1->OnClick = [this](TObject*) { ChooseOrbLevel("smStrong", "Strong"); };
    MediumStrong1->OnClick = [this](TObject*) { ChooseOrbLevel("smMedium", "Medium"); };
    WeakMediumStrong1->OnClick = [this](TObject*) { ChooseOrbLevel("smWeak", "Weak"); };
    UserDefined1->OnClick = [this](TObject*) { ChooseUserDefinedOrbs(); };
    Skjul1->OnClick = [this](TObject*) { ToggleHideAspects(); };

    // The components go to the printer only if it exists when this dialog is built.
    if (KivPrinter) {
        KivPrinter->Interpretation = Interpretation1;
        KivPrinter->Horoscope = Horoscope1;
        KivPrinter->Wheel = Wheel1;
        KivPrinter->TransitMeter = TransitMeter1;
    }
    UpdateEnabling();
    language_.TranslateForm(*this);
}

TPIntDlg::~TPIntDlg() {
    if (PIntDlg == this)
        PIntDlg = nullptr;
    // The printer outlives the dialog whose components it was given.
    if (KivPrinter && KivPrinter->Horoscope == Horoscope1) {
        KivPrinter->Interpretation = nullptr;
        KivPrinter->Horoscope = nullptr;
        KivPrinter->Wheel = nullptr;
        KivPrinter->TransitMeter = nullptr;
    }
}

void TPIntDlg::Activate() {
    if (HelpShown) {
        HelpShown = false;
    } else {
        ShowOrbChecks();
        TMainWindowLink* main = RunningMainWindow();
        Interpretation1->SetLanguage(main ? &main->Language() : &language_);
    }
    TForm::Activate();
}

void TPIntDlg::UpdateEnabling() {
    // Select works only for Multiple, Layout only with the wheel page, Aspects only with birth
    // analysis, and Options only with dynamic analysis.
    Button4->SetEnabled(RadioButton2->Checked());
    Button5->SetEnabled(CheckBoxes[1]->Checked());
    Button6->SetEnabled(CheckBoxes[2]->Checked());
    Button7->SetEnabled(CheckBoxes[3]->Checked());
}

int TPIntDlg::ContentCode() const {
    // For example, Both with contents, wheel and symbols checked gives 3 + 4 + 8 + 16 = 31. The
    // two analysis boxes never enter the code; they choose the interpretation type instead.
    int code = RadioButton3->Checked() ? 1 : RadioButton4->Checked() ? 2 : RadioButton5->Checked() ? 3 : 0;
    if (CheckBoxes[0]->Checked())
        code += 4;
    if (CheckBoxes[1]->Checked())
        code += 8;
    if (CheckBoxes[4]->Checked())
        code += 16;
    return code;
}

void TPIntDlg::Print() {
    TransitMeter1->SetForeColor(settings_.GraphColor);
    const bool currentOnly = RadioButton1->Checked();
    TMainWindowLink* main = RunningMainWindow();
    THoroscope* chart = main ? main->Horoscope() : nullptr;
    // Without a chart, or without a name to print, the job would print whatever chart an earlier
    // job left in the dialog's horoscope.
    const TPersonNames chosen = main ? main->GroupSelection() : TPersonNames();
    if ((currentOnly && (!chart || !chart->Active())) || (!currentOnly && chosen.empty()) || !KivPrinter) {
        Beep();
        return;
    }
    TPrintDialog* dialog = main ? main->PrintDialog() : nullptr;
    if (!dialog)
        return;
    // The print dialog is reset to all pages before every run, so an earlier range does not carry
    // over.
    dialog->PageNumbersEnabled = true;
    dialog->PrintRange = prAllPages;
    dialog->FromPage = 0;
    dialog->ToPage = 0;
    if (!dialog->Execute())
        return;
    const bool range = dialog->PrintRange == prPageNums;
    // All pages are sent as 0 to 9999; otherwise the printer gets the user's page numbers.
    KivPrinter->FromPage = range ? dialog->FromPage : 0;
    KivPrinter->ToPage = range ? dialog->ToPage : 9999;

    TransitMeter1->SetFromYear(settings_.FromYear);
    TransitMeter1->SetToYear(settings_.ToYear);
    // PrepareJob clears NameList, so it must run before the names of this job are added.
    PrepareJob(ContentCode(), settings_.PrintBW, InterpTypeOf(CheckBoxes[2]->Checked(), CheckBoxes[3]->Checked()));
    // A single person's birth data is copied into the hidden chart; a group goes in as
    // "first#last" entries.
    if (currentOnly)
        Horoscope1->AssignBirthData(*chart);
    else
        for (const auto& [first, last] : chosen)
            KivPrinter->NameList.Add(first + "#" + last);

    // The dialog closes once the print dialog was confirmed, whatever the job returns.
    if (RunLinkedPrintJob() == mrOk)
        ShowInfo(language_.GetToken(Tok::PrintDone));
    SetModalResult(mrOk);
}

void TPIntDlg::PrepareJob(int content, bool bw, TInterpType type) {
    // Transits and orbs from the settings are applied to the hidden chart before the wheel flags
    // are set.
    settings_.ApplyTransitSettings(*Horoscope1);
    settings_.LoadOrbs(tables_.ORBISDEF(), *Horoscope1);
    Wheel1->SetShowAspects(!settings_.HideAspects);
    Wheel1->SetBW(bw);
    Interpretation1->SetInterptype(type);
    KivPrinter->PrintContent = content;
    KivPrinter->NameList.Clear();
}

void TPIntDlg::ShowOrbChecks() {
    const std::string& level = settings_.OrbisName;
    Strong1->SetChecked(level == "Strong");
    MediumStrong1->SetChecked(level == "Medium");
    WeakMediumStrong1->SetChecked(level == "Weak");
    // Any other orb name, an empty one included, counts as user-defined.
    UserDefined1->SetChecked(level != "Strong" && level != "Medium" && level != "Weak");
    Skjul1->SetChecked(settings_.HideAspects);
}

// The orb menu acts as the main window's, which it follows.
void TPIntDlg::ChooseOrbLevel(const char* mainItem, const char* level) {
    // With a main window running, the choice goes through it; without one, only
    // settings_.OrbisName changes. Either way the checks are then re-read from the settings.
    if (TMainWindowLink* main = RunningMainWindow())
        main->SetOrbLevel(mainItem, level);
    else
        settings_.OrbisName = level;
    ShowOrbChecks();
}

void TPIntDlg::ChooseUserDefinedOrbs() {
    // Without a main window only the checks are refreshed.
    if (TMainWindowLink* main = RunningMainWindow())
        main->ChooseUserDefinedOrbs();
    ShowOrbChecks();
}

void TPIntDlg::ToggleHideAspects() {
    // The hide setting is toggled through the main window when one runs, otherwise in settings_
    // directly.
    if (TMainWindowLink* main = RunningMainWindow())
        main->SetHideAspects(!settings_.HideAspects);
    else
        settings_.HideAspects = !settings_.HideAspects;
    ShowOrbChecks();
}
