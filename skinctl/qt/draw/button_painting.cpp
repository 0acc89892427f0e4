/*
 * Paints a push button in two layers: the kept face for the state goes into the box with the
 * element's blend, then the caption's runs go on top. Face and runs are made for the box's size at
 * the painter's scale, and the box's corner is added only when drawing. An empty box draws
 * nothing.
 */
#include "button_painting.h"

#include "buffer_image.h"
#include "caption.h"

namespace skinctl::qt::draw {

void paintButton(QPainter& painter, const compose::ButtonFaces& faces, const Element& style, const QRect& box,
                 const QString& caption, const QFont& font, compose::ButtonState state)
{
    if (box.isEmpty()) return;
    const compose::Scale scale = scaleOf(painter);
    const Size size{box.width(), box.height()};
    const compose::PixelBuffer& face = faces.face(style, size, scale, state);
    const QImage image = imageOf(face);
    {
        // Ends before the caption is drawn, so the text gets the painter's own render hints back.
        const BlendScope scope(painter, blendOf(style));
        // Only where the face lies: a pressed face moved down and right leaves the strip it
        // uncovers as it was.
        const compose::ButtonLook look = compose::buttonLook(style, Rect{0, 0, size.width, size.height}, state);
        if (look.face.left == 0 && look.face.top == 0) {
            painter.drawImage(box.topLeft(), image);
        } else {
            // The source is in the image's pixels and the target in layout pixels, hence the
            // division by the ratio. With a 100 x 40 face at ratio 2 and a device corner of (2,
            // 2), 98 x 38 pixels land on 49 x 19, one in from the box's corner.
            const Rect device = scale.device(look.face);
            const QRect from(device.left, device.top, face.width - device.left, face.height - device.top);
            const qreal ratio = image.devicePixelRatio();
            painter.drawImage(QRectF(box.left() + from.left() / ratio, box.top() + from.top() / ratio,
                                     from.width() / ratio, from.height() / ratio),
                              image, QRectF(from));
        }
    }
    for (const auto& run : compose::buttonText(style, size, scale, state, caption.toStdU16String(), fontRequestOf(font))) {
        // Runs are laid out from a corner at (0, 0), so a copy is shifted to the box.
        compose::TextRun placed = run;
        placed.layoutBox = Rect{run.layoutBox.left + box.left(), run.layoutBox.top + box.top(),
                                run.layoutBox.right + box.left(), run.layoutBox.bottom + box.top()};
        drawTextRun(painter, placed, font);
    }
}

void paintButton(QPainter& painter, const compose::PreparedSkin& skin, const compose::ButtonFaces& faces,
                 const QRect& box, const QString& caption, const QFont& font, compose::ButtonState state)
{
    if (const Element* style = skin.element(u"Button"))
        paintButton(painter, faces, *style, box, caption, font, state);
}

} // namespace skinctl::qt::draw
