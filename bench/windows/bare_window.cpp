// The baseline of the Windows start-up benchmark: a plain Win32 window of the calculator's
// size (client 331 x 366 at 96 dpi, fixed border, minimize box, centred on the work area)
// with one edit box and one push button, and no skin.
#include <windows.h>

namespace {

// Destroying the window posts WM_QUIT, which ends the loop in wWinMain; the 0 becomes the exit
// code.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    // A class brush may be a system colour index plus one, which keeps index 0 apart from a null
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 331, 366};
    // Grows the client rectangle by the borders and caption; left and top turn negative, so the
    // outer size must be taken as differences.
    AdjustWindowRect(&frame, style, FALSE);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Half the spare room goes before the window: a 1920 wide work area and a 340 wide window give
    // an offset of 790.
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"\x0627\x0644\x062D\x0627\x0633\x0628\x0629",
                                        style, work.left + (work.right - work.left - width) / 2,
                                        work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                                        nullptr, instance, nullptr);
    // A stock object, so it is never deleted.
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_RTLREADING, L"EDIT", L"",
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL, 56, 96, 89,
                                      25, window, nullptr, instance, nullptr);
    const HWND button = CreateWindowExW(0, L"BUTTON", L"\x062C\x0645\x0639", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                        192, 72, 89, 33, window, nullptr, instance, nullptr);
    // Controls start with the system font until told otherwise; FALSE asks for no redraw, as the
    // window is not shown yet.
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(window, show);
    SetFocus(button);

    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on an error, so only a positive result goes on.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Moves the focus between the WS_TABSTOP controls on Tab; a message handled here must not
        // be dispatched again.
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
