// Text of a skinned label, in the look of the skin's "Label" element, drawn with Qt.
#pragma once

#include "prepared_skin.h"
#include "skinctl/compose/label.h"

#include <QFont>
#include <QPainter>

namespace skinctl::qt::draw {

// The label's colours and alignment as Qt values (compose::labelColour: navy where the
// skin gives 0); where paintLabel puts the caption in its box.
QColor labelColour(const PreparedSkin& skin);
Qt::Alignment labelAlignment(const PreparedSkin& skin);

// The label's run (compose::labelRun) for a box in the painter's layout pixels; a caller
// may change its font or box after measuring, then draw it with drawTextRun().
compose::TextRun labelRun(const PreparedSkin& skin, const QRect& box, const QString& caption, const QFont& font);

// The whole caption on one line, never clipped or elided; a right-to-left painter puts the
// skin's "left" on the right.
void paintLabel(QPainter& painter, const PreparedSkin& skin, const QRect& box, const QString& caption,
                const QFont& font);

} // namespace skinctl::qt::draw
