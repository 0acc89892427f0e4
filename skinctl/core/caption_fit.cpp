#include "caption_fit.h"

#include <algorithm>

namespace skinctl {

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

double fittedPixelSize(double designed, double width, double height, const MeasureCaption& measure,
                       double smallest)
{
    double size = designed;
    // Text does not scale exactly with its size (hinting, rounded advances), and ink that
    // overflows only on one side needs more than its overall ratio, so the size is measured
    // again after each step.
    for (int step = 0; step < 16 && size > smallest; ++step) {
        const CaptionInk ink = measure(size);
        if (fitsBox(ink, width, height))
            return size;
        const double wide = std::max(ink.advance, ink.right - ink.left);
        const double high = ink.bottom - ink.top;
        double ratio = 1.0;
        if (wide > width)
            ratio = std::min(ratio, width / wide);
        if (high > height)
            ratio = std::min(ratio, height / high);
        // At least a small step, so ink that is narrow enough but placed across an edge
        // still comes inside.
        ratio = std::min(ratio, 0.97);
        size = std::max(smallest, size * ratio);
    }
    return size;
}

} // namespace skinctl
