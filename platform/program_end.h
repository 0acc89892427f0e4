// Ending the program from a handler.
#pragma once

#include <functional>

namespace platform {

// Stops the message loop at once with this exit status; no further handler runs.
void endProgram(int status);

// Tests replace the ending to watch it; an empty one restores the real ending.
using ProgramEnder = std::function<void(int status)>;
ProgramEnder setProgramEnder(ProgramEnder ender);

} // namespace platform
