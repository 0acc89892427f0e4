// Text boxes in the skin's look: a white field inside a one-pixel border in the skin's
// text colour and, while focused, a steady ring inside it, on whole device pixels; the
// text centred on the line between them.
#pragma once

#include <windows.h>

namespace skinctl::win32 {

// Takes the box's own sunken edge away and draws the skin's border in its place.
void dressTextBox(HWND box);

// Draws a dressed box's border and ring into `dc`, whose origin is the box's top-left
// corner (its window, not its client area).
void paintTextBoxOutline(HWND box, HDC dc);

} // namespace skinctl::win32
