// Captions on Windows: shaped, right-to-left Arabic measured and drawn with Uniscribe.
//
// GDI's own GetTextExtentPoint32W and DrawText measure without shaping where no shaping
// engine sits behind them (wine's do), so joined Arabic would be placed as if its letters
// stood apart: every measure here comes from the shaped glyphs.
#pragma once

#include "skinctl/core/model.h"

#include <windows.h>

#include <string_view>

namespace skinctl::win32 {

struct TextExtent {
    int advance = 0; // the shaped run's width, in device pixels
    int height = 0;  // the font's line height (ascent plus descent)
};

// The extent of `text` in the font selected into `dc`, shaped in right-to-left reading
// order. An empty text has no advance.
TextExtent measureText(HDC dc, std::u16string_view text);

struct TextLayout {
    bool rightToLeft = true; // the reading order
    bool clip = false;       // true: nothing drawn outside the box
};

// Draws `text` on one line in the font selected into `dc`, placed in `box` by the style's
// alignment bits (skinctl::align) and drawn in its colour over its effect: 2 a one-pixel
// halo in all eight directions, 3 a one-pixel shadow down and to the right, both in the
// effect colour. Left and right are the leading and trailing edges of the reading order:
// in right-to-left text "left" puts the caption against the box's right side, as on
// Linux. Unclipped, a text wider than its box runs past it. The DC's colours, mode,
// alignment and clipping are restored. Returns the shaped line's advance, as measureText
// would give it, so a caller that needs both shapes the text once.
int drawText(HDC dc, const RECT& box, std::u16string_view text, const TextStyle& style, TextLayout layout = {});

} // namespace skinctl::win32
