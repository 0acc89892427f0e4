// What a screen reader reads of a text box: an editable text (ROLE_SYSTEM_TEXT) whose value
// is the box's text and whose name is the caption of the label that names it. The object
// asks the window for both at every call, so it outlives the window harmlessly: it then
// answers that it is gone.
#pragma once

#include <windows.h>
#include <oleacc.h>

namespace platform::win32 {

// A new object with one reference, or null when none could be made.
IAccessible* createTextBoxAccessible(HWND box);
void releaseAccessible(IAccessible* object);

// The answer to WM_GETOBJECT for OBJID_CLIENT: `object` handed to the asking program.
LRESULT accessibleResult(IAccessible* object, WPARAM wParam);

} // namespace platform::win32
