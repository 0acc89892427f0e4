// A caption fitted to its box: the size the design gives its font, and how much smaller a
// caption is drawn when at that size it would not fit. Measuring is the toolkit's job (the
// caller passes a function), the rule is the same for every face of the program.
#pragma once

#include <functional>

namespace skinctl {

// The design was drawn at 96 dots per inch, and its fonts are sized against that, not
// against the desktop's font DPI: the boxes are fixed in design pixels, so a font that
// grew with a larger text-size setting would no longer fit them. The window's scale factor
// still enlarges text and boxes together.
inline constexpr double designDotsPerInch = 96.0;

// A point size of the design as pixels of the design.
double designPixelSize(double pointSize);

// Where a caption drawn at one size puts its pixels, relative to its box's top-left
// corner, and how far its pen advances; in pixels of the design.
struct CaptionInk {
    double left = 0, top = 0, right = 0, bottom = 0;
    double advance = 0;
};

// Whether every pixel of the ink and the whole advance lie inside a box of that size.
bool fitsBox(const CaptionInk& ink, double width, double height);

// The caption measured at a pixel size, as it would be drawn in its box.
using MeasureCaption = std::function<CaptionInk(double pixelSize)>;

// The size to draw a caption at: `designed` where it fits its `width` x `height` box,
// else shrunk until it does (never cut or elided), though not below `smallest`.
double fittedPixelSize(double designed, double width, double height, const MeasureCaption& measure,
                       double smallest = 1.0);

} // namespace skinctl
