#include "shaped_caption.h"

#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace skinctl::qt::draw {

ShapedCaption::ShapedCaption(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                             const QPaintDevice* device)
{
    // Laid out at the interface font's size and scaled to its own: every size of a face is
    // drawn from one load of it, as the toolkit draws every size at a fractional scale.
    const qreal dpi = device ? device->logicalDpiY() : 96;
    const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
    const QFont interface = QGuiApplication::font();
    const qreal reference = interface.pixelSize() > 0 ? interface.pixelSize() : interface.pointSizeF() * dpi / 72;
    QFont laidOut = font;
    if (reference > 0 && pixels > 0 && std::abs(pixels - reference) > 1e-9) {
        if (interface.pixelSize() > 0)
            laidOut.setPixelSize(interface.pixelSize());
        else
            laidOut.setPointSizeF(interface.pointSizeF());
        scale_ = pixels / reference;
    }
    layout_ = std::make_unique<QTextLayout>(text, laidOut, const_cast<QPaintDevice*>(device));
    QTextLayout& layout = *layout_;
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    // The line starts at its left end whatever the direction; placeIn() aligns it.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (!line.isValid())
        return;
    // Without the last glyph's overhang, as drawText aligns a line and as the font's metrics
    // measure it.
    advance_ = line.horizontalAdvance() * scale_;
    ascent_ = line.ascent() * scale_;
    descent_ = line.descent() * scale_;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = raw.boundingRect(glyphs[i]).translated(positions[i]);
            if (!box.isEmpty())
                ink_ = ink_.united(QRectF(box.topLeft() * scale_, box.size() * scale_));
        }
    }
}

ShapedCaption::~ShapedCaption() = default;

QPointF ShapedCaption::placeIn(const QRectF& box, Qt::Alignment visual) const
{
    qreal x = 0, y = 0;
    if (visual & Qt::AlignRight)
        x = box.width() - advance_;
    else if (visual & Qt::AlignHCenter)
        x = (box.width() - advance_) / 2;
    if (visual & Qt::AlignBottom)
        y = box.height() - height();
    else if (visual & Qt::AlignVCenter)
        y = (box.height() - height()) / 2;
    return box.topLeft() + QPointF(x, y);
}

void ShapedCaption::draw(QPainter& painter, const QPointF& topLeft) const
{
    // Drawn as a line of the layout, the way drawText draws one: a glyph run placed at the
    // same spot lands on other sub-pixel images at fractional scales.
    if (!layout_)
        return;
    if (scale_ == 1) {
        layout_->draw(&painter, topLeft);
        return;
    }
    painter.save();
    painter.translate(topLeft);
    painter.scale(scale_, scale_);
    layout_->draw(&painter, QPointF(0, 0));
    painter.restore();
}

void ShapedCaption::drawIn(QPainter& painter, const QRectF& box, Qt::Alignment visual, bool clip) const
{
    const QPointF at = placeIn(box, visual);
    // Only a line that reaches out of its box is clipped, as drawText clips.
    if (!clip || box.contains(QRectF(at, QSizeF(advance_, height())))) {
        draw(painter, at);
        return;
    }
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    draw(painter, at);
    painter.restore();
}

Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    if (direction != Qt::RightToLeft || (alignment & Qt::AlignAbsolute) || !(alignment & (Qt::AlignLeft | Qt::AlignRight)))
        return alignment;
    return (alignment & ~Qt::AlignHorizontal_Mask) | ((alignment & Qt::AlignLeft) ? Qt::AlignRight : Qt::AlignLeft);
}

std::shared_ptr<const ShapedCaption> shapedCaption(const QString& text, const QFont& font,
                                                   Qt::LayoutDirection direction, const QPaintDevice* device)
{
    // A window's captions at the sizes tried while fitting them: a few dozen. Started afresh
    // when full, which only costs shaping them again.
    static QHash<QString, std::shared_ptr<const ShapedCaption>> kept;
    const QString key = text + QChar(0) + font.toString() + QChar(0) + QString::number(int(font.hintingPreference()))
                        + QChar(0) + QString::number(device ? device->logicalDpiY() : 0) + QChar(0)
                        + QString::number(int(direction));
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return found.value();
    if (kept.size() >= 256)
        kept.clear();
    auto shaped = std::make_shared<const ShapedCaption>(text, font, direction, device);
    kept.insert(key, shaped);
    return shaped;
}

} // namespace skinctl::qt::draw
