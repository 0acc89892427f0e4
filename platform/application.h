// The program's run time: set up before the first window, then the message loop.
#pragma once

#include <string>

namespace platform {

struct ProgramInfo {
    std::u16string name;        // "zahlawiya": messages on standard error
    std::u16string displayName; // the program's name as users read it
    std::u16string desktopId;   // the desktop entry's id, where the desktop has one
};

// One per program, made before any window; each backend has its own.
class Application {
public:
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

} // namespace platform
