/*
 * Keeps old values by name and raises the three contract exceptions, passing on the caller's
 * source location.
 */
#include "contract.h"

#include "exceptions.h"

void CContract::StoreOld(std::string_view name, std::int32_t value) { old_.insert_or_assign(std::string(name), value); }

std::int32_t CContract::FetchOld(std::string_view name) const {
    // The map's transparent comparator finds a string_view without building a string.
    const auto it = old_.find(name);
    return it == old_.end() ? 0 : it->second;
}

void CContract::Require(bool condition, const char* message, std::source_location where) {
    if (!condition) Raise<CRequire>(message, where);
}

void CContract::Ensure(bool condition, const char* message, std::source_location where) {
    if (!condition) Raise<CEnsure>(message, where);
}

void CContract::Check(bool condition, const char* message, std::source_location where) {
    if (!condition) Raise<CCheck>(message, where);
}
