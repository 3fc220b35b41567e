#pragma once

#include <exception>
#include <source_location>
#include <string>

#include "diagnostics.h"
#include "kernel_api.h"

// A failed contract check of the kernel libraries, with its diagnostic record. Thrown by value
// through Raise and caught by reference, as CException or as one of its three classes.
class KERNEL_API CException : public std::exception {
public:
    CException(std::string message, std::string function, int line, std::string project, std::string file,
               std::string timeStamp, std::string author);
    ~CException() override;

    // The message.
    const char* what() const noexcept override;

    const std::string& Message() const { return message_; }
    const std::string& Function() const { return function_; }
    // The line of the check in its source file.
    int Line() const { return line_; }
    const std::string& Project() const { return project_; }
    // The file name of the source that holds the check.
    const std::string& File() const { return file_; }
    // Local time of the raise, "%H H %M M %S S".
    const std::string& TimeStamp() const { return timeStamp_; }
    const std::string& Author() const { return author_; }

private:
    std::string message_;
    std::string function_;
    int line_;
    std::string project_;
    std::string file_;
    std::string timeStamp_;
    std::string author_;
};

// A precondition failed: an argument or the object's state on entry.
class KERNEL_API CRequire : public CException {
public:
    using CException::CException;
    ~CRequire() override;
};

// A postcondition failed: the effect of an operation did not come about.
class KERNEL_API CEnsure : public CException {
public:
    using CException::CException;
    ~CEnsure() override;
};

// A consistency condition inside an operation failed.
class KERNEL_API CCheck : public CException {
public:
    using CException::CException;
    ~CCheck() override;
};

// Throws E with message, the place of the call and the fixed texts and time stamp of CDiagnostics.
template <class E>
[[noreturn]] void Raise(const char* message, std::source_location where = std::source_location::current()) {
    const std::string path = where.file_name();
    throw E(message, CDiagnostics::FunctionText(), static_cast<int>(where.line()), CDiagnostics::ProjectText(),
            path.substr(path.find_last_of('/') + 1), CDiagnostics::timeStamp(), CDiagnostics::AuthorText());
}
