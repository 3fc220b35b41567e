/*
 * Gives the settings the screen's size and a missing-language-list handler that shows the text and
 * then terminates the application.
 */
#include "settings_hooks.h"

#include "application.h"
#include "astro_controls.h"
#include "kiv_setup.h"
#include "screen.h"

void InstallSettingsHooks(TKivSetup& settings) {
    settings.ScreenWidth = Screen->Width();
    settings.ScreenHeight = Screen->Height();
    settings.OnNoLanguageList = [](const std::string& text) {
        ShowInfo(text);
        Application->Terminate();
    };
}
