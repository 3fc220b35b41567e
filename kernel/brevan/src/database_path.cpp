#include "database_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* DatabaseFileName = "astroAppointments.mdb";

std::string PathBesideExecutable() {
    std::error_code error;
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const std::size_t slash = error ? std::string::npos : executable.find_last_of('/');
    if (slash == std::string::npos) return DatabaseFileName;
    return executable.substr(0, slash + 1) + DatabaseFileName;
}

} // namespace

std::string AppointmentsDatabasePath() {
    if (const char* path = std::getenv("SELVARIN_APPOINTMENTS_DB"); path && *path) return path;
    static const std::string besideExecutable = PathBesideExecutable();
    return besideExecutable;
}
