/*
 * Passes a memory shortage to the ordinary error report, and writes to standard error if making
 * that report throws bad_alloc too.
 */
#include "platform/out_of_memory.h"

#include "platform/error_report.h"
#include "platform/runtime_error.h"

#include <cstdio>

namespace platform {

void reportOutOfMemory()
{
    try {
        reportError(RuntimeError(ErrorCode::OutOfMemory, outOfMemoryMessage), nullptr);
    } catch (const std::bad_alloc&) {
        std::fputs("out of memory: the error could not be reported\n", stderr);
    }
}

} // namespace platform
