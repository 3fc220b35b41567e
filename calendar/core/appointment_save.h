#pragma once

#include <string>

// Why the kernel did not store an appointment.
enum class TAppointmentRefusal {
    None,
    // Another appointment of the person has that date and time.
    Clash,
    // The appointment edited is no longer stored (another program deleted it).
    Gone,
    // Another program holds the database.
    Locked,
    // Any other failure of the kernel or its database.
    Other
};

struct TAppointmentSave {
    TAppointmentRefusal Refusal = TAppointmentRefusal::None;
    // The kernel's or the database's own words for Other.
    std::string Reason;
};

// Stores an appointment as StoreAppointment does (id 0 a new one) and names the refusal instead
// of raising it.
TAppointmentSave SaveAppointment(int user, int id, int day, int month, int year, int hour, int minute,
                                 const std::string& body, const std::string& subject);
