#include "caption_fit.h"

#include <algorithm>
#include <cmath>

namespace skinctl {
namespace {

// The whole-pixel move that brings [low, high) inside [0, room), or 0 where none is needed.
int moveInside(double low, double high, double room)
{
    if (low < 0)
        return static_cast<int>(std::ceil(-low));
    if (high > room)
        return -static_cast<int>(std::ceil(high - room));
    return 0;
}

} // namespace

double designPixelSize(double pointSize)
{
    return pointSize * designDotsPerInch / 72.0;
}

bool fitsBox(const CaptionInk& ink, double width, double height)
{
    const bool inked = ink.right > ink.left && ink.bottom > ink.top;
    return ink.advance <= width
           && (!inked || (ink.left >= 0 && ink.top >= 0 && ink.right <= width && ink.bottom <= height));
}

CaptionFit fitCaption(double designed, double width, double height, const MeasureCaption& measure,
                      double smallest)
{
    double size = designed;
    // Text does not scale exactly with its size (hinting, rounded advances), so the size is
    // measured again after each step.
    for (int step = 0; step < 16; ++step) {
        const CaptionInk ink = measure(size, 0, 0);
        if (fitsBox(ink, width, height))
            return {size};
        const double wide = std::max(ink.advance, ink.right - ink.left);
        const double high = ink.bottom - ink.top;
        if (ink.advance <= width && wide <= width && high <= height) {
            const int dx = moveInside(ink.left, ink.right, width);
            const int dy = moveInside(ink.top, ink.bottom, height);
            if (fitsBox(measure(size, dx, dy), width, height))
                return {size, dx, dy};
        }
        if (size <= smallest)
            break;
        double ratio = 1.0;
        if (wide > width)
            ratio = std::min(ratio, width / wide);
        if (high > height)
            ratio = std::min(ratio, height / high);
        // At least a small step: a move by whole pixels may need a little more room.
        ratio = std::min(ratio, 0.97);
        size = std::max(smallest, size * ratio);
    }
    return {size};
}

} // namespace skinctl
