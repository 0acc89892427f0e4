// The Win32 backend's run time: the common controls and the message loop. The DPI
// awareness comes from the program's manifest, as Windows advises, not from a call.
// COM is not started: the automation objects are our own, called in this one thread
// through their interface pointers, which needs no apartment (and starting one would load
// ole32 and the RPC runtime before the first window).
#include "platform/application.h"

#include "platform/win32/message_loop.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace platform {
namespace {

ProgramInfo& currentInfo()
{
    static ProgramInfo info;
    return info;
}

// A named mutex held for the whole run, "Local\<desktop id>.Running", by which the
// program's installer and uninstaller see that it runs in this session and ask for it to
// be closed first: its file cannot be replaced or removed while it runs. Held, never
// waited on; Windows releases it when the process ends, however it ends.
void markRunning(const ProgramInfo& info)
{
    if (info.desktopId.empty())
        return;
    const std::u16string name = u"Local\\" + info.desktopId + u".Running";
    static HANDLE running = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name.c_str()));
    (void)running;
}

} // namespace

Application::Application(int&, char**, const ProgramInfo& info)
{
    currentInfo() = info;
    markRunning(info);
    // The manifest asks for version 6 of the common controls; they are loaded before
    // the first window, so the buttons and boxes take the themed look.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

Application::~Application() = default;

int Application::run()
{
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            break;
        if (got == -1)
            return 1;
        win32::dispatchMessage(message);
    }
    win32::setQuitRequested(false);
    return static_cast<int>(message.wParam);
}

void Application::quit(int status)
{
    win32::setQuitRequested(true);
    PostQuitMessage(status);
}

const ProgramInfo& Application::info()
{
    return currentInfo();
}

} // namespace platform
