// Text of a skinned label, in the look of the skin's "Label" element, drawn with Qt.
#pragma once

#include "skinctl/compose/label.h"
#include "skinctl/compose/prepared_skin.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace skinctl::qt::draw {

// The label's colours and alignment as Qt values (compose::labelColour: navy where the
// skin gives 0); where paintLabel puts the caption in its box.
QColor labelColour(const compose::PreparedSkin& skin);
Qt::Alignment labelAlignment(const compose::PreparedSkin& skin);

// The label's run (compose::labelRun) for a box in the painter's layout pixels; a caller
// may change its font or box after measuring, then draw it with drawTextRun().
compose::TextRun labelRun(const compose::PreparedSkin& skin, const QRect& box, const QString& caption,
                          const QFont& font);

// The whole caption on one line, never clipped or elided; a right-to-left painter puts the
// skin's "left" on the right.
void paintLabel(QPainter& painter, const compose::PreparedSkin& skin, const QRect& box, const QString& caption,
                const QFont& font);

} // namespace skinctl::qt::draw
