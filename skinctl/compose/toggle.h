// Check boxes and radio buttons in the look of the skin's toggle elements.
#pragma once

#include "prepared_skin.h"
#include "text_run.h"

#include <string_view>

namespace skinctl::compose {

// The seven states, in the order of their properties.
enum class ToggleState {
    Normal,
    Selected,
    GreyedNormal,
    GreyedSelected,
    HighlightedNormal,
    HighlightedSelected,
    Disabled,
};
enum class Check { Unchecked, Partial, Checked };

std::string_view stateProperty(ToggleState state);

// Greyed is the partly checked state. A disabled toggle that is checked shows greyed
// selected, so being disabled never hides the check; unchecked it shows m_Disabled.
ToggleState toggleState(Check check, bool hovered, bool enabled);

// The indicator sits at the leading edge (the right for right-to-left text), at its
// picture's own size and centred vertically; the caption follows it. Layout pixels.
Rect indicatorRect(const PreparedSkin& skin, const Element& style, const Rect& box, bool rightToLeft);

// The indicator into `target` at `box` (layout pixels of the target), and the caption run.
void paintToggle(PixelBuffer& target, std::vector<TextRun>& text, const PreparedSkin& skin, const Element& style,
                 const Rect& box, bool rightToLeft, ToggleState state, const Text& caption, const FontRequest& font);

} // namespace skinctl::compose
