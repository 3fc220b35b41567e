#pragma once

#include <gtest/gtest.h>

#include <string>

#include "control_translators.h"
#include "kiv_data.h"
#include "kiv_main.h"
#include "kiv_setup.h"
#include "temp_dir.h"

// The main window's surroundings: the shipped tables, copied once per suite, and the settings
// in an empty user data folder. Each test creates the main window itself.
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

    static inline TempDir* tables = nullptr;
    TempDir dir;
    TKivSetup settings{Dist, (dir / "KIV.INI").string()};
    TDataCollection collection{nullptr, tables->str(), settings};
    TForm_KIV_Main* hub = nullptr;
};
