// Push buttons in the skin's look: owner-drawn with the compositor's face for the state
// (normal, focused with its ring, pressed, hovered, disabled) and the caption shaped over it.
#pragma once

#include "skinctl/compose/push_button.h"

#include <windows.h>

#include <optional>
#include <string>

namespace skinctl::win32 {

class SkinnedWindow;

// What the look keeps of a dressed button between paints, so that a paint asks the button
// nothing (under wine each window's text or property read is a round trip to its server).
// Owned by the skin, which outlives the window's controls.
struct DressedButton {
    HWND window = nullptr;
    std::u16string caption; // its window text, followed as it changes
    bool hovered = false;
    // The look last drawn for it on the window, so that a change of state that leaves the
    // look as it is (the focus coming to a button drawn focused already) draws nothing.
    std::optional<compose::ButtonState> shown;
};

// The button's state as its look shows it.
compose::ButtonState buttonStateNow(const DressedButton& record);

// Makes the button owner-drawn and follows the pointer over it for the hovered look and its
// text for the caption, into `record`.
void dressPushButton(DressedButton& record);

// Draws the button an owner-draw message asks for; false when the skin has no button look.
bool drawPushButton(const SkinnedWindow& skin, const DRAWITEMSTRUCT& item);

// Draws the button in `state` into `dc` at the button's own origin, without asking the
// button to paint, as the window is about to show it; false as for drawPushButton.
bool printPushButton(const SkinnedWindow& skin, HDC dc, HWND button, const compose::ButtonState& state);

} // namespace skinctl::win32
