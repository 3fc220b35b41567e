#pragma once

#include <optional>

class TField;

// The numbers of the tables as a table edited outside the program may hold them.

// A stored number, or nothing when it cannot be read (no number, or beyond int).
std::optional<int> ReadableNumber(const TField& field);
// A stored coordinate or offset, degrees or hours * 100 + minutes of either sign (IsSexagesimal);
// nothing also beyond largest or with minutes above 59. The program never writes such a value,
// so no conversion meets one.
std::optional<int> ReadableSexagesimal(const TField& field, int largest);
