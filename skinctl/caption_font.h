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

// How a caption is drawn in its box.
struct CaptionPlace {
    QRectF box;
    Qt::Alignment alignment;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    // Where the device's own origin lies in device pixels of the window (a widget's place
    // times the pixel ratio): at a fractional scale it decides how glyphs and edges round.
    QPointF deviceOrigin;
    // Whether the caption may be moved in its box rather than shrunk (not where the box
    // is also a picture, as a button's face is).
    bool movable = true;
};

// `font` at `designedPixels`, moved or made smaller where the caption would reach outside
// its box.
FittedCaption fitCaptionFont(const QFont& font, double designedPixels, const QString& caption,
                             const CaptionPlace& place, const QPaintDevice& device);

} // namespace skinctl
