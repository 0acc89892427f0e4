// A caption fitted to its box: the size the design gives its font, and how a caption that
// would reach out of its box at that size is moved or made smaller until it lies inside.
// Measuring is the toolkit's job (the caller passes a function); the rule is the same for
// every face of the program.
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

// The caption measured at a pixel size, drawn in its box moved by whole design pixels.
using MeasureCaption = std::function<CaptionInk(double pixelSize, int dx, int dy)>;

// How to draw a caption: at `pixelSize`, in its box moved by `dx`, `dy`.
struct CaptionFit {
    double pixelSize = 0;
    int dx = 0, dy = 0;
};

// The fit of a caption in its `width` x `height` box: its `designed` size where it fits;
// moved by whole pixels where it is small enough but its alignment puts ink past an edge
// (a mark above the font's ascent in a top-aligned caption, say); else shrunk until it
// fits (never cut or elided), though not below `smallest`.
CaptionFit fitCaption(double designed, double width, double height, const MeasureCaption& measure,
                      double smallest = 1.0);

} // namespace skinctl
