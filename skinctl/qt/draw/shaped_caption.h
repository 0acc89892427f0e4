// A one-line caption shaped once for its font: measured and drawn from its glyphs, so that
// fitting it to its box and painting it, again and again, never shapes it anew.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintDevice;
class QTextLayout;

namespace skinctl::qt::draw {

class ShapedCaption {
public:
    // `device` gives the resolution a point size is taken at (its logical DPI).
    ShapedCaption(const QString& text, const QFont& font, Qt::LayoutDirection direction, const QPaintDevice* device);
    ~ShapedCaption();

    qreal advance() const { return advance_; }
    qreal ascent() const { return ascent_; }
    qreal height() const { return ascent_ + descent_; }
    // The glyphs' outline box, from the line's top-left corner.
    QRectF ink() const { return ink_; }

    // The line's top-left corner in `box`, put there as QPainter::drawText puts one line;
    // `visual` is the alignment with left and right as seen.
    QPointF placeIn(const QRectF& box, Qt::Alignment visual) const;

    // In the painter's pen, the line's top-left corner at `topLeft`.
    void draw(QPainter& painter, const QPointF& topLeft) const;

    // In the painter's pen, in `box` as QPainter::drawText draws one line: placed by
    // `visual`, and with `clip` cut at the box where it reaches out of it.
    void drawIn(QPainter& painter, const QRectF& box, Qt::Alignment visual, bool clip) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    qreal scale_ = 1, advance_ = 0, ascent_ = 0, descent_ = 0;
    QRectF ink_;
};

// Left and right as seen: swapped for a right-to-left layout unless absolute.
Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment);

// The caption shaped for the font at the device's resolution; kept, so asking again costs
// a look-up.
std::shared_ptr<const ShapedCaption> shapedCaption(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                                   const QPaintDevice* device);

} // namespace skinctl::qt::draw
