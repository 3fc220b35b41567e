/*
 * Checks the settings hooks, which link TKivSetup to the screen and the user interface. With the
 * hooks installed, a fresh setup takes its main window's default size from the primary screen. A
 * missing language list produces an information box and ends the application.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "application.h"
#include "file_text.h"
#include "kiv_setup.h"
#include "scripted_boxes.h"
#include "settings_hooks.h"
#include "temp_dir.h"

namespace {

TEST(SettingsHooks, TheMainWindowsDefaultPlacementFollowsTheScreen) {
    TempDir dir;
    TKivSetup s(dir.str() + "/", (dir / "KIV.INI").string());
    // The hooks are installed before loading, so the default placement that loading fills in
    // already depends on the screen.
    InstallSettingsHooks(s);
    s.LoadFromIni((dir / "KIV.INI").string());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The inset of 10 pixels is measured from the full screen geometry, not the work area.
    // Example: a 1920 x 1080 screen gives Width 1900 and Height 1060.
    EXPECT_EQ(s.Windows.Main, (TWindowPlacementRec{.Valid = true,
                                                   .Top = 10,
                                                   .Left = 10,
                                                   .Width = screen.width() - 20,
                                                   .Height = screen.height() - 20}));
}

TEST(SettingsHooks, NoLanguageListShowsTheEnglishTextAndEndsTheProgram) {
    TempDir dir;
    WriteFileText(dir / "KIV.STD", "[Languages]\nSelected=1\n");
    WriteFileText(dir / "KIV.INI", "[Languages]\nCountry1=uk=English\n");
    TKivSetup s(dir.str() + "/", (dir / "KIV.INI").string());
    s.LoadFromIni((dir / "KIV.INI").string());
    InstallSettingsHooks(s);
    // ScriptedBoxes records each message box instead of showing it, so the box's type, buttons and
    // text can be checked.
    ScriptedBoxes boxes;

    EXPECT_EQ(s.GetLanguageCode(""), "");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].type, mtInformation);
    EXPECT_EQ(boxes.shown[0].buttons, mbOK);
    EXPECT_NE(boxes.shown[0].text.find("No language"), std::string::npos) << boxes.shown[0].text;
    // Showing the box is not enough: the application must also be marked to terminate.
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
