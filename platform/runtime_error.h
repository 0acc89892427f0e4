// The platform's run-time error: what a handler raises and the platform reports.
#pragma once

#include "platform/utf8.h"

#include <stdexcept>
#include <string>

namespace platform {

enum class ErrorCode {
    ConversionFailed, // a text that holds no number
    Overflow,
    DivisionByZero,
    InvalidOperation,
    ControlNotFound,
    ClassNotRegistered,
    MemberNotFound, // a dispatch identifier the object does not answer
    WrongArgumentCount,
    TypeMismatch, // an argument of the wrong automation type
    ObjectFailed, // an outside object reports an error of its own
    OutOfMemory,  // an allocation failed while a handler ran
};

// The report of an allocation that failed while a handler ran; the platform raises it.
inline constexpr char16_t outOfMemoryMessage[] = u"الذاكرة غير كافية.";

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(ErrorCode code, std::u16string message)
        : std::runtime_error(toUtf8(message)), code_(code), message_(std::move(message))
    {
    }

    ErrorCode code() const { return code_; }
    const std::u16string& message() const { return message_; }

private:
    ErrorCode code_;
    std::u16string message_;
};

} // namespace platform
