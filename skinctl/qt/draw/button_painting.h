// Push buttons in the look of the skin's "Button" element, painted with Qt.
#pragma once

#include "skinctl/compose/prepared_skin.h"
#include "skinctl/compose/push_button.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace skinctl::qt::draw {

// The kept face for the state (compose::buttonLook) copied into the box, then the caption
// in the state's style.
void paintButton(QPainter& painter, const compose::ButtonFaces& faces, const Element& style, const QRect& box,
                 const QString& caption, const QFont& font, compose::ButtonState state);
// The same with the skin's "Button" element; draws nothing if the skin has none.
void paintButton(QPainter& painter, const compose::PreparedSkin& skin, const compose::ButtonFaces& faces,
                 const QRect& box, const QString& caption, const QFont& font, compose::ButtonState state);

} // namespace skinctl::qt::draw
