/*
 * Binds the main window's menu items and tool-bar buttons to their actions and carries out the
 * commands that are more than one call: orb level, aspect hiding, house system, start-up choice,
 * language switch, menu texts, loading and saving standards, clipboard and help.
 * InstallMenuCommands routes each menu item through a wrapper that first asks IsHelpClick, so in
 * help mode the item shows its quick help instead of acting. Window placements go from
 * settings_.Windows through the ChildWindows list: ApplyWindowSettings opens, places or frees each
 * child, FitChildrenToLayout places them again from the copy in childLayout_, and
 * SaveAsYourStandard writes their placements back. SwitchLanguage is all or nothing and falls back
 * to the previous language on failure.
 */
#include "main_window.h"

#include <QDateTime>

#include <array>
#include <filesystem>
#include <memory>

#include "about_form.h"
#include "application.h"
#include "atlas_dlg.h"
#include "beep.h"
#include "bitmap.h"
#include "buttons.h"
#include "calendar_pane.h"
#include "clipboard.h"
#include "containers.h"
#include "controls.h"
#include "cursor.h"
#include "dynamic_analysis_dlg.h"
#include "file_lookup.h"
#include "graphic_controls.h"
#include "horoscope.h"
#include "interpretation_window.h"
#include "kernel_binding.h"
#include "key_word_dlg.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "layout_controls.h"
#include "list_controls.h"
#include "locale_formats.h"
#include "menus.h"
#include "message_box.h"
#include "name_file_import_dlg.h"
#include "orbs_dlg.h"
#include "printer_setup_dialog.h"
#include "quick_help_window.h"
#include "radio_button.h"
#include "radio_group.h"
#include "search_dlg.h"
#include "set_now_dlg.h"
#include "shell_open.h"
#include "show_msg.h"
#include "text_controls.h"
#include "transit_meters.h"
#include "wheel_window.h"

