// skinctl.SkinLabel on Windows: a display-only control that the form's client area draws
// (no window of its own, so it takes neither the focus nor the pointer): its stored
// caption shaped, in the embedded Amiri, on the skin's ground, fitted to its box by the
// same rule as the Linux label.
#pragma once

#include "platform/design.h"
#include "platform/win32/accessible_object.h"
#include "platform/win32/windowless_control.h"

#include <windows.h>

#include <memory>
#include <string>

namespace skinctl::win32 {

// The label for the form to draw at its place.
std::shared_ptr<platform::win32::WindowlessControl> createSkinLabel(const platform::ControlDesign& design);

// What a label tells assistive technology: static text, read only, its caption at its
// place on the screen.
platform::win32::AccessibleElement accessibleLabel(std::u16string caption, RECT screenPlace);

} // namespace skinctl::win32
