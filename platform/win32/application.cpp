// The Win32 backend's run time: the common controls and the message loop. The DPI
// awareness comes from the program's manifest, as Windows advises, not from a call.
// COM is not started: the automation objects are our own, called in this one thread
// through their interface pointers, which needs no apartment (and starting one would load
// ole32 and the RPC runtime before the first window).
#include "platform/application.h"

#include "platform/utf8.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/windows_text.h"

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

bool writeToStandardOutput(std::u16string_view text, const ProgramInfo& info)
{
    std::u16string lines; // Windows ends its lines with CR LF
    for (const char16_t c : text) {
        if (c == u'\n')
            lines += u'\r';
        lines += c;
    }
    // A program of the graphical subsystem has a standard output only when its starter
    // redirected one to it; started from a console, it can write to that console.
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    bool ownConsole = false;
    if ((!output || output == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
        ownConsole = output != INVALID_HANDLE_VALUE;
    }
    if (!output || output == INVALID_HANDLE_VALUE) {
        // Started from the desktop: nowhere to write, so the text is shown.
        MessageBoxW(nullptr, win32::wide(lines), win32::wide(info.displayName), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    bool written = false;
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode)) {
        DWORD count = 0;
        written = WriteConsoleW(output, lines.data(), static_cast<DWORD>(lines.size()), &count, nullptr)
            && count == lines.size();
    } else {
        const std::string bytes = toUtf8(lines);
        DWORD count = 0;
        written = WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr)
            && count == bytes.size();
    }
    if (ownConsole)
        CloseHandle(output);
    return written;
}

} // namespace platform
