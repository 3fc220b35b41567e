/*
 * Builds the main window over a temporary copy of the distributed data tables, shared by every
 * test of a suite, and over settings read from a per-test INI in an empty temporary folder. SetUp
 * wires the global pointers the window reads, and TearDown clears them after deleting it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "application.h"
#include "control_translators.h"
#include "kiv_data.h"
#include "kiv_main.h"
#include "kiv_setup.h"
#include "language.h"
#include "temp_dir.h"

// The main window, shown in English, over a copy of the shipped tables (one per suite) and the
// settings of an empty user data folder.
class HubFixture : public ::testing::Test {
protected:
    inline static const std::string Dist = SELVARIN_DIST_DIR "/";

    static void SetUpTestSuite() {
        RegisterControlTranslators();
        tables = new TempDir;
        ASSERT_FALSE(CopyMissingFiles(Dist + "Data", tables->str()).empty());
    }
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }

    void SetUp() override {
        collection.SetLanguage("UK");
        collection.SetActive(true);
        DataCollection = &collection;
        hub = new TForm_KIV_Main(nullptr, settings, Dist);
        Form_KIV_Main = hub;
        Application->SetMainForm(hub);
        hub->SetBounds(0, 0, 800, 500);
        hub->Show();
        hub->KIV_Language->SetCountry("UK");
        hub->KIV_Language->SetActive(true);
    }

    void TearDown() override {
        delete hub;
        Application->SetMainForm(nullptr);
        DataCollection = nullptr;
    }

    // SetUpTestSuite must set this before any fixture is constructed, since collection reads it
    // while members are built; members initialise in declaration order, so dir exists before
    // settings takes its INI path.
    inline static TempDir* tables = nullptr;
    TempDir dir;
    TKivSetup settings{Dist, (dir / "KIV.INI").string()};
    TDataCollection collection{nullptr, tables->str(), settings};
    TForm_KIV_Main* hub = nullptr;
};
