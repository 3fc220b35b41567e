/*
 * Starts the program: it sets up the application, installs the settings hooks, calendar, print
 * dialogs and magnifier cursor, creates the main window, and then runs the application while that
 * window exists.
 */
#include <exception>
#include <memory>

#include "al_preview.h"
#include "application.h"
#include "astro_utils.h"
#include "calendar_tab.h"
#include "kiv_setup.h"
#include "main_window.h"
#include "print_dialogs.h"
#include "settings_hooks.h"

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    InstallSettingsHooks(KivSettings);
    InstallCalendar();
    InstallPrintDialogs();
    RegisterMagnifierCursor();
    std::unique_ptr<TForm_KIV_Main> window;
    try {
        window.reset(StartProgram(KivSettings, GetProgramFolder()));
    } catch (const std::exception& e) {
        // Outside the message loop nothing else would tell the user why the program ends.
        Application->ShowException(e);
        return 1;
    }
    // A null window without an exception ends the program quietly with exit code 0.
    if (!window)
        return 0;
    return app.exec();
}
