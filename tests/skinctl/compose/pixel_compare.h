// Pixel-for-pixel comparison of a composed region with the sheet region it comes from.
#pragma once

#include "skinctl/compose/pixel_buffer.h"

#include <cstdlib>

namespace compare {

using skinctl::Rect;
using skinctl::compose::Pixel;
using skinctl::compose::PixelBuffer;

// A region of the composed window (its pixels) and where it comes from in the skin's sheet.
struct SheetPiece {
    const char* what;
    Rect inWindow;
    int sheetX, sheetY;
};

// How many pixels of `region` in `image` differ from the same-sized region of `sheet` at (x, y).
inline int mismatches(const PixelBuffer& image, const Rect& region, const PixelBuffer& sheet, int x, int y)
{
    int bad = 0;
    for (int dy = 0; dy < region.height(); ++dy)
        for (int dx = 0; dx < region.width(); ++dx)
            bad += image.at(region.left + dx, region.top + dy) != sheet.at(x + dx, y + dy);
    return bad;
}

// Premultiplied source over destination by the definition, rounded to nearest.
inline Pixel over(Pixel s, Pixel d)
{
    const int keep = 255 - skinctl::compose::alphaOf(s);
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int(s >> shift & 0xff), b = int(d >> shift & 0xff);
        out |= Pixel(a + (b * keep + 127) / 255) << shift;
    }
    return out;
}

inline bool near(Pixel a, Pixel b, int by = 1)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > by) return false;
    return true;
}

} // namespace compare
