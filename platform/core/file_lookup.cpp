/*
 * Maps a path onto the spelling that exists on disk, one component at a time, comparing ASCII
 * letters without regard to case. Once a component is missing, the later ones are kept as given
 * because their folder cannot be listed.
 */
#include "file_lookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // Equal lengths are required, and the bytes are passed as unsigned char so that tolower never
    // gets a negative value. Letters outside ASCII must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The entry of the folder named part in any case; part itself when there is none.
std::string EntryNamed(const std::filesystem::path& folder, const std::string& part) {
    std::error_code error;
    // The exact spelling is tried first, so it wins over other entries that differ only in case.
    if (std::filesystem::exists(folder / part, error))
        return part;
    // When the folder cannot be listed, the error leaves the loop empty and part is kept.
    // Otherwise the first match in directory order is taken.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (SameIgnoringCase(name, part))
            return name;
    }
    return part;
}

} // namespace

std::string ResolvePathCase(const std::string& folder, const std::string& relativePath) {
    std::filesystem::path path(folder);
    for (const auto& part : std::filesystem::path(relativePath))
        path /= EntryNamed(path, part.string());
    return path.string();
}

std::string ExistingFile(const std::string& folder, const std::string& relativePath) {
    // An empty folder gives no result rather than a path relative to the working directory.
    if (folder.empty())
        return {};
    const std::string path = ResolvePathCase(folder, relativePath);
    std::error_code error;
    // An error while checking counts as a missing file.
    return std::filesystem::exists(path, error) ? path : std::string();
}
