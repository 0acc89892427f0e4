// Text of a skinned label, in the look of the skin's "Label" element. A label has no
// pixels of its own: it is one text run, which the caller may refit (e.g. choose the font
// size after measuring) before drawing it.
#pragma once

#include "prepared_skin.h"
#include "text_run.h"

namespace skinctl::compose {

// Colour value 0 in the label's element means "not given": its background value 0 is read
// as transparent, so only the text is drawn, and a text colour of 0 as our navy, which is
// legible on the lavender client area.
Colour labelColour(const PreparedSkin& skin);

// The whole caption on one line, never clipped, in the label's text style; the skin's
// "left" is the leading edge. Without a style in the skin the text is at the top leading
// corner. `box` is in layout pixels.
TextRun labelRun(const PreparedSkin& skin, const Rect& box, Scale scale, const Text& caption, const FontRequest& font);

} // namespace skinctl::compose
