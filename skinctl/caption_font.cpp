#include "skinctl/caption_font.h"

#include "skinctl/core/caption_fit.h"
#include "skinctl/device_pixels.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace skinctl {
namespace {

// The bounding box of the pixels that are not transparent.
QRect inkedPixels(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QFont fontAtPixels(const QFont& font, double pixelSize, const QPaintDevice& device)
{
    // In points at the device's own DPI: QFont takes whole pixel sizes only, and a shrunk
    // caption needs the sizes in between.
    QFont sized = font;
    sized.setPointSizeF(pixelSize * 72.0 / device.logicalDpiY());
    return sized;
}

CaptionFitFor captionFitFor(const QWidget& widget, const QString& caption)
{
    return {caption,
            widget.size(),
            widget.font(),
            widget.logicalDpiY(),
            widget.devicePixelRatioF(),
            QPointF(widget.mapTo(widget.window(), QPoint(0, 0))) * widget.devicePixelRatioF()};
}

FittedCaption fitCaptionFont(const QFont& font, double designedPixels, const QString& caption,
                             const CaptionPlace& place, const QPaintDevice& device)
{
    const QRectF& box = place.box;
    const QPointF deviceOrigin = place.deviceOrigin;
    if (caption.isEmpty() || box.isEmpty())
        return {fontAtPixels(font, designedPixels, device), {}};
    // The caption drawn unclipped on a canvas around the box as the control draws it, at
    // the device's pixel ratio and the same fraction of a device pixel off the grid: where
    // its pixels land is what must fit, and font metrics only bound it (a glyph's outline
    // box is wider than its ink).
    const double ratio = device.devicePixelRatioF();
    const QTransform toDevice = QTransform::fromTranslate(deviceOrigin.x(), deviceOrigin.y()).scale(ratio, ratio);
    const QRect shown = devicePixels(toDevice, box);
    const int margin = int(std::ceil((box.height() + box.width() / 2) * ratio));
    // Canvas pixel = device pixel - shift.
    const QPoint shift(int(std::floor(deviceOrigin.x())) - margin, int(std::floor(deviceOrigin.y())) - margin);
    const QRect clip = shown.translated(-shift);
    QImage canvas(shown.width() + 2 * margin + 2, shown.height() + 2 * margin + 2, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    const QPointF origin = (deviceOrigin - QPointF(shift)) / ratio; // the box's corner on the canvas
    const auto measure = [&](double pixels, int dx, int dy) {
        canvas.fill(Qt::transparent);
        const QFont sized = fontAtPixels(font, pixels, canvas);
        {
            QPainter painter(&canvas);
            painter.setLayoutDirection(place.direction);
            painter.setFont(sized);
            painter.setPen(Qt::black);
            const QPointF moved = place.movable ? QPointF(dx, dy) : QPointF();
            painter.drawText(QRectF(origin + box.topLeft() + moved, box.size()),
                             int(place.alignment) | Qt::TextSingleLine | Qt::TextDontClip, caption);
        }
        CaptionInk ink{0, 0, 0, 0, QFontMetricsF(sized, &canvas).horizontalAdvance(caption)};
        const QRect inked = inkedPixels(canvas);
        if (!inked.isEmpty()) {
            ink.left = (inked.left() - clip.left()) / ratio;
            ink.top = (inked.top() - clip.top()) / ratio;
            ink.right = (inked.right() + 1 - clip.left()) / ratio;
            ink.bottom = (inked.bottom() + 1 - clip.top()) / ratio;
        }
        return ink;
    };
    const CaptionFit fit = fitCaption(designedPixels, clip.width() / ratio, clip.height() / ratio, measure);
    return {fontAtPixels(font, fit.pixelSize, device), place.movable ? QPoint(fit.dx, fit.dy) : QPoint()};
}

} // namespace skinctl
