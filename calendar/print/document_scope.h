#pragma once

#include <exception>

#include "kiv_printer.h"
#include "language_tokens.h"
#include "printer.h"

// For the page printer's jobs: starts the document and ends it whatever happens. The progress shows that the job is done and the
// printer completes the file, unless the job's cancel flag is set: a document that Cancel broke
// off is dropped, so that no file and no print job stands for it. A failure while a step's
// exception is on its way is dropped, so that the first failure reaches the caller.
class TKivPrinter::DocumentScope {
public:
    // cancel: the job's flag, or nullptr for a job that cannot be cancelled.
    explicit DocumentScope(TKivPrinter& printer, const bool* cancel = nullptr)
        : printer_(printer), cancel_(cancel), exceptions_(std::uncaught_exceptions()) {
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
            if (cancel_ && *cancel_)
                printer_.printer_.Abort();
            else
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
    const bool* cancel_;
    int exceptions_;
};
