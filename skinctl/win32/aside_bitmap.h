// A bitmap selected into a memory DC of its own, to draw on aside and copy from.
#pragma once

#include <windows.h>

namespace skinctl::win32 {

class AsideBitmap {
public:
    // Compatible with `like` (the screen when null); empty when either cannot be made.
    AsideBitmap(HDC like, int width, int height) : width_(width), height_(height)
    {
        HDC screen = like ? nullptr : GetDC(nullptr);
        HDC model = like ? like : screen;
        dc_ = CreateCompatibleDC(model);
        bitmap_ = width > 0 && height > 0 ? CreateCompatibleBitmap(model, width, height) : nullptr;
        if (screen)
            ReleaseDC(nullptr, screen);
        if (dc_ && bitmap_)
            previous_ = SelectObject(dc_, bitmap_);
    }
    ~AsideBitmap()
    {
        if (previous_)
            SelectObject(dc_, previous_); // a selected bitmap cannot be deleted
        if (bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
    }
    AsideBitmap(const AsideBitmap&) = delete;
    AsideBitmap& operator=(const AsideBitmap&) = delete;

    explicit operator bool() const { return previous_ != nullptr; }
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void copyTo(HDC target, int x, int y) const { BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    int width_;
    int height_;
};

} // namespace skinctl::win32
