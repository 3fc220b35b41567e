/*
 * Turns StoreAppointment's exceptions into a returned refusal. A database error is sorted by its
 * SQLite result code with its message kept as the reason; any other standard exception becomes
 * Other with its text; success returns None and an empty reason.
 */
#include "appointment_save.h"

#include <exception>

#include <sqlite3.h>

#include "database_error.h"
#include "kernel_binding.h"

namespace {

TAppointmentRefusal RefusalOf(const CDatabaseError& error) {
    const int code = error.Code();
    // Whole extended codes, so only these two constraint kinds mean a clash; a NOT NULL constraint
    // failure ends as Other.
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return TAppointmentRefusal::Clash;
    if (code == SQLITE_NOTFOUND)
        return TAppointmentRefusal::Gone;
    // The extended codes keep the primary one in their low byte.
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        return TAppointmentRefusal::Locked;
    return TAppointmentRefusal::Other;
}

} // namespace

TAppointmentSave SaveAppointment(int user, int id, int day, int month, int year, int hour, int minute,
                                 const std::string& body, const std::string& subject) {
    try {
        StoreAppointment(user, id, day, month, year, hour, minute, body, subject);
        return {};
    } catch (const CDatabaseError& error) {
        return {RefusalOf(error), error.Message()};
    } catch (const std::exception& error) {
        return {TAppointmentRefusal::Other, error.what()};
    }
}
