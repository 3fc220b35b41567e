/*
 * Builds and starts the main window. StartProgram registers translators, installs child-window and
 * dialog factories and shows a splash. It then creates the form, whose FormCreate sets the
 * language, loads settings, copies shipped data into the user's folder, opens the tables and wires
 * the printer and hooks. StartUpWindows and StartUpDialogs follow, with a check for a termination
 * request between steps. StartUpWindows reopens saved child windows and shows the first chart;
 * StartUpDialogs creates dialogs, shows the form and lays out its children. FormShow frees the
 * splash, FormClose writes the settings, and FormDestroy clears the globals this form had set.
 */
#include "main_window.h"

#include <QCursor>
#include <QDateTime>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "application.h"
#include "ask_dlg.h"
#include "aspect_grid_window.h"
#include "astro_controls.h"
#include "book_text_titles.h"
#include "buttons.h"
#include "containers.h"
#include "control_translators.h"
#include "cusp_positions_window.h"
#include "custom_translators.h"
#include "dynamic_analysis_dlg.h"
#include "exceptions.h"
#include "file_lookup.h"
#include "graphic_controls.h"
#include "group_dlg.h"
#include "horoscope.h"
#include "interpretation_window.h"
#include "key_word_dlg.h"
#include "kiv_data.h"
#include "kiv_printer.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "layout_controls.h"
#include "menus.h"
#include "message_box.h"
#include "names_window.h"
#include "person_dlg.h"
#include "planet_positions_window.h"
#include "printer.h"
#include "quick_help_window.h"
#include "screen.h"
#include "search_dlg.h"
#include "speed_bar.h"
#include "splash_form.h"
#include "startup_texts.h"
#include "symbol_legend_window.h"
#include "tool_bar.h"
#include "wheel_window.h"

namespace {

constexpr int NoLanguageListToken = 1337;
constexpr const char* MainCaption = "Kiv Selvarin v.3.1";
constexpr const char* DesignLanguage = "UK";

// Progress for the splash; every call does nothing while SplashForm is null.
void SplashProgress(double x) {
    if (SplashForm)
        SplashForm->SetProgress(x);
}

// The tool-bar buttons with the token of their hint in every language but English.
constexpr std::pair<const char*, int> TranslatedHints[] = {
    {"SpeedButton_Web", 819}, {"OpenBtn", 850}, {"SpeedButton3", 852}, {"DynaBtn", 734}, {"HlpBtn", 830},
};

// Forgets the global when it points to something that owner frees.
template <class T> void ForgetOwned(T*& global, const TComponent* owner) {
    // Clears the global only when owner owns the object, so a global set by another owner keeps
    // its value.
    if (global && global->Owner() == owner)
        global = nullptr;
}

// The folder of the settings file, with a trailing "/": the user's data.
std::string UserFolderOf(const TKivSetup& settings) {
    // For example, a settings file /home/u/kiv/KIV.INI gives /home/u/kiv/.
    return std::filesystem::path(settings.GetIniFileName()).parent_path().string() + "/";
}

constexpr const char* AppointmentsFileName = "astroAppointments.mdb";

// These hold the translation and printer that StartProgram creates only when no other code has set
// KivTranslation or KivPrinter; the globals then point into them.
std::unique_ptr<TKivTranslation> ProgramTranslation;
std::unique_ptr<TKivPrinter> ProgramPrinter;

} // namespace

