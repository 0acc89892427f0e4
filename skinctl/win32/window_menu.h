// The skinned window's own window menu, in Arabic and right to left: restore, move,
// minimize and close, as the Linux program has it.
#pragma once

#include <windows.h>

namespace skinctl::win32 {

// Numbered clear of the small numbers menus give special meanings to.
enum class WindowMenuChoice { None, Restore = 100, Move, Minimize, Close };

// Shows the menu below `at` (screen pixels), its right edge there as a right-to-left
// menu opens, and waits for a choice.
// The window cannot be maximized, so restoring is offered only when it is minimized.
WindowMenuChoice showWindowMenu(HWND owner, POINT at, bool minimized);

} // namespace skinctl::win32
