#pragma once

#include <exception>

#include "kiv_printer.h"
#include "language_tokens.h"
#include "printer.h"

// For the page printer's jobs: starts the document and ends it whatever happens. The progress shows that the job is done and the
// printer completes the file. A failure while a step's exception is on its way is dropped, so
// that the first failure reaches the caller.
class TKivPrinter::DocumentScope {
public:
    explicit DocumentScope(TKivPrinter& printer) : printer_(printer), exceptions_(std::uncaught_exceptions()) {
        printer_.printer_.BeginDoc();
    }
    DocumentScope(const DocumentScope&) = delete;
    DocumentScope& operator=(const DocumentScope&) = delete;
    ~DocumentScope() noexcept(false) {
        std::exception_ptr failure;
        try {
            // The progress text of a finished job.
            printer_.SetStatus(printer_.Token(Tok::PleaseWait));
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            printer_.printer_.EndDoc();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        if (failure && std::uncaught_exceptions() == exceptions_)
            std::rethrow_exception(failure);
    }

private:
    TKivPrinter& printer_;
    int exceptions_;
};
