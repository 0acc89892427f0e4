// Push buttons in the skin's look: owner-drawn with the compositor's face for the state
// (normal, focused with its ring, pressed, hovered, disabled) and the caption shaped over it.
#pragma once

#include <windows.h>

namespace skinctl::win32 {

class SkinnedWindow;

// Makes the button owner-drawn and follows the pointer over it for the hovered look.
void dressPushButton(HWND button);

// Draws the button an owner-draw message asks for; false when the skin has no button look.
bool drawPushButton(const SkinnedWindow& skin, const DRAWITEMSTRUCT& item);

} // namespace skinctl::win32
