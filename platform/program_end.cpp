/*
 * Ends the program through the replacement ender when one is set, otherwise through
 * Application::quit.
 */
#include "platform/program_end.h"

#include "platform/application.h"

#include <utility>

namespace platform {
namespace {

ProgramEnder& currentEnder()
{
    static ProgramEnder ender;
    return ender;
}

} // namespace

ProgramEnder setProgramEnder(ProgramEnder ender)
{
    // Hands back the previous ender, so the caller can restore it.
    return std::exchange(currentEnder(), std::move(ender));
}

void endProgram(int status)
{
    if (const ProgramEnder& ender = currentEnder())
        ender(status);
    else
        Application::quit(status);
}

} // namespace platform
