// A push button window as assistive technology sees it, the same on every version of
// Windows and whether the button draws itself or the skin draws it: role push button, its
// caption as its name, its state, and "اضغط" as its default action.
#pragma once

#include "platform/win32/accessible_object.h"

#include <windows.h>

namespace platform::win32 {

// The button's element: caption, place on the screen, and unavailable, focusable,
// focused, pressed, default or invisible as it is now.
AccessibleElement pushButtonElement(HWND button);

// Gives the button that object, answering its WM_GETOBJECT for as long as it lives.
void answerAsPushButton(HWND button);

} // namespace platform::win32
