#pragma once

#include "ini_file.h"
#include "kiv_setup.h"
#include "settings_hooks.h"

// The settings of a user who has started the program before: the tables are in place and the
// start asks nothing.
inline void SettingsOfAUserWhoStartedBefore(TKivSetup& settings) {
    InstallSettingsHooks(settings);
    TIniFile ini(settings.GetIniFileName());
    ini.WriteInteger("System", "FirstRun", 0);
    ini.UpdateFile();
}
