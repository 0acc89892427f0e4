// The skinned window as assistive technology sees it: its client object, named by the
// window's caption, with the title-bar buttons the skin draws as its parts (push buttons
// with the names they have on Linux, the maximize one unavailable, as the window cannot
// grow) and last the form's client area, the window that holds the controls.
#pragma once

#include "platform/win32/accessible_object.h"

#include <windows.h>

#include <memory>

namespace skinctl::win32 {

// What the window's client object tells; it asks the window's skin afresh at each call.
std::shared_ptr<platform::win32::AccessibleSource> accessibleSkinnedWindow(HWND window);

} // namespace skinctl::win32