void TForm_KIV_Main::BuildDesign() {
    MainMenu1 = BuildMainMenu(*this);
    SetMenu(MainMenu1);
    SpeedPanel = BuildSpeedPanel(*this, settings_.GetExeFolder() + "Buttons/");
    // calBtn must exist and be a TControl: the reference dynamic_cast throws std::bad_cast
    // otherwise. The speed bar starts 8 pixels past its right edge, e.g. Left 200 and Width 25
    // give 233.
    const auto& lastTool = dynamic_cast<const TControl&>(*FindComponent("calBtn"));
    speedBar_ = std::make_unique<TSpeedBar>(*this, *SpeedPanel, lastTool.Left() + lastTool.Width() + 8);
    SetSelection(speedBar_.get());
    InstallMenuCommands();
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnResize = [this](TObject* sender) { FormResize(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

// A filesystem_error from copy is turned into an Exception with a readable message, so the caller
// sees one error type for a copy that failed.
void TForm_KIV_Main::CopyShippedFiles(const std::function<void()>& copy) {
    try {
        copy();
    } catch (const std::filesystem::filesystem_error& e) {
        // The language component holds the texts of the design language until the tables are
        // open; the words come in the language chosen when its file can be read.
        TLanguage chosen(nullptr, settings_.GetExeFolder());
        chosen.SetCountry(KIV_Language->GetCountry().str());
        chosen.SetActive(true);
        // When the chosen language cannot be made active, the texts already held by KIV_Language
        // are used.
        const TLanguage& texts = chosen.Active() ? chosen : *KIV_Language;
        const std::string file = e.path1().filename().string(), folder = e.path2().parent_path().string(),
                          reason = e.code().message();
        // When the token has no text, the message falls back to "file: reason".
        throw Exception(texts.FormatToken(Tok::ShippedFileNotCopied, {file, folder, reason})
                            .value_or(file + ": " + reason));
    }
}

// Copies the shipped data files that are missing from the user's Data folder, then returns that
// folder for the tables to open.
std::string TForm_KIV_Main::db1BeforeConnect() {
    const std::string folder = UserFolderOf(settings_) + "Data/";
    CopyShippedFiles([&] { CopyMissingFiles(settings_.GetExeFolder() + "Data", folder); });
    return folder;
}

void TForm_KIV_Main::UseUserAppointments() {
    const std::string database = UserFolderOf(settings_) + AppointmentsFileName;
    CopyShippedFiles([&] { CopyMissingFile(settings_.GetExeFolder() + AppointmentsFileName, database); });
    // The last argument 1 replaces any value the variable already has, so the user's copy is
    // always the one published.
    setenv("SELVARIN_APPOINTMENTS_DB", database.c_str(), 1);
}

void TForm_KIV_Main::FormCreate(TObject*) {
    SplashProgress(10);
    // The texts of the form's own language, so that a missing language list is reported in
    // words; the chosen language loads once its tables are open.
    KIV_Language->SetCountry(DesignLanguage);
    // Turning it on and off loads the design texts and leaves the component inactive, which lets
    // LoadSettings set the country directly.
    KIV_Language->SetActive(true);
    KIV_Language->SetActive(false);
    // Language items are indexed from 1 to LanguageItemCount.
    for (int i = 1; i <= LanguageItemCount; ++i)
        LanguageItems[std::size_t(i)] = &MenuItemNamed(*this, LanguageItemName(i));
    LoadSettings(false, false);
    // A termination request ends creation here, before any table is opened.
    if (Application->Terminated())
        return;

    const int count = settings_.Languages.Count();
    // An out-of-range choice falls back to the first language, e.g. Selected 0 or 5 with 3
    // languages gives 1.
    const int n = settings_.Selected < 1 || settings_.Selected > count ? 1 : settings_.Selected;
    settings_.SetSelectedLanguage(n);
    for (int i = 1; i <= count && i <= LanguageItemCount; ++i)
        LanguageItems[std::size_t(i)]->SetEnabled(true);
    // Guarded because the settings may list more languages than the menu has items.
    if (n <= LanguageItemCount)
        LanguageItems[std::size_t(n)]->SetChecked(true);
    KIV_Language->SetCountry(settings_.GetLanguageCodeOf(n));
    KIV_Language->TranslateForm(*this);

    // db1BeforeConnect runs before the tables are built, so the shipped data is copied first.
    auto* tables = new TDataCollection(this, db1BeforeConnect(), settings_);
    UseUserAppointments();
    DataCollection = tables;
    tables->SetLanguage(KIV_Language->GetCountry().str());
    tables->SetActive(true);

    // The help table and token source are switched while the language is inactive; activating it
    // again reloads the texts from the tables.
    KIV_Language->SetActive(false);
    KIV_Language->HelpTable = &tables->HelpTableSource();
    KIV_Language->OnGetTokens = [tables](TObject* sender, const std::string& language, TMemoryStream& ms) {
        tables->GetHelpTokens(sender, language, ms);
    };
    KIV_Language->SetActive(true);

    // No font files are installed: every canvas maps the symbol font's codes itself.
    Loading = true;
    Starting = false;
    AltHelpMode = false;
    HelpButtonMode = false;
    Screen->SetCustomCursor(HelpCursor, QCursor(Qt::WhatsThisCursor));
    NameLoaded = false;
    // The menu items follow whichever form becomes active.
    Screen->OnActiveFormChange = [this](TObject*) { UpdateMenuItems(); };
    Selection().ShowStandardPage();
    if (KivTranslation)
        KivTranslation->Language = KIV_Language;
    if (KivPrinter) {
        KivPrinter->Language = KIV_Language;
        KivPrinter->Tables = tables;
        KivPrinter->PrintPicture = &Image2->Picture();
    }
    KIV_Horoscope_1->SetCalcOptions(coAspects | coTransits);
    KIV_Horoscope_2->SetCalcOptions(coAspects);
    // true installs the application event, help, exception and menu hooks.
    if (ApplicationHooks)
        ApplicationHooks(true);
    if (KIV_Language->TestMode)
        ShowInfo("Language test mode is ON");
    ProgramFolder = settings_.GetExeFolder();
    SetCaption(MainCaption);
    StartPersonMode = true;
    SplashProgress(20);
}

void TForm_KIV_Main::LoadSettings(bool FromStandard, bool ApplyLanguage) {
    // The standard file KIV.STD in the program folder replaces the user's settings file when
    // FromStandard is set.
    settings_.LoadFromIni(FromStandard ? settings_.GetExeFolder() + "KIV.STD" : settings_.GetIniFileName());
    const std::string code = settings_.GetLanguageCode(KIV_Language->GetToken(NoLanguageListToken));
    // An empty code leaves every menu item as it was.
    if (code.empty())
        return;
    // Only the first choice at creation sets the code directly; later switches change the
    // tables, the kernel and the menus too (ChangeLanguage).
    if (!KIV_Language->Active())
        KIV_Language->SetCountry(code.substr(0, 2));

    MenuItemNamed(*this, "miHereandNow").SetChecked(settings_.HereAndNow);
    MenuItemNamed(*this, "smHoroscopeforHere").SetChecked(settings_.HereAndNow);
    MenuItemNamed(*this, "smHoroscopeforYou").SetChecked(!settings_.HereAndNow);
    MenuItemNamed(*this, "miSaveOnExit").SetChecked(settings_.SaveOnExit);
    MenuItemNamed(*this, "smHide").SetChecked(settings_.HideAspects);

    const std::pair<const char*, const char*> orbLevels[] = {
        {"smStrong", "Strong"}, {"smMedium", "Medium"}, {"smWeak", "Weak"}};
    bool namedLevel = false;
    // Exactly one named level is checked when OrbisName matches it, e.g. "Medium" checks smMedium;
    // any other name checks smUserDefinedOrbs instead.
    for (const auto& [item, level] : orbLevels) {
        const bool chosen = settings_.OrbisName == level;
        MenuItemNamed(*this, item).SetChecked(chosen);
        namedLevel = namedLevel || chosen;
    }
    MenuItemNamed(*this, "smUserDefinedOrbs").SetChecked(!namedLevel);

    const std::string userFolder = std::filesystem::path(settings_.GetIniFileName()).parent_path().string();
    int listed = 0;
    // Each item is shown when its language has a name and enabled only when that language's BOOK
    // file is in the user's Data folder, found through ResolvePathCase.
    for (int i = 1; i <= LanguageItemCount; ++i) {
        TMenuItem& item = *LanguageItems[std::size_t(i)];
        const std::string name = settings_.GetLanguageName(i);
        item.SetCaption(name.empty() ? item.Caption() : name);
        item.SetVisible(!name.empty());
        const std::string book = "Data/BOOK" + settings_.GetLanguageCodeOf(i) + ".DAT";
        item.SetEnabled(!name.empty() && std::filesystem::exists(ResolvePathCase(userFolder, book)));
        item.SetChecked(false);
        // listed counts the named items among the menu's items.
        listed += !name.empty();
    }

    // A Selected of 0 (written by the installer) or beyond the list names no item: applying a
    // language then takes the first, as start-up does.
    const int selected = settings_.Selected;
    // For example, with 3 listed languages and Selected 0, inList is false: applying takes
    // language 1, and otherwise no item is checked.
    const bool inList = selected >= 1 && selected <= listed;
    if (ApplyLanguage) {
        const int n = inList ? selected : 1;
        if (ChangeLanguage)
            ChangeLanguage(LanguageItems[std::size_t(n)], n);
        else
            LanguageItems[std::size_t(n)]->SetChecked(true);
    } else if (inList) {
        LanguageItems[std::size_t(selected)]->SetChecked(true);
    }
    // The Language menu is hidden only when exactly one language is listed.
    MenuItemNamed(*this, "miLanguage").SetVisible(listed != 1);
    settings_.SplitDefaultWindows(MDIClientRect());
}

void TForm_KIV_Main::EnableMainMenu(bool Enable) {
    TMenuItem& bar = *MainMenu1->Items();
    for (int i = 0; i < bar.Count(); ++i)
        bar.Items(i)->SetEnabled(Enable);
    // Four tool buttons follow the menu; each name must be a TControl, or the reference cast
    // throws.
    for (const char* name : {"OpenBtn", "SpeedButton3", "DynaBtn", "HlpBtn"})
        dynamic_cast<TControl&>(*FindComponent(name)).SetEnabled(Enable);
}

void TForm_KIV_Main::ShowStartChart() {
    THoroscope& h = *KIV_Horoscope_1;
    // Each step turns an error into a message and an inactive horoscope, so start-up goes on.
    const auto step = [&h](const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& e) {
            h.SetActive(false);
            Application->ShowException(e);
        }
    };
    step([&] {
        // Without a stored person of the user's own, or with one that no chart takes, the
        // user's choice cannot be honoured: the chart of Here and Now serves, and the setting
        // and the stored texts stay.
        if (settings_.HereAndNow || !NamesStartupPerson(settings_.Startup) ||
            !ChartTakes(ReadStartupBirth(settings_.Startup))) {
            h.SetActive(false);
            h.SetHouseSystem(settings_.HouseSystem);
            // When the Here-and-Now chart is not shown, captions and activation are skipped.
            if (!ShowHereAndNow(true, Clock()))
                return;
            SetChildCaptions(SessionName());
            h.SetActive(true);
        } else {
            // The user's own chart does not depend on the Here-and-Now place.
            step([&] { ShowHereAndNow(true, Clock()); });
            displayPersonal();
        }
    });
}

bool TForm_KIV_Main::StartUpWindows() {
    SplashProgress(30);
    Starting = true;
    ButtonsFolder = settings_.GetExeFolder() + "Buttons/";
    SplashProgress(40);
    // FirstStart later decides the maximising, the tiling and the Here-and-Now question in
    // StartUpDialogs.
    FirstStart = settings_.TakeFirstRun();
    EnableMainMenu(true);
    SplashProgress(50);

    settings_.ApplyTransitSettings(*KIV_Horoscope_1);
    // Both horoscopes take the same orb definitions.
    settings_.LoadOrbs(Data().ORBISDEF(), *KIV_Horoscope_1);
    settings_.LoadOrbs(Data().ORBISDEF(), *KIV_Horoscope_2);

    // Reset so the test below sees only windows opened here; when it stays 0, the wheel and
    // interpretation windows open as the default pair.
    OpenedWindowCount = 0;
    PlaceMainWindowAsSaved();
    const TWindowPlacements& saved = settings_.Windows;
    const std::pair<bool, void (TForm_KIV_Main::*)()> reopen[] = {
        {saved.Wheel.Valid, &TForm_KIV_Main::OpenWheelWindow},
        {saved.Interpretation.Valid, &TForm_KIV_Main::OpenInterpWindow},
        {saved.Planets.Valid, &TForm_KIV_Main::OpenPlanetPosWindow},
        {saved.HouseCusps.Valid, &TForm_KIV_Main::OpenHouseCuspWindow},
        {saved.Aspects.Valid, &TForm_KIV_Main::OpenAspectsWindow},
        {saved.Symbols.Valid, &TForm_KIV_Main::OpenSymbolsWindow},
        {saved.NameList.Valid, &TForm_KIV_Main::OpenNamesWindow},
    };
    // Windows reopen in the order of this table.
    for (const auto& [valid, open] : reopen)
        if (valid)
            (this->*open)();
    if (OpenedWindowCount == 0) {
        OpenWheelWindow();
        OpenInterpWindow();
    }

    ShowStartChart();
    Starting = false;
    SplashProgress(60);
    // Always true here; StartProgram still tests it.
    return true;
}

// Each dialog is created only when its global is still null, so dialogs set up by other code are
// kept.
void TForm_KIV_Main::StartUpDialogs() {
    TDataCollection& tables = Data();
    if (!KeyWordDlg)
        KeyWordDlg = new TKeyWordDlg(this, *KIV_Language, tables);
    if (!DynaDlg)
        DynaDlg = new TDynaDlg(this, *KIV_Language, settings_);
    if (!AskDlg)
        AskDlg = new TAskDlg(this, *KIV_Language);
    if (!QHelpWin)
        new TQHelpWin(this, *KIV_Language, tables, settings_);
    if (!SearchDlg) {
        SearchDlg = new TSearchDlg(this, *KIV_Language, tables);
        // The search dialog also serves as the place picker.
        PlacePickers = SearchDlg;
    }
    if (!GroupDlg)
        GroupDlg = new TGroupDlg(this, *KIV_Language, tables);
    if (PrintDialogsFactory)
        PrintDialogsFactory(*this);
    if (LocaliseMenus)
        LocaliseMenus();
    SplashProgress(70);

    const std::string code = LanguageCode();
    // Hints for these buttons are translated for every language but UK.
    if (code != "UK")
        for (const auto& [name, token] : TranslatedHints)
            dynamic_cast<TControl&>(*FindComponent(name)).SetHint(KIV_Language->GetToken(token));
    // Clears Loading and requests any idle pass that AppIdle had put off.
    LoadingDone();

    if (FirstStart)
        SetWindowState(wsMaximized);
    else
        settings_.SplitDefaultWindows(MDIClientRect());
    SplashProgress(100);
    Show();
    if (FirstStart) {
        // Maximising changes the client area after Show, so the default window split is worked out
        // again.
        if (WindowState() == wsMaximized)
            settings_.SplitDefaultWindows(MDIClientRect());
        // Cleared as when the user takes the layout over, so later resizes leave the tiled
        // children alone.
        childLayout_.reset();
        SetTileMode(tbVertical);
        Tile();
    } else {
        settings_.SplitDefaultWindows(MDIClientRect());
        FitChildrenToLayout();
    }
    // Only a first start asks the Here-and-Now question; StartPersonMode stays set until then.
    if (FirstStart)
        AskHereAndNow(true);
    else
        StartPersonMode = false;
    FirstStart = false;
    if (StartsWithStartupPerson())
        if (auto* wheel = dynamic_cast<TWheelWin*>(FWheelWin.Form()))
            wheel->SetNewCaption();

    CopyStartupTexts(settings_.Startup);

    auto* horoBtn = dynamic_cast<TControl*>(FindComponent("horoBtn"));
    auto* calBtn = dynamic_cast<TControl*>(FindComponent("calBtn"));
    // Only UK and DK get these literal hints; other languages keep the hints the buttons already
    // have.
    if (code == "UK") {
        horoBtn->SetHint("Print Interpretation");
        calBtn->SetHint("Calendar");
    } else if (code == "DK") {
        horoBtn->SetHint("Vantrel");
        calBtn->SetHint("Kalender");
    }
    for (const char* name : {"miUsingHelp", "miUsingtheKeyboard", "miSearchForHelpOn", "miObtainingTechnicalSupport",
                             "miAboutKiv", "miOnlineHelp"})
        MenuItemNamed(*this, name).SetEnabled(true);
}

void TForm_KIV_Main::FormShow(TObject*) {
    // Freed at once, not when the events come round: the first-start questions follow, and a box
    // shown while the splash is still the active window would go with it.
    delete SplashForm;
}

void TForm_KIV_Main::FormResize(TObject*) {
    // The placement is saved before the split is worked out again and the children are refitted to
    // it.
    settings_.Windows.Main = SaveFormPlacement(this, settings_.Windows.Main);
    settings_.SplitDefaultWindows(MDIClientRect());
    FitChildrenToLayout();
}

void TForm_KIV_Main::FormClose(TObject*, TCloseAction&) {
    // The quick-help window is told it is closing before the settings are written.
    if (QuickHelpAvailable && QHelpWin)
        QHelpWin->Closing = true;
    // The placement is updated only when SaveOnExit is set; SaveToIni also takes the flag and the
    // start-up texts.
    if (settings_.SaveOnExit)
        settings_.Windows.Main = SaveFormPlacement(this, settings_.Windows.Main);
    settings_.SaveToIni(settings_.GetIniFileName(), settings_.SaveOnExit,
                        {StartupPlace1, StartupPersonF, StartupPersonL, StartupDOB, StartupLL, StartupZT});
}

void TForm_KIV_Main::FormDestroy(TObject*) {
    // Cleared first, so no menu update runs on a form being destroyed.
    Screen->OnActiveFormChange = nullptr;
    if (ApplicationHooks)
        ApplicationHooks(false);
    ForgetOwned(KeyWordDlg, this);
    ForgetOwned(DynaDlg, this);
    ForgetOwned(AskDlg, this);
    ForgetOwned(DataCollection, this);
    // The printer outlives the window whose language, tables and picture it was given.
    if (KivPrinter && KivPrinter->Language == KIV_Language) {
        KivPrinter->Language = nullptr;
        KivPrinter->Tables = nullptr;
        KivPrinter->PrintPicture = nullptr;
    }
}

TForm_KIV_Main* StartProgram(TKivSetup& settings, const std::string& programFolder,
                             std::function<QDateTime()> clock) {
    Application->SetTitle("Kiv Selvarin");
    // Without them no form or menu takes the language's texts.
    RegisterControlTranslators();
    RegisterCustomControlTranslators();
    if (!KivTranslation) {
        ProgramTranslation = std::make_unique<TKivTranslation>();
        KivTranslation = ProgramTranslation.get();
    }
    if (!KivPrinter) {
        ProgramPrinter = std::make_unique<TKivPrinter>(Printer(), settings);
        KivPrinter = ProgramPrinter.get();
    }
    // The wheel window and the name dialog are installed only when no factory exists yet; the
    // other windows always are.
    if (!ChildWindowFactory(cwWheel))
        InstallWheelWindow();
    InstallNamesWindow();
    InstallAspectsWindow();
    InstallSymbolsWindow();
    InstallPlanetPosWindow();
    InstallHouseCuspWindow();
    InstallInterpWindow();
    if (!PersonDialogFactory)
        InstallNameDialog();
    // The question boxes answer in the interface language of the moment.
    InstallMessageBoxCaptions([](TModalResult result) {
        // For example, mrNo gives the No text in the current language; any other result, or no
        // main form, gives an empty string.
        const int token = result == mrYes ? Tok::Yes : result == mrNo ? Tok::No : result == mrCancel ? Tok::Cancel : 0;
        return token && Form_KIV_Main ? Form_KIV_Main->KIV_Language->GetToken(token) : std::string();
    });

    // The splash has no owner: FormShow, the termination check and the catch below each delete it.
    auto* splash = new TSplashForm(nullptr, programFolder);
    splash->Show();
    splash->SetProgress(4);

    // The message of an error that ends the start is not to lie under the splash.
    try {
        // The unique_ptr frees the form on every early return or exception; only a complete start
        // releases it to the caller.
        std::unique_ptr<TForm_KIV_Main> main(TForm::NewForm<TForm_KIV_Main>(nullptr, settings, programFolder));
        if (clock)
            main->Clock = std::move(clock);
        Form_KIV_Main = main.get();
        Application->SetMainForm(main.get());
        // A request to end before the message loop runs would be lost: each step is checked.
        const auto ended = [&] {
            if (!Application->Terminated())
                return false;
            delete SplashForm;
            return true;
        };
        // Termination is checked before and after the windows are built.
        if (ended() || !main->StartUpWindows() || ended())
            return nullptr;
        main->KIV_Language->SetActive(false);
        // Switching the language off and on reloads its texts once the windows exist.
        main->KIV_Language->SetActive(true);
        main->StartUpDialogs();
        if (ended())
            return nullptr;
        return main.release();
    } catch (...) {
        // The splash is freed before the error goes on, so its message is not hidden.
        delete SplashForm;
        throw;
    }
}
