// Check boxes and radio buttons in the look of the skin's toggle elements.
#pragma once

#include "prepared_skin.h"

#include <QFont>
#include <QPainter>

#include <string_view>

namespace skinctl::draw {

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

std::string_view stateProperty(ToggleState state);

// Greyed is the partly checked state. A disabled toggle that is checked shows greyed
// selected, so being disabled never hides the check; unchecked it shows m_Disabled.
ToggleState toggleState(Qt::CheckState check, bool hovered, bool enabled);

// The indicator sits at the leading edge (the right in a right-to-left painter), at its
// picture's own size and centred vertically; the caption follows it.
QRect indicatorRect(const PreparedSkin& skin, const Element& style, const QRect& box,
                    Qt::LayoutDirection direction);
void paintToggle(QPainter& painter, const PreparedSkin& skin, const Element& style, const QRect& box,
                 const QString& caption, const QFont& font, ToggleState state);

} // namespace skinctl::draw
