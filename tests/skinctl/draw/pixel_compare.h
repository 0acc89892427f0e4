// Pixel-for-pixel comparison of a drawn region with the sheet region it comes from.
#pragma once

#include <QImage>

// How many pixels of `region` in `image` differ from the same-sized region of `sheet` at `from`.
inline int mismatches(const QImage& image, const QRect& region, const QImage& sheet, QPoint from)
{
    int bad = 0;
    for (int y = 0; y < region.height(); ++y)
        for (int x = 0; x < region.width(); ++x)
            bad += image.pixel(region.left() + x, region.top() + y) != sheet.pixel(from.x() + x, from.y() + y);
    return bad;
}
