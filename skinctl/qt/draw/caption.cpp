#include "caption.h"

#include "buffer_image.h"

#include <array>

namespace skinctl::qt::draw {

QColor toQColor(const Colour& c) { return QColor(c.red(), c.green(), c.blue()); }

Qt::Alignment alignmentOf(std::int32_t align)
{
    Qt::Alignment a;
    a |= (align & align::right) ? Qt::AlignRight : (align & align::hcenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    a |= (align & align::bottom) ? Qt::AlignBottom : (align & align::vcenter) ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

compose::FontRequest fontRequestOf(const QFont& font)
{
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96 / 72);
    return compose::FontRequest{font.family().toStdU16String(), pixels, font.weight()};
}

void drawTextRun(QPainter& painter, const compose::TextRun& run, const QFont& font, int extraFlags)
{
    if (run.text.empty()) return;
    const QString text = QString::fromStdU16String(run.text);
    const QRect box = toQRect(run.layoutBox);
    painter.save(); // the caller's pen, font and blend mode stay as they were
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(font);
    const int flags = int(alignmentOf(run.align)) | Qt::TextSingleLine | (run.clip ? 0 : Qt::TextDontClip) | extraFlags;

    static constexpr std::array<QPoint, 8> halo{QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0),
                                                QPoint(1, 0),   QPoint(-1, 1), QPoint(0, 1),  QPoint(1, 1)};
    if (run.effect == compose::effectHalo || run.effect == compose::effectShadow) {
        painter.setPen(toQColor(run.effectColour));
        if (run.effect == compose::effectHalo)
            for (const QPoint& d : halo) painter.drawText(box.translated(d), flags, text);
        else
            painter.drawText(box.translated(1, 1), flags, text);
    }
    painter.setPen(toQColor(run.colour));
    painter.drawText(box, flags, text);
    painter.restore();
}

void drawTextRuns(QPainter& painter, std::span<const compose::TextRun> runs, const QFont& font)
{
    for (const auto& run : runs) drawTextRun(painter, run, font);
}

} // namespace skinctl::qt::draw
