// skinctl.SkinLabel on Windows: a display-only child window (it takes neither the focus
// nor the pointer) that draws its stored caption shaped, in the embedded Amiri, on the
// skin's ground, fitted to its box by the same rule as the Linux label.
#pragma once

#include "platform/design.h"

#include <windows.h>

namespace skinctl::win32 {

// The label as a child of `parent`, at no place yet (the form places it); null when
// Windows refuses the window.
HWND createSkinLabel(const platform::ControlDesign& design, HWND parent);

} // namespace skinctl::win32
