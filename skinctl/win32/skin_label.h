// skinctl.SkinLabel on Windows: a display-only child window (it takes neither the focus
// nor the pointer) that draws its stored caption shaped, in the embedded Amiri, on the
// skin's ground, fitted to its box by the same rule as the Linux label.
#pragma once

#include "platform/design.h"
#include "platform/win32/accessible_object.h"

#include <windows.h>

#include <string>

namespace skinctl::win32 {

// The label as a child of `parent`, at no place yet (the form places it); null when
// Windows refuses the window.
HWND createSkinLabel(const platform::ControlDesign& design, HWND parent);

// What a label tells assistive technology: static text, read only, its caption at its
// place on the screen; the label window's own object, and the same for a label drawn as
// part of another window.
platform::win32::AccessibleElement accessibleLabel(std::u16string caption, RECT screenPlace);

} // namespace skinctl::win32
