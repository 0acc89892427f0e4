// The Win32 backend's report of an untrapped run-time error: a small modal box of our own,
// laid out right to left, with the message and one button "موافق". The system's message box
// would mirror its layout only in a right-to-left Windows, and sizes itself to the message
// alone, so a longer title is cut.
#include "platform/error_report.h"

#include "platform/application.h"
#include "platform/form.h"
#include "platform/win32/accessible_message_box.h"
#include "platform/win32/accessible_push_button.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/window_icon.h"
#include "platform/win32/windows_text.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace platform {
namespace {

constexpr wchar_t boxClass[] = L"ZahlawiyaErrorBox";
constexpr DWORD boxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD boxExStyle = WS_EX_DLGMODALFRAME | WS_EX_LAYOUTRTL | WS_EX_CONTROLPARENT;

struct BoxState {
    bool done = false;
    HWND message = nullptr, button = nullptr; // for assistive technology
};

LRESULT CALLBACK boxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
        // The button, Enter and Escape (IDOK and IDCANCEL from the dialog manager).
        if ((LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && state)
            state->done = true;
        return 0;
    case WM_CLOSE:
        if (state)
            state->done = true;
        return 0;
    case WM_GETOBJECT:
        if (state && state->button && win32::asksForClientObject(lParam))
            if (const LRESULT answer = win32::answerClientObject(
                    window, wParam, win32::accessibleMessageBox(window, state->message, state->button)))
                return answer;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerBoxClass()
{
    static const bool registered = [] {
        WNDCLASSEXW box{};
        box.cbSize = sizeof box;
        box.lpfnWndProc = boxProcedure;
        box.hInstance = GetModuleHandleW(nullptr);
        box.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        box.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        box.lpszClassName = boxClass;
        return RegisterClassExW(&box) != 0;
    }();
    (void)registered;
}

SIZE textSize(HFONT font, const std::u16string& text, int maxWidth, UINT format)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT bounds{0, 0, maxWidth, 0};
    DrawTextW(dc, win32::wide(text), static_cast<int>(text.size()), &bounds, format | DT_CALCRECT);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

RECT workAreaOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    HMONITOR screen = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                           : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (GetMonitorInfoW(screen, &monitor))
        return monitor.rcWork;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

void showErrorBox(const RuntimeError& error, Form* owner)
{
    registerBoxClass();
    HWND ownerWindow = owner ? win32::window(*owner) : nullptr;
    if (ownerWindow && !IsWindowVisible(ownerWindow))
        ownerWindow = nullptr;
    const std::u16string title =
        owner && !owner->caption().empty() ? owner->caption() : Application::info().displayName;
    const std::u16string& message = error.message();
    const std::u16string ok = u"موافق";

    const int dpi = win32::windowDpi(ownerWindow);
    const auto px = [dpi](int designPixels) { return win32::scaled(designPixels, dpi); };
    HFONT font = win32::createMessageFont(dpi);
    HFONT captionFont = win32::createCaptionFont(dpi);
    const RECT work = workAreaOf(ownerWindow);

    // The message wraps at two thirds of the screen; the box is as wide as the widest of
    // message, button and title, so the title shows whole.
    const int margin = px(12);
    const int iconSize = win32::systemMetric(SM_CXICON, dpi);
    const int gap = px(10);
    const UINT textFormat = DT_WORDBREAK | DT_NOPREFIX | DT_RTLREADING;
    const SIZE text = textSize(font, message, (work.right - work.left) * 2 / 3, textFormat);
    const SIZE okText = textSize(font, ok, 1000, DT_SINGLELINE | DT_NOPREFIX);
    const SIZE button{std::max<LONG>(px(75), okText.cx + px(24)), std::max<LONG>(px(23), okText.cy + px(10))};
    const SIZE titleText = textSize(captionFont, title, 10000, DT_SINGLELINE | DT_NOPREFIX);
    // The title bar holds, besides the title, the frame's edges, the small icon and the
    // caption buttons: the box has only a close button, but window managers draw the
    // usual three on every window, so room is made for three, with a gap each side of
    // the icon and of the title.
    const SIZE frame = win32::windowSizeForClient(0, 0, boxStyle, boxExStyle, dpi);
    const int titleNeeds = static_cast<int>(frame.cx) + win32::systemMetric(SM_CXSMICON, dpi) +
                           static_cast<int>(titleText.cx) + 3 * win32::systemMetric(SM_CXSIZE, dpi) + 4 * px(6);

    const int contentWidth = margin + iconSize + gap + static_cast<int>(text.cx) + margin;
    const int clientWidth = std::max({contentWidth, static_cast<int>(button.cx) + 2 * margin,
                                     titleNeeds - static_cast<int>(frame.cx)});
    const int bodyHeight = std::max<int>(iconSize, static_cast<int>(text.cy));
    const int clientHeight = margin + bodyHeight + margin + button.cy + margin;
    const SIZE outer = win32::windowSizeForClient(clientWidth, clientHeight, boxStyle, boxExStyle, dpi);

    // Centred on the owner, or on the screen without one, and kept on the screen.
    RECT around = work;
    if (ownerWindow)
        GetWindowRect(ownerWindow, &around);
    const int x = std::clamp<int>((around.left + around.right - outer.cx) / 2, work.left,
                                  std::max<int>(work.left, work.right - outer.cx));
    const int y = std::clamp<int>((around.top + around.bottom - outer.cy) / 2, work.top,
                                  std::max<int>(work.top, work.bottom - outer.cy));

    BoxState state;
    HWND box = CreateWindowExW(boxExStyle, boxClass, win32::wide(title), boxStyle, x, y, outer.cx,
                               outer.cy, ownerWindow, nullptr, GetModuleHandleW(nullptr), &state);
    if (!box) {
        DeleteObject(font);
        DeleteObject(captionFont);
        return;
    }
    // The program's own icon in the title bar and the task switcher, not the system's.
    const win32::WindowIcons programIcons = win32::loadProgramIcons(dpi);
    if (programIcons.large)
        SendMessageW(box, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcons.large));
    if (programIcons.tiny)
        SendMessageW(box, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcons.tiny));
    // In the mirrored box, x runs from the right edge: the icon stands at the right, the
    // text to its left, the button at the bottom left.
    HWND icon = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin,
                                iconSize, iconSize, box, nullptr, nullptr, nullptr);
    // The system's warning icon drawn for the box's DPI, not scaled up from the screen's.
    HICON warning = static_cast<HICON>(LoadImageW(nullptr, IDI_WARNING, IMAGE_ICON, iconSize, iconSize, 0));
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(warning), 0);
    HWND label = CreateWindowExW(WS_EX_RTLREADING, L"STATIC", win32::wide(message),
                                 WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin + iconSize + gap,
                                 margin + (bodyHeight - text.cy) / 2, text.cx + 1, text.cy, box,
                                 nullptr, nullptr, nullptr);
    HWND okButton = CreateWindowExW(WS_EX_RTLREADING, L"BUTTON", win32::wide(ok),
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                    clientWidth - margin - button.cx, clientHeight - margin - button.cy,
                                    button.cx, button.cy, box, reinterpret_cast<HMENU>(IDOK), nullptr,
                                    nullptr);
    state.message = label;
    state.button = okButton;
    win32::answerAsPushButton(okButton);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(okButton, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    MessageBeep(MB_ICONWARNING);
    if (ownerWindow)
        EnableWindow(ownerWindow, FALSE);
    ShowWindow(box, SW_SHOW);
    SetFocus(okButton);

    // Modal until answered; a quit asked for meanwhile is passed on to the main loop.
    bool quit = false;
    WPARAM quitStatus = 0;
    MSG msg;
    while (!state.done) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            quit = got == 0;
            quitStatus = msg.wParam;
            break;
        }
        if (!IsDialogMessageW(box, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The owner is enabled before the box goes, so that Windows activates it again and it
    // gets back its focused control; what was typed stays where it was.
    if (ownerWindow)
        EnableWindow(ownerWindow, TRUE);
    DestroyWindow(box);
    DeleteObject(font);
    DeleteObject(captionFont);
    if (warning)
        DestroyIcon(warning);
    if (programIcons.large)
        DestroyIcon(programIcons.large);
    if (programIcons.tiny)
        DestroyIcon(programIcons.tiny);
    if (quit)
        PostQuitMessage(static_cast<int>(quitStatus));
}

} // namespace platform
