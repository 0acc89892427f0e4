// The program's run time: set up before the first window, then the message loop.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

struct ProgramInfo {
    std::u16string name;        // "zahlawiya": messages on standard error
    std::u16string displayName; // the program's name as users read it
    std::u16string desktopId;   // the desktop entry's id, where the desktop has one
};

// Why the program cannot start, told on standard error by the program. (A display that
// cannot be opened is told by the backend itself, which then ends the program with
// status 1: the toolkit gives no way back from it.)
class StartFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One per program, made before any window; each backend has its own. The command line is
// the program's alone: the toolkit reads none of it.
class Application {
public:
    // Throws StartFailure when the program could not work (no thread can be made).
    Application(int& argc, char** argv, const ProgramInfo& info);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the message loop until the last window closes (status 0) or quit() is called.
    int run();

    // Leaves the message loop with this status; no further handler runs.
    static void quit(int status);
    // The info the application was made with; empty texts before that.
    static const ProgramInfo& info();
};

// Text for whoever started the program from a command line, before any window: written to
// standard output, or, where the program has none (a Windows program started from the
// desktop), shown in a message box titled with the display name. False when it could not
// be written.
bool writeToStandardOutput(std::u16string_view text, const ProgramInfo& info);

} // namespace platform
