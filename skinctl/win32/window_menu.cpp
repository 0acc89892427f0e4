/*
 * Shows the window menu as a popup and blocks until a command is chosen, the menu is dismissed or
 * the pointer capture is lost. runWindowMenu keeps the menu on its stack and publishes it through
 * `open`, which the window procedure needs for painting. Keys and pointer events go from the modal
 * loop to compose::WindowMenu, and the outcome it returns decides whether to repaint, record a
 * command or stop. The popup never takes activation, so the owner keeps the keyboard focus.
 */
#include "skinctl/win32/window_menu.h"

#include "skinctl/core/placement.h"
#include "skinctl/win32/composed_pixels.h"
#include "skinctl/win32/modal_loop.h"

#include <windowsx.h>

namespace skinctl::win32 {
namespace {

// The look is borrowed from runWindowMenu's caller, which is blocked for as long as this struct
// exists.
struct OpenMenu {
    compose::WindowMenu menu;
    const WindowMenuLook* look;
};

// Points at a local of runWindowMenu, so it must be cleared before that function returns.
OpenMenu* open = nullptr; // one menu at a time, on the window's thread

// Under capture the pointer may be left of or above the popup, giving negative coordinates.
// GET_X_LPARAM keeps the sign, where LOWORD would turn -5 into 65531.
compose::Point layoutPoint(LPARAM lParam, compose::Scale scale)
{
    return {scale.layout(GET_X_LPARAM(lParam)), scale.layout(GET_Y_LPARAM(lParam))};
}

void paintMenu(HDC dc)
{
    // A paint or print request can arrive while the popup exists but no menu is published, as
    // during its destruction.
    if (!open)
        return;
    const WindowMenuLook& look = *open->look;
    const compose::Composition c = open->menu.compose(*look.skin, *look.form, look.scale, {u"", 0, 400});
    blitPixels(dc, c.pixels, POINT{0, 0});
    for (const compose::TextRun& run : c.text)
        drawRuns(dc, {run}, run.font.weight >= 700 ? look.boldFont : look.font);
}

LRESULT CALLBACK menuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        paintMenu(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintMenu(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1; // the composition covers every pixel
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // the owner keeps the focus, as with a menu
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerMenuClass()
{
    // Stays false when registration fails, so the next opening tries again.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    // A menu's class styles: a shadow, and what it covers kept to be put back at once.
    c.style = CS_DROPSHADOW | CS_SAVEBITS;
    c.lpfnWndProc = menuProcedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = windowMenuClass;
    registered = RegisterClassExW(&c) != 0;
}

std::optional<compose::MenuKey> menuKey(WPARAM key)
{
    switch (key) {
    case VK_UP: return compose::MenuKey::Up;
    case VK_DOWN: return compose::MenuKey::Down;
    case VK_RETURN: return compose::MenuKey::Enter;
    case VK_ESCAPE: return compose::MenuKey::Escape;
    default: return std::nullopt;
    }
}

} // namespace

const compose::WindowMenu* openWindowMenu()
{
    return open ? &open->menu : nullptr;
}

HWND openWindowMenuWindow()
{
    return open ? FindWindowW(windowMenuClass, nullptr) : nullptr;
}

WindowMenuResult runWindowMenu(HWND owner, POINT anchor, compose::WindowState state, bool byKeyboard,
                               const WindowMenuLook& look)
{
    WindowMenuResult result;
    // The owner's messages may still be dispatched inside the loop, so a second request can
    // arrive; it gets an empty result and leaves the first menu alone.
    if (open)
        return result;
    registerMenuClass();
    OpenMenu menu{compose::WindowMenu(state, byKeyboard), &look};
    const Size size = look.scale.device(menu.menu.size());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The primary screen's full size stands in if the monitor cannot be queried.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoW(MonitorFromPoint(anchor, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    const Rect place = popupPlace(size, anchor.x, anchor.y, Rect{work.left, work.top, work.right, work.bottom});
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, windowMenuClass, L"",
                                  WS_POPUP, place.left, place.top, size.width, size.height, owner, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return result;
    // Must come before the window is shown: UpdateWindow sends WM_PAINT at once, and paintMenu
    // draws nothing while `open` is null.
    open = &menu;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    // Capture brings presses outside the popup here too, which is how they can be noticed. Losing
    // it also ends the loop below.
    SetCapture(window);

    bool done = false;
    const auto follow = [&](const compose::MenuOutcome& outcome) {
        switch (outcome.kind) {
        case compose::MenuOutcome::Open:
            if (outcome.changed)
                InvalidateRect(window, nullptr, FALSE);
            break;
        case compose::MenuOutcome::Chosen:
            result.command = outcome.command;
            done = true;
            break;
        case compose::MenuOutcome::Dismissed:
            done = true;
            break;
        }
    };
    // Until a choice or a dismissal, or until another window takes the pointer, which
    // closes a menu too.
    runModalLoop([&] { return !done && GetCapture() == window && IsWindow(owner); }, [&](const MSG& message) {
        switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Alt and F10 are handed to the menu as Escape, since pressing either again closes a
            // Windows menu. Keys with no meaning here are swallowed.
            if (const auto key = menuKey(message.wParam))
                follow(open->menu.key(*key));
            else if (message.wParam == VK_MENU || message.wParam == VK_F10)
                follow(open->menu.key(compose::MenuKey::Escape));
            return true; // a menu takes every key while it is open
        case WM_MOUSEMOVE:
            if (message.hwnd == window)
                follow(open->menu.move(layoutPoint(message.lParam, look.scale)));
            return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (message.hwnd == window) {
                const compose::MenuOutcome outcome = open->menu.press(layoutPoint(message.lParam, look.scale));
                // The point is converted while the popup still exists, because ClientToScreen
                // needs its position.
                if (outcome.pressOutside) {
                    POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
                    ClientToScreen(window, &at);
                    result.pressOutside = at;
                    result.pressTime = message.time;
                }
                follow(outcome);
            }
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (message.hwnd == window)
                follow(open->menu.release(layoutPoint(message.lParam, look.scale)));
            return true;
        default:
            return false;
        }
    });
    // If another window has taken the capture, releasing it here would take it away from that
    // window.
    if (GetCapture() == window)
        ReleaseCapture();
    // Cleared before DestroyWindow, so messages sent during destruction find no menu.
    open = nullptr;
    DestroyWindow(window);
    return result;
}

} // namespace skinctl::win32