namespace {

// Only the first thirteen language items count for keeping the language over a loaded standard.
constexpr int KeptLanguageItems = 13;

// Quick-help numbers that the Help menu's items pass to ShowQuickHelp.
constexpr int UsingHelpNumber = 184;
constexpr int UsingKeyboardNumber = 185;
constexpr int TechnicalSupportNumber = 186;

// Looked up under ProgramFolder by OpenManual; when it is absent, the user is offered the web
// manual instead.
constexpr const char* ManualFile = "MANUAL/Manual.htm";

// The calendar items carry texts of their own in English and Danish; other languages keep the
// design captions.
struct TCalendarCaption {
    const char* item;
    const char* english;
    const char* danish;
};
// Applied by LocaliseMenuItems after the token captions, so for UK and DK these texts win; every
// other language gets MenuDesignCaption of the item.
constexpr TCalendarCaption CalendarCaptions[] = {
    {"Calendar2", "Calendar", "Kalender"},
    {"PrintCaledar1", "Print Ca&lendar", "Udskriv Ka&lender"},
    {"Calendar1", "&Calendar", "&Kalender"},
    {"AddEvent1", "&Add Event", "&Tilføj begivenhed"},
    {"EditEvent1", "&Edit Event", "&Rediger begivenhed"},
    {"DeleteEvent1", "&Delete Event", "&Slet begivenhed"},
    {"EditPersonalBirthData1", "Edit Personal Birth Data", "Rediger personlige data"},
    {"smHoroscopeforYou", "Horoscope for &You on Startup", "Dit horoskop ved programstart"},
    {"SelectYear1", "Select Calendar Year", "Vælg kalenderår"},
};

// The tool-bar buttons whose glyph follows the mouse over the help button, with their normal
// glyph; the help button then shows its hot one.
struct THotGlyph {
    const char* button;
    const char* normal;
};
// HlpBtn is in the list too, so ShowHotGlyph first resets it along with the others and then gives
// it the hot glyph again.
constexpr THotGlyph HotGlyphs[] = {
    {"SpeedButton_Web", "32Web_1.bmp"}, {"OpenBtn", "32Name_1.bmp"}, {"SpeedButton3", "32Horr_1.bmp"},
    {"DynaBtn", "32Dynmc1.bmp"},        {"HlpBtn", "32Help_1.bmp"},
};
constexpr const char* HelpHotGlyph = "32Help_2.bmp";
// The Spacing that marks a button showing its hot glyph, and the one of a normal glyph.
constexpr int HotSpacing = -1;
constexpr int NormalSpacing = 4;

// Language item i (1..14) of the menu.
TMenuItem& LanguageItem(const TComponent& main, int i) {
    // i counts from 1, as LanguageItemName and the settings' language list do.
    return MenuItemNamed(main, LanguageItemName(i));
}

// A missing picture file keeps the button's current glyph, but the spacing is still set, so the
// button is then marked hot or normal by its spacing alone.
void SetGlyphFile(TSpeedButton& button, const std::string& file, int spacing) {
    const std::string path = ResolvePathCase(ButtonsFolder, file);
    if (std::filesystem::exists(path)) {
        TBitmap glyph;
        glyph.LoadFromFile(path);
        button.SetGlyph(glyph);
    }
    button.SetSpacing(spacing);
}

// The interpretation window's title lines, key-word line and text, CR LF between lines.
std::string InterpretationText(const TInterpWin& w) {
    constexpr const char* CrLf = "\r\n";
    const auto withSelected = [](const TLabel& label, const TComboBox& box) {
        const int i = box.ItemIndex();
        return i >= 0 ? label.Caption() + " " + box.Items()[i] : label.Caption();
    };
    std::string text = (w.RadioButton3->Checked() ? w.RadioButton3 : w.RadioButton4)->Caption();
    text += CrLf + withSelected(*w.Label1, *w.ComboBox1);
    text += CrLf + withSelected(*w.Label2, *w.ComboBox2);
    text += CrLf + w.Label3->Caption() + " " + w.Label5->Caption();
    if (const int i = w.ExtRadioGroup1->ItemIndex(); i >= 0)
        text += CrLf + w.ExtRadioGroup1->Items()[i];
    text += CrLf;
    for (int i = 0; i < w.Memo->Lines().Count(); ++i)
        text += w.Memo->Lines()[i] + CrLf;
    return text;
}

// A child window with its placement among the settings.
struct TChildWindow {
    TWindowSlot& slot;
    TWindowPlacementRec& placement;
    void (TForm_KIV_Main::*open)();
};
// The child windows in the order a loaded standard places them.
std::array<TChildWindow, 7> ChildWindows(TForm_KIV_Main& main, TWindowPlacements& saved) {
    return {{
        {main.FInterpWin, saved.Interpretation, &TForm_KIV_Main::OpenInterpWindow},
        {main.FWheelWin, saved.Wheel, &TForm_KIV_Main::OpenWheelWindow},
        {main.FPlanetPosWin, saved.Planets, &TForm_KIV_Main::OpenPlanetPosWindow},
        {main.FHouseCuspWin, saved.HouseCusps, &TForm_KIV_Main::OpenHouseCuspWindow},
        {main.FSymbolsWin, saved.Symbols, &TForm_KIV_Main::OpenSymbolsWindow},
        {main.FAspectsWin, saved.Aspects, &TForm_KIV_Main::OpenAspectsWindow},
        {main.FNamesWin, saved.NameList, &TForm_KIV_Main::OpenNamesWindow},
    }};
}

} // namespace

