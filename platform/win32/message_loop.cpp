#include "platform/win32/message_loop.h"

#include "platform/win32/window_form_backend.h"

namespace platform::win32 {
namespace {

bool quitting = false;

const WindowFormBackend::Control* formControl(const WindowFormBackend& n, HWND window)
{
    for (const WindowFormBackend::Control& c : n.controls)
        if (c.window == window)
            return &c;
    return nullptr;
}

bool isDown(int key)
{
    return GetKeyState(key) < 0;
}

// True when the key is the form's own and so is neither translated nor dispatched.
bool handleFormKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || isDown(VK_CONTROL) || isDown(VK_MENU))
        return false;
    WindowFormBackend* n = backendOf(message.hwnd);
    if (!n)
        return false;
    const WindowFormBackend::Control* control = formControl(*n, message.hwnd);
    const bool box = control && control->kind == ControlKind::TextBox;
    const bool button = control && control->kind == ControlKind::PushButton;
    switch (message.wParam) {
    case VK_TAB:
        n->form->moveFocus(!isDown(VK_SHIFT));
        return true; // even with nothing to move to: a box would beep at a tab character
    case VK_RETURN:
        if (button)
            SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        return box || button; // a box has no default button to press
    case VK_ESCAPE:
        return box || button; // nor a cancel button
    case VK_DECIMAL:
        if (!box)
            return false;
        // The keypad's decimal key types the decimal point the numbers are read with,
        // whatever the keyboard layout would type (a comma in many).
        DispatchMessageW(&message);
        SendMessageW(message.hwnd, WM_CHAR, L'.', message.lParam);
        return true;
    default:
        return false;
    }
}

} // namespace

void dispatchMessage(const MSG& message)
{
    if (handleFormKey(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool quitRequested()
{
    return quitting;
}

void setQuitRequested(bool requested)
{
    quitting = requested;
}

} // namespace platform::win32
