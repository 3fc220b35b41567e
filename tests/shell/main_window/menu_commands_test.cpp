/*
 * Drives the main window's menu commands against the real child windows, a quick-help window and
 * scripted boxes, dialogs and browser. MenuCommandsTest loads a fixed chart in SetUp; Click finds
 * a menu item by name and fires it, and Checked reads its check mark. Modal dialogs are answered
 * by ModalAnswer callbacks, while the person dialog records whether each opening cleared it.
 * TearDown frees any child forms still open before destroying the window and then resets the
 * global factories and NameDlg.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "aspect_grid_window.h"
#include "atlas_dlg.h"
#include "beep_counter.h"
#include "bitmap.h"
#include "buttons.h"
#include "clipboard.h"
#include "horoscope.h"
#include "ini_file.h"
#include "interpretation_window.h"
#include "list_controls.h"
#include "main_menu.h"
#include "main_window_fixture.h"
#include "menus.h"
#include "modal_answer.h"
#include "name_file_import_dlg.h"
#include "orbs_dlg.h"
#include "planet_positions_window.h"
#include "quick_help_window.h"
#include "radio_button.h"
#include "screen.h"
#include "scripted_boxes.h"
#include "scripted_opener.h"
#include "scripted_person_dialog.h"
#include "show_msg.h"
#include "start_choice_answer.h"
#include "text_controls.h"
#include "wheel_window.h"

namespace fs = std::filesystem;

namespace {

// The main window on Ann's chart with every child window installed, the quick-help window, a
// person dialog that records how it was opened, and scripted boxes and browser.
class MenuCommandsTest : public MainWindowFixture {
protected:
    // The person dialog factory and the child window factories must be in place before the window
    // is created, because the menus create those windows through them.
    void SetUp() override {
        PersonDialogFactory = [this](TComponent* owner) { return new ScriptedPersonDialog(owner, dialog); };
        InstallWheelWindow();
        InstallInterpWindow();
        InstallPlanetPosWindow();
        InstallAspectsWindow();
        ProgramFolder = Dist;
        ButtonsFolder = Dist + "Buttons/";
        CreateMainWindow(900, 640);
        // Owned by hub, and it records the help number each command asks for.
        new TQHelpWin(hub, *hub->KIV_Language, collection, settings);
        // Menus are localised once here so items are named and captioned before any test clicks
        // them.
        hub->LocaliseMenus();
        THoroscope& h = *hub->KIV_Horoscope_1;
        // The chart is deactivated while its fields are set and activated afterwards, so it is
        // calculated once with aspects from complete data.
        h.SetActive(false);
        h.SetCalcOptions(coAspects);
        h.SetFirstName("Ann");
        h.SetBirthDate(1941.0806);
        h.SetBirthTime(4.16);
        h.SetLatitude(56.09);
        h.SetLongitude(-10.13);
        h.SetZoneTime(-1);
        h.SetSummerTime(0);
        h.SetActive(true);
    }
    void TearDown() override {
        // Child forms still open are deleted before the main window is destroyed; a slot whose
        // form was already closed gives null, which delete ignores.
        for (TWindowSlot* slot : {&hub->FWheelWin, &hub->FInterpWin, &hub->FPlanetPosWin, &hub->FAspectsWin})
            delete slot->Form();
        DestroyMainWindow();
        for (TChildWindowKind kind : {cwWheel, cwInterpretation, cwPlanetPos, cwAspects})
            SetChildWindowFactory(kind, nullptr);
        PersonDialogFactory = nullptr;
        NameDlg = nullptr;
    }

    // Fires the named menu item as if the user chose it.
    void Click(const char* item) { MenuItemNamed(*hub, item).Click(); }
    bool Checked(const char* item) const { return MenuItemNamed(*hub, item).Checked(); }
    TWheelWin* Wheel() const { return dynamic_cast<TWheelWin*>(hub->FWheelWin.Form()); }
    TInterpWin* Interpretation() const { return dynamic_cast<TInterpWin*>(hub->FInterpWin.Form()); }
    std::string Ini(const char* section, const char* key) const {
        return TIniFile(settings.GetIniFileName()).ReadString(section, key, "<none>");
    }

    // By default every opening of the person dialog is cancelled, so commands that open it change
    // no data.
    PersonScript dialog{mrCancel, {"Ann", "Lee", "Aarhus", "Denmark", 1941.0806, 4.16, 56.09, -10.13, -1, 0}};
    ScriptedBoxes boxes;
    ScriptedOpener opener;
};

// In either help mode a command with a help number shows that help and does nothing else, and one
// without a number beeps and leaves its check and setting alone.
TEST_F(MenuCommandsTest, InHelpModeACommandShowsItsHelpOrBeepsAndDoesNotAct) {
    for (const auto& [alt, button] : {std::pair{true, false}, {false, true}}) {
        hub->AltHelpMode = alt;
        hub->HelpButtonMode = button;
        BeepCounter beeps;
        Click("miFileNew");
        EXPECT_EQ(QHelpWin->LastHelpNumber(), 100);
        EXPECT_TRUE(dialog.clears.empty()) << "no person dialog in help mode";
        Click("miWheelDrawing");
        EXPECT_EQ(QHelpWin->LastHelpNumber(), 155);
        EXPECT_EQ(Wheel(), nullptr);
        const bool here = Checked("smHoroscopeforHere");
        Click("smHoroscopeforHere");
        EXPECT_EQ(beeps.beeps, 1) << "it has no help number";
        EXPECT_EQ(Checked("smHoroscopeforHere"), here);
        EXPECT_EQ(settings.HereAndNow, false);
    }
    // Hide and the calendar commands act in help mode too.
    const bool hidden = Checked("smHide");
    Click("smHide");
    EXPECT_NE(Checked("smHide"), hidden);
    EXPECT_EQ(settings.HideAspects, !hidden);
    // Enabled by hand so that the check shows opening the calendar disables it again when no wheel
    // window exists.
    MenuItemNamed(*hub, "AddEvent1").SetEnabled(true);
    Click("Calendar1");
    EXPECT_FALSE(MenuItemNamed(*hub, "AddEvent1").Enabled()) << "no wheel window";

    // Out of help mode, New opens a cleared person dialog and Edit Name opens one that is not
    // cleared.
    hub->AltHelpMode = hub->HelpButtonMode = false;
    Click("miFileNew");
    EXPECT_EQ(dialog.clears, std::vector<bool>{true});
    Click("miEditName");
    EXPECT_EQ(dialog.clears, (std::vector<bool>{true, false}));
}

TEST_F(MenuCommandsTest, OpeningTheCalendarMenuEnablesItsEventItemsWithTheWheelWindow) {
    Click("miWheelDrawing");
    ASSERT_NE(Wheel(), nullptr);
    QMenu* calendar = MenuItemNamed(*hub, "Calendar1").Action()->menu();
    ASSERT_NE(calendar, nullptr);
    // The event items are enabled or disabled when the menu is about to show, which is why the
    // signal is emitted directly.
    emit calendar->aboutToShow();
    for (const char* item : {"AddEvent1", "EditEvent1", "DeleteEvent1"})
        EXPECT_TRUE(MenuItemNamed(*hub, item).Enabled()) << item;
    EXPECT_FALSE(MenuItemNamed(*hub, "SelectYear1").Enabled());
}

// Choosing each orb level checks only that item and shows hidden aspects; wider orbs give more
// aspects, so the counts rise from Strong to Weak.
TEST_F(MenuCommandsTest, OrbLevelsChangeTheWheelsAspectsAndMoveTheCheck) {
    Click("miWheelDrawing");
    settings.HideAspects = true;
    Wheel()->SetShowAspects(false);
    const char* levels[] = {"smStrong", "smMedium", "smWeak"};
    std::vector<int> counts;
    for (const char* level : levels) {
        Click(level);
        counts.push_back(hub->KIV_Horoscope_1->Aspects().Count());
        for (const char* other : {"smStrong", "smMedium", "smWeak", "smUserDefinedOrbs"})
            EXPECT_EQ(Checked(other), other == level) << level << ": " << other;
        EXPECT_TRUE(Wheel()->ShowAspects()) << "hidden aspects are shown again";
    }
    EXPECT_EQ(settings.OrbisName, "Weak");
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);
}

// The orbs dialog opens on the set in use; OK with a listed set uses it and checks the
// user-defined item, while Cancel or OK with only a new name typed keeps Strong.
TEST_F(MenuCommandsTest, UserDefinedOrbsTakeTheSetChosenInTheDialog) {
    Click("miWheelDrawing");
    Click("smWeak");
    const int weak = hub->KIV_Horoscope_1->Aspects().Count();
    // newName: a new set's name typed, which leaves no set selected, instead of choosing Weak.
    // Before, OK then made the orbs of a set named "" the ones in use.
    const struct {
        TModalResult answer;
        bool newName;
        const char* level;
        const char* checked;
    } cases[] = {{mrCancel, false, "Strong", "smStrong"},
                 {mrOk, false, "Weak", "smUserDefinedOrbs"},
                 {mrOk, true, "Strong", "smStrong"}};
    for (const auto& c : cases) {
        Click("smStrong");
        settings.HideAspects = true;
        Wheel()->SetShowAspects(false);
        ModalAnswer<TOrbisDlg> choose([&](TOrbisDlg& orbs) {
            EXPECT_EQ(orbs.GetSelectedName(), "Strong") << "opened on the set in use";
            if (c.newName) {
                orbs.Edit2->SetText("Mine");
            } else {
                const std::vector<std::string> listed = orbs.ListBox1->Items().Lines();
                orbs.ListBox1->SetItemIndex(int(std::find(listed.begin(), listed.end(), "Weak") - listed.begin()));
                orbs.SelectItem();
            }
            (c.answer == mrOk ? orbs.Button3 : orbs.Button4)->Click();
        });
        Click("smUserDefinedOrbs");
        EXPECT_EQ(choose.shown, 1);
        EXPECT_EQ(settings.OrbisName, c.level);
        for (const char* item : {"smStrong", "smMedium", "smWeak", "smUserDefinedOrbs"})
            EXPECT_EQ(Checked(item), std::string_view(item) == c.checked) << c.level << ": " << item;
        if (c.answer == mrOk && !c.newName) {
            EXPECT_EQ(hub->KIV_Horoscope_1->Aspects().Count(), weak);
            EXPECT_TRUE(Wheel()->ShowAspects()) << "hidden aspects are shown again";
        }
    }
}

// The person dialog is freed before the atlas is shown, and the atlas is freed afterwards; the
// next Edit Name makes a new person dialog, again not cleared.
TEST_F(MenuCommandsTest, TheAtlasOpensWithoutThePersonDialogWhichIsMadeAgainAfterwards) {
    Click("miEditName");
    ASSERT_NE(NameDlg, nullptr);
    ModalAnswer<TAtlasDlg> atlas([](TAtlasDlg& dialog) {
        EXPECT_EQ(NameDlg, nullptr) << "freed before the atlas shows";
        dialog.SetModalResult(mrCancel);
    });
    Click("miAtlas");
    EXPECT_EQ(atlas.shown, 1);
    for (int i = 0; i < Screen->FormCount(); ++i)
        EXPECT_EQ(dynamic_cast<TAtlasDlg*>(Screen->Forms(i)), nullptr) << "the atlas is freed";
    Click("miEditName");
    EXPECT_NE(NameDlg, nullptr);
    EXPECT_EQ(dialog.clears, (std::vector<bool>{false, false}));
}

// The import command is hidden but still works; the file and group typed at one opening are
// offered at the next, even after a cancel.
TEST_F(MenuCommandsTest, TheHiddenImportCommandKeepsTheNamesOfTheLastImportForTheNext) {
    EXPECT_FALSE(MenuItemNamed(*hub, "miImportNames").Visible());
    std::vector<std::pair<std::string, std::string>> offered;
    ModalAnswer<TImpDlg> import([&](TImpDlg& dialog) {
        offered.emplace_back(dialog.GetFileName(), dialog.GetGroupName());
        dialog.SetFileName("/home/ann/friends.nam");
        dialog.SetGroupName("Friends");
        dialog.SetModalResult(mrCancel);
    });
    Click("miImportNames");
    Click("miImportNames");
    EXPECT_EQ(offered, (std::vector<std::pair<std::string, std::string>>{
                           {"", ""}, {"/home/ann/friends.nam", "Friends"}}));
}

// Choosing Koch stores system 1 and moves the cusps; a polar latitude then forces system 2, which
// only moves the check to Equal and leaves the stored choice as it was.
TEST_F(MenuCommandsTest, AHouseSystemIsStoredAndAForcedEqualChartOnlyMovesTheCheck) {
    THoroscope& h = *hub->KIV_Horoscope_1;
    const double placidus = h.GetCuspPos(2);
    Click("smKoch");
    EXPECT_EQ(settings.HouseSystem, 1);
    EXPECT_EQ(h.HouseSystem(), 1);
    EXPECT_NE(h.GetCuspPos(2), placidus);
    EXPECT_EQ((std::vector<bool>{Checked("smPlacidus"), Checked("smKoch"), Checked("smEqual")}),
              (std::vector<bool>{false, true, false}));

    h.SetActive(false);
    h.SetLatitude(70.29);
    h.SetActive(true);
    EXPECT_EQ(h.HouseSystem(), 2);
    EXPECT_EQ((std::vector<bool>{Checked("smPlacidus"), Checked("smKoch"), Checked("smEqual")}),
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(settings.HouseSystem, 1) << "the user's system stays";
}

// With a stored start-up person, each click toggles the start option, starting from Here and Now,
// writes it and moves the checks, without a box or the person dialog.
TEST_F(MenuCommandsTest, HoroscopeForYouWithAStoredPersonOnlySwitchesTheStartupOption) {
    settings.SetStartPersonF("Ann");
    settings.SetHereAndNow(true);
    for (bool hereAndNow : {false, true}) {
        Click("smHoroscopeforYou");
        EXPECT_EQ(settings.HereAndNow, hereAndNow);
        EXPECT_EQ(Ini("System", "HereAndNow"), hereAndNow ? "1" : "0");
        EXPECT_EQ(Checked("smHoroscopeforHere"), hereAndNow);
        EXPECT_EQ(Checked("smHoroscopeforYou"), !hereAndNow);
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(dialog.clears.empty());
}

// Without a stored person the command asks the start choice, shows a localised note and opens a
// cleared person dialog.
TEST_F(MenuCommandsTest, HoroscopeForYouWithoutAPersonAsksAndOpensAnEmptyPersonDialog) {
    struct Case {
        const char* code;
        const char* caption;
        const char* text;
    };
    for (const Case& c : {Case{"UK", "Startup Option", "Set the name for startup."},
                          Case{"DK", "Programstart valg", "Sæt navn for programstart."}}) {
        hub->KIV_Language->SetCountry(c.code);
        boxes.shown.clear();
        dialog.clears.clear();
        StartChoiceAnswer own(true);
        Click("smHoroscopeforYou");
        EXPECT_EQ(own.shown, 1);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.code;
        EXPECT_EQ(boxes.shown[0].caption, c.caption);
        EXPECT_EQ(boxes.shown[0].text, c.text);
        EXPECT_EQ(dialog.clears, std::vector<bool>{true});
        // Cancelled: the next start is Here and Now again, and the check says so.
        EXPECT_TRUE(settings.HereAndNow);
        EXPECT_TRUE(Checked("smHoroscopeforHere"));
        EXPECT_FALSE(Checked("smHoroscopeforYou"));
    }
}

// With the wheel active, Copy puts a bitmap of the wheel's size on the clipboard; with the
// interpretation active it puts heading lines and the memo as CRLF text.
TEST_F(MenuCommandsTest, CopyToClipboardTakesTheWheelPictureOrTheInterpretationText) {
    Click("miInterpretation");
    Click("miWheelDrawing");
    QApplication::processEvents();
    TWheelWin* wheel = Wheel();
    ASSERT_EQ(hub->ActiveMDIChild(), wheel);
    Click("miCopyToClipboard");
    TBitmap picture;
    ASSERT_TRUE(Clipboard().GetBitmap(picture));
    EXPECT_EQ(picture.Width(), wheel->Width());
    EXPECT_EQ(picture.Height(), wheel->Height());

    Click("miInterpretation");
    QApplication::processEvents();
    Click("miCopyToClipboard");
    const std::string text = Clipboard().AsText();
    TInterpWin& w = *Interpretation();
    ASSERT_GT(w.Memo->Lines().Count(), 0);
    EXPECT_EQ(text.rfind(w.RadioButton3->Caption() + "\r\n" + w.Label1->Caption(), 0), 0u) << text;
    EXPECT_NE(text.find("\r\n" + w.Label3->Caption() + " " + w.Label5->Caption() + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n" + w.Memo->Lines()[0] + "\r\n"), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos) << "no terminating zero";

    // With both windows deleted there is nothing to copy, so the clipboard keeps its text.
    delete wheel;
    delete &w;
    Clipboard().SetAsText("kept");
    Click("miCopyToClipboard");
    EXPECT_EQ(Clipboard().AsText(), "kept");
}

// Online help opens the address for the current language only if it is an http or https address;
// from the menu and from the speed button alike it opens nothing otherwise.
TEST_F(MenuCommandsTest, TheWebPagesOpenOnlyWebAddressesOfEnglishAndDanish) {
    settings.HelpUK = "https://example.org/help-en";
    settings.HelpDK = "http://example.org/hjaelp";
    struct Case {
        const char* code;
        const char* helpUK;
        std::vector<std::string> opened;
    };
    for (const Case& c : {Case{"UK", "https://example.org/help-en", {"https://example.org/help-en"}},
                          Case{"DK", "", {"http://example.org/hjaelp"}},
                          Case{"UK", "file:///etc/passwd", {}},
                          Case{"UK", "", {}}}) {
        hub->KIV_Language->SetCountry(c.code);
        settings.HelpUK = c.helpUK;
        for (bool fromButton : {false, true}) {
            opener.opened.clear();
            if (fromButton)
                dynamic_cast<TControl&>(*hub->FindComponent("SpeedButton_Web")).OnClick(nullptr);
            else
                Click("miOnlineHelp");
            EXPECT_EQ(opener.opened, c.opened) << c.code << " " << c.helpUK << " " << fromButton;
        }
    }
}

// A shipped Manual.htm opens directly; when it is missing a box asks, and OK opens a web address
// only in the cases shown.
TEST_F(MenuCommandsTest, TheShippedManualOpensAndAMissingOneOffersTheWebAddress) {
    Click("miManual");
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(fs::path(opener.opened[0]).filename(), "Manual.htm");
    EXPECT_TRUE(fs::exists(opener.opened[0]));

    TempDir bare;
    // An empty folder, so the manual cannot be found and the box is shown.
    ProgramFolder = bare.str() + "/";
    settings.ManualUK = "https://example.org/manual";
    settings.HelpDK = "javascript:alert(1)";
    struct Case {
        const char* code;
        TModalResult answer;
        std::vector<std::string> opened;
    };
    for (const Case& c : {Case{"UK", mrOk, {"https://example.org/manual"}}, Case{"UK", mrCancel, {}},
                          Case{"DK", mrOk, {}}}) {
        hub->KIV_Language->SetCountry(c.code);
        opener.opened.clear();
        std::string caption, text;
        ModalAnswer<TShowMsg> answer([&](TShowMsg& box) {
            caption = box.Caption();
            text = box.MsgText->Caption();
            box.SetModalResult(c.answer);
        });
        Click("miManual");
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(caption, "Download from WEB ? ");
        EXPECT_EQ(text, "Manual not found");
        EXPECT_EQ(opener.opened, c.opened) << c.code << " " << c.answer;
    }
    // Restores the folder so later tests find the shipped files.
    ProgramFolder = Dist;
}

// Tile, Cascade, minimising, icon arranging, restoring and Close All are each checked across all
// three children.
TEST_F(MenuCommandsTest, TheArrangeCommandsActOnEveryChildWindow) {
    for (const char* item : {"miWheelDrawing", "miInterpretation", "miPlanetPositionGrid"})
        Click(item);
    QApplication::processEvents();
    ASSERT_EQ(hub->MDIChildCount(), 3);
    const auto children = [this] {
        std::vector<TForm*> forms;
        for (int i = 0; i < hub->MDIChildCount(); ++i)
            forms.push_back(hub->MDIChildren(i));
        return forms;
    };
    Click("miTile");
    std::set<int> lefts;
    for (TForm* f : children()) {
        lefts.insert(f->Left());
        // Three tiled windows each take less than half the client width.
        EXPECT_LT(f->Width(), hub->ClientWidth() / 2) << f->Name();
    }
    EXPECT_EQ(lefts.size(), 3u) << "side by side";

    // Before, each window kept only its title bar.
    hub->ActiveMDIChild()->SetWindowState(wsMaximized);
    Click("miCascade");
    const TRect area = hub->MDIClientRect();
    std::set<int> tops;
    for (TForm* f : children()) {
        tops.insert(f->Top());
        EXPECT_EQ(f->WindowState(), wsNormal) << f->Name();
        // Cascaded windows move down a diagonal in equal steps, so each one's left equals its top.
        EXPECT_EQ(f->Left(), f->Top()) << f->Name();
        EXPECT_GE(f->Width(), area.Width() / 2) << f->Name();
        EXPECT_GE(f->Height(), area.Height() / 2) << f->Name();
        EXPECT_LE(f->BoundsRect().Right, area.Right) << f->Name();
        EXPECT_LE(f->BoundsRect().Bottom, area.Bottom) << f->Name();
    }
    EXPECT_EQ(tops.size(), 3u) << "each a step lower";
    EXPECT_EQ(hub->ActiveMDIChild()->Top(), *tops.rbegin()) << "the active window in front";

    Click("miMinimizeAllWindows");
    for (TForm* f : children())
        EXPECT_EQ(f->WindowState(), wsMinimized) << f->Name();
    Click("miArrangeIcon");
    std::set<int> iconTops, iconLefts;
    for (TForm* f : children()) {
        iconTops.insert(f->Top());
        iconLefts.insert(f->Left());
    }
    EXPECT_EQ(iconTops.size(), 1u) << "in one row";
    EXPECT_EQ(iconLefts.size(), 3u);
    Click("miRestoreAllWindows");
    for (TForm* f : children())
        EXPECT_EQ(f->WindowState(), wsNormal) << f->Name();

    Click("miCloseAllWindows");
    // Closed children are freed through the event loop, so the slots are checked only after
    // processing events.
    QApplication::processEvents();
    EXPECT_FALSE(hub->FWheelWin);
    EXPECT_FALSE(hub->FInterpWin);
    EXPECT_FALSE(hub->FPlanetPosWin);
}

// The placement of an open window is written as left, top, width, height and state; a closed one
// is written empty, and the other sections are written too.
TEST_F(MenuCommandsTest, SaveAsYourStandardWritesEverySectionWithThePlacementsOfOpenWindows) {
    Click("miWheelDrawing");
    Wheel()->SetBounds(10, 20, 300, 250);
    QApplication::processEvents();
    Click("miSaveAsYourStandard");
    EXPECT_EQ(Ini("Windows", "Wheel"), "10,20,300,250,0");
    EXPECT_EQ(Ini("Windows", "Planets"), "") << "a closed window has an empty placement";
    EXPECT_NE(Ini("Analyse", "FromYear"), "<none>");
    EXPECT_NE(Ini("Interpretation", "BackgroundColor"), "<none>");
}

// Pops up each top-level menu in both languages and saves a picture of it into the grab folder.
TEST_F(MenuCommandsTest, GrabsOfEveryMenuInEnglishAndDanish) {
    Click("miWheelDrawing");
    for (const char* code : {"UK", "DK"}) {
        hub->KIV_Language->SetCountry(code);
        hub->LocaliseMenus();
        const TMenuItem& bar = *hub->MainMenu1->Items();
        for (int i = 0; i < bar.Count(); ++i) {
            QMenu* menu = bar.Items(i)->Action()->menu();
            ASSERT_NE(menu, nullptr);
            menu->popup(QPoint(0, 0));
            QApplication::processEvents();
            const QImage picture = menu->grab().toImage();
            menu->hide();
            fs::create_directories(SELVARIN_GRAB_DIR);
            EXPECT_TRUE(picture.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/menu_" +
                                                            bar.Items(i)->Name() + "_" + code + ".png")));
        }
    }
}

} // namespace
