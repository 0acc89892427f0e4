/*
 * Asks the compositor for a label's colour and text run through the skin's composer() and converts
 * them to Qt values; paintLabel() builds the run and draws it at once with the same font.
 */
#include "label.h"

#include "buffer_image.h"
#include "caption.h"

namespace skinctl::qt::draw {

QColor labelColour(const PreparedSkin& skin) { return toQColor(compose::labelColour(skin.composer())); }

Qt::Alignment labelAlignment(const PreparedSkin& skin)
{
    // Only the alignment is read, so box, text and font stay empty.
    return alignmentOf(compose::labelRun(skin.composer(), Rect{}, compose::Scale{}, Text{}, {}).align);
}

compose::TextRun labelRun(const PreparedSkin& skin, const QRect& box, const QString& caption, const QFont& font)
{
    return compose::labelRun(skin.composer(), toRect(box), compose::Scale{}, caption.toStdU16String(),
                             fontRequestOf(font));
}

void paintLabel(QPainter& painter, const PreparedSkin& skin, const QRect& box, const QString& caption,
                const QFont& font)
{
    drawTextRun(painter, labelRun(skin, box, caption, font), font);
}

} // namespace skinctl::qt::draw
