#pragma once

#include <stdexcept>
#include <string>

// The platform's base exception: every exception of the system's own code carries a message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text or number that cannot be converted, such as a day the month does not have.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A line index outside a string list.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

// An operation that the object's state does not allow, such as showing a visible form modally.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
