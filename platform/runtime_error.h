// The platform's run-time error: what a handler raises and the platform reports.
#pragma once

#include <QString>
#include <stdexcept>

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
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(ErrorCode code, const QString& message)
        : std::runtime_error(message.toStdString()), code_(code), message_(message)
    {
    }

    ErrorCode code() const { return code_; }
    const QString& message() const { return message_; }

private:
    ErrorCode code_;
    QString message_;
};

} // namespace platform
