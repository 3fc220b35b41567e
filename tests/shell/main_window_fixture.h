#pragma once

#include <gtest/gtest.h>

#include <string>

#include "application.h"
#include "control_translators.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "main_window.h"
#include "temp_dir.h"
#include "wheel_window.h"

// The main window over the shipped tables, copied once per suite, with the settings in an empty
// user data folder, in English.
class MainWindowFixture : public ::testing::Test {
protected:
    static inline const std::string Dist = SELVARIN_DIST_DIR "/";

    static void SetUpTestSuite() {
        RegisterControlTranslators();
        tables = new TempDir;
        ASSERT_FALSE(CopyMissingFiles(Dist + "Data", tables->str()).empty());
    }
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }

    // Shows the main window at the size given as the program's main form.
    void CreateMainWindow(int width, int height) {
        collection.SetLanguage("UK");
        collection.SetActive(true);
        DataCollection = &collection;
        hub = new TForm_KIV_Main(nullptr, settings, Dist);
        Form_KIV_Main = hub;
        Application->SetMainForm(hub);
        hub->SetBounds(0, 0, width, height);
        hub->Show();
        hub->KIV_Language->SetCountry("UK");
        hub->KIV_Language->SetActive(true);
    }
    // Opens the wheel window (its unit installed) and gives it the size.
    TWheelWin* OpenWheelWindow(int width, int height) {
        hub->OpenWheelWindow();
        auto* wheel = dynamic_cast<TWheelWin*>(hub->FWheelWin.Form());
        EXPECT_NE(wheel, nullptr);
        if (wheel)
            wheel->SetBounds(0, 0, width, height);
        return wheel;
    }
    // The tables, texts and main menu in the language.
    void SwitchLanguage(const char* code) {
        collection.SetLanguage(code);
        hub->KIV_Language->SetCountry(code);
        hub->KIV_Language->SetActive(true);
        if (hub->LocaliseMenus)
            hub->LocaliseMenus();
    }
    void DestroyMainWindow() {
        delete hub;
        hub = nullptr;
        Application->SetMainForm(nullptr);
        DataCollection = nullptr;
    }

    static inline TempDir* tables = nullptr;
    TempDir dir;
    TKivSetup settings{Dist, (dir / "KIV.INI").string()};
    TDataCollection collection{nullptr, tables->str(), settings};
    TForm_KIV_Main* hub = nullptr;
};
