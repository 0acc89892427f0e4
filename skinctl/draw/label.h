// Text of a skinned label, in the look of the skin's "Label" element.
#pragma once

#include "prepared_skin.h"

#include <QFont>
#include <QPainter>

namespace skinctl::draw {

// Colour value 0 in the label's element means "not given": its background value 0 is read
// as transparent, so only the text is drawn, and a text colour of 0 as our navy, which is
// legible on the lavender client area.
QColor labelColour(const PreparedSkin& skin);

// Where paintLabel puts the caption in its box.
Qt::Alignment labelAlignment(const PreparedSkin& skin);

// The whole caption on one line, never clipped or elided, in the label's text style; the
// skin's "left" is the leading edge, so a right-to-left painter puts the text on the right.
// Without a style in the skin the text is at the top leading corner.
void paintLabel(QPainter& painter, const PreparedSkin& skin, const QRect& box, const QString& caption,
                const QFont& font);

} // namespace skinctl::draw
