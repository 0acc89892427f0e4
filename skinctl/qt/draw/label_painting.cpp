/*
 * Gives label colour, alignment and text run as Qt values straight from the compositor's prepared
 * skin, and draws the run with the font it was requested for.
 */
#include "label_painting.h"

#include "buffer_image.h"
#include "caption.h"

namespace skinctl::qt::draw {

QColor labelColour(const compose::PreparedSkin& skin) { return toQColor(compose::labelColour(skin)); }

Qt::Alignment labelAlignment(const compose::PreparedSkin& skin)
{
    // The alignment is taken from a run made with empty box and text, so it comes from the same
    // place as paintLabel()'s.
    return alignmentOf(compose::labelRun(skin, Rect{}, compose::Scale{}, Text{}, {}).align);
}

compose::TextRun labelRun(const compose::PreparedSkin& skin, const QRect& box, const QString& caption,
                          const QFont& font)
{
    return compose::labelRun(skin, toRect(box), compose::Scale{}, caption.toStdU16String(), fontRequestOf(font));
}

void paintLabel(QPainter& painter, const compose::PreparedSkin& skin, const QRect& box, const QString& caption,
                const QFont& font)
{
    drawTextRun(painter, labelRun(skin, box, caption, font), font);
}

} // namespace skinctl::qt::draw
