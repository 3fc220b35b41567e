/*
 * Asks dladdr which loaded object holds LibraryFolder itself, and returns that object's canonical
 * folder with a slash, or empty on failure.
 */
#include "library_folder.h"

#include <dlfcn.h>

#include <filesystem>

std::string LibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&LibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
    if (error)
        return {};
    return file.parent_path().string() + "/";
}
