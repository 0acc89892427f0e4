// Where a window and its popups go on the screen, in the screen's own pixels.
#pragma once

#include "model.h"

namespace skinctl {

// The window centred on the work area and kept inside it; where it is wider or taller
// than the work area, its top-left corner stays on it, so the title bar can be reached.
// Returns the window's top-left corner (left, top of the rectangle; right and bottom are
// the window's far edges).
Rect centredOnWorkArea(Size window, const Rect& work);

// A popup of `size` opening from `anchor`: below it and leftwards, its right edge at the
// anchor, as a right-to-left menu opens; flipped to the anchor's right where that side has
// no room, and kept inside the work area.
Rect popupPlace(Size size, std::int32_t anchorX, std::int32_t anchorY, const Rect& work);

} // namespace skinctl
