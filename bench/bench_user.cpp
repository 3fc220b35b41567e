/*
 * Builds the kernel user once, on first call, after pointing the appointments database at the
 * program folder; later calls reuse it.
 */
#include "bench_user.h"

#include <cstdlib>

#include "current_user.h"
#include "user.h"

const CUser& BenchUser() {
    static const CUser* user = [] {
        setenv("SELVARIN_APPOINTMENTS_DB", SELVARIN_DIST_DIR "/astroAppointments.mdb", 1);
        CreateCurrentUser("Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 1.00);
        return CurrentUser();
    }();
    return *user;
}
