/*
 * Moves the process's XDG_DATA_HOME into a fresh "run-<pid>" folder beneath the shared one, and
 * removes that folder when the object ends.
 */
#include "process_data_home.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

ProcessDataHome::ProcessDataHome() {
    const char* shared = std::getenv("XDG_DATA_HOME");
    // When there is no shared folder, path_ stays empty and the destructor does nothing.
    if (!shared || !*shared)
        return;
    path_ = std::filesystem::path(shared) / ("run-" + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
    setenv("XDG_DATA_HOME", path_.c_str(), 1);
}

ProcessDataHome::~ProcessDataHome() {
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
