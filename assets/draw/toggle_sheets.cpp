// The check box and radio button sheets: 14 x 14 boxes on a transparent background.
#include "assets/draw/canvas.h"
#include "assets/draw/palette.h"
#include "assets/draw/skin_images.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

const QColor bevelDark{0x7d, 0x81, 0x96};
const QColor bevelLight{0xc8, 0xcb, 0xd8};
const QColor innerDark{0x3c, 0x40, 0x62};
const QColor innerLight{0xe2, 0xe4, 0xec};
// Alpha 211 of 255 is about 83 percent. On the transparent canvas the face keeps that alpha, and
// the 32-bit image file carries it on.
const QColor greyFace{0xc6, 0xc8, 0xd2, 211}; // the greyed states show what lies beneath
const QColor greyDot{0x80, 0x82, 0x8c};

enum class Face { white, grey, whiteInnerBevel };

// A light from the top left: dark on the top and left, light on the bottom and right.
QLinearGradient bevel(const QRectF& box, const QColor& dark, const QColor& light)
{
    // The gradient runs along the diagonal, so the top right and bottom left of a ring get an even
    // mix of the two colours.
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, dark);
    g.setColorAt(1, light);
    return g;
}

void drawCheckBox(QPainter& p, int x, int y, Face face, bool ticked)
{
    const QRect box(x, y, 14, 14);
    // Square bevels stay pixel-crisp: two 1-pixel frames, then the face.
    p.fillRect(QRect(x, y, 14, 1), bevelDark);
    p.fillRect(QRect(x, y, 1, 14), bevelDark);
    // The light edges start one pixel in, so the dark ones keep the top right and bottom left
    // corner pixels.
    p.fillRect(QRect(x + 1, y + 13, 13, 1), bevelLight);
    p.fillRect(QRect(x + 13, y + 1, 1, 12), bevelLight);
    QRect inside = box.adjusted(1, 1, -1, -1);
    if (face == Face::whiteInnerBevel) {
        p.fillRect(QRect(inside.x(), inside.y(), 12, 1), innerDark);
        p.fillRect(QRect(inside.x(), inside.y(), 1, 12), innerDark);
        p.fillRect(QRect(inside.x() + 1, inside.y() + 11, 11, 1), innerLight);
        p.fillRect(QRect(inside.x() + 11, inside.y() + 1, 1, 10), innerLight);
        // Each frame takes one pixel per side: the face is 12 x 12 inside one frame and 10 x 10
        // inside two.
        inside = inside.adjusted(1, 1, -1, -1);
    }
    p.fillRect(inside, face == Face::grey ? greyFace : palette::captionWhite);

    if (ticked) {
        QPainterPath tick;
        tick.moveTo(x + 3.6, y + 7.2);
        tick.lineTo(x + 6.0, y + 9.8);
        tick.lineTo(x + 10.6, y + 4.2);
        p.setPen(QPen(Qt::black, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A brush would fill the open path as if it were closed and turn the tick into a wedge.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
}

void drawRadioButton(QPainter& p, int x, int y, Face face, const QColor& dot)
{
    // The half-pixel inset lets the 1-pixel outline fill the 14 x 14 box exactly; the inner ring,
    // one pixel further in, lies directly against it.
    const QRectF outer(x + 0.5, y + 0.5, 13, 13);
    p.setPen(QPen(QBrush(bevel(outer, bevelDark, bevelLight)), 1));
    p.setBrush(face == Face::grey ? greyFace : palette::captionWhite);
    p.drawEllipse(outer);
    if (face == Face::whiteInnerBevel) {
        const QRectF inner = outer.adjusted(1, 1, -1, -1);
        p.setPen(QPen(QBrush(bevel(inner, innerDark, innerLight)), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner);
    }
    // An invalid colour, as QColor() gives, means an unselected button.
    if (dot.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QPointF(x + 7, y + 7), 2.6, 2.6);
    }
}

} // namespace

QImage drawCheckBoxes()
{
    QImage image = blankCanvas(51, 34);
    SmoothPainter p(&image);
    const Face columns[] = {Face::white, Face::grey, Face::whiteInnerBevel};
    for (int column = 0; column < 3; ++column) {
        // Cells are 17 apart, a 14-pixel box and a 3-pixel gap, so the boxes start at x 1, 18 and
        // 35. Ticked boxes form the lower row.
        drawCheckBox(p, 1 + 17 * column, 1, columns[column], false);
        drawCheckBox(p, 1 + 17 * column, 18, columns[column], true);
    }
    return image;
}

QImage drawRadioButtons()
{
    QImage image = blankCanvas(64, 32);
    SmoothPainter p(&image);
    const Face columns[] = {Face::white, Face::grey, Face::whiteInnerBevel};
    for (int column = 0; column < 3; ++column) {
        // Here the selected buttons are in the upper row, the reverse of the check box sheet, and
        // cells are 16 apart.
        drawRadioButton(p, 1 + 16 * column, 1, columns[column], Qt::black);
        drawRadioButton(p, 1 + 16 * column, 17, columns[column], QColor());
    }
    // This is the fourth column, 1 + 16 * 3; the cell below it stays transparent.
    drawRadioButton(p, 49, 1, Face::grey, greyDot); // disabled
    return image;
}
