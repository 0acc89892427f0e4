// A message box as assistive technology sees it: a dialog named by its title, whose
// message is both its description (read when the box opens) and its first child, static
// text, and whose button window follows.
#pragma once

#include "platform/win32/accessible_object.h"

#include <windows.h>

#include <memory>

namespace platform::win32 {

// The box's client object; `message` is the window showing the text, `button` its button.
std::shared_ptr<AccessibleSource> accessibleMessageBox(HWND box, HWND message, HWND button);

} // namespace platform::win32
