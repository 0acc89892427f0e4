// Procedures put in front of a window's own, each with data of its own, as the common
// controls' SetWindowSubclass does, for windows of this process.
//
// The common controls keep a window's chain in a window property and read it back at every
// message the window gets; under wine every property read is a round trip to the window
// server. This chain lives in the process.
#pragma once

#include <windows.h>

namespace platform::win32 {

using SubclassProcedure = LRESULT(CALLBACK*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      DWORD_PTR data);

// Puts `procedure` in front of the window's procedure and the earlier ones, called with
// `data`; the latest added is called first. The same procedure again only changes its
// data. False when the window's procedure cannot be replaced.
bool setWindowSubclass(HWND window, SubclassProcedure procedure, DWORD_PTR data);

// Takes `procedure` out of the window's chain, also from inside it. The chain goes by
// itself after the window's WM_NCDESTROY.
void removeWindowSubclass(HWND window, SubclassProcedure procedure);

// From inside a subclass procedure: the message handled by the next procedure in the chain,
// the window's own at its end.
LRESULT defSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::win32
