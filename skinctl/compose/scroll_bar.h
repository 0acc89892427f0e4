// Scroll bars in the look of the skin's scroll bar elements (m_Type 0 across, 1 upright).
#pragma once

#include "prepared_skin.h"

namespace skinctl::compose {

struct ScrollValues {
    std::int32_t min = 0, max = 0, page = 0, pos = 0;
};
// The element's own m_nMin, m_nMax, m_nPage and m_nPos.
ScrollValues scrollValues(const Element& bar);

struct ScrollBarParts {
    Rect less, more, track, thumb;
};

// The arrows keep their pictures' length along the bar and fill it across; the thumb's
// length is the page's share of min..max plus the page, at least the thumb picture's fixed
// ends, and it moves over the track as pos goes from min to max - page + 1. Layout pixels.
ScrollBarParts scrollBarParts(const PreparedSkin& skin, const Element& bar, const Rect& box, ScrollValues values);

// Hovered uses m_Highlighted, held down m_Pressed, disabled m_Disabled; each part the
// state has no picture for is taken from m_Normal.
enum class ScrollBarLook { Normal, Hovered, Pressed, Disabled };

void paintScrollBar(PixelBuffer& target, const PreparedSkin& skin, const Element& bar, const Rect& box,
                    ScrollValues values, ScrollBarLook look = ScrollBarLook::Normal);

} // namespace skinctl::compose
