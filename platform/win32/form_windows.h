// The Win32 windows behind a form, for the Windows faces of outside libraries and for tests.
#pragma once

#include "platform/form.h"

#include <windows.h>

#include <optional>
#include <string_view>

namespace platform::win32 {

HWND window(const Form& form);
// The child of the window that holds the controls at their design places; outside
// controls are created in it.
HWND clientArea(const Form& form);
// The control's window, or null when there is none of that name or it has no place.
HWND control(const Form& form, std::u16string_view name);
// A placed control's place on the screen, device pixels, whether it has a window of its
// own or the client area draws it; none when there is no placed control of that name.
std::optional<RECT> controlPlaceOnScreen(const Form& form, std::u16string_view name);
// The DPI the form is laid out for.
int dpi(const Form& form);
// The client area's size in pixels at 96 dpi, as designed.
SIZE designClientSize(const Form& form);

} // namespace platform::win32
