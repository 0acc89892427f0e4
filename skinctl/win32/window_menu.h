// The window menu on Windows: a popup window of its own class showing the compositor's
// menu, right to left in the skin's popup-menu look, run in a modal loop as a menu is
// (the keyboard and the pointer go to it until it closes); what it means lives in
// compose::WindowMenu.
#pragma once

#include "skinctl/compose/window_menu.h"

#include <windows.h>

#include <optional>

namespace skinctl::win32 {

inline constexpr wchar_t windowMenuClass[] = L"skinctl.WindowMenu";

struct WindowMenuLook {
    const compose::PreparedSkin* skin = nullptr;
    const Element* form = nullptr;
    compose::Scale scale;
    HFONT font = nullptr, boldFont = nullptr; // the default item is bold
};

struct WindowMenuResult {
    std::optional<compose::MenuCommand> command;
    // Closed by a press outside it: where (screen pixels) and when (message time).
    std::optional<POINT> pressOutside;
    LONG pressTime = 0;
};

// Shows the menu with its top right corner at `anchor` (screen pixels), kept on the
// monitor's work area, and waits until it closes.
WindowMenuResult runWindowMenu(HWND owner, POINT anchor, compose::WindowState state, bool byKeyboard,
                               const WindowMenuLook& look);

// The menu open now, and its window, for a test reading it from inside the loop; null when
// none is open.
const compose::WindowMenu* openWindowMenu();
HWND openWindowMenuWindow();

} // namespace skinctl::win32