// The three hooks are set first so that LocaliseMenus, ChangeLanguage and SetHouseSystemMenu,
// which other code calls, reach the methods below.
void TForm_KIV_Main::InstallMenuCommands() {
    LocaliseMenus = [this] { LocaliseMenuItems(); };
    ChangeLanguage = [this](TMenuItem* Item, int N) { SwitchLanguage(Item, N); };
    SetHouseSystemMenu = [this](bool KeepSetting, std::uint8_t System) { CheckHouseSystem(KeepSetting, System); };

    // Commands marked with a help check show their quick help in help mode instead of acting.
    const auto command = [this](const char* name, bool helpCheck, std::function<void()> act) {
        MenuItemNamed(*this, name).OnClick = [this, helpCheck, act = std::move(act)](TObject* sender) {
            if (helpCheck && IsHelpClick(sender))
                return;
            if (act)
                act();
        };
    };
    // Flips the item's check and answers the new state.
    const auto toggle = [this](const char* name) {
        TMenuItem& item = MenuItemNamed(*this, name);
        item.SetChecked(!item.Checked());
        return item.Checked();
    };
    // Reads Clock at the moment of the click, not at install time.
    const auto now = [this] { return Clock(); };

    command("miFileNew", true, [this] { OpenNameDialog(true, false); });
    // The dialog opens cleared only until the first person has been accepted (NameLoaded).
    command("miOpenName", true, [this] { OpenNameDialog(!NameLoaded, true); });
    // Closes only the wheel and interpretation windows; the grid and list windows stay.
    command("miCloseName", true, [this] {
        for (TWindowSlot* slot : {&FWheelWin, &FInterpWin})
            if (TForm* form = slot->Form())
                form->Close();
    });
    command("PrintCaledar1", false, [this] { PrintCaledar1Click(this); });
    // A print command of the print dialogs' unit; nothing while that is not installed.
    const auto print = [this](TPrintCommands::TCommand TPrintCommands::*hook) {
        return [this, hook] {
            if (const TPrintCommands::TCommand& run = PrintCommands.*hook)
                run(*this);
        };
    };
    command("miPrintWheel", true, print(&TPrintCommands::PrintWheel));
    command("miPrintInterpretation", true, print(&TPrintCommands::PrintInterpretation));
    command("miPrintBook", true, print(&TPrintCommands::PrintBook));
    command("miPrintSetup", true, [this] { PrinterSetupDialog1->Execute(); });
    command("miImportNames", true, [this] { ImportNames(); });
    command("miExit", false, [this] { Close(); });
    command("miEditName", true, [this] { OpenNameDialog(false, false); });
    command("miCopyToClipboard", true, [this] { CopyToClipboard(); });

    command("smStrong", true, [this] { SetOrbLevel("smStrong", "Strong"); });
    command("smMedium", true, [this] { SetOrbLevel("smMedium", "Medium"); });
    command("smWeak", true, [this] { SetOrbLevel("smWeak", "Weak"); });
    command("smUserDefinedOrbs", true, [this] { ChooseUserDefinedOrbs(); });
    command("smHide", false, [this] { SetHideAspects(!MenuItemNamed(*this, "smHide").Checked()); });
    // With SetChart false, only HereNowZone and HereNowSummer follow the newly asked place; the
    // current chart is left as it is.
    command("smDefineHere", true, [this, now] {
        AskHereAndNow(true);
        ShowHereAndNow(false, now());
    });
    // The hourglass lives only while the dialog is built, so the normal cursor is back before the
    // modal dialog shows.
    command("smDefineNow", true, [this] {
        std::unique_ptr<TSetNowDlg> dialog;
        {
            THourglass hourglass;
            dialog = std::make_unique<TSetNowDlg>(this, *KIV_Language, SystemLocaleFormats().ShortDate);
        }
        dialog->ShowModal();
    });
    // A checked item chooses the user's own chart, an unchecked one Here and Now; SetStartupChoice
    // keeps both radio items in step.
    command("smHoroscopeforHere", true,
            [this] { SetStartupChoice(!MenuItemNamed(*this, "smHoroscopeforHere").Checked()); });
    command("smHoroscopeforYou", true, [this] { HoroscopeForYou(); });
    command("smPlacidus", true, [this] { CheckHouseSystem(false, 0); });
    command("smKoch", true, [this] { CheckHouseSystem(false, 1); });
    command("smEqual", true, [this] { CheckHouseSystem(false, 2); });
    // The language items do their own help check, then go through the ChangeLanguage hook with
    // their index i, which SwitchLanguage reads as the language number.
    for (int i = 1; i <= LanguageItemCount; ++i) {
        TMenuItem& item = LanguageItem(*this, i);
        item.OnClick = [this, i, &item](TObject* sender) {
            if (!IsHelpClick(sender))
                ChangeLanguage(&item, i);
        };
    }
    command("miAtlas", true, [this] { OpenAtlas(); });
    command("miDynamicAnalysis", true, [this] { RunDynamicAnalysis(); });
    command("EditPersonalBirthData1", false, [this] { EditPersonalBirthData1Click(this); });

    command("Calendar2", true, [this] { ShowWheelTab(2); });
    command("miWheelDrawing", true, [this] { ShowWheelTab(1); });
    command("miInterpretation", true, [this] { OpenInterpWindow(); });
    command("miPlanetPositionGrid", true, [this] { OpenPlanetPosWindow(); });
    command("miHouseCuspPositionGrid", true, [this] { OpenHouseCuspWindow(); });
    command("miAspectGrid", true, [this] { OpenAspectsWindow(); });
    command("miSymbolExplanation", true, [this] { OpenSymbolsWindow(); });
    command("miNameList", true, [this] { OpenNamesWindow(); });

    command("miLoadYourStandard", true, [this] { LoadStandard(false); });
    command("miLoadKIVStandard", true, [this] { LoadStandard(true); });
    command("miSaveAsYourStandard", true, [this] { SaveAsYourStandard(); });
    command("miSaveOnExit", true, [this, toggle] { settings_.SaveOnExit = toggle("miSaveOnExit"); });

    // Opening the calendar menu: its event items act on the wheel window's calendar.
    command("Calendar1", false, [this] {
        MenuItemNamed(*this, "SelectYear1").SetEnabled(false);
        for (const char* name : {"AddEvent1", "EditEvent1", "DeleteEvent1"})
            MenuItemNamed(*this, name).SetEnabled(bool(FWheelWin));
    });
    // Acts only when the wheel window exists and has a calendar; otherwise the click does nothing.
    const auto calendarCommand = [this, command](const char* name, void (TCalendarPane::*act)()) {
        command(name, false, [this, act] {
            if (auto* wheel = dynamic_cast<TWheelWin*>(FWheelWin.Form()); wheel && wheel->Calendar())
                (wheel->Calendar()->*act)();
        });
    };
    calendarCommand("AddEvent1", &TCalendarPane::AddEvent);
    calendarCommand("EditEvent1", &TCalendarPane::EditEvent);
    calendarCommand("DeleteEvent1", &TCalendarPane::DeleteEvent);
    // A null action: the item only takes part in the wrapper, so a click does nothing.
    command("SelectYear1", false, nullptr);

    command("miCascade", true, [this] { Cascade(); });
    command("miTile", true, [this] {
        SetTileMode(tbVertical);
        Tile();
    });
    command("miArrangeIcon", true, [this] { ArrangeIcons(); });
    command("miMinimizeAllWindows", true, [this] {
        for (int i = MDIChildCount() - 1; i >= 0; --i)
            MDIChildren(i)->SetWindowState(wsMinimized);
    });
    command("miRestoreAllWindows", true, [this] {
        for (int i = 0; i < MDIChildCount(); ++i)
            if (TForm* child = MDIChildren(i); child->WindowState() == wsMinimized)
                child->SetWindowState(wsNormal);
    });
    // Counting down keeps the indexes still to visit valid if closing a child takes it out of the
    // list.
    command("miCloseAllWindows", true, [this] {
        // The quick-help window drops its blink control before the windows that may hold it close.
        if (QHelpWin)
            QHelpWin->SetBlinkControl(nullptr);
        for (int i = MDIChildCount() - 1; i >= 0; --i)
            MDIChildren(i)->Close();
    });

    // No help file exists: help goes to the quick-help window.
    command("miUsingHelp", true, [] { ShowQuickHelp(UsingHelpNumber); });
    command("miUsingtheKeyboard", true, [] { ShowQuickHelp(UsingKeyboardNumber); });
    command("miSearchForHelpOn", true, [] {
        if (KeyWordDlg)
            KeyWordDlg->ShowModal();
    });
    command("miObtainingTechnicalSupport", true, [] { ShowQuickHelp(TechnicalSupportNumber); });
    command("miAboutKiv", true, [this] {
        const std::unique_ptr<TAboutForm> about = std::make_unique<TAboutForm>(this, *KIV_Language, settings_);
        about->ShowModal();
    });
    command("miOnlineHelp", false, [this] { OpenOnlineHelp(); });
    command("miManual", false, [this] { OpenManual(); });

    // Tool-bar buttons skip the help-mode check and always act.
    const auto button = [this](const char* name, std::function<void()> act) {
        dynamic_cast<TControl&>(*FindComponent(name)).OnClick = [act = std::move(act)](TObject*) { act(); };
    };
    button("SpeedButton_Web", [this] { OpenOnlineHelp(); });
    button("OpenBtn", [this] { OpenNameDialog(false, false); });
    button("SpeedButton3", [this] { displayNow(); });
    button("DynaBtn", [this] { RunDynamicAnalysis(); });
    button("horoBtn", print(&TPrintCommands::PrintInterpretation));
    // The button is passed on as Sender to the calendar's day-trend navigation.
    dynamic_cast<TControl&>(*FindComponent("calBtn")).OnClick = [this](TObject* sender) {
        ShowCalendarTrends(sender);
    };
    // Moving the mouse over the help button swaps in its hot glyph and resets any other button
    // left hot.
    dynamic_cast<TControl&>(*FindComponent("HlpBtn")).OnMouseMove = [this](TObject*, TShiftState, int, int) {
        ShowHotGlyph();
    };
}

