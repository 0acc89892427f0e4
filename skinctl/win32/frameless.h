// Whether a window has nothing outside its client area to draw: no border, edge or scroll
// bar. Such a window answers WM_NCPAINT itself, as the default takes a window DC only to
// find that there is nothing to paint (under wine, one for each control at every show).
#pragma once

#include <windows.h>

namespace skinctl::win32 {

inline bool frameless(HWND window)
{
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    return !(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL))
           && !(exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME));
}

} // namespace skinctl::win32
