#include "skinctl/qt/caption_font.h"

#include "skinctl/core/caption_fit.h"
#include "skinctl/qt/device_pixels.h"
#include "skinctl/qt/draw/shaped_caption.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace skinctl::qt {
namespace {

// The bounding box of the pixels that are not transparent, on an alpha-only canvas.
QRect inkedPixels(const QImage& image)
{
    const int width = image.width(), height = image.height();
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uchar* row = image.constScanLine(y);
        const uchar* end = row + width;
        const uchar* first = std::find_if(row, end, [](uchar a) { return a != 0; });
        if (first == end)
            continue;
        const uchar* last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                                         [](uchar a) { return a != 0; }).base() - 1;
        left = std::min(left, int(first - row));
        right = std::max(right, int(last - row));
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QFont captionLook(QFont font)
{
    // A caption is part of the skin's picture: drawn from its outlines as they are, it looks
    // the same whatever hinting the desktop asks for, and at every scale (scaled, the toolkit
    // draws unhinted anyway). Each glyph is then also read once, not once per hinted use.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont fontAtPixels(const QFont& font, double pixelSize, const QPaintDevice& device)
{
    // In points at the device's own DPI: QFont takes whole pixel sizes only, and a shrunk
    // caption needs the sizes in between.
    QFont sized = font;
    sized.setPointSizeF(pixelSize * 72.0 / device.logicalDpiY());
    return captionLook(sized);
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
    // Where the caption's pixels land is what must fit. The font's metrics bound them (a
    // glyph's outline box is a little wider than its ink), so a caption well inside its box
    // by those is taken as it is; one nearer an edge is drawn unclipped on a canvas around
    // the box as the control draws it, at the device's pixel ratio and the same fraction of
    // a device pixel off the grid, and its pixels are looked at.
    const double ratio = device.devicePixelRatioF();
    const QTransform toDevice = QTransform::fromTranslate(deviceOrigin.x(), deviceOrigin.y()).scale(ratio, ratio);
    const QRect shown = devicePixels(toDevice, box);
    // Room for ink past the box; a caption wider than that is too wide by its advance.
    const int margin = int(std::ceil(box.height() * ratio)) + 2;
    // Canvas pixel = device pixel - shift.
    const QPoint shift(int(std::floor(deviceOrigin.x())) - margin, int(std::floor(deviceOrigin.y())) - margin);
    const QRect clip = shown.translated(-shift);
    QImage canvas(shown.width() + 2 * margin + 2, shown.height() + 2 * margin + 2, QImage::Format_Alpha8);
    canvas.setDevicePixelRatio(ratio);
    const QPointF origin = (deviceOrigin - QPointF(shift)) / ratio; // the box's corner on the canvas
    const Qt::Alignment visual = draw::visualAlignment(place.direction, place.alignment);
    // Canvas pixels as design pixels from the box's clipped corner.
    const auto fromCanvas = [&](const QRectF& pixels, double advance) {
        return CaptionInk{(pixels.left() - clip.left()) / ratio, (pixels.top() - clip.top()) / ratio,
                          (pixels.right() - clip.left()) / ratio, (pixels.bottom() - clip.top()) / ratio, advance};
    };
    const auto measure = [&](double pixels, int dx, int dy) {
        const QFont sized = fontAtPixels(font, pixels, canvas);
        const auto shaped = draw::shapedCaption(caption, sized, place.direction, &canvas);
        const double advance = shaped->advance();
        const QPointF moved = place.movable ? QPointF(dx, dy) : QPointF();
        // One line put in its box as QPainter::drawText puts it.
        const QPointF at = shaped->placeIn(QRectF(origin + box.topLeft() + moved, box.size()), visual);
        const QRectF bound = shaped->ink().translated(at);
        const QRectF boundPixels(bound.topLeft() * ratio, bound.size() * ratio);
        if (QRectF(clip).adjusted(1, 1, -1, -1).contains(boundPixels))
            return fromCanvas(boundPixels, advance);

        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            painter.setPen(Qt::black);
            shaped->draw(painter, at);
        }
        const QRect inked = inkedPixels(canvas);
        if (inked.isEmpty())
            return CaptionInk{0, 0, 0, 0, advance};
        return fromCanvas(QRectF(inked.left(), inked.top(), inked.width(), inked.height()), advance);
    };
    const CaptionFit fit = fitCaption(designedPixels, clip.width() / ratio, clip.height() / ratio, measure);
    return {fontAtPixels(font, fit.pixelSize, device), place.movable ? QPoint(fit.dx, fit.dy) : QPoint()};
}

} // namespace skinctl::qt
