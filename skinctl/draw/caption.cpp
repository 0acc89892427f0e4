/*
 * Draws a single line of text with an optional halo or shadow. The overload taking a TextStyle
 * unpacks it and passes the parts to the other one, which draws the effect copies first and the
 * text itself last, so the text stays on top. alignmentOf supplies the Qt flags that all the
 * copies share.
 */
#include "caption.h"

#include "prepared_skin.h"

#include <array>

namespace skinctl::draw {

Qt::Alignment alignmentOf(std::int32_t align)
{
    Qt::Alignment a;
    // Right is tested before centre, and below it bottom before vertical centre, so the edge wins
    // if both bits are set. With neither bit the result is left and top.
    a |= (align & align::right) ? Qt::AlignRight : (align & align::hcenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    a |= (align & align::bottom) ? Qt::AlignBottom : (align & align::vcenter) ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

void drawCaption(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                 QColor colour, std::int32_t align, std::int32_t effect, QColor effectColour,
                 int extraFlags)
{
    if (text.isEmpty()) return;
    painter.save(); // the caller's pen, font and blend mode stay as they were
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(font);
    const int flags = int(alignmentOf(align)) | Qt::TextSingleLine | extraFlags;

    static constexpr std::array<QPoint, 8> halo{QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0),
                                                QPoint(1, 0),   QPoint(-1, 1), QPoint(0, 1),  QPoint(1, 1)};
    // Any other effect value leaves plain text. The copies differ from the text only in offset and
    // colour.
    if (effect == effectHalo || effect == effectShadow) {
        painter.setPen(effectColour);
        if (effect == effectHalo)
            for (const QPoint& d : halo) painter.drawText(box.translated(d), flags, text);
        else
            painter.drawText(box.translated(1, 1), flags, text);
    }
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

void drawCaption(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                 const TextStyle& style, int extraFlags)
{
    drawCaption(painter, box, text, font, toQColor(style.colour), style.align, style.effect,
                toQColor(style.effectColour), extraFlags);
}

} // namespace skinctl::draw
