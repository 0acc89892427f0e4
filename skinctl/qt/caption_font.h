// A caption's font fitted to its box with Qt's measurements (skinctl/core/caption_fit.h
// holds the rule).
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class QPaintDevice;
class QWidget;

namespace skinctl::qt {

// `font` as a skin's captions are drawn in it: unhinted.
QFont captionLook(QFont font);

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

// What a widget's caption was fitted for, so the fit is redone only when one changes.
struct CaptionFitFor {
    QString caption;
    QSize size;
    QFont font;
    int dpi = 0;
    double ratio = 0;
    QPointF deviceOrigin;
    friend bool operator==(const CaptionFitFor&, const CaptionFitFor&) = default;
};

// What `widget`'s caption would be fitted for now.
CaptionFitFor captionFitFor(const QWidget& widget, const QString& caption);

// `font` at `designedPixels`, moved or made smaller where the caption would reach outside
// its box.
FittedCaption fitCaptionFont(const QFont& font, double designedPixels, const QString& caption,
                             const CaptionPlace& place, const QPaintDevice& device);

} // namespace skinctl::qt
