// Push buttons in the look of the skin's "Button" element.
#pragma once

#include "prepared_skin.h"

#include <QFont>
#include <QPainter>

namespace skinctl::draw {

struct ButtonState {
    bool enabled = true;
    bool focused = false;
    bool pressed = false;
    bool hovered = false;
    bool isDefault = false;
};

// Which state property is drawn: disabled, else pressed, hovered (m_Highlighted), focused,
// default, normal. A state without a picture or caption style borrows the normal one.
// Pressed with no picture of its own draws the hovered or normal look darkened and moved one
// pixel down and right. Focus always adds a dotted ring inside the button, so keyboard users
// keep seeing it when the pointer is over the button too.
void paintButton(QPainter& painter, const PreparedSkin& skin, const Element& style, const QRect& box,
                 const QString& caption, const QFont& font, ButtonState state);
// The same with the skin's "Button" element; draws nothing if the skin has none.
void paintButton(QPainter& painter, const PreparedSkin& skin, const QRect& box, const QString& caption,
                 const QFont& font, ButtonState state);

} // namespace skinctl::draw