// Answers false outside help mode or for a sender that is no menu item, such as a tool-bar button,
// and the command then runs. In help mode a menu item with HelpContext above 0 shows that quick
// help; 0 or less gives a beep; both answer true so the command is skipped.
bool TForm_KIV_Main::IsHelpClick(TObject* Sender) {
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    if (!(AltHelpMode || HelpButtonMode) || !item)
        return false;
    if (item->HelpContext() > 0)
        ShowQuickHelp(item->HelpContext());
    else
        Beep();
    return true;
}

void TForm_KIV_Main::ShowHotGlyph() {
    for (const THotGlyph& g : HotGlyphs)
        if (auto& button = dynamic_cast<TSpeedButton&>(*FindComponent(g.button)); button.Spacing() == HotSpacing)
            SetGlyphFile(button, g.normal, NormalSpacing);
    SetGlyphFile(dynamic_cast<TSpeedButton&>(*FindComponent("HlpBtn")), HelpHotGlyph, HotSpacing);
}

// The orbs are reloaded from the ORBISDEF table into the current chart under the new name. Exactly
// the item named ItemName is checked among the four, so a name outside them leaves all unchecked.
void TForm_KIV_Main::SetOrbLevel(const char* ItemName, const std::string& Level) {
    settings_.OrbisName = Level;
    settings_.LoadOrbs(Data().ORBISDEF(), *KIV_Horoscope_1);
    for (const char* name : {"smStrong", "smMedium", "smWeak", "smUserDefinedOrbs"})
        MenuItemNamed(*this, name).SetChecked(std::string_view(name) == ItemName);
    ShowWheelAspects();
}

