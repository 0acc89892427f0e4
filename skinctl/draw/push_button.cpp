/*
 * Paints one push button in two lookups followed by two drawing steps. The button's flags are
 * reduced to one state property, a picture and a caption style are looked up for it separately,
 * and either can fall back without the other. The picture is then drawn first, the caption over it
 * and the focus ring last. The overload without a style finds the "Button" element and forwards to
 * the full one.
 */
#include "push_button.h"

#include "caption.h"
#include "picture.h"

#include <QPen>

namespace skinctl::draw {
namespace {

std::string_view stateProperty(ButtonState s)
{
    if (!s.enabled) return "m_Disabled";
    if (s.pressed) return "m_Pressed";
    if (s.hovered) return "m_Highlighted";
    if (s.focused) return "m_Focused";
    if (s.isDefault) return "m_Default";
    return "m_Normal";
}

} // namespace

void paintButton(QPainter& painter, const PreparedSkin& skin, const Element& style, const QRect& box,
                 const QString& caption, const QFont& font, ButtonState state)
{
    const std::string_view property = stateProperty(state);
    // What a state names no picture or style for comes from the nearest state that does.
    const std::string_view fallback = state.pressed && state.hovered ? "m_Highlighted" : "m_Normal";
    const Picture* picture = pictureOf(style, property);
    const TextStyle* text = textOf(style, property);
    // Taken before the fallbacks below fill in `picture`; after them, a missing pressed picture
    // could no longer be told from a borrowed one.
    const bool pressedLook = state.enabled && state.pressed && !picture;
    if (!picture) picture = pictureOf(style, fallback);
    if (!picture) picture = pictureOf(style, "m_Normal");
    if (!text) text = textOf(style, fallback);
    if (!text) text = textOf(style, "m_Normal");

    const QRect face = pressedLook ? box.translated(1, 1) : box;
    if (picture) drawPicture(painter, skin, *picture, face, blendOf(style), pressedLook ? Tint::Darker : Tint::None);
    if (text) drawCaption(painter, face, caption, font, *text);

    if (state.focused && state.enabled) {
        const QColor ring = text ? toQColor(text->colour) : QColor(Qt::white);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(ring, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Small faces get a smaller inset: a face 12 wide insets the ring by 3, one 100 wide by 4.
        // The extra -1 is there because drawRect with a one-pixel pen covers one pixel more than
        // the rectangle's width and height.
        const int dx = std::min(4, face.width() / 4), dy = std::min(4, face.height() / 4);
        painter.drawRect(face.adjusted(dx, dy, -dx - 1, -dy - 1));
        painter.restore();
    }
}

void paintButton(QPainter& painter, const PreparedSkin& skin, const QRect& box, const QString& caption,
                 const QFont& font, ButtonState state)
{
    if (const Element* style = skin.element(u"Button"))
        paintButton(painter, skin, *style, box, caption, font, state);
}

} // namespace skinctl::draw
