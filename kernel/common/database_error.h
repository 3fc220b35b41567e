#pragma once

#include <exception>
#include <string>

#include "kernel_api.h"

// A failure of the appointments-and-texts database: the database's own error code, its message and
// the name of the component that reported it. Not a CException: the kernel's catches of contract
// failures let it pass on to the caller.
class KERNEL_API CDatabaseError : public std::exception {
public:
    CDatabaseError(int code, std::string message, std::string source = "SQLite");
    ~CDatabaseError() override;

    // The message.
    const char* what() const noexcept override;

    // The extended result code of the database engine.
    int Code() const { return code_; }
    const std::string& Message() const { return message_; }
    const std::string& Source() const { return source_; }

private:
    int code_;
    std::string message_;
    std::string source_;
};