// The setting is stored even with no wheel window open; ApplyWindowSettings hands it to a wheel
// window opened later.
void TForm_KIV_Main::SetHideAspects(bool Hide) {
    MenuItemNamed(*this, "smHide").SetChecked(Hide);
    settings_.HideAspects = Hide;
    if (auto* wheel = FWheelWin.As<TWheelWindowLink>())
        wheel->SetShowAspects(!Hide);
}

// The hourglass covers only the building of the dialog; the dialog starts on the orb set in use
// (OrbisName).
void TForm_KIV_Main::ChooseUserDefinedOrbs() {
    std::unique_ptr<TOrbisDlg> dialog;
    {
        THourglass hourglass;
        dialog = std::make_unique<TOrbisDlg>(this, *KIV_Language, Data(), settings_);
    }
    // OK without a set chosen (a new name typed but not saved) keeps the orbs in use.
    if (dialog->Execute(settings_.OrbisName) == mrOk && !dialog->GetSelectedName().empty())
        SetOrbLevel("smUserDefinedOrbs", dialog->GetSelectedName());
}

void TForm_KIV_Main::OpenAtlas() {
    // The person dialog holds places of its own; it is made again after the atlas changed.
    delete NameDlg;
    std::unique_ptr<TAtlasDlg> dialog;
    {
        THourglass hourglass;
        dialog = std::make_unique<TAtlasDlg>(this, *KIV_Language, Data(), SearchDlg);
    }
    dialog->ShowModal();
}

// The file and group chosen are kept in importFileName_ and importGroupName_ for the run, so the
// next import starts with them.
void TForm_KIV_Main::ImportNames() {
    const auto dialog = std::make_unique<TImpDlg>(this, *KIV_Language, Data(), SearchDlg);
    dialog->SetFileName(importFileName_);
    dialog->SetGroupName(importGroupName_);
    dialog->ShowModal();
    importFileName_ = dialog->GetFileName();
    importGroupName_ = dialog->GetGroupName();
}

// Does nothing when no wheel window exists; it does not open one. Otherwise the calendar tab is
// shown, the day's trends fetched and then navigated with Sender.
void TForm_KIV_Main::ShowCalendarTrends(TObject* Sender) {
    auto* wheel = dynamic_cast<TWheelWin*>(FWheelWin.Form());
    if (!wheel)
        return;
    ShowWheelTab(2);
    if (TCalendarPane* calendar = wheel->Calendar()) {
        calendar->fetchDayTrends();
        calendar->NavDayTrends(Sender, true);
    }
}

