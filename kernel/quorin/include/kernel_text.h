#pragma once

#include <string>
#include <utility>

#include "quorin.h"

// One answer of a kernel export: pass Out() as the char** out-parameter, then read Text(). The
// kernel's buffer is released exactly once, by the next Out() or when the holder goes, also when
// the export raised.
class KernelText {
public:
    KernelText() = default;
    ~KernelText() { ClearMem(buffer_); }
    KernelText(const KernelText&) = delete;
    KernelText& operator=(const KernelText&) = delete;

    char** Out() {
        ClearMem(buffer_);
        buffer_ = nullptr;
        return &buffer_;
    }
    // A copy of the answer; the empty text when the export stored none.
    std::string Text() const { return buffer_ ? std::string(buffer_) : std::string(); }

    // The answer of call(out), copied; its buffer is already released.
    template <class Call> static std::string Of(Call&& call) {
        KernelText answer;
        std::forward<Call>(call)(answer.Out());
        return answer.Text();
    }

private:
    char* buffer_ = nullptr;
};
