// A small skin built in code with the stored skin's rectangles, anchors and offsets, over
// synthetic images whose every pixel has its own colour, so a piece drawn from the wrong
// place, at the wrong size or with the wrong blend shows up in a pixel comparison.
#pragma once

#include "skinctl/compose/pixel_buffer.h"
#include "skinctl/core/model.h"

namespace synthetic {

// Sheet pixels: blue = x, green = y, red alternating like a chess board (never 255), alpha 255, except
// the transparent curved corner (x + y < 6) and the orb (9,7)-(21,19) at alpha 128.
inline constexpr int orbAlpha = 128;

skinctl::SkinModel skin();

// The pixel the model holds at (x, y) of an image, premultiplied.
skinctl::compose::Pixel sheetPixel(const skinctl::SkinModel& model, const char16_t* image, int x, int y);

// Places of the samples the preview draws.
inline constexpr skinctl::Rect buttonVisual{10, 40, 76, 70};
inline constexpr skinctl::Rect checkBoxVisual{10, 80, 90, 96};
inline constexpr skinctl::Rect scrollBarVisual{100, 40, 190, 53};

} // namespace synthetic
