// The form's own windows as assistive technology sees them: the top-level window's client
// object, named by the caption, holds the client area, whose object holds the controls in
// reading order, each a window answering for itself or a part the client area draws. Ours
// rather than the system's, whose window objects wine leaves without role or name, so that
// a screen reader meets the controls the same way everywhere.
#pragma once

#include "platform/win32/accessible_object.h"

#include <windows.h>

#include <memory>

namespace platform::win32 {

std::shared_ptr<AccessibleSource> accessibleFormWindow(HWND window);
std::shared_ptr<AccessibleSource> accessibleClientArea(HWND clientArea);

} // namespace platform::win32
