/*
 * Builds the kernel exception record and answers its message through what(); the three contract
 * classes add only their destructors.
 */
#include "exceptions.h"

#include <utility>

CException::CException(std::string message, std::string function, int line, std::string project,
                       std::string file, std::string timeStamp, std::string author)
    : message_(std::move(message)), function_(std::move(function)), line_(line), project_(std::move(project)),
      file_(std::move(file)), timeStamp_(std::move(timeStamp)), author_(std::move(author)) {}

CException::~CException() = default;

// The pointer stays valid while the exception object lives.
const char* CException::what() const noexcept { return message_.c_str(); }

CRequire::~CRequire() = default;
CEnsure::~CEnsure() = default;
CCheck::~CCheck() = default;