// KeepSetting true only checks the menu item and sets the chart, leaving HouseSystem and
// ForcedEqualHouses as stored. Example: (false, 1) clears the forced equal houses, stores 1,
// checks smKoch only and gives the chart system 1. A System outside 0..2 unchecks all three items
// but still reaches the chart.
void TForm_KIV_Main::CheckHouseSystem(bool KeepSetting, int System) {
    if (!KeepSetting) {
        settings_.ForcedEqualHouses = false;
        settings_.HouseSystem = std::uint8_t(System);
    }
    const char* items[] = {"smPlacidus", "smKoch", "smEqual"};
    for (int i = 0; i < 3; ++i)
        MenuItemNamed(*this, items[i]).SetChecked(i == System);
    KIV_Horoscope_1->SetHouseSystem(std::uint8_t(System));
}

// The two radio items always end opposite, the setting following the Here-and-Now one.
void TForm_KIV_Main::SetStartupChoice(bool HereAndNow) {
    settings_.SetHereAndNow(HereAndNow);
    MenuItemNamed(*this, "smHoroscopeforHere").SetChecked(HereAndNow);
    MenuItemNamed(*this, "smHoroscopeforYou").SetChecked(!HereAndNow);
}

// A stored start-up person (PersonF neither empty nor "0") makes the item a plain toggle of the
// start-up choice. Without one the user is asked; declining switches to Here and Now and shows its
// chart.
void TForm_KIV_Main::HoroscopeForYou() {
    if (!settings_.Startup.PersonF.empty() && settings_.Startup.PersonF != "0") {
        SetStartupChoice(!settings_.HereAndNow);
        return;
    }
    if (!ChooseOwnHoroscope()) {
        SetStartupChoice(true);
        displayNow();
        return;
    }
    // While StartPersonMode is set, the person accepted in the dialog opened below becomes the
    // start-up person; the notice is shown only in UK and DK.
    StartPersonMode = true;
    SetStartupChoice(false);
    const std::string code = LanguageCode();
    if (code == "UK")
        MessageBox({mtInformation, mbOK, "Startup Option", "Set the name for startup."});
    else if (code == "DK")
        MessageBox({mtInformation, mbOK, "Programstart valg", "Sæt navn for programstart."});
    OpenNameDialog(true, false);
    // A cancelled dialog goes back to Here and Now.
    SetStartupChoice(settings_.HereAndNow);
}

// Nothing happens without the dialog or when it is not confirmed; otherwise the transit settings
// go into the current chart and an open interpretation window takes the new period.
void TForm_KIV_Main::RunDynamicAnalysis() {
    if (!DynaDlg || DynaDlg->ShowModal() != mrOk)
        return;
    settings_.ApplyTransitSettings(*KIV_Horoscope_1);
    if (auto* interpretation = dynamic_cast<TInterpWin*>(FInterpWin.Form()))
        interpretation->SetPeriod();
}

// The wheel window is opened or brought forward first; any Tab other than 1 shows the calendar
// sheet.
void TForm_KIV_Main::ShowWheelTab(int Tab) {
    OpenWheelWindow();
    if (auto* wheel = dynamic_cast<TWheelWin*>(FWheelWin.Form()))
        wheel->PageControl1->SetActivePage(Tab == 1 ? wheel->TabSheet1 : wheel->TabSheet2);
}

