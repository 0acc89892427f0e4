// How a skinned text box is drawn: a white field, a border in the skin's text colour and,
// while the box has the keyboard focus, a steady ring inside the border in the colour the
// skin marks its current menu item with. All on whole device pixels, so the border is the
// same on every side at every scale; each toolkit fills the rectangles in order.
#pragma once

#include "model.h"

#include <vector>

namespace skinctl {

struct TextBoxColours {
    Colour field;
    Colour border;
    Colour focus;
};

// The colours from the skin: the label's text colour for the border (navy where the skin
// gives none, as for the labels), the window's menu selection colour for the focus ring.
TextBoxColours textBoxColours(const SkinModel& skin);

// Device pixels across the border, and across the focus ring, at a scale factor: one
// design pixel rounded to whole device pixels.
int outlineThickness(double scale);

// Design pixels the box's text keeps clear of its edges, so the text and the caret never
// cover the border or the focus ring.
int textInset(double scale);

struct OutlinePiece {
    Rect rect;
    Colour colour;
};

// What to fill, in order, for a box covering the device pixels `box` (right and bottom
// exclusive) at a scale factor.
std::vector<OutlinePiece> textBoxOutline(const Rect& box, double scale, bool focused,
                                         const TextBoxColours& colours);

} // namespace skinctl
