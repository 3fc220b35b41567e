/*
 * Reads the integer fields of a table without letting a conversion error escape; an unreadable
 * value becomes an empty optional.
 */
#include "stored_numbers.h"

#include "birth_encodings.h"
#include "exceptions.h"
#include "table.h"

std::optional<int> ReadableNumber(const TField& field) {
    try {
        return field.AsInteger();
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<int> ReadableSexagesimal(const TField& field, int largest) {
    const std::optional<int> value = ReadableNumber(field);
    // An empty result passes through as empty. A read value is kept only when IsSexagesimal
    // accepts it within largest.
    if (value && !IsSexagesimal(*value, largest))
        return std::nullopt;
    return value;
}
