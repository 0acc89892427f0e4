// A text box as assistive technology sees it: an editable text (ROLE_SYSTEM_TEXT) whose
// value is the box's text and whose name is the caption of the label that names it; a
// screen reader may set the value, as a user's paste over everything.
#pragma once

#include "platform/win32/accessible_object.h"

#include <windows.h>

#include <memory>

namespace platform::win32 {

std::shared_ptr<AccessibleSource> accessibleTextBox(HWND box);

} // namespace platform::win32
