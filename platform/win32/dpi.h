// Dots per inch of a window, and design pixels (at 96 dpi) scaled to them.
#pragma once

#include <windows.h>

namespace platform::win32 {

inline constexpr int designDpi = 96;

// The window's own DPI where Windows tells it per window (10, version 1607 on), else the
// screen's.
int windowDpi(HWND window);

// The system's DPI where Windows tells it without a screen DC (10, version 1607 on), which
// a window on the primary monitor takes; 0 where it does not.
int systemDpi();

// A design pixel coordinate at that DPI. Edges are scaled rather than sizes, so neighbours
// that touch at 96 dpi still touch at any scale.
inline int scaled(int designPixels, int dpi)
{
    return MulDiv(designPixels, dpi, designDpi);
}

// The outer size of a window whose client area is clientWidth x clientHeight at that DPI.
SIZE windowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

// A system metric (GetSystemMetrics' SM_ index: caption buttons, icon sizes) at that DPI.
int systemMetric(int index, int dpi);

// The platform's message font (boxes, buttons, message boxes) at that DPI; the caller
// deletes it.
HFONT createMessageFont(int dpi);
// The font of window titles at that DPI, to measure a title; the caller deletes it.
HFONT createCaptionFont(int dpi);

} // namespace platform::win32
