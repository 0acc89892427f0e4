// Putting one picture of the skin into a rectangle of a buffer. Targets are in layout
// pixels; each lands on the device pixels the buffer's scale gives its edges, and every
// device pixel takes the source pixel under its centre mapped back to layout pixels, so
// neighbouring pieces meet without a seam and line up at every scale.
#pragma once

#include "prepared_skin.h"

namespace skinctl::compose {

// Scales `source` of `from` into the layout rectangle, nearest pixel, clipped to the target.
void scalePixels(PixelBuffer& target, const Rect& layout, const PixelBuffer& from, const Rect& source, Blend blend);

// Nine-slice: the corners keep their size (in layout pixels), the edges stretch along one
// axis and the middle both ways; when the target is smaller than the fixed edges they shrink
// in proportion. Nothing is smoothed.
void nineSlice(PixelBuffer& target, const Sprite& sprite, const Rect& layout, Blend blend);

// The sprite into a layout rectangle: nine-sliced, or scaled whole when it has no fixed
// edges or the target is its own size (then at scale 1 an exact copy of the sheet).
void drawSprite(PixelBuffer& target, const Sprite& sprite, const Rect& layout, Blend blend);

// A picture of the skin into a layout rectangle: at its own size straight from the sheet,
// at any other through the skin's nine-sliced buffer for that size (kept where small; made at a whole
// device pixel and put where the rectangle's device edges fall, as Qt's painter puts a kept
// image, so the two faces agree pixel for pixel).
void drawPicture(PixelBuffer& target, const PreparedSkin& skin, const Picture& picture, const Rect& layout,
                 Blend blend, Tint tint = Tint::None);

// `from` copied pixel for pixel into a device rectangle, clipped; where the rectangle is a
// pixel wider or taller than `from` (rounding), its last column or row repeats.
void fit(PixelBuffer& target, const Rect& device, const PixelBuffer& from, Blend blend);

// Repeats a tile over a layout rectangle, the first tile at its top-left corner.
void tile(PixelBuffer& target, const PixelBuffer& tile, const Rect& layout, Blend blend);

} // namespace skinctl::compose
