#pragma once

#include "kernel_api.h"

class CPhyViewFactory;

extern "C" {

// The connection string "Provider=SQLite;Data Source=<path>;" of the appointments-and-texts
// database: the file named by $SELVARIN_APPOINTMENTS_DB when that is set, else
// "astroAppointments.mdb" beside the running executable. Owned by the library; valid until the
// next call.
KERNEL_API const char* GetPathMdb();

// The library's one storage view factory; the caller must not delete it.
KERNEL_API CPhyViewFactory* GetPhyFactory();
}
