/*
 * Resolves the appointments database file, preferring a non-empty environment variable over the
 * executable's folder.
 */
#include "database_path.h"

#include <cstdlib>

#include "executable_folder.h"

namespace {

constexpr const char* DatabaseFileName = "astroAppointments.mdb";

} // namespace

std::string AppointmentsDatabasePath() {
    if (const char* path = std::getenv("SELVARIN_APPOINTMENTS_DB"); path && *path) return path;
    // Built once on first use, but the variable is still read on every call.
    static const std::string besideExecutable = ExecutableFolder() + DatabaseFileName;
    return besideExecutable;
}
