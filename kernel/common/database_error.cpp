/*
 * Holds a database failure's code, message and source; what() answers the message held by the
 * object.
 */
#include "database_error.h"

#include <utility>

CDatabaseError::CDatabaseError(int code, std::string message, std::string source)
    : code_(code), message_(std::move(message)), source_(std::move(source)) {}

CDatabaseError::~CDatabaseError() = default;

const char* CDatabaseError::what() const noexcept { return message_.c_str(); }
