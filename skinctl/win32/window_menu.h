// The skinned window's own window menu, in Arabic and right to left: restore, move,
// minimize and close, as the Linux program has it.
#pragma once

#include <windows.h>

namespace skinctl::win32 {

enum class WindowMenuChoice { None, Restore, Move, Minimize, Close };

// Shows the menu with its top-left corner at `at` (screen pixels) and waits for a choice.
// The window cannot be maximized, so restoring is offered only when it is minimized.
WindowMenuChoice showWindowMenu(HWND owner, POINT at, bool minimized);

} // namespace skinctl::win32
