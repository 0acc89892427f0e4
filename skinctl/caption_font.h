// A caption's font fitted to its box with Qt's measurements (skinctl/core/caption_fit.h
// holds the rule).
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPaintDevice;

namespace skinctl {

// `font` at `pixelSize` pixels of the design on `device`, whatever its font DPI.
QFont fontAtPixels(const QFont& font, double pixelSize, const QPaintDevice& device);

// A caption's font and the move of its box by whole pixels (skinctl::fitCaption).
struct FittedCaption {
    QFont font;
    QPoint offset;
};

// `font` at `designedPixels`, moved or made smaller where the caption drawn with
// `alignment` and `direction` in `box` would reach outside it. `deviceOrigin` is where the
// device's own origin lies in device pixels of the window (a widget's place times the pixel
// ratio), since at a fractional scale that decides how the glyphs and the box's edges round.
FittedCaption fitCaptionFont(const QFont& font, double designedPixels, const QRectF& box, Qt::Alignment alignment,
                             Qt::LayoutDirection direction, const QString& caption, const QPaintDevice& device,
                             QPointF deviceOrigin = {});

} // namespace skinctl
