#include <QMainWindow>

#include "application.h"
#include "kiv_intrp.h"
#include "kiv_setup.h"
#include "placeholder_window.h"
#include "settings_hooks.h"

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    InstallSettingsHooks(KivSettings);
    InstallInterpWindow();
    auto window = CreatePlaceholderWindow();
    window->show();
    return app.exec();
}
