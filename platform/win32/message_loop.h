// The Win32 message loop's body, shared by Application::run and by tests that send keys
// the way a user's keyboard does.
#pragma once

#include <windows.h>

namespace platform::win32 {

// One message: a form's own keys first (Tab and Shift+Tab by tab index, Enter on a focused
// button, Enter and Escape in a box, the keypad's decimal key), then the usual
// translation and dispatch. No dialog manager: it would add default and cancel buttons.
void dispatchMessage(const MSG& message);

// Set by Application::quit until the loop has ended, so that no handler runs meanwhile.
bool quitRequested();
void setQuitRequested(bool requested);

} // namespace platform::win32
