// The pixels of a Win32 icon, read back the way a test compares or measures them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

struct IconPixels {
    int size = 0;                     // width, the icons being square; 0 for no icon
    std::vector<std::uint32_t> bgra;  // top row first, the alpha in the top byte

    std::uint8_t alpha(int x, int y) const { return bgra[static_cast<std::size_t>(y) * size + x] >> 24; }
    bool operator==(const IconPixels&) const = default;
};

inline IconPixels iconPixels(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    IconPixels pixels{bitmap.bmWidth, std::vector<std::uint32_t>(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight)};
    HDC screen = GetDC(nullptr);
    if (GetDIBits(screen, info.hbmColor, 0, bitmap.bmHeight, pixels.bgra.data(), &format, DIB_RGB_COLORS) !=
        bitmap.bmHeight)
        pixels = {};
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

} // namespace test_support
