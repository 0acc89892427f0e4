// skinctl.SkinLabel on Windows: a display-only child window that restores its stored
// caption and font and draws the caption shaped, in the embedded font.
#pragma once

#include "platform/design.h"
#include "skinctl/core/model.h"

#include <windows.h>

namespace skinctl::win32 {

// A label in `parent` showing the stored caption (also its window text, which screen
// readers read), centred, right to left, in the stored point size at the parent's DPI.
HWND createSkinLabel(const platform::StoredState& stored, HWND parent);

// From now on the label draws its caption in this style (a skin's label look).
void setLabelStyle(HWND label, const TextStyle& style);

bool isSkinLabel(HWND window);

} // namespace skinctl::win32
