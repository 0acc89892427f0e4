// A scroll bar strip drawn lying down: arrow caps at both ends, a white track and a navy thumb.
// Everything between the thumb's 2-pixel ends and all of the track is uniform along the
// strip, because the skin stretches those parts.
#include "assets/draw/canvas.h"
#include "assets/draw/palette.h"
#include "assets/draw/skin_images.h"

#include <QLinearGradient>
#include <QPolygonF>

namespace {

constexpr int stripWidth = 98, stripHeight = 13;

// An end cap at x .. x + 16 with a triangle pointing left (-1) or right (+1).
void drawArrowCap(QPainter& p, int x, int direction, const QColor& arrow)
{
    const QRectF cap(x + 0.5, 0.5, 15, 12);
    p.setPen(QPen(palette::navyInk, 1));
    p.setBrush(palette::navyShade(0, stripHeight));
    p.drawRoundedRect(cap, 2.5, 2.5);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(x + 2.5, 1.5), QPointF(x + 13.5, 1.5));

    const qreal cx = x + 8, cy = 6.5;
    const QPolygonF triangle{QPointF(cx + 3 * direction, cy), QPointF(cx - 2 * direction, cy - 3.5),
                             QPointF(cx - 2 * direction, cy + 3.5)};
    p.setPen(QPen(arrow, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(arrow);
    p.drawPolygon(triangle);
}

} // namespace

QImage drawScrollStrip(bool paleArrows, int thumbStart, int thumbEnd)
{
    QImage image = blankCanvas(stripWidth, stripHeight);
    SmoothPainter p(&image);

    // Track: white with soft grey rails.
    p.fillRect(image.rect(), palette::captionWhite);
    p.fillRect(QRect(0, 0, stripWidth, 1), palette::lightGrey);
    p.fillRect(QRect(0, stripHeight - 1, stripWidth, 1), palette::lightGrey);

    const QColor arrow = paleArrows ? palette::paleYellow : palette::lightGrey;
    drawArrowCap(p, 0, -1, arrow);
    drawArrowCap(p, 82, +1, arrow);

    // Thumb, rounded within its 2-pixel ends.
    const QRectF thumb(thumbStart + 0.5, 1.5, thumbEnd - thumbStart - 1, 10);
    p.setPen(QPen(palette::navyInk, 1));
    p.setBrush(palette::navyShade(1, 12));
    p.drawRoundedRect(thumb, 1.5, 1.5);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.drawLine(QPointF(thumbStart + 2, 2.5), QPointF(thumbEnd - 2, 2.5));
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.drawLine(QPointF(thumbStart + 2, 3.5), QPointF(thumbEnd - 2, 3.5));
    return image;
}
