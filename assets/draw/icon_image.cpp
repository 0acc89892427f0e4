// The window icon: a navy calculator with a pale-yellow display and operator keys.
#include "assets/draw/canvas.h"
#include "assets/draw/palette.h"
#include "assets/draw/skin_images.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

// One seven-segment digit in a box of 11 x 20 at (x, y); segments a to g as bits 0 to 6.
void drawSegmentDigit(QPainter& p, qreal x, qreal y, unsigned segments)
{
    // Each segment stops 1.5 short of the box's corners and middle, so that neighbouring strokes
    // do not run into one another. The caller chooses the pen.
    const qreal w = 11, h = 20, m = h / 2;
    const QLineF lines[7] = {
        {x + 1.5, y, x + w - 1.5, y},             // a
        {x + w, y + 1.5, x + w, y + m - 1.5},     // b
        {x + w, y + m + 1.5, x + w, y + h - 1.5}, // c
        {x + 1.5, y + h, x + w - 1.5, y + h},     // d
        {x, y + m + 1.5, x, y + h - 1.5},         // e
        {x, y + 1.5, x, y + m - 1.5},             // f
        {x + 1.5, y + m, x + w - 1.5, y + m},     // g
    };
    for (int i = 0; i < 7; ++i)
        if (segments & (1u << i))
            p.drawLine(lines[i]);
}

// Leaves its own thin pen and gradient brush on the painter, so a caller has to set both again
// before drawing a glyph on the key.
void drawKey(QPainter& p, const QRectF& key, const QColor& face)
{
    QLinearGradient shade(key.topLeft(), key.bottomLeft());
    shade.setColorAt(0, face.lighter(112));
    shade.setColorAt(1, face.darker(112));
    p.setPen(QPen(palette::navyInk, 1));
    p.setBrush(shade);
    p.drawRoundedRect(key, 3, 3);
}

} // namespace

QImage drawIcon()
{
    QImage image = blankCanvas(100, 150);
    SmoothPainter p(&image);

    QLinearGradient backdrop(0, 0, 0, 150);
    backdrop.setColorAt(0, palette::lavenderLight);
    backdrop.setColorAt(1, palette::lavender);
    // Covers the whole canvas, which makes the icon opaque; it is saved as a 24-bit bitmap, which
    // has no room for alpha.
    p.fillRect(image.rect(), backdrop);

    // Body with a soft drop shadow.
    const QRectF body(6.5, 4.5, 87, 141);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 26, 74, 60));
    // The shadow goes down first, so the body hides all of it but a sliver at the right and
    // bottom.
    p.drawRoundedRect(body.translated(1.5, 2), 13, 13);
    p.setPen(QPen(palette::navyInk, 1.5));
    p.setBrush(palette::navyShade(body.top(), body.bottom()));
    p.drawRoundedRect(body, 13, 13);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(Qt::NoBrush);
    // The radius shrinks by the same 1.5 as the rectangle, from 13 to 11.5, so the highlight runs
    // parallel to the body's outline.
    p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), 11.5, 11.5);

    // Display: pale yellow, reading "12" at the right in navy segments.
    const QRectF display(14.5, 14.5, 71, 31);
    QLinearGradient glow(display.topLeft(), display.bottomLeft());
    glow.setColorAt(0, palette::paleYellowLight);
    glow.setColorAt(1, palette::paleYellow);
    p.setPen(QPen(palette::navyInk, 1));
    p.setBrush(glow);
    p.drawRoundedRect(display, 5, 5);
    p.setPen(QPen(palette::navy, 2.6, Qt::SolidLine, Qt::RoundCap));
    // Bit 0 is segment a. One sets bits 1 and 2, the right-hand strokes b and c; two sets bits 0,
    // 1, 3, 4 and 6, which are a, b, d, e and g.
    constexpr unsigned one = 0b0000110, two = 0b1011011;
    // The digits span y 20 to 40, centred on the display's middle at 30, with 5 pixels between
    // them.
    drawSegmentDigit(p, 52, 20, one);
    drawSegmentDigit(p, 68, 20, two);

    // Keys: four columns by four rows; the right column and "=" are the operators.
    enum Glyph { none, divide, times, minus, plus, equals };
    const Glyph glyphs[4][4] = {
        {none, none, none, divide},
        {none, none, none, times},
        {none, none, none, minus},
        {none, none, equals, plus},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The steps are key size plus gap: 15 + 4 across and 17 + 5 down. The last key ends at
            // x 86.5 and y 138.5, inside the body's 93.5 and 145.5.
            const QRectF key(14.5 + column * 19, 55.5 + row * 22, 15, 17);
            const Glyph glyph = glyphs[row][column];
            drawKey(p, key, glyph == none ? palette::lavender : palette::paleYellow);
            const QPointF c = key.center();
            p.setPen(QPen(palette::navy, 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(palette::navy);
            switch (glyph) {
            case none:
                break;
            case divide:
                p.drawLine(QLineF(c.x() - 4, c.y(), c.x() + 4, c.y()));
                // The dots are filled without a pen, since the 2-pixel stroke would grow their
                // radius from 1.3 to 2.3 and make them touch the bar.
                p.setPen(Qt::NoPen);
                p.drawEllipse(QPointF(c.x(), c.y() - 3.6), 1.3, 1.3);
                p.drawEllipse(QPointF(c.x(), c.y() + 3.6), 1.3, 1.3);
                break;
            case times:
                p.drawLine(QLineF(c.x() - 3.2, c.y() - 3.2, c.x() + 3.2, c.y() + 3.2));
                p.drawLine(QLineF(c.x() - 3.2, c.y() + 3.2, c.x() + 3.2, c.y() - 3.2));
                break;
            case minus:
                p.drawLine(QLineF(c.x() - 4, c.y(), c.x() + 4, c.y()));
                break;
            case plus:
                p.drawLine(QLineF(c.x() - 4, c.y(), c.x() + 4, c.y()));
                p.drawLine(QLineF(c.x(), c.y() - 4, c.x(), c.y() + 4));
                break;
            case equals:
                p.drawLine(QLineF(c.x() - 4, c.y() - 2, c.x() + 4, c.y() - 2));
                p.drawLine(QLineF(c.x() - 4, c.y() + 2, c.x() + 4, c.y() + 2));
                break;
            }
        }
    }
    return image;
}
