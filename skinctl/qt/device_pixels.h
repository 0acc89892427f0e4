// The device pixels a widget's painting reaches at a fractional scale factor.
#pragma once

#include <QRect>
#include <QTransform>

namespace skinctl::qt {

// `rect` through `toDevice` with each edge rounded to the nearest device pixel, as Qt
// rounds the clip of a widget: what lies past those edges is cut off or painted over.
inline QRect devicePixels(const QTransform& toDevice, const QRectF& rect)
{
    const QRectF mapped = toDevice.mapRect(rect);
    return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                 QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}

} // namespace skinctl::qt
