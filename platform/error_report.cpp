/*
 * Sends each error to the one installed reporter, or to the box while none is set.
 */
#include "platform/error_report.h"

#include <utility>

namespace platform {
namespace {

ErrorReporter& currentReporter()
{
    // Starts empty, so the box is the default.
    static ErrorReporter reporter;
    return reporter;
}

} // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    return std::exchange(currentReporter(), std::move(reporter));
}

void reportError(const RuntimeError& error, Form* owner)
{
    if (const ErrorReporter& reporter = currentReporter())
        reporter(error, owner);
    else
        showErrorBox(error, owner);
}

} // namespace platform
