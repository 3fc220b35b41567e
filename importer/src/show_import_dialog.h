#pragma once

#include <string>
#include <vector>

#include "import_name_data.h"

// Shows the import dialog modally in the language named and returns once it is closed and its
// worker has ended. Uses the running QApplication, else makes one for the call; without a display
// it returns at once. Nothing it raises leaves it.
void ShowImportDialog(const std::vector<std::string>& folders, const std::string& destDir, const std::string& appName,
                      const std::string& language, const TImportRoutine& routine = ImportNameData);
