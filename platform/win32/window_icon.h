// A window icon from a stored picture file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace platform::win32 {

// A size x size icon of the BMP in the bytes, fitted whole and centred (the stored icon
// need not be square), box-filtered down with its alpha; null when the bytes hold no BMP.
// The caller destroys it.
HICON createWindowIcon(std::span<const std::uint8_t> bmpFile, int size);

// The big and the small icon of the window from one reading of the BMP.
struct WindowIcons { // for ICON_BIG and ICON_SMALL
    HICON large = nullptr;
    HICON tiny = nullptr;
};
WindowIcons createWindowIcons(std::span<const std::uint8_t> bmpFile, int bigSize, int smallSize);

// The program file's own icon (its first icon group, the one the shell shows) in the big
// and the small size at that DPI; null where the file has none. The caller destroys them.
WindowIcons loadProgramIcons(int dpi);

} // namespace platform::win32
