// The loop a menu or a move runs in, as Windows' own menus and moves do: the thread's
// messages until it ends, each offered first to what runs it.
#pragma once

#include <windows.h>

#include <functional>

namespace skinctl::win32 {

// Runs while `running` says so; `take` sees each message first and returns true for one it
// has handled; the rest are dispatched as the program's loop would. Key releases and
// characters are kept from the focused control meanwhile. A WM_QUIT ends the loop and is
// posted again for the loop outside.
void runModalLoop(const std::function<bool()>& running, const std::function<bool(const MSG&)>& take);

} // namespace skinctl::win32
