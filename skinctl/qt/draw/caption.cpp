/*
 * Turns the compositor's text runs into Qt drawing. A run's text is shaped, or found already
 * shaped, for the font, the painter's direction and its device; its alignment bits become Qt flags
 * and then sides as seen. The effect is drawn first and the text over it.
 */
#include "caption.h"

#include "buffer_image.h"
#include "shaped_caption.h"

#include <array>

namespace skinctl::qt::draw {

QColor toQColor(const Colour& c) { return QColor(c.red(), c.green(), c.blue()); }

Qt::Alignment alignmentOf(std::int32_t align)
{
    Qt::Alignment a;
    // Right wins over centre if both bits are set, and bottom likewise; with no bits set the
    // result is left and top.
    a |= (align & align::right) ? Qt::AlignRight : (align & align::hcenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    a |= (align & align::bottom) ? Qt::AlignBottom : (align & align::vcenter) ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

compose::FontRequest fontRequestOf(const QFont& font)
{
    // A font set in points has no pixel size, so it is converted at 96 DPI: 9 points become 12
    // pixels.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96 / 72);
    return compose::FontRequest{font.family().toStdU16String(), pixels, font.weight()};
}

void drawTextRun(QPainter& painter, const compose::TextRun& run, const QFont& font)
{
    if (run.text.empty()) return;
    const QString text = QString::fromStdU16String(run.text);
    const QRectF box = toQRect(run.layoutBox);
    const auto shaped = shapedCaption(text, font, painter.layoutDirection(), painter.device());
    // drawIn() takes left and right as seen, so the swap for right-to-left has to happen here.
    const Qt::Alignment visual = visualAlignment(painter.layoutDirection(), alignmentOf(run.align));
    painter.save(); // the caller's pen and blend mode stay as they were
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // One step in each of the eight directions around the text, which together leave an outline
    // once the text covers the middle.
    static constexpr std::array<QPointF, 8> halo{QPointF(-1, -1), QPointF(0, -1), QPointF(1, -1), QPointF(-1, 0),
                                                 QPointF(1, 0),   QPointF(-1, 1), QPointF(0, 1),  QPointF(1, 1)};
    if (run.effect == compose::effectHalo || run.effect == compose::effectShadow) {
        painter.setPen(toQColor(run.effectColour));
        if (run.effect == compose::effectHalo)
            for (const QPointF& d : halo) shaped->drawIn(painter, box.translated(d), visual, run.clip);
        else
            shaped->drawIn(painter, box.translated(1, 1), visual, run.clip);
    }
    painter.setPen(toQColor(run.colour));
    shaped->drawIn(painter, box, visual, run.clip);
    painter.restore();
}

void drawTextRuns(QPainter& painter, std::span<const compose::TextRun> runs, const QFont& font)
{
    for (const auto& run : runs) drawTextRun(painter, run, font);
}

} // namespace skinctl::qt::draw
