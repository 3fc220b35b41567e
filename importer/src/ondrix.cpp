/*
 * Exported C entry points for the installer. They turn null strings into empty ones, hand the
 * calls to the language and import code, and let no exception out.
 */
#include "ondrix.h"

#include <string>
#include <vector>

#include "language_selection.h"
#include "show_import_dialog.h"

namespace {

std::string Text(const char* text) {
    return text ? text : "";
}

} // namespace

extern "C" __attribute__((visibility("default"))) void SetAppDefaultLanguage(const char* appDir, const char* stdDir,
                                                                            const char* language) {
    try {
        SetLanguageSelection(Text(appDir), Text(stdDir), Text(language));
    } catch (...) {
    }
}

extern "C" __attribute__((visibility("default"))) void ShowUI(const char* const* folders, const char* destDir,
                                                             const char* appName, const char* language) {
    try {
        std::vector<std::string> list;
        // A null list gives no folders, and the list ends at its first null entry.
        for (const char* const* folder = folders; folder && *folder; ++folder)
            list.emplace_back(*folder);
        ShowImportDialog(list, Text(destDir), Text(appName), Text(language));
    } catch (...) {
    }
}