// The previous index and code are kept so a failure can restore both. switchTo turns the language
// off, sets country, tables and help table, and turns it on again; success is judged by Active().
// An empty code counts as failure without trying, and an exception as failure too.
void TForm_KIV_Main::SwitchLanguage(TMenuItem* Item, int N) {
    const int previousN = settings_.Selected;
    const std::string previous = LanguageCode();
    const std::string code = settings_.GetLanguageCodeOf(N);
    TDataCollection& tables = Data();
    // Tokens and tables of the language, all or nothing.
    const auto switchTo = [&](const std::string& language) {
        SetKernelLanguage(language);
        KIV_Language->SetActive(false);
        KIV_Language->SetCountry(language);
        tables.SetLanguage(language);
        KIV_Language->HelpTable = &tables.HelpTableSource();
        KIV_Language->SetActive(true);
        return KIV_Language->Active();
    };
    bool switched = false;
    try {
        switched = !code.empty() && switchTo(code);
    } catch (const std::exception&) {
        switched = false;
    }
    // On failure the selection index and the previous language are restored; the message names the
    // language by its listed name, or its code when unlisted, and uses a fixed English text when
    // the token cannot be formatted.
    if (!switched) {
        settings_.SetSelectedLanguage(previousN);
        switchTo(previous);
        const std::string name = settings_.GetLanguageName(N).empty() ? code : settings_.GetLanguageName(N);
        MessageBox({mtError, mbOK, Application->Title(),
                    KIV_Language->FormatToken(Tok::LanguageNotLoaded, {name})
                        .value_or("The language " + name + " cannot be loaded.")});
        return;
    }
    // Only after a full switch is the new index stored and the rest follows: the book list marked
    // stale, the standard page shown, menus localised and the check moved to Item.
    settings_.SetSelectedLanguage(N);
    if (PrintCommands.BookListStale)
        PrintCommands.BookListStale();
    Selection().ShowStandardPage();
    LocaliseMenus();
    // Unchecks at most as many items as the settings list and the menu both have.
    for (int i = 1; i <= settings_.Languages.Count() && i <= LanguageItemCount; ++i)
        LanguageItem(*this, i).SetChecked(false);
    if (Item)
        Item->SetChecked(true);
    // The wheel window takes the new texts, and its wheel tab is drawn again when that is the tab
    // shown.
    if (auto* wheel = dynamic_cast<TWheelWin*>(FWheelWin.Form())) {
        wheel->updatePage();
        if (wheel->GetCurrentTab() == 1)
            wheel->TabSheet1Show(wheel);
    }
}

// Token captions come first; the listed language names, calendar captions and help captions below
// overwrite them.
void TForm_KIV_Main::LocaliseMenuItems() {
    LocaliseMenuCaptions(*this, [this](int token) { return KIV_Language->GetToken(token); });
    // A language listed in the settings shows the name the list gives it.
    for (int i = 1; i <= LanguageItemCount; ++i)
        if (const std::string name = settings_.GetLanguageName(i); !name.empty())
            LanguageItem(*this, i).SetCaption(name);
    const std::string code = LanguageCode();
    for (const TCalendarCaption& c : CalendarCaptions)
        MenuItemNamed(*this, c.item)
            .SetCaption(code == "UK" ? c.english : code == "DK" ? c.danish : MenuDesignCaption(c.item));
    // The import item is hidden whatever the language.
    MenuItemNamed(*this, "miImportNames").SetVisible(false);
    if (code == "UK" || code == "US") {
        MenuItemNamed(*this, "miOnlineHelp").SetCaption("Online Help");
        MenuItemNamed(*this, "miManual").SetCaption("Manual");
    }
}

// Only the first KeptLanguageItems items are read for the checked language. Example: item 3
// checked and enabled before, item 5 after loading, so the switch goes back to 3. With none
// checked before and the user's standard loaded, the loaded item is switched to in full, or item 1
// when none is checked.
void TForm_KIV_Main::LoadStandard(bool FromStandard) {
    const auto checkedLanguage = [this] {
        for (int i = 1; i <= KeptLanguageItems; ++i)
            if (LanguageItem(*this, i).Checked())
                return i;
        return 0;
    };
    const int before = checkedLanguage();
    // A loaded standard (FromStandard) also switches language inside LoadSettings; the user's own
    // does not.
    LoadSettings(FromStandard, FromStandard);
    ApplyWindowSettings();
    const int after = checkedLanguage();
    if (before != 0 && LanguageItem(*this, before).Enabled() && before != after) {
        ChangeLanguage(&LanguageItem(*this, before), before);
    } else if (before == 0 && !FromStandard) {
        // Nothing said which language was in use: the loaded one is switched to in full.
        const int n = after != 0 ? after : 1;
        ChangeLanguage(&LanguageItem(*this, n), n);
    }
}

// Nothing once childLayout_ has been dropped; only existing windows with a valid kept placement
// are placed.
void TForm_KIV_Main::FitChildrenToLayout() {
    if (!childLayout_)
        return;
    for (const TChildWindow& child : ChildWindows(*this, *childLayout_))
        if (TForm* form = child.slot.Form(); form && child.placement.Valid)
            RestoreFormPlacement(*form, child.placement);
}

