#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "temp_dir.h"

// Points the kernel's storage layer (SELVARIN_APPOINTMENTS_DB) at a copy of the generated
// astroAppointments.mdb in a temporary folder, or at a file that does not exist, for as long as
// the object lives. The copy is of the build's own file, never of the program folder's, which a
// run of the kernel may have stored in.
class TempAppointmentsDb {
public:
    TempAppointmentsDb() : TempAppointmentsDb(true) {}
    // A database file that is missing.
    static TempAppointmentsDb Missing() { return TempAppointmentsDb(false); }
    ~TempAppointmentsDb() { unsetenv("SELVARIN_APPOINTMENTS_DB"); }
    TempAppointmentsDb(const TempAppointmentsDb&) = delete;
    TempAppointmentsDb& operator=(const TempAppointmentsDb&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit TempAppointmentsDb(bool copyGenerated) : path_(dir_ / "astroAppointments.mdb") {
        if (copyGenerated)
            std::filesystem::copy_file(SELVARIN_PRISTINE_APPOINTMENTS_DB, path_);
        setenv("SELVARIN_APPOINTMENTS_DB", path_.c_str(), 1);
    }

    TempDir dir_;
    std::filesystem::path path_;
};
