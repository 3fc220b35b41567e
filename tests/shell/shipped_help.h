#pragma once

#include <string>

#include "control_translators.h"
#include "custom_translators.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "temp_dir.h"

// The shipped token files and a temporary copy of the shipped tables, in one language, as the
// main window hands them to its dialogs.
struct ShippedHelp {
    explicit ShippedHelp(const std::string& code = "UK") {
        RegisterControlTranslators();
        RegisterCustomControlTranslators();
        settings.LoadFromIni(settings.GetIniFileName());  // no file: the defaults
        CopyMissingFiles(std::string(SELVARIN_DIST_DIR) + "/Data", dir.str());
        SwitchTo(code);
        language.SetActive(true);
        tables.SetActive(true);
    }
    void SwitchTo(const std::string& code) {
        language.SetCountry(code);
        tables.SetLanguage(code);
    }

    TempDir dir;
    TKivSetup settings{std::string(SELVARIN_DIST_DIR) + "/", (dir / "KIV.INI").string()};
    TLanguage language{nullptr, std::string(SELVARIN_DIST_DIR) + "/"};
    TDataCollection tables{nullptr, dir.str(), settings};
};
