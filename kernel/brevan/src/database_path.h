#pragma once

#include <string>

// The appointments-and-texts database file: the file named by the environment variable
// SELVARIN_APPOINTMENTS_DB when it is set and not empty (tests use their own copies), else
// "astroAppointments.mdb" in the folder of the running program's executable.
std::string AppointmentsDatabasePath();
