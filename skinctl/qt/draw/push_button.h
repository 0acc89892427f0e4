// Push buttons in the look of the skin's "Button" element, painted with Qt.
#pragma once

#include "prepared_skin.h"

#include <QFont>
#include <QPainter>

namespace skinctl::qt::draw {

using compose::ButtonState;

// The compositor's kept face for the state (compose::buttonLook) copied into the box, then
// the caption in the state's style.
void paintButton(QPainter& painter, const PreparedSkin& skin, const Element& style, const QRect& box,
                 const QString& caption, const QFont& font, ButtonState state);
// The same with the skin's "Button" element; draws nothing if the skin has none.
void paintButton(QPainter& painter, const PreparedSkin& skin, const QRect& box, const QString& caption,
                 const QFont& font, ButtonState state);

} // namespace skinctl::qt::draw
