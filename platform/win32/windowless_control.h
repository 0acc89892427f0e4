// A control drawn by the form's client area on Windows, in place of a child window: the
// client area paints it at its place and lists it to assistive technology.
#pragma once

#include "platform/class_registry.h"
#include "platform/win32/accessible_object.h"

#include <windows.h>

namespace platform::win32 {

class WindowlessControl : public DrawnControl {
public:
    // Paints the control, ground and all, into `dc` of `clientArea` at `place` (device
    // pixels in the client area); the caller has clipped `dc` to `place`.
    virtual void paint(HDC dc, HWND clientArea, RECT place) = 0;
    // What it tells assistive technology, being at `screenPlace`.
    virtual AccessibleElement element(RECT screenPlace) const = 0;
};

} // namespace platform::win32
