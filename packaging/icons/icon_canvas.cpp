/*
 * Scales the picture before painting it, since the centring offsets come from its final size.
 */
#include "packaging/icons/icon_canvas.h"

#include <QPainter>

#include <algorithm>

QImage squareIcon(const QImage& source, int size)
{
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);

    QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    if (std::max(picture.width(), picture.height()) != size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QPainter painter(&canvas);
    // A 64x32 source at size 32 becomes 32x16 and lands at (0, 8).
    painter.drawImage((size - picture.width()) / 2, (size - picture.height()) / 2, picture);
    return canvas;
}