// The default child placements are split from the client area as it is right after the main
// window's placement is restored.
void TForm_KIV_Main::PlaceMainWindowAsSaved() {
    RestoreFormPlacement(*this, settings_.Windows.Main);
    settings_.SplitDefaultWindows(MDIClientRect());
    // A hidden window has the client area of its saved placement only once shown.
    childLayout_ = std::make_unique<TWindowPlacements>(settings_.Windows);
}

// A child whose saved placement is not valid is freed (deleting a null form does nothing); a valid
// one is opened when missing, then placed and counted.
void TForm_KIV_Main::ApplyWindowSettings() {
    PlaceMainWindowAsSaved();
    int counted = 0;
    for (const TChildWindow& child : ChildWindows(*this, settings_.Windows)) {
        if (!child.placement.Valid) {
            delete child.slot.Form();
            continue;
        }
        if (!child.slot)
            (this->*child.open)();
        if (TForm* form = child.slot.Form())
            RestoreFormPlacement(*form, child.placement);
        ++counted;
    }
    if (auto* interpretation = dynamic_cast<TInterpWin*>(FInterpWin.Form())) {
        interpretation->Memo->SetColor(TColor(settings_.InterpBackgroundColor));
        settings_.InterpFont = ExchangeControlFont(*interpretation->Memo, settings_.InterpFont);
        interpretation->AspectMeter1->SetForeColor(TColor(settings_.GraphColor));
        interpretation->TransitMeter1->SetForeColor(TColor(settings_.GraphColor));
    }
    // When no placement was valid, the wheel and interpretation windows are opened anyway so the
    // window is not left empty.
    if (counted == 0) {
        OpenWheelWindow();
        OpenInterpWindow();
    }
    THoroscope& h = *KIV_Horoscope_1;
    SetChildCaptions(h.FirstName().str() + " " + h.LastName().str());
    const bool active = h.Active();
    // The chart is switched off while houses, period and orbs change and then put back in the
    // state it had, so an inactive chart stays inactive.
    h.SetActive(false);
    h.SetHouseSystem(settings_.HouseSystem);
    settings_.ApplyTransitSettings(h);
    settings_.LoadOrbs(Data().ORBISDEF(), h);
    h.SetActive(active);
    if (auto* wheel = FWheelWin.As<TWheelWindowLink>())
        wheel->SetShowAspects(!settings_.HideAspects);
}

// Placements are read from the open windows into settings_.Windows first, so the file holds the
// layout as it is now, together with the six start-up text copies.
void TForm_KIV_Main::SaveAsYourStandard() {
    TWindowPlacements& w = settings_.Windows;
    w.Main = SaveFormPlacement(this, w.Main);
    for (const TChildWindow& child : ChildWindows(*this, w))
        child.placement = SaveFormPlacement(child.slot.Form(), child.placement);
    settings_.SaveToIni(settings_.GetIniFileName(), true,
                        {StartupPlace1, StartupPersonF, StartupPersonL, StartupDOB, StartupLL, StartupZT});
}

// The wheel picture is copied only when the wheel window is the active child and shows its wheel
// tab; otherwise the interpretation text, when that window exists; else nothing.
void TForm_KIV_Main::CopyToClipboard() {
    if (auto* wheel = dynamic_cast<TWheelWin*>(FWheelWin.Form());
        wheel && ActiveMDIChild() == wheel && wheel->GetCurrentTab() == 1)
        Clipboard().SetBitmap(*wheel->GetFormImage());
    else if (auto* interpretation = dynamic_cast<TInterpWin*>(FInterpWin.Form()))
        Clipboard().SetAsText(InterpretationText(*interpretation));
}

void TForm_KIV_Main::OpenOnlineHelp() {
    // Any language but UK and DK passes an empty text.
    const std::string code = LanguageCode();
    // The addresses come from a file the user can edit: only a web address opens.
    ShellOpenUrl(code == "UK" ? settings_.HelpUK : code == "DK" ? settings_.HelpDK : std::string());
}

// With no local manual and a confirmed question, DK opens HelpDK and every other language
// ManualUK.
void TForm_KIV_Main::OpenManual() {
    if (const std::string manual = ResolvePathCase(ProgramFolder, ManualFile);
        std::filesystem::exists(manual)) {
        ShellOpenFile(manual);
        return;
    }
    if (ConfirmBox(*KIV_Language, "Manual not found", "Download from WEB ? ") == mrOk)
        ShellOpenUrl(LanguageCode() == "DK" ? settings_.HelpDK : settings_.ManualUK);
}
