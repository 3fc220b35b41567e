#include "show_import_dialog.h"

#include <cstdlib>
#include <memory>

#include "application.h"
#include "import_dialog.h"

namespace {

// Qt aborts the whole process when it finds no display to connect to.
bool DisplayAvailable() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

void ShowImportDialog(const std::vector<std::string>& folders, const std::string& destDir, const std::string& appName,
                      const std::string& language, const TImportRoutine& routine) {
    try {
        std::unique_ptr<GuardedApplication> ownApplication;
        if (!QApplication::instance()) {
            if (!DisplayAvailable())
                return;
            static int argc = 1;
            static char name[] = "ondrix";
            static char* argv[] = {name, nullptr};
            ownApplication = std::make_unique<GuardedApplication>(argc, argv);
        }
        // Freed before the application it lives in, and only once its worker has ended.
        auto form = std::make_unique<TfmMain>(nullptr, folders, destDir, appName, routine);
        form->SetLanguage(language);
        form->ShowModal();
    } catch (...) {
        // The installer goes on whatever happened here.
    }
}
