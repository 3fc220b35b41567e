/*
 * Reads the /proc/self/exe link; any error gives an empty string rather than an exception.
 */
#include "executable_folder.h"

#include <filesystem>
#include <system_error>

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string() + "/";
}
